/*
 * Watches a window's touch events through an event filter and turns them into calls for one finger
 * at a time, which a subclass implements. The filter follows the item: whenever the item or its
 * window changes, it moves to the new window. The subclass sets the followed id, which is read
 * here only to report a cancelled touch.
 */
#include "loupe_touch.h"

#include <QPointingDevice>
#include <QQuickWindow>
#include <QTouchEvent>

LoupeTouchListener::LoupeTouchListener(QObject *parent) : QObject(parent)
{
}

LoupeTouchListener::~LoupeTouchListener()
{
    // The QPointer is null if the window was destroyed first.
    if (m_window)
        m_window->removeEventFilter(this);
}

void LoupeTouchListener::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    // Otherwise the old item could still move the filter to another window.
    if (m_item)
        disconnect(m_item, &QQuickItem::windowChanged, this, nullptr);
    m_item = item;
    if (item)
        connect(item, &QQuickItem::windowChanged, this, &LoupeTouchListener::attachWindow);
    // windowChanged only tells of later changes, so the present window is attached directly; null
    // detaches.
    attachWindow(item ? item->window() : nullptr);
    Q_EMIT itemChanged();
}

void LoupeTouchListener::attachWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool LoupeTouchListener::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            handleTouch(static_cast<QTouchEvent *>(event));
            break;
        default:
            break;
        }
    }
    // Returning false lets the event go on to the window and other filters.
    return false;
}

void LoupeTouchListener::handleTouch(QTouchEvent *event)
{
    const QPointingDevice *device = event->pointingDevice();
    if (!device || device->type() != QInputDevice::DeviceType::TouchScreen)
        return;
    if (event->type() == QEvent::TouchCancel) {
        if (m_tracked) {
            // Stays at the origin if the event does not carry the followed point.
            QPointF last;
            for (const QEventPoint &p : event->points())
                if (p.id() == *m_tracked)
                    last = p.position();
            fingerUp(*m_tracked, last, true);
        }
        allFingersUp();
        return;
    }
    // Seen at the window, position() is in window coordinates, which are the scene's;
    // scenePosition() is not mapped yet at this point.
    for (const QEventPoint &p : event->points()) {
        switch (p.state()) {
        case QEventPoint::Pressed:
            fingerDown(p.id(), p.position());
            break;
        case QEventPoint::Updated:
            fingerMove(p.id(), p.position());
            break;
        case QEventPoint::Released:
            fingerUp(p.id(), p.position(), false);
            break;
        default:
            break;
        }
    }
    // Comes after the loop, so the last finger's lift is handled before the end of the whole touch
    // is reported.
    if (event->type() == QEvent::TouchEnd)
        allFingersUp();
    // Queued, so it runs once the press has been delivered and the filters it brought up are in
    // place.
    if (event->type() == QEvent::TouchBegin)
        QMetaObject::invokeMethod(this, &LoupeTouchListener::stayFirst, Qt::QueuedConnection);
}

void LoupeTouchListener::stayFirst()
{
    // A press may bring up popups and overlays that filter the window's events themselves and
    // may take them; the last filter installed sees events first, so the loupes go on top.
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    m_window->installEventFilter(this);
}
