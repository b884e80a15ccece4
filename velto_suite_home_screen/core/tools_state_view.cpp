/*
 * Swaps the followed state and funnels its signals, with those of its settings, into notify(), the
 * one place where the revision moves.
 */
#include "tools_state_view.h"

void HomeStateView::setState(HomeScreenState *state)
{
    if (m_state == state)
        return;
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_state = state;
    if (state) {
        m_connections << connect(state, &HomeScreenState::rebuilt, this, &HomeStateView::notify)
                      << connect(state, &HomeScreenState::editingChanged, this,
                                 &HomeStateView::notify)
                      << connect(state->settings(), &HomeSettings::changed, this,
                                 &HomeStateView::notify)
                      << follow(state);
    }
    Q_EMIT stateChanged();
    notify();
}

void HomeStateView::notify()
{
    // Raised before changed() goes out, so a binding that reads the revision in response finds a
    // new number.
    ++m_revision;
    Q_EMIT changed();
}
