/*
 * Presents the home state's search text to the search row and carries out its actions. Reads go
 * straight to the state and its settings, with nothing cached, so changed() is all a view needs to
 * read again. A web search is recorded in the history, sent to the host as a finished address, and
 * then clears the field.
 */
#include "search/search_row_state.h"
#include "common/connections.h"

#include "common/home_log.h"
#include "common/host_channel.h"
#include "search/search_row_rules.h"

using velto::engine::EncodableMap;
using velto::engine::EncodableValue;

void SearchRowState::setState(HomeScreenState *state)
{
    if (m_state == state)
        return;
    disconnectAll(m_connections);
    m_state = state;
    if (state) {
        const auto update = [this] { Q_EMIT changed(); };
        // The settings are followed too, since historyRows() reads the stored searches and would
        // otherwise go stale after an add or a removal.
        m_connections = {connect(state, &HomeScreenState::searchChanged, this, update),
                         connect(state->settings(), &HomeSettings::changed, this, update)};
    }
    Q_EMIT stateChanged();
    Q_EMIT changed();
}

bool SearchRowState::searching() const
{
    return m_state && SearchRowRules::searching(m_state->search());
}

QString SearchRowState::query() const
{
    return m_state ? m_state->search().trimmed() : QString();
}

QString SearchRowState::webSearchTitle() const
{
    return SearchRowRules::webSearchTitle(query());
}

QStringList SearchRowState::historyRows() const
{
    if (!searching())
        return {};
    return SearchRowRules::historyRows(m_state->settings()->webSearches(), query());
}

bool SearchRowState::submit()
{
    if (!m_state)
        return false;
    const AppListModel *listed = m_state->listedAppsModel();
    // Enter acts only when the choice is unambiguous: with no app or several listed, nothing
    // starts and the caller gets false.
    if (listed->count() != 1)
        return false;
    m_state->launch(QVariant(listed->entries().first().app->package));
    return true;
}

void SearchRowState::searchWeb(const QString &text)
{
    startUnawaited(searchWebAndWait(text), "searchWeb");
}

QCoro::Task<> SearchRowState::searchWebAndWait(QString text)
{
    // Guarded because the state may be destroyed during the host call below; the check after the
    // call relies on it.
    QPointer<HomeScreenState> state = m_state;
    const QString query = text.trimmed();
    if (query.isEmpty() || !state)
        co_return;
    // Recorded before the host is asked, so the query stays in the history even if the call fails.
    startUnawaited(state->settings()->addWebSearch(query), "addWebSearch");
    Q_EMIT focusReleaseRequested();
    // Built outside the co_await: g++ 12 rejects string literals inside a coroutine's awaited
    // call expression.
    std::string method = "webSearch";
    // The address is made here, from the user's engine: the host only opens it.
    const QString url = SearchRowRules::webSearchUrl(state->settings()->webSearchEngine(), query);
    EncodableMap arguments;
    arguments.emplace(EncodableValue(std::string("query")), EncodableValue(query.toStdString()));
    arguments.emplace(EncodableValue(std::string("url")), EncodableValue(url.toStdString()));
    try {
        co_await HostChannel::call(std::move(method), EncodableValue(std::move(arguments)),
                                   HostChannel::Failure::Say);
    } catch (const std::exception &error) {
        // A failed call is logged and goes no further, so the field is still cleared below.
        HOME_LOG(lcHome, "home: ", error.what());
    }
    if (state && state->mounted())
        state->setSearch(QString());
}
