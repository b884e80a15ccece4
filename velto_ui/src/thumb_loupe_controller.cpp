/*
 * Follows one finger per controller and shows a lens for it until the finger lifts or scrolling
 * goes too far. fingerDown() enters the pointer in the shared claimed set and the controller in
 * the shared watcher list; fingerUp() and release() undo both, while onScroll() leaves only the
 * watcher list.
 */
#include "thumb_loupe_controller.h"

ThumbLoupeController::ThumbLoupeController(QObject *parent) : LoupeTouchListener(parent)
{
}

ThumbLoupeController::~ThumbLoupeController()
{
    // The shared lists outlive this object: its pointer would dangle there and its claimed id
    // would stay taken.
    release();
}

QSet<int> &ThumbLoupeController::claimed()
{
    static QSet<int> ids;
    return ids;
}

QList<ThumbLoupeController *> &ThumbLoupeController::scrollWatchers()
{
    static QList<ThumbLoupeController *> watchers;
    return watchers;
}

void ThumbLoupeController::notifyScroll(double distance, double viewportHeight)
{
    // A watcher may leave the list while it is being told.
    const QList<ThumbLoupeController *> watchers = scrollWatchers();
    // Looping over a copy keeps the iteration valid; the check against the live list skips
    // watchers removed or destroyed meanwhile.
    for (ThumbLoupeController *w : watchers)
        if (scrollWatchers().contains(w))
            w->onScroll(distance, viewportHeight);
}

QVariant ThumbLoupeController::fingerPosition() const
{
    return m_finger ? QVariant(*m_finger) : QVariant();
}

void ThumbLoupeController::fingerDown(int id, QPointF scenePos)
{
    QQuickItem *target = item();
    if (m_tracked || !target || !target->isVisible())
        return;
    // contains() works in the item's own coordinates, so the scene position is mapped first.
    if (!target->contains(target->mapFromScene(scenePos)))
        return;
    m_tracked = id;
    claimed().insert(id);
    m_scrolled = 0;
    setFinger(scenePos);
    if (!scrollWatchers().contains(this))
        scrollWatchers().append(this);
    setLensShown(true);
}

void ThumbLoupeController::fingerMove(int id, QPointF scenePos)
{
    // Scrolling may have hidden the lens while the finger is still down; a move must not set the
    // position again.
    if (m_tracked != id || !m_lensShown)
        return;
    setFinger(scenePos);
}

void ThumbLoupeController::fingerUp(int id, QPointF, bool)
{
    if (m_tracked != id)
        return;
    claimed().remove(id);
    scrollWatchers().removeAll(this);
    m_tracked.reset();
    hide();
}

void ThumbLoupeController::onScroll(double distance, double viewportHeight)
{
    m_scrolled += distance;
    // In a viewport 600 high a total of 100 still keeps the lens; 101 hides it.
    if (m_scrolled > viewportHeight / 6) {
        // The finger stays followed and claimed until it lifts; the lens does not come back.
        scrollWatchers().removeAll(this);
        hide();
    }
}

void ThumbLoupeController::hide()
{
    setFinger(std::nullopt);
    setLensShown(false);
}

void ThumbLoupeController::release()
{
    if (m_tracked)
        claimed().remove(*m_tracked);
    m_tracked.reset();
    scrollWatchers().removeAll(this);
    hide();
}

void ThumbLoupeController::setFinger(std::optional<QPointF> finger)
{
    if (m_finger == finger)
        return;
    m_finger = finger;
    Q_EMIT fingerPositionChanged();
}

void ThumbLoupeController::setLensShown(bool shown)
{
    if (m_lensShown == shown)
        return;
    m_lensShown = shown;
    Q_EMIT lensShownChanged();
}
