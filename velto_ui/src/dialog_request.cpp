/*
 * Keeps the single answer of a popup, and finds the window items that popups are placed in.
 */
#include "dialog_request.h"

#include <QQuickWindow>

DialogRequest::DialogRequest(QObject *parent) : QObject(parent)
{
}

void DialogRequest::setPopup(QObject *popup)
{
    if (m_popup == popup)
        return;
    m_popup = popup;
    Q_EMIT popupChanged();
}

void DialogRequest::finish(const QVariant &value)
{
    if (m_done)
        return;
    // Set before the signal, so a slot that calls finish again is ignored.
    m_done = true;
    // An answer of false or 0 is neither invalid nor null and is kept as given.
    const bool dismissed = !value.isValid() || value.isNull();
    m_result = dismissed ? m_dismissedValue : value;
    Q_EMIT finished(m_result);
}

OverlayHost::OverlayHost(QObject *parent) : QObject(parent)
{
}

bool OverlayHost::hasOverlay(QQuickItem *context)
{
    return context && context->window() && context->window()->contentItem();
}

QQuickItem *OverlayHost::rootOf(QQuickItem *context)
{
    return hasOverlay(context) ? context->window()->contentItem() : nullptr;
}

QQuickItem *OverlayHost::pictureOf(QQuickItem *context)
{
    QQuickItem *root = rootOf(context);
    if (!root || context == root)
        return nullptr;
    QQuickItem *item = context;
    // Climbs to the child of the content item: for label, page, app root, content item it returns
    // the app root.
    while (item->parentItem() && item->parentItem() != root)
        item = item->parentItem();
    return item->parentItem() == root ? item : nullptr;
}
