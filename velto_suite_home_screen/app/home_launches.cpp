// Launches, the orders of the apps and the search of the home screen.

#include "app/home_screen_state.h"

#include <velto_windows_apps/windows_apps.h>

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// One app with the values the comparators read, so that the lowercase name and the usage are
// worked out once per app and not again in each comparison.
struct SortKey {
    AppPtr app;
    QString lower;
    UsageRecord use;
};

// Names compare by UTF-16 code unit, never by the locale's collation, so the order is the same
// everywhere.
int compareNames(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

// Builds one key per app and sorts the keys. `lower` and `useOf` are passed in because the cached
// names and the source of the usage belong to the caller. Both run before this returns, so they
// may capture the caller's locals by reference.
std::vector<SortKey> sortKeys(const QList<AppPtr> &apps, AppSort sort,
                              const std::function<QString(const App &)> &lower,
                              const std::function<UsageRecord(const QString &)> &useOf)
{
    std::vector<SortKey> keys;
    keys.reserve(apps.size());
    // Usage is looked up for the two orders that compare it; the alphabetical ones carry a default
    // record.
    const bool byUse = sort == AppSort::Recent || sort == AppSort::Often;
    for (const AppPtr &app : apps)
        keys.push_back({app, lower(*app), byUse ? useOf(app->package) : UsageRecord {}});
    switch (sort) {
    case AppSort::Az:
        std::sort(keys.begin(), keys.end(), [](const SortKey &a, const SortKey &b) {
            return compareNames(a.lower, b.lower) < 0;
        });
        break;
    case AppSort::Za:
        std::sort(keys.begin(), keys.end(), [](const SortKey &a, const SortKey &b) {
            return compareNames(a.lower, b.lower) > 0;
        });
        break;
    case AppSort::Recent:
        std::sort(keys.begin(), keys.end(), [](const SortKey &a, const SortKey &b) {
            // Newest launch first. Apps with the same time, among them those with no launch and so
            // the same default record, follow by name.
            return a.use.last != b.use.last ? a.use.last > b.use.last
                                            : compareNames(a.lower, b.lower) < 0;
        });
        break;
    case AppSort::Often:
        std::sort(keys.begin(), keys.end(), [](const SortKey &a, const SortKey &b) {
            // Counts of 5, 2 and 2 for "mail", "notes" and "calc" give mail, calc, notes: the tie
            // at 2 is settled by name.
            return a.use.count != b.use.count ? a.use.count > b.use.count
                                              : compareNames(a.lower, b.lower) < 0;
        });
        break;
    }
    return keys;
}

// The pieces may stand anywhere and in any order, so "stu vis" finds "visual studio". With no
// pieces the loop does not run and each label matches, which is how an empty search lists the
// whole catalogue.
bool containsAll(const QString &lowerLabel, const QStringList &pieces)
{
    for (const QString &piece : pieces) {
        if (!lowerLabel.contains(piece))
            return false;
    }
    return true;
}

} // namespace

// The result is that of the start alone: saving the launch runs beside it unawaited, so a slow
// save does not delay the app. `package` is taken by value because the coroutine's frame must own
// it across the suspension.
QCoro::Task<bool> HomeScreenState::launch(QString package)
{
    m_launchedSinceRefresh = true;
    startUnawaited(m_settings->launched(package), "launched");
    co_return co_await WindowsApps::launch(package);
}

// Starts the launch for callers that cannot await it. The task goes in as a parameter, not a
// capture, because the coroutine frame keeps parameters while the lambda object itself is gone
// after this statement.
void HomeScreenState::launch(const QVariant &package)
{
    startUnawaited([](QCoro::Task<bool> started) -> QCoro::Task<> { co_await started; }(
                                                         launch(package.toString())),
                   "launch");
}

// Until the usage is known, the home screen's own launches stand in: the number of stored times is
// the count, and the final one is the last use. A package found in neither gets a default record.
UsageRecord HomeScreenState::useOf(const QString &package) const
{
    if (m_usageKnown)
        return m_usage.value(package);
    for (const auto &[launched, times] : m_settings->launches()) {
        if (launched == package)
            return times.isEmpty() ? UsageRecord {} : UsageRecord {times.size(), times.last()};
    }
    return {};
}

QVariantMap HomeScreenState::useOf(const QVariant &package) const
{
    const UsageRecord use = useOf(package.toString());
    return {{QStringLiteral("count"), use.count}, {QStringLiteral("last"), use.last}};
}

QList<AppPtr> HomeScreenState::sorted(const QList<AppPtr> &apps, AppSort sort) const
{
    QHash<QString, UsageRecord> local;
    // Gathers the home screen's own launches into a hash once; calling useOf() for each app would
    // walk the whole launch list every time.
    if (!m_usageKnown && (sort == AppSort::Recent || sort == AppSort::Often)) {
        for (const auto &[package, times] : m_settings->launches()) {
            if (!times.isEmpty())
                local.insert(package, UsageRecord {times.size(), times.last()});
        }
    }
    const auto keys = sortKeys(
            apps, sort, [this](const App &app) { return lowerLabel(app); },
            [this, &local](const QString &package) {
                return m_usageKnown ? m_usage.value(package) : local.value(package);
            });
    QList<AppPtr> result;
    result.reserve(qsizetype(keys.size()));
    for (const SortKey &key : keys)
        result.append(key.app);
    return result;
}

bool HomeScreenState::matches(const App &app) const
{
    return containsAll(lowerLabel(app), m_searchPieces);
}

AppPtr HomeScreenState::appNamed(const QString &package) const
{
    // A null name means no app was asked for; an empty but non-null one is still looked up.
    if (package.isNull())
        return nullptr;
    for (const AppPtr &app : m_apps) {
        if (app->package == package)
            return app;
    }
    return nullptr;
}

QVariant HomeScreenState::appNamed(const QVariant &package) const
{
    const AppPtr app
            = package.isNull() || !package.isValid() ? nullptr : appNamed(package.toString());
    // An invalid QVariant reaches QML as undefined, so a view can test the result directly.
    if (!app)
        return {};
    return QVariantMap {{QStringLiteral("label"), app->label},
                        {QStringLiteral("package"), app->package},
                        {QStringLiteral("iconUrl"), app->iconUrl()}};
}

void HomeScreenState::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    static const QRegularExpression blanks(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    // "  Visual  Studio " becomes "visual" and "studio". The pieces must be lowercase because they
    // are matched against lowercased labels.
    m_searchPieces = search.toLower().split(blanks, Qt::SkipEmptyParts);
    relistKeepingOrder();
    Q_EMIT searchChanged();
}

void HomeScreenState::assignApps(QList<AppPtr> apps)
{
    // The old apps are still alive here, so their addresses cannot have been reused.
    QHash<const App *, QString> lower;
    lower.reserve(apps.size());
    // An App object already known keeps its lowercase label, so only new objects are lowercased.
    // This relies on the label of an existing App staying the same.
    for (const AppPtr &app : apps) {
        const auto known = m_lower.constFind(app.get());
        lower.insert(app.get(), known != m_lower.constEnd() ? *known : app->label.toLower());
    }
    m_lower = std::move(lower);
    // Replaced last, after the lookups by address above. The sorted lists still hold the previous
    // catalogue until relist() runs.
    m_apps = std::move(apps);
}

QString HomeScreenState::lowerLabel(const App &app) const
{
    // The cache covers the current catalogue; an app outside it is lowercased on the spot.
    const auto known = m_lower.constFind(&app);
    return known != m_lower.constEnd() ? *known : app.label.toLower();
}

// Needed when the catalogue, the order, the usage or the hidden apps change. A new search or a
// switch of edit mode needs just relistKeepingOrder().
void HomeScreenState::relist()
{
    const QStringList hidden = m_settings->hidden();
    m_hiddenSet = QSet<QString>(hidden.begin(), hidden.end());
    m_sortedApps = sorted(m_apps, m_settings->sort());
    // Runs parallel to m_sortedApps: the label at index i belongs to the app at index i, so both
    // must be rebuilt together.
    m_sortedLower.clear();
    m_sortedLower.reserve(m_sortedApps.size());
    for (const AppPtr &app : m_sortedApps)
        m_sortedLower.append(lowerLabel(*app));
    relistKeepingOrder();
}

void HomeScreenState::relistKeepingOrder()
{
    // Filtering keeps the order, so a keystroke filters the sorted catalogue instead of sorting
    // the matches again.
    const bool showHidden = m_editing || m_settings->showHiddenApps();
    QList<AppListModel::Entry> entries;
    entries.reserve(m_sortedApps.size());
    for (qsizetype i = 0; i < m_sortedApps.size(); ++i) {
        const AppPtr &app = m_sortedApps[i];
        const bool hidden = m_hiddenSet.contains(app->package);
        // A hidden app is left out unless edit mode or the setting shows it, and even then it must
        // match the search. Its hidden flag goes along in the entry.
        if ((hidden && !showHidden) || !containsAll(m_sortedLower[i], m_searchPieces))
            continue;
        entries.append({app, hidden});
    }
    m_listedModel->setEntries(std::move(entries));
}
