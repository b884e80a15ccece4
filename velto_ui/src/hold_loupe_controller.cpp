/*
 * Follows one finger at a time through a press, a hold and a lift. A press starts the timer; when
 * it ends, setting the finger position is what makes the lens count as shown, and later moves only
 * update that position. A lift, a jump before the hold is complete or enough scrolling ends it all
 * through stop(). The hint is worked out afresh from the focused field, the finger and the last
 * clipboard answer. Flickables under the press are watched through their content signals until
 * every finger is up.
 */
#include "hold_loupe_controller.h"

#include "thumb_loupe_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineF>
#include <QQuickWindow>
#include <cmath>

HoldLoupeController::HoldLoupeController(QObject *parent) : LoupeTouchListener(parent)
{
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(500);
    connect(&m_holdTimer, &QTimer::timeout, this, &HoldLoupeController::holdElapsed);
}

HoldLoupeController::~HoldLoupeController()
{
    m_holdTimer.stop();
    unwatchScrollables();
}

QString HoldLoupeController::hintFor(int selectionStart, int selectionEnd, bool clipboardHasText)
{
    const bool valid = selectionStart >= 0 && selectionEnd >= 0;
    // Equal ends are a bare cursor: 3 and 7 offer copying, while 5 and 5 offer pasting at most. A
    // negative end, as in a default FocusedField, gives no hint.
    if (valid && selectionStart != selectionEnd)
        return clipboardHasText ? QStringLiteral("Release to copy/paste")
                                : QStringLiteral("Release to copy");
    if (valid && clipboardHasText)
        return QStringLiteral("Release to paste");
    return {};
}

QQuickItem *HoldLoupeController::editableTextAt(QQuickItem *focused)
{
    for (QQuickItem *it = focused; it; it = it->parentItem()) {
        // Tested by class name, so the private Qt Quick headers are not needed. A read-only text
        // item does not end the walk; its parents are still tried.
        if (it->inherits("QQuickTextInput") || it->inherits("QQuickTextEdit")) {
            if (!it->property("readOnly").toBool())
                return it;
        }
    }
    return nullptr;
}

void HoldLoupeController::setHoldDelay(int ms)
{
    if (m_holdTimer.interval() == ms)
        return;
    m_holdTimer.setInterval(ms);
    Q_EMIT holdDelayChanged();
}

QVariant HoldLoupeController::fingerPosition() const
{
    // An invalid QVariant reaches QML as undefined, which LoupeGeometry::pointOf() reads as no
    // finger.
    return m_finger ? QVariant(*m_finger) : QVariant();
}

void HoldLoupeController::fingerDown(int id, QPointF scenePos)
{
    // Comes before the check for a followed finger, so a second press can still find views to
    // watch if the first found none.
    if (m_scrollConnections.isEmpty())
        watchScrollables(scenePos);
    // Tests that an id is present, not its value, so pointer id 0 counts as followed too.
    if (m_tracked)
        return;
    m_tracked = id;
    m_holdPosition = scenePos;
    m_holdTimer.start();
}

void HoldLoupeController::holdElapsed()
{
    // This can be called directly while the timer still runs; stopping it keeps the same hold from
    // elapsing twice.
    m_holdTimer.stop();
    if (!m_tracked || ThumbLoupeController::claimed().contains(*m_tracked) || !m_holdPosition)
        return;
    // Scrolling is added up only while the lens is shown, so the count starts with it.
    m_scrolled = 0;
    setFinger(m_holdPosition);
    // Drops the answer of an earlier hold, so the first hint offers no paste before the clipboard
    // has been read.
    m_clipboardHasText = false;
    sayHint();
    // The clipboard answers later; the hint is said again once it has.
    QTimer::singleShot(0, this, &HoldLoupeController::readClipboard);
    // If the finger has lifted by then, sayHint() finds no position and only clears the hint.
    QTimer::singleShot(secondHintDelay, this, &HoldLoupeController::sayHint);
}

void HoldLoupeController::fingerMove(int id, QPointF scenePos)
{
    if (m_tracked != id)
        return;
    if (!lensShown()) {
        // Each step is measured from the previous one, so a slow drift keeps the hold alive.
        if (m_holdPosition && QLineF(*m_holdPosition, scenePos).length() > maxDrift)
            stop();
        else
            m_holdPosition = scenePos;
        return;
    }
    setFinger(scenePos);
    sayHint();
}

void HoldLoupeController::fingerUp(int id, QPointF, bool cancelled)
{
    if (m_tracked != id)
        return;
    // Must be read before stop(), which empties the hint.
    const bool openToolbar = !m_hint.isEmpty() && !cancelled;
    stop();
    if (!openToolbar)
        return;
    QTimer::singleShot(toolbarDelay, this, [this] {
        // Looked up again after the delay, because the focus may have moved or the item may be
        // gone, in which case its QPointer is null.
        const auto field = focusedField();
        if (field && field->item && field->item->window())
            Q_EMIT toolbarRequested(field->item);
    });
}

void HoldLoupeController::allFingersUp()
{
    unwatchScrollables();
}

void HoldLoupeController::stop()
{
    m_holdTimer.stop();
    m_tracked.reset();
    m_holdPosition.reset();
    // The followed id and hold position are already cleared, so a handler of this signal finds no
    // finger being followed.
    setFinger(std::nullopt);
    setHint({});
}

void HoldLoupeController::scrollUpdate(double distance, double viewportHeight)
{
    const double d = std::abs(distance);
    if (d == 0)
        return;
    const double windowH = windowHeight();
    const double h = windowH > 0 ? windowH : viewportHeight;
    // Passed on even when no lens is shown here.
    ThumbLoupeController::notifyScroll(d, h);
    if (!lensShown())
        return;
    m_scrolled += d;
    // Travel adds up whatever its direction: in a window 900 high the limit is 150, so 100 down
    // and 60 back up close the lens.
    if (m_scrolled > h / 6)
        stop();
}

void HoldLoupeController::sayHint()
{
    if (!m_finger) {
        setHint({});
        return;
    }
    const auto field = focusedField();
    if (!field || !field->sceneRect.isValid() || !field->sceneRect.contains(*m_finger)) {
        setHint({});
        return;
    }
    setHint(hintFor(field->selectionStart, field->selectionEnd, m_clipboardHasText));
}

void HoldLoupeController::readClipboard()
{
    bool hasText = false;
    if (m_clipboardProbe) {
        hasText = m_clipboardProbe();
    } else if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        hasText = !clipboard->text().isEmpty();
    }
    m_clipboardHasText = hasText;
    sayHint();
}

std::optional<FocusedField> HoldLoupeController::focusedField() const
{
    // A probe replaces the whole lookup, including the visibility and size checks below.
    if (m_fieldProbe)
        return m_fieldProbe();
    QQuickWindow *w = window();
    if (!w)
        return std::nullopt;
    QQuickItem *field = editableTextAt(w->activeFocusItem());
    if (!field || !field->isVisible() || field->width() <= 0 || field->height() <= 0)
        return std::nullopt;
    FocusedField f;
    f.item = field;
    f.sceneRect = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
    f.selectionStart = field->property("selectionStart").toInt();
    f.selectionEnd = field->property("selectionEnd").toInt();
    return f;
}

double HoldLoupeController::windowHeight() const
{
    QQuickWindow *w = window();
    return w ? w->height() : 0;
}

void HoldLoupeController::setFinger(std::optional<QPointF> finger)
{
    // Two empty optionals compare equal, so a repeated stop() emits nothing.
    if (m_finger == finger)
        return;
    m_finger = finger;
    Q_EMIT fingerPositionChanged();
}

void HoldLoupeController::setHint(const QString &hint)
{
    if (m_hint == hint)
        return;
    m_hint = hint;
    Q_EMIT hintTextChanged();
}

namespace {
void collectScrollables(QQuickItem *item, QPointF scenePos, QList<QQuickItem *> &out)
{
    // An invisible item hides its whole subtree, so the search does not go into its children.
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickFlickable")) {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (r.contains(scenePos))
            out.append(item);
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectScrollables(child, scenePos, out);
}
} // namespace

void HoldLoupeController::watchScrollables(QPointF scenePos)
{
    QQuickWindow *w = window();
    if (!w || !w->contentItem())
        return;
    // Starting one level above the content item also covers that item's siblings.
    QQuickItem *root
            = w->contentItem()->parentItem() ? w->contentItem()->parentItem() : w->contentItem();
    QList<QQuickItem *> scrollables;
    collectScrollables(root, scenePos, scrollables);
    // The views' types are known only at run time, so signal and slot are joined through their
    // meta-methods; the slot must keep this exact signature.
    const int slot = metaObject()->indexOfSlot("onScrollableMoved()");
    for (QQuickItem *flick : scrollables) {
        m_scrollPositions.insert(flick,
                                 QPointF(flick->property("contentX").toDouble(),
                                         flick->property("contentY").toDouble()));
        const QMetaObject *mo = flick->metaObject();
        for (const char *signal : {"contentXChanged()", "contentYChanged()"}) {
            const int index = mo->indexOfSignal(signal);
            if (index >= 0)
                m_scrollConnections.append(
                        connect(flick, mo->method(index), this, metaObject()->method(slot)));
        }
    }
}

void HoldLoupeController::onScrollableMoved()
{
    auto *flick = qobject_cast<QQuickItem *>(sender());
    if (!flick || !m_scrollPositions.contains(flick))
        return;
    const QPointF now(flick->property("contentX").toDouble(),
                      flick->property("contentY").toDouble());
    const QPointF step = now - m_scrollPositions.value(flick);
    // Stored at once, so a diagonal move that sends both signals is not counted twice.
    m_scrollPositions.insert(flick, now);
    scrollUpdate(std::abs(step.x()) + std::abs(step.y()), flick->height());
}

void HoldLoupeController::unwatchScrollables()
{
    for (const auto &c : std::as_const(m_scrollConnections))
        disconnect(c);
    m_scrollConnections.clear();
    m_scrollPositions.clear();
}
