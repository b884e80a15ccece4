#include "catalogue/catalogue_follower.h"

#include "app/home_screen_state.h"
#include "common/home_time.h"

#include <algorithm>

namespace {
// The same gap as the unforced refresh keeps between two refreshes.
constexpr qint64 kThrottleMs = 2000;
} // namespace

CatalogueFollower::CatalogueFollower(HomeScreenState *state) : QObject(state), m_state(state)
{
    setObjectName(QStringLiteral("catalogueFollower"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CatalogueFollower::run);
    // A refresh that was running when the change came may have read the folder before it: one
    // more follows once it has ended.
    connect(state, &HomeScreenState::refreshingChanged, this, [this] {
        if (m_pending && m_state && !m_state->refreshing())
            schedule();
    });
}

CatalogueFollower *CatalogueFollower::of(HomeScreenState *state)
{
    if (!state)
        return nullptr;
    if (auto *found = state->findChild<CatalogueFollower *>(QStringLiteral("catalogueFollower"),
                                                            Qt::FindDirectChildrenOnly))
        return found;
    return new CatalogueFollower(state);
}

void CatalogueFollower::appsChanged()
{
    m_pending = true;
    schedule();
}

void CatalogueFollower::schedule()
{
    if (!m_state || m_state->refreshing() || m_timer.isActive())
        return;
    const qint64 elapsed = HomeTime::millis() - m_state->lastRefresh();
    // A clock set back leaves a negative gap, which must not hold the refresh off.
    const qint64 wait = elapsed < 0 ? 0 : std::max<qint64>(0, kThrottleMs - elapsed);
    m_timer.start(int(wait));
}

void CatalogueFollower::run()
{
    if (!m_state || !m_pending)
        return;
    if (m_state->refreshing())
        return; // refreshingChanged schedules again when it ends
    m_pending = false;
    // Forced: the gap is already kept here, and the refresh must not be turned into a rebuild.
    m_state->refresh(QVariant(true));
}
