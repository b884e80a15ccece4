/*
 * Moves a view helper from one home state to the next and funnels the followed signals into
 * notify(), so refresh() runs after any editing change is announced.
 */
#include "app/home_state_view.h"
#include "common/connections.h"

void HomeStateView::setState(HomeScreenState *state)
{
    if (m_state == state)
        return;
    disconnectAll(m_connections);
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
    // m_editing is the last value announced, so a rebuild or settings change emits editingChanged
    // only when edit mode really flipped.
    if (editing() != m_editing) {
        m_editing = editing();
        Q_EMIT editingChanged();
    }
    refresh();
}
