/*
 * Turns raw pointer events into taps, holds, menu clicks and drags. A press starts a timer or arms
 * at once; arming creates a picture item, and the first move past the threshold makes that
 * picture's drag active. From then on m_proxy is the shared state: set means armed, and its
 * "active" property means dragging. A release, a lost grab, Escape, or the item being hidden,
 * disabled or taken out of the window all lead to finish(), which reports the end of a real drag
 * and drops the picture through disarm().
 */
#include "drag_source.h"

#include <QCursor>
#include <QHash>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimerEvent>
#include <QVariantMap>

#include <cmath>

namespace {

constexpr int kHoldMs = 500;

// Sets `member`; whether it changed.
template<typename T> bool assign(T &member, const T &value)
{
    // An equal value returns false, so the setters notify on a real change only.
    if (member == value)
        return false;
    member = value;
    return true;
}

// The picture's component, one per engine, made on the first drag.
QQmlComponent *pictureComponent(QQmlEngine *engine)
{
    // Each component is a child of its engine and dies with it. The QPointer then reads null, so a
    // later engine at the same address gets a fresh component.
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> components;
    QPointer<QQmlComponent> &component = components[engine];
    if (!component) {
        component = new QQmlComponent(engine, engine);
        component->setData("import VeltoHome\nDragPicture {}\n", QUrl());
        // A component with errors is still returned; creating from it yields null, which arm()
        // handles.
        if (component->isError())
            qWarning("DragSource: %s", qPrintable(component->errorString()));
    }
    return component;
}

} // namespace

DragSource::DragSource(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

DragSource::~DragSource()
{
    // A source that goes in the middle of a drag takes its picture along; its view already
    // heard the end when the source left the window (itemChange).
    if (m_proxy) {
        QMetaObject::invokeMethod(m_proxy, "cancel");
        m_proxy->setVisible(false);
        m_proxy->deleteLater();
    }
}

void DragSource::setPayload(const QString &payload)
{
    if (assign(m_payload, payload))
        emit payloadChanged();
}

void DragSource::setDragEnabled(bool enabled)
{
    if (assign(m_dragEnabled, enabled))
        emit dragEnabledChanged();
}

void DragSource::setPictureSource(const QUrl &source)
{
    if (assign(m_pictureSource, source))
        emit pictureSourceChanged();
}

void DragSource::setPictureSize(qreal size)
{
    if (!assign(m_pictureSize, size))
        return;
    emit pictureSizeChanged();
    // An unset origin is derived from the size: in an item 100 wide, size 44 gives 28 and size 60
    // gives 20. The origin therefore changes with the size.
    if (!m_pictureOrigin)
        emit pictureOriginChanged();
}

void DragSource::setPictureMargin(qreal margin)
{
    if (assign(m_pictureMargin, margin))
        emit pictureMarginChanged();
}

void DragSource::setDragThreshold(qreal threshold)
{
    if (assign(m_dragThreshold, threshold))
        emit dragThresholdChanged();
}

void DragSource::setArmsAtPress(bool arms)
{
    if (assign(m_armsAtPress, arms))
        emit armsAtPressChanged();
}

void DragSource::setPicture(QQmlComponent *picture)
{
    if (m_picture == picture)
        return;
    m_picture = picture;
    emit pictureChanged();
}

QPointF DragSource::pictureOrigin() const
{
    return m_pictureOrigin.value_or(
            QPointF((width() - m_pictureSize) / 2, (height() - m_pictureSize) / 2));
}

void DragSource::setPictureOrigin(QPointF origin)
{
    if (m_pictureOrigin == origin)
        return;
    m_pictureOrigin = origin;
    emit pictureOriginChanged();
}

void DragSource::resetPictureOrigin()
{
    if (!m_pictureOrigin)
        return;
    m_pictureOrigin.reset();
    emit pictureOriginChanged();
}

void DragSource::setMenuButton(bool menu)
{
    if (m_menuButton == menu)
        return;
    m_menuButton = menu;
    setAcceptedMouseButtons(menu ? (Qt::LeftButton | Qt::RightButton) : Qt::LeftButton);
    emit menuButtonChanged();
}

void DragSource::setHoverEnabled(bool enabled)
{
    if (acceptHoverEvents() == enabled)
        return;
    setAcceptHoverEvents(enabled);
    // During a press the move events keep containsMouse up to date, so it is left alone until the
    // press ends.
    if (!enabled && !m_pressed)
        setContainsMouse(false);
    emit hoverEnabledChanged();
}

Qt::CursorShape DragSource::cursorShape() const
{
    return cursor().shape();
}

void DragSource::setCursorShape(Qt::CursorShape shape)
{
    if (cursor().shape() == shape)
        return;
    setCursor(QCursor(shape));
    emit cursorShapeChanged();
}

bool DragSource::isDragging() const
{
    // A picture that exists but is not yet active means armed, not dragging.
    return m_proxy && m_proxy->property("active").toBool();
}

void DragSource::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
}

void DragSource::setContainsMouse(bool contains)
{
    if (m_containsMouse == contains)
        return;
    m_containsMouse = contains;
    emit containsMouseChanged();
}

void DragSource::mousePressEvent(QMouseEvent *event)
{
    const bool menu = event->button() == Qt::RightButton && m_menuButton;
    if (!isEnabled() || (event->button() != Qt::LeftButton && !menu)) {
        event->ignore();
        return;
    }
    event->accept();
    // Remembered so that releasing another button does not end this press.
    m_pressButton = event->button();
    m_pressedAt = event->position();
    m_held = false;
    setPressed(true);
    setContainsMouse(true);
    if (menu)
        return;
    disarm();
    if (m_armsAtPress && m_dragEnabled && !m_payload.isEmpty())
        arm();
    else
        m_holdTimer.start(kHoldMs, this);
}

void DragSource::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_holdTimer.timerId()) {
        QQuickItem::timerEvent(event);
        return;
    }
    // QBasicTimer repeats until stopped, and a hold must fire once.
    m_holdTimer.stop();
    if (!m_pressed)
        return;
    m_held = true;
    if (m_dragEnabled && !m_payload.isEmpty())
        arm();
    else
        emit held();
}

void DragSource::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    setContainsMouse(contains(event->position()));
    if (!m_proxy)
        return;
    // The picture is placed in its parent's coordinates, not in this item's.
    const QPointF at = mapToItem(m_proxy->parentItem(), event->position());
    if (!isDragging()) {
        // Measured as a straight line from the press point: with a threshold of 4, a move by (2,
        // 3) is about 3.6 and waits, while (3, 3) is about 4.2 and starts the drag.
        const QPointF moved = event->position() - m_pressedAt;
        if (std::hypot(moved.x(), moved.y()) < m_dragThreshold)
            return;
        QMetaObject::invokeMethod(m_proxy, "begin", Q_ARG(QPointF, at));
        emit dragStarted();
    } else {
        QMetaObject::invokeMethod(m_proxy, "moveTo", Q_ARG(QPointF, at));
    }
}

void DragSource::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != m_pressButton) {
        event->ignore();
        return;
    }
    m_holdTimer.stop();
    // A release outside gives neither a menu click nor a tap, but it still ends a drag.
    const bool inside = contains(event->position());
    // Cleared before the drop is queued, so an ungrab that follows the release makes cancelPress()
    // return early and leaves the pending drop intact.
    setPressed(false);
    if (!acceptHoverEvents() || !inside)
        setContainsMouse(false);
    if (m_pressButton == Qt::RightButton) {
        if (inside)
            emit menuClicked();
        return;
    }
    // The drop waits for the events that the last moves sent to the targets.
    if (m_proxy)
        QMetaObject::invokeMethod(
                this, [this] { finish(true); }, Qt::QueuedConnection);
    else if (inside && !m_held)
        emit tapped();
}

void DragSource::mouseUngrabEvent()
{
    cancelPress();
}

void DragSource::cancelPress()
{
    m_holdTimer.stop();
    if (!m_pressed)
        return;
    setPressed(false);
    if (!acceptHoverEvents())
        setContainsMouse(false);
    finish(false);
}

void DragSource::hoverEnterEvent(QHoverEvent *event)
{
    setContainsMouse(true);
    // Ignored so that items beneath can receive the hover too.
    event->ignore();
}

void DragSource::hoverMoveEvent(QHoverEvent *event)
{
    setContainsMouse(contains(event->position()));
    event->ignore();
}

void DragSource::hoverLeaveEvent(QHoverEvent *event)
{
    if (!m_pressed)
        setContainsMouse(false);
    event->ignore();
}

void DragSource::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemEnabledHasChanged:
    case ItemVisibleHasChanged:
        if (!isEnabled() || !isVisible()) {
            cancelPress();
            setContainsMouse(false);
        }
        break;
    case ItemSceneChange:
        // Out of the window (its view rebuilt): the drag in flight ends unaccepted.
        if (!value.window) {
            // Done here rather than through cancelPress(), which returns early when nothing is
            // pressed: a released drag whose drop is still queued must end as well. The queued
            // call then finds no picture and does nothing.
            m_holdTimer.stop();
            setPressed(false);
            setContainsMouse(false);
            finish(false);
        }
        break;
    default:
        break;
    }
}

// Creates the picture in the window's content item, places it under the pointer and takes over the
// grab. If creation fails, m_proxy stays unset and the press goes on without a drag.
void DragSource::arm()
{
    QQmlEngine *engine = qmlEngine(this);
    QQuickItem *top = window() ? window()->contentItem() : this;
    if (!engine)
        return;
    QQmlComponent *component = pictureComponent(engine);
    const QPointF origin = pictureOrigin();
    // The hot spot is the press point relative to the picture's corner: a press at (50, 50) with
    // the origin at (28, 28) gives (22, 22).
    const QVariantMap properties {
            {QStringLiteral("payload"), m_payload},
            {QStringLiteral("picture"), QVariant::fromValue(m_picture.data())},
            {QStringLiteral("pictureSource"), m_pictureSource},
            {QStringLiteral("pictureSize"), m_pictureSize},
            {QStringLiteral("pictureMargin"), m_pictureMargin},
            {QStringLiteral("hotSpot"), m_pressedAt - origin},
    };
    QObject *made = component->createWithInitialProperties(properties, qmlContext(this));
    auto *picture = qobject_cast<QQuickItem *>(made);
    if (!picture) {
        delete made;
        return;
    }
    // Keeps the QML garbage collector from deleting the picture; disarm() or the destructor does
    // that instead.
    QQmlEngine::setObjectOwnership(picture, QQmlEngine::CppOwnership);
    picture->setParentItem(top);
    QMetaObject::invokeMethod(picture, "moveTo", Q_ARG(QPointF, mapToItem(top, m_pressedAt)));
    QMetaObject::invokeMethod(picture, "build");
    // Escape during the drag ends it unaccepted; the picture's Drag.active is the dragging.
    connect(picture, SIGNAL(escaped()), this, SLOT(pictureEscaped()));
    // The string form is needed because the picture's signals are declared in QML and have no C++
    // member to point to.
    connect(picture, SIGNAL(activeChanged()), this, SIGNAL(draggingChanged()));
    m_proxy = picture;
    // Once armed, a flickable around the source (the pages, a bar's row) must not take the
    // pointer away from the drag.
    setKeepMouseGrab(true);
    emit proxyChanged();
}

void DragSource::disarm()
{
    if (!m_proxy)
        return;
    QQuickItem *gone = m_proxy;
    // Read before m_proxy is cleared, since isDragging() depends on it.
    const bool wasDragging = isDragging();
    m_proxy = nullptr;
    setKeepMouseGrab(false);
    // Cut before "cancel", so that signals the picture sends while it shuts down do not come back
    // into this object. The dragging change is therefore emitted by hand below.
    gone->disconnect(this);
    QMetaObject::invokeMethod(gone, "cancel");
    gone->setVisible(false);
    // Deferred because this can run inside the picture's own escaped() signal.
    gone->deleteLater();
    emit proxyChanged();
    if (wasDragging)
        emit draggingChanged();
}

void DragSource::pictureEscaped()
{
    finish(false);
}

void DragSource::finish(bool released)
{
    QQuickItem *ended = m_proxy;
    // An armed press that never moved far enough goes quietly, without dragFinished.
    if (!ended || !isDragging()) {
        disarm();
        return;
    }
    bool accepted = false;
    // Asked while the picture still exists, as disarm() cancels it. Without a release, accepted
    // stays false.
    if (released)
        QMetaObject::invokeMethod(ended, "end", Q_RETURN_ARG(bool, accepted));
    disarm();
    // Sent last, so that a handler already sees the source disarmed.
    emit dragFinished(accepted);
}
