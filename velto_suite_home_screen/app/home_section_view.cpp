/*
 * Caches what the layout says about one section and emits changed() only when one of the four
 * cached values differs, with both setters and the layout's own signals leading to a new
 * comparison through the base class.
 */
#include "app/home_section_view.h"
#include "common/connections.h"

void HomeSectionView::setLayout(HomeLayout *layout)
{
    if (layout == m_layout)
        return;
    // Without this the previous layout would keep notifying this view.
    disconnectAll(m_layoutConnections);
    m_layout = layout;
    if (layout) {
        m_layoutConnections = {
                connect(layout, &HomeLayout::stateChanged, this,
                        [this] { setState(m_layout ? m_layout->state() : nullptr); }),
                connect(layout, &HomeLayout::windowHeightChanged, this, &HomeSectionView::notify),
                connect(layout, &HomeLayout::topBarsChanged, this, &HomeSectionView::notify),
                connect(layout, &HomeLayout::bottomBarsChanged, this, &HomeSectionView::notify),
        };
    }
    Q_EMIT inputsChanged();
    // When both layouts share one state, or neither has one, there is no state to replace, but the
    // new layout may still answer differently, so notify() is called directly.
    if (state() != (layout ? layout->state() : nullptr))
        setState(layout ? layout->state() : nullptr);
    else
        notify();
}

void HomeSectionView::setSection(const QString &section)
{
    if (section == m_section)
        return;
    m_section = section;
    Q_EMIT inputsChanged();
    notify();
}

void HomeSectionView::refresh()
{
    const bool pinned = m_layout && m_layout->isPinned(m_section);
    const QString tooltip = m_layout ? m_layout->pinTooltip(m_section) : QString();
    const double height = m_layout ? m_layout->heightOf(m_section) : -1;
    const QString handle = m_layout ? m_layout->heightHandleText(m_section) : QString();
    // Without a layout the values equal the members' initial ones, so a view that never had one
    // emits nothing.
    if (pinned == m_pinned && tooltip == m_pinTooltip && height == m_height
        && handle == m_heightHandleText)
        return;
    m_pinned = pinned;
    m_pinTooltip = tooltip;
    m_height = height;
    m_heightHandleText = handle;
    Q_EMIT changed();
}
