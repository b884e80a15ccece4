// The catalogue of the home screen: refresh, merge, cache and the host's toggle states.

#include "app/home_screen_state.h"
#include "catalogue/home_cache.h"
#include "common/home_log.h"
#include "common/host_channel.h"

#include <velto_windows_apps/windows_apps.h>

#include <QCoroFuture>
#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

using namespace velto::engine;

namespace {

// Measured from the end of the previous refresh, since m_lastRefresh is stamped when one ends, not
// when it starts.
constexpr qint64 kRefreshThrottleMs = 2000;

// How long a refresh waits for the apps plugin. Far above a cold listing of thousands of apps
// on a busy machine (2,000 apps, every icon exported, took more than 30 s on two cores shared
// with a build); a plugin stuck past it must not keep `refreshing` set for good. The plugin's
// work goes on and a later refresh asks afresh.
constexpr std::chrono::milliseconds kAppsCallBudget {120000};
// A changeable copy of the constant, read at each listing, so setAppsCallBudget affects later
// listings and not one already running.
std::chrono::milliseconds g_appsCallBudget = kAppsCallBudget;

// Waits for one outside call; a failure is logged and yields none.
template<typename T> QCoro::Task<std::optional<T>> ask(QCoro::Task<T> call)
{
    // Turning a failure into none lets the other calls of a refresh still count. Only
    // std::exception is caught; anything else passes through to the caller.
    try {
        co_return co_await call;
    } catch (const std::exception &error) {
        HOME_LOG(lcHome, "home: ", error.what());
        co_return std::nullopt;
    }
}

// A null pointer gives the text "null", the same form mergeWidgets uses for a missing member.
QString textOf(const EncodableValue *value)
{
    return QString::fromStdString(value ? WindowsApps::textOf(*value) : std::string("null"));
}

// A fraction is cut towards zero, so 3.9 becomes 3. Any other type throws, which ends the whole
// refresh before a member has been changed.
std::int64_t truncatedNumber(const EncodableValue &value)
{
    if (const auto *whole = value.getIf<std::int32_t>())
        return *whole;
    if (const auto *whole = value.getIf<std::int64_t>())
        return *whole;
    if (const auto *real = value.getIf<double>())
        return static_cast<std::int64_t>(*real);
    throw std::runtime_error("a usage value is not a number: " + value.toDebugString());
}

bool sameUsage(const QHash<QString, UsageRecord> &a, const QHash<QString, UsageRecord> &b)
{
    // With equal sizes, finding every key of a in b with the same values is enough; no second pass
    // over b is needed.
    if (a.size() != b.size())
        return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
        const auto other = b.find(it.key());
        if (other == b.end() || other->count != it->count || other->last != it->last)
            return false;
    }
    return true;
}

// By length and object identity: a record of the same content is still another record.
template<typename P> bool sameObjects(const QList<P> &a, const QList<P> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// The widgets of the host's answer, keeping the records that did not change.
QList<WidgetPtr> mergeWidgets(const QList<WidgetPtr> &current, const QString &json)
{
    using ordered = nlohmann::ordered_json;
    // Text that does not parse throws here; refreshNow catches that and keeps the present widgets.
    // Parsed text that is no list returns the present widgets without an error.
    const std::string text = json.toStdString();
    const ordered decoded = ordered::parse(text);
    if (!decoded.is_array())
        return current;
    QHash<QString, WidgetPtr> index;
    for (const WidgetPtr &widget : current)
        index.insert(widget->id, widget);
    QList<WidgetPtr> next;
    for (const ordered &item : decoded) {
        if (!item.is_object())
            continue;
        const auto member = [&item](const char *key) {
            const auto it = item.find(key);
            return it == item.end() ? QStringLiteral("null") : jsonTextForm(*it);
        };
        const QString id = member("id");
        const QString name = member("name");
        const auto png = item.find("png");
        // A preview that is missing or not a text counts as none and does not reject the widget.
        const std::optional<QString> preview = png != item.end() && png->is_string()
                ? std::optional(fromJsonString(png->get<std::string>()))
                : std::nullopt;
        // An unknown id gives a null pointer, hence the check before same(). Reusing the old
        // record keeps its identity, which is what sameObjects compares; a fresh record of equal
        // content would count as a change and cause a rebuild and a cache write.
        const WidgetPtr known = index.value(id);
        next.append(known && known->same(id, name, preview) ? known
                                                            : Widget::make(id, name, preview));
    }
    return next;
}

// How long the state waits, before the first frame, for a cache read the entry started. The
// read has run beside the building of the views, so it is usually over; a slow disk must not
// hold the window back for long, and its late result still fills the page.
constexpr std::chrono::milliseconds kPrefetchWait {200};

// A plain function: a lambda capture inside a coroutine body is miscompiled by GCC 12.
QFuture<std::optional<HomeCache::Contents>> readCacheFolder(const QString &folder)
{
    // Without a pending prefetch for this folder the read starts only now, and the caller waits
    // for all of it.
    if (auto prefetched = HomeCache::takePrefetched(folder, kPrefetchWait))
        return std::move(*prefetched);
    return QtConcurrent::run(&HomeCache::readFolder, folder);
}

} // namespace

// Runs refreshNow under the refreshing flag. A call while one runs ends at once without queuing
// another; CatalogueFollower remembers such a change itself and tries again on refreshingChanged.
QCoro::Task<> HomeScreenState::refresh(bool force)
{
    if (m_refreshing)
        co_return;
    if (!force) {
        // A clock set back leaves a negative gap, which must not hold refreshes off.
        const qint64 elapsed = HomeTime::millis() - m_lastRefresh;
        // If the last refresh ended at 10,000 ms, a call at 11,500 is 1,500 ms later and asks the
        // host nothing; it rebuilds from the data at hand only if an app was launched or the clock
        // is stale. A call at 12,000 goes through.
        if (elapsed >= 0 && elapsed < kRefreshThrottleMs) {
            if (m_launchedSinceRefresh || m_clockStale)
                rebuildNow();
            co_return;
        }
    }
    // The object may be destroyed while refreshNow is suspended, so members are touched afterwards
    // only if this pointer still holds.
    QPointer self(this);
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    // The exception is held back so that the flag is cleared and the signal sent first; otherwise
    // one failure would block every later refresh.
    std::exception_ptr failure;
    try {
        co_await refreshNow();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        // The flag and the time are both set before the signal, because CatalogueFollower reads
        // both in its handler to schedule the next refresh. A failed refresh is stamped too, so
        // failures are throttled like successes.
        m_refreshing = false;
        m_lastRefresh = HomeTime::millis();
        Q_EMIT refreshingChanged();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The variant for callers that cannot await. It emits refreshEnded after every call, including one
// that was throttled or found a refresh running. The lambda captures nothing and takes its values
// as parameters, because parameters are copied into the coroutine frame while captures would die
// with the lambda.
void HomeScreenState::refresh(const QVariant &force)
{
    startUnawaited(
            [](QPointer<HomeScreenState> self, bool forced) -> QCoro::Task<> {
                std::exception_ptr failure;
                try {
                    co_await self->refresh(forced);
                } catch (...) {
                    failure = std::current_exception();
                }
                if (self)
                    Q_EMIT self->refreshEnded();
                if (failure)
                    std::rethrow_exception(failure);
            }(this, force.toBool()),
            "refresh");
}

// Gathers the answers, computes the next values in locals, and assigns members only near the end.
// An exception on the way therefore leaves the shown catalogue as it was, and a result without
// differences returns before any rebuild.
QCoro::Task<> HomeScreenState::refreshNow()
{
    QPointer self(this);
    // Not awaited, so a slow answer about the toggles does not hold up the catalogue; readStates
    // rebuilds by itself when something changed.
    startUnawaited(readStates(), "readStates");

    // All four run at once; the merge starts when all have ended.
    auto catalogueCall = ask(windowsApps());
    auto suiteCall = ask(HostChannel::call("suiteInstalled"));
    auto widgetsCall = ask(HostChannel::call("widgets"));
    auto usageCall = ask(HostChannel::call("usage"));
    // Flattens two layers of optional: a failed listing and a missing data folder both end as
    // none, which keeps the present apps.
    const std::optional<QList<WindowsApp>> catalogue
            = (co_await catalogueCall).value_or(std::nullopt);
    const std::optional<EncodableValue> suiteAnswer = co_await suiteCall;
    const std::optional<EncodableValue> widgetsAnswer = co_await widgetsCall;
    const std::optional<EncodableValue> usageAnswer = co_await usageCall;
    // All four waits may have let the object be destroyed or unmounted; self is tested first
    // because m_mounted must not be read on a dead object.
    if (!self || !m_mounted)
        co_return;

    // A failed call or a null answer keeps the last known value, while an answer of the wrong type
    // ends the refresh.
    bool nextSuite = m_suite;
    if (suiteAnswer && !suiteAnswer->isNull()) {
        const auto *installed = suiteAnswer->getIf<bool>();
        if (!installed)
            throw std::runtime_error("the \"suiteInstalled\" answer is not a boolean: "
                                     + suiteAnswer->toDebugString());
        nextSuite = *installed;
    }

    QList<AppPtr> nextApps = m_apps;
    bool appsChanged = false;
    if (catalogue) {
        // Looks up old records by package, so that an app whose label and icon are unchanged keeps
        // its object and only the differing ones are made anew.
        QHash<QString, AppPtr> index;
        index.reserve(m_apps.size());
        for (const AppPtr &app : m_apps)
            index.insert(app->package, app);
        QList<AppPtr> merged;
        merged.reserve(catalogue->size());
        for (const WindowsApp &entry : *catalogue) {
            const auto known = index.constFind(entry.id);
            if (known != index.constEnd() && (*known)->label == entry.label
                && (*known)->icon == entry.icon)
                merged.append(*known);
            else
                merged.append(std::make_shared<const App>(App {entry.label, entry.id, entry.icon}));
        }
        // Compared position by position, so a new order of the same records is a change as well.
        appsChanged = !sameObjects(merged, m_apps);
        if (appsChanged)
            nextApps = std::move(merged);
    }

    QList<WidgetPtr> nextWidgets = m_widgets;
    QString nextActive = m_active;
    // Without the suite there are no widgets, whatever the host answered; with it, a failed or
    // null answer keeps the present ones.
    if (!nextSuite) {
        nextWidgets.clear();
        nextActive.clear();
    } else if (widgetsAnswer && !widgetsAnswer->isNull()) {
        if (!widgetsAnswer->getIf<EncodableMap>())
            throw std::runtime_error("the \"widgets\" answer is not a map: "
                                     + widgetsAnswer->toDebugString());
        const EncodableValue *active = findKey(*widgetsAnswer, "active");
        nextActive = active ? textOf(active) : QString();
        const EncodableValue *json = findKey(*widgetsAnswer, "json");
        // A list that cannot be read costs only the widgets' update: nextWidgets keeps its old
        // value, while the active text taken above still applies.
        try {
            nextWidgets = mergeWidgets(m_widgets, json ? textOf(json) : QStringLiteral("[]"));
        } catch (const std::exception &error) {
            HOME_LOG(lcHomeWidgets, "home widgets: ", error.what());
        }
    }
    const bool widgetsChanged = !sameObjects(nextWidgets, m_widgets);

    // Unlike the apps, usage is not kept when the call fails: it becomes unknown and the table
    // empty.
    const bool nextUsageKnown = usageAnswer && !usageAnswer->isNull();
    QHash<QString, UsageRecord> nextUsage;
    if (nextUsageKnown) {
        const auto *members = usageAnswer->getIf<EncodableMap>();
        if (!members)
            throw std::runtime_error("the \"usage\" answer is not a map: "
                                     + usageAnswer->toDebugString());
        for (const auto &[key, value] : *members) {
            const auto *pair = value.getIf<EncodableList>();
            // An entry that is not a list of exactly two is skipped, but a pair holding something
            // other than numbers throws.
            if (!pair || pair->size() != 2)
                continue;
            // The order is swapped on purpose of the record's layout: the second element of the
            // pair fills its first field, and the first element its second.
            nextUsage.insert(
                    textOf(&key),
                    UsageRecord {truncatedNumber((*pair)[1]), truncatedNumber((*pair)[0])});
        }
    }
    const bool usageChanged = nextUsageKnown != m_usageKnown || !sameUsage(nextUsage, m_usage);

    if (m_loaded.isSet())
        co_await m_loaded;
    // The wait above is another suspension, so the earlier check no longer holds and has to be
    // made again.
    if (!self || !m_mounted)
        co_return;

    // This stands before the early return below, so default bars are made even when nothing in the
    // catalogue changed. The apps are assigned first because defaultBars reads m_apps for the
    // installed set. With an empty list it waits for a later refresh, as no candidate could match.
    if (m_settings->needsDefaultBars() && !nextApps.isEmpty()) {
        assignApps(nextApps);
        startUnawaited(defaultBars(), "defaultBars");
    }

    // appsChanged was computed before the assignment above, so new apps still count here although
    // m_apps may already hold them.
    const bool catalogueChanged
            = appsChanged || widgetsChanged || nextSuite != m_suite || nextActive != m_active;
    // A launch or a stale clock passes too, since the rebuild then needs a new m_now even with
    // equal data.
    if (!(catalogueChanged || usageChanged || m_launchedSinceRefresh || m_clockStale))
        co_return;
    assignApps(std::move(nextApps));
    m_suite = nextSuite;
    m_widgets = std::move(nextWidgets);
    m_active = std::move(nextActive);
    m_usageKnown = nextUsageKnown;
    m_usage = std::move(nextUsage);
    m_now = HomeTime::now();
    m_launchedSinceRefresh = false;
    m_clockStale = false;
    rebuild();
    // Usage is not part of the cached catalogue, so a change in usage alone rebuilds the page
    // without writing the file.
    if (catalogueChanged)
        saveCache();
}

// Handles its own failures by logging them, so an unusable answer keeps the old states. A null
// answer is different: it counts as an empty map and clears them.
QCoro::Task<> HomeScreenState::readStates()
{
    QPointer self(this);
    try {
        const EncodableValue answer = co_await HostChannel::call("states");
        QMap<QString, bool> next;
        if (!answer.isNull()) {
            const auto *members = answer.getIf<EncodableMap>();
            if (!members)
                throw std::runtime_error("the \"states\" answer is not a map: "
                                         + answer.toDebugString());
            for (const auto &[key, value] : *members) {
                const auto *on = value.getIf<bool>();
                // A value that is not a boolean is stored as off, not left out.
                next.insert(textOf(&key), on && *on);
            }
        }
        // An equal map ends here and saves a rebuild.
        if (!self || !m_mounted || next == m_states)
            co_return;
        m_states = std::move(next);
        rebuild();
    } catch (const std::exception &error) {
        HOME_LOG(lcHome, "home: ", error.what());
    }
}

// Gives a null text when the environment names no base folder, which callers test with isNull.
// Outside Windows, with XDG_DATA_HOME unset or empty and HOME set to /home/user, the result is
// /home/user/.local/share/VeltoSuite/HomeScreen.
QString HomeScreenState::windowsDir()
{
#ifdef Q_OS_WIN
    const QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty())
        return {};
    const QString folder = base + QStringLiteral("\\VeltoSuite\\HomeScreen");
#else
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            return {};
        base = home + QStringLiteral("/.local/share");
    }
    QString folder = base + QStringLiteral("/VeltoSuite/HomeScreen");
#endif
    // A folder that cannot be made shows up as failures of the reads and writes in it.
    QDir().mkpath(folder);
    return folder;
}

QCoro::Task<QString> HomeScreenState::filesDir()
{
    co_return windowsDir();
}

// The folder name has to stay equal to HomeCache::kIconFolder, since the clean-up of stray
// temporaries looks for icons there.
QString HomeScreenState::iconDir(const QString &dataDir)
{
#ifdef Q_OS_WIN
    return dataDir + QStringLiteral("\\app_icons");
#else
    return dataDir + QStringLiteral("/app_icons");
#endif
}

// None and an empty list differ for refreshNow: none keeps the present apps, while an empty list
// replaces them.
QCoro::Task<std::optional<QList<WindowsApp>>> HomeScreenState::windowsApps()
{
    const QString folder = windowsDir();
    if (folder.isNull())
        co_return std::nullopt;
    const std::vector<WindowsApps::Entry> entries
            = co_await WindowsApps::list(iconDir(folder), g_appsCallBudget);
    QList<WindowsApp> answer;
    answer.reserve(qsizetype(entries.size()));
    for (const WindowsApps::Entry &entry : entries)
        answer.append(WindowsApp {entry.label, entry.id, entry.icon});
    co_return answer;
}

std::chrono::milliseconds HomeScreenState::appsCallBudget()
{
    return g_appsCallBudget;
}

void HomeScreenState::setAppsCallBudget(std::chrono::milliseconds budget)
{
    g_appsCallBudget = budget;
}

// Fills the page from the cache only while there are no apps yet. It neither writes the cache
// again nor stamps m_lastRefresh, so it does not hold off the first refresh.
QCoro::Task<> HomeScreenState::loadCache()
{
    QPointer self(this);
    const QString folder = windowsDir();
    if (folder.isNull())
        co_return;
    // Reading and decoding a large catalogue stays off the UI thread. A read that has already
    // ended is applied at once, before the first frame.
    const std::optional<HomeCache::Contents> contents = co_await readCacheFolder(folder);
    if (!contents || !self)
        co_return;
    // A refresh that already filled the catalogue wins over the cache.
    if (contents->isObject && m_mounted && m_apps.isEmpty()) {
        // The apps are the first member decoded, so without them the later members are unset too
        // and a rebuild would show nothing new.
        bool applied = false;
        if (contents->apps) {
            assignApps(*contents->apps);
            applied = true;
        }
        if (contents->suite)
            m_suite = *contents->suite;
        if (contents->widgets)
            m_widgets = *contents->widgets;
        if (contents->active)
            m_active = *contents->active;
        if (applied)
            rebuild();
    }
    // Logged even when part of the file was applied, because decode keeps what it read before the
    // error.
    if (!contents->error.isEmpty())
        HOME_LOG(lcHomeCache, "home cache: ", contents->error);
}

// Passes a snapshot of the members; the lists are implicitly shared, so the copy is cheap and
// later changes to the members do not reach the queued write.
void HomeScreenState::saveCache()
{
    const QString folder = windowsDir();
    if (folder.isNull())
        return;
    CacheWriter::instance().write(folder,
                                  HomeCache::Catalogue {m_apps, m_suite, m_widgets, m_active});
}

// The installed set is built before the wait, and no member is touched after it, so no guard
// against the object's destruction is needed.
QCoro::Task<> HomeScreenState::defaultBars()
{
    QSet<QString> installed;
    for (const AppPtr &app : m_apps)
        installed.insert(app->package);
    HomeSettings *settings = m_settings;
    try {
        co_await settings->restoreDefaultBars(std::move(installed));
    } catch (const std::exception &error) {
        HOME_LOG(lcHome, "home: ", error.what());
    }
}
