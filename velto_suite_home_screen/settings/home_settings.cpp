/*
 * Holds the home screen's settings in memory and passes them between the views, the store and the
 * host. Most setters change m_values and then await save(), which emits changed(), hands the
 * values to the store and waits for the flush. Launch records write a single row and emit nothing,
 * while sizes and heights stay in memory until a later save(). The FromView methods convert QML
 * values and start the matching work without making the view wait. load() has to come before the
 * first save(), or the values in memory would overwrite the stored ones.
 */
#include "settings/home_settings.h"

#include "bars/default_bars.h"
#include "common/home_log.h"
#include "common/home_time.h"
#include "common/host_channel.h"
#include "search/search_row_rules.h"
#include "settings/preferences_store.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>

#include <algorithm>
#include <stdexcept>

using json = nlohmann::ordered_json;

namespace {

constexpr int kMaxWebSearches = 30;

// An undefined or null QML value means "not given", which is different from false: setTopButtons()
// then keeps the current setting.
std::optional<bool> optionalBool(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toBool();
}

// Text that is not a number also counts as not given. sizes() then keeps the old value, whereas
// setHeight() removes the stored height.
std::optional<double> optionalNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// Rethrowing is how the text of a stored exception is reached; the pointer must not be null.
// Exceptions outside std::exception get a fixed text.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

HomeSettings &HomeSettings::instance()
{
    // Created on first use and held by pointer, so no destructor runs at exit and the object
    // outlives everything that refers to it.
    static HomeSettings *settings = new HomeSettings(&PreferencesStore::instance());
    return *settings;
}

HomeSettings *HomeSettings::create(QQmlEngine *, QJSEngine *)
{
    HomeSettings *settings = &instance();
    // QML and C++ share this one object. Without explicit C++ ownership the engine could delete it
    // while C++ code still uses it.
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

HomeSettings::HomeSettings(PreferencesStore *store, QObject *parent)
    : QObject(parent), m_store(store)
{
}

HomeSettings::~HomeSettings() = default;

bool HomeSettings::isHidden(const QString &package) const
{
    return m_values.hidden.contains(package);
}

bool HomeSettings::pinned(HomeSection section) const
{
    switch (section) {
    case HomeSection::Clock:
        return m_values.clockPinned;
    case HomeSection::Widgets:
        return m_values.widgetsPinned;
    case HomeSection::Apps:
        return m_values.appsPinned;
    }
    // Reached only by a number outside the three sections, which an enum can hold after a cast.
    return false;
}

std::optional<double> HomeSettings::heightOf(HomeSection section) const
{
    for (const auto &[entry, height] : m_values.heights) {
        if (entry == section)
            return height;
    }
    // No entry means that no height has been set for the section, which callers must tell apart
    // from a height of zero.
    return std::nullopt;
}

QStringList HomeSettings::toolNames() const
{
    QStringList names;
    for (HomeTool tool : m_values.tools)
        names.append(nameOf(tool));
    return names;
}

QVariantList HomeSettings::barsForView() const
{
    QVariantList list;
    for (const QuickBar &bar : m_values.bars)
        list.append(barToVariant(bar));
    return list;
}

QVariantMap HomeSettings::heightsForView() const
{
    QVariantMap map;
    for (const auto &[section, height] : m_values.heights)
        map.insert(nameOf(section), height);
    return map;
}

QCoro::Task<> HomeSettings::load()
{
    // Reads in place and emits changed() without writing anything back. There is nothing to wait
    // for, so the task is complete when the call returns.
    HomeSettingsSchema::load(*m_store, m_values);
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> HomeSettings::save()
{
    // Emitted before the write, so views show the new values without waiting for the store.
    Q_EMIT changed();
    // Every key goes to the store in one go; the store writes them with one file write.
    HomeSettingsSchema::save(*m_store, m_values);
    // The task ends only after the flush, so a caller that awaits a setter also waits for its
    // values to be written.
    co_await m_store->flushed();
}

QString HomeSettings::snapshot() const
{
    return HomeSettingsSchema::snapshot(m_values);
}

QCoro::Task<> HomeSettings::restore(QString snapshot)
{
    // Replaces the values as a whole and then saves, so undoing edits notifies the views and
    // reaches the store like an ordinary change.
    m_values = HomeSettingsSchema::restored(snapshot, m_values);
    co_await save();
}

QCoro::Task<> HomeSettings::setClock(bool value)
{
    // Tasks here start running when called, so the new value is in memory before the call returns,
    // even if nobody awaits the task. The other setters rely on this too.
    m_values.showClock = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setBadges(bool value)
{
    m_values.showBadges = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setWidgets(bool value)
{
    m_values.showWidgets = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setDateBesideTime(bool value)
{
    m_values.dateBesideTime = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setShowHiddenApps(bool value)
{
    m_values.showHiddenApps = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setTopButtons(std::optional<bool> torch, std::optional<bool> refresh,
                                          std::optional<bool> edit,
                                          std::optional<bool> androidSettings)
{
    // Arguments left out keep their setting: passing only torch as false turns that button off and
    // leaves the other three as they were.
    m_values.showTorch = torch.value_or(m_values.showTorch);
    m_values.showRefresh = refresh.value_or(m_values.showRefresh);
    m_values.showEdit = edit.value_or(m_values.showEdit);
    m_values.showAndroidSettings = androidSettings.value_or(m_values.showAndroidSettings);
    co_await save();
}

QCoro::Task<> HomeSettings::setSort(AppSort sort)
{
    m_values.sort = sort;
    co_await save();
}

QCoro::Task<> HomeSettings::setPinned(HomeSection section, bool pinned)
{
    // Pinning takes every section before along; unpinning takes every section after along.
    const auto order = static_cast<int>(section);
    const auto update = [&](HomeSection each, bool &field) {
        const auto position = static_cast<int>(each);
        // Compares the enum's numeric values, so reordering HomeSection would change what is
        // pinned together. Pinning the middle section also pins the lowest and leaves the highest
        // alone; unpinning it also unpins the highest and leaves the lowest alone.
        if (pinned ? position <= order : position >= order)
            field = pinned;
    };
    update(HomeSection::Clock, m_values.clockPinned);
    update(HomeSection::Widgets, m_values.widgetsPinned);
    update(HomeSection::Apps, m_values.appsPinned);
    co_await save();
}

QCoro::Task<> HomeSettings::setHidden(QString package, bool hidden)
{
    QStringList list = m_values.hidden;
    // Hiding a package twice keeps one entry, and showing it removes every copy, so the list gains
    // no duplicates here.
    if (hidden && !list.contains(package))
        list.append(package);
    else if (!hidden)
        list.removeAll(package);
    m_values.hidden = list;
    co_await save();
}

QCoro::Task<> HomeSettings::showAll()
{
    m_values.hidden = QStringList();
    co_await save();
}

QCoro::Task<> HomeSettings::addTool(HomeTool tool)
{
    // A tool already in the list keeps its place. The save below runs either way, so changed() is
    // emitted even when nothing was added.
    if (!m_values.tools.contains(tool)) {
        QList<HomeTool> tools = m_values.tools;
        tools.append(tool);
        m_values.tools = tools;
    }
    co_await save();
}

QCoro::Task<> HomeSettings::removeTool(HomeTool tool)
{
    QList<HomeTool> tools = m_values.tools;
    tools.removeAll(tool);
    m_values.tools = tools;
    co_await save();
}

QCoro::Task<> HomeSettings::addWebSearch(QString query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        co_return;
    const QString lower = trimmed.toLower();
    // The new query leads and older spellings of it are skipped: adding " cats " to "Dogs", "Cats"
    // gives "cats", "Dogs".
    QStringList list {trimmed};
    for (const QString &entry : std::as_const(m_values.webSearches)) {
        if (entry.toLower() != lower)
            list.append(entry);
    }
    // The newest entries come first, so the cut at thirty drops the oldest.
    m_values.webSearches = list.mid(0, kMaxWebSearches);
    co_await save();
}

QCoro::Task<> HomeSettings::removeWebSearch(QString query)
{
    QStringList list = m_values.webSearches;
    // Matches the exact text, case included, unlike the comparison when adding; pass the entry as
    // it is listed.
    list.removeAll(query);
    m_values.webSearches = list;
    co_await save();
}

QCoro::Task<> HomeSettings::addBar(QuickBar bar)
{
    QList<QuickBar> bars = m_values.bars;
    // Top bars and the others share one list, and the flag picks the end: a top bar goes last, any
    // other goes first.
    if (bar.top)
        bars.append(bar);
    else
        bars.prepend(bar);
    m_values.bars = bars;
    co_await save();
}

QCoro::Task<> HomeSettings::removeBar(QuickBar bar)
{
    QList<QuickBar> bars = m_values.bars;
    // Only the id is compared, so a bar whose contents have changed since the view read it is
    // still removed.
    bars.removeIf([&bar](const QuickBar &each) { return each.id == bar.id; });
    m_values.bars = bars;
    co_await save();
}

QCoro::Task<> HomeSettings::putBar(QuickBar bar)
{
    QList<QuickBar> bars = m_values.bars;
    for (QuickBar &each : bars) {
        // Replaced in place, so the bar keeps its position even if its top flag differs. An
        // unknown id changes nothing and adds no bar.
        if (each.id == bar.id)
            each = bar;
    }
    m_values.bars = bars;
    co_await save();
}

QCoro::Task<> HomeSettings::setDefaultBars(QSet<QString> installed, std::optional<QString> phone,
                                           std::optional<QString> sms,
                                           std::optional<QString> camera,
                                           std::optional<QString> browser)
{
    // The whole list is replaced, bars added by the user included, and the flag is cleared in the
    // same save.
    m_values.bars = DefaultBars::make(installed, {phone, sms, camera, browser},
                                      QString::number(HomeTime::micros()));
    m_values.needsDefaultBars = false;
    co_await save();
}

QCoro::Task<> HomeSettings::setWebSearchEngine(QString urlTemplate)
{
    // An invalid template ends the task quietly, with no save and no signal. The view variant
    // below makes the same check first, so that it can return false.
    if (!SearchRowRules::validEngineTemplate(urlTemplate))
        co_return;
    m_values.webSearchEngine = urlTemplate;
    co_await save();
}

bool HomeSettings::setWebSearchEngineFromView(const QString &urlTemplate)
{
    if (!SearchRowRules::validEngineTemplate(urlTemplate))
        return false;
    startFromView(setWebSearchEngine(urlTemplate));
    return true;
}

QCoro::Task<> HomeSettings::restoreDefaultBars(QSet<QString> installed)
{
    // The host is asked before anything changes: if the call or the reading of its answer throws,
    // the current bars stay.
    const auto apps = DefaultBars::fromHostAnswer(co_await HostChannel::call("defaultApps"));
    co_await setDefaultBars(std::move(installed), apps.phone, apps.sms, apps.camera, apps.browser);
}

QCoro::Task<> HomeSettings::launched(QString package)
{
    // Recording also drops launches that have left the window, so the row does not grow without
    // limit over time.
    m_values.launches = HomeLaunchLog::recorded(m_values.launches, package, HomeTime::millis());
    co_await writeLaunches();
}

QCoro::Task<> HomeSettings::writeLaunches()
{
    // Writes the launches alone and does not emit changed(), so starting an app neither rewrites
    // all settings nor makes the views refresh.
    HomeSettingsSchema::saveRow(*m_store, m_values, "launches");
    co_await m_store->flushed();
}

void HomeSettings::sizes(std::optional<double> time, std::optional<double> date,
                         std::optional<double> scale)
{
    // Changes memory and tells the views, without a write, so it suits a stream of values; a later
    // save() has to store the result.
    m_values.timeSize = time.value_or(m_values.timeSize);
    m_values.dateSize = date.value_or(m_values.dateSize);
    m_values.appScale = scale.value_or(m_values.appScale);
    Q_EMIT changed();
}

void HomeSettings::setHeight(HomeSection section, std::optional<double> height)
{
    Heights heights = m_values.heights;
    const auto it = std::find_if(heights.begin(), heights.end(),
                                 [section](const auto &entry) { return entry.first == section; });
    // A height given for a known section overwrites it, and for a new one is appended; no height
    // erases the entry. Erasing an absent one does nothing, but changed() is still emitted. Like
    // sizes(), this does not write.
    if (height && it != heights.end())
        it->second = *height;
    else if (height)
        heights.append({section, *height});
    else if (it != heights.end())
        heights.erase(it);
    m_values.heights = heights;
    Q_EMIT changed();
}

QVariantMap HomeSettings::barToVariant(const QuickBar &bar)
{
    // QML sees the stored form of the bar, so a view and the file never disagree on a member.
    const QJsonDocument document
            = QJsonDocument::fromJson(QByteArray::fromStdString(bar.toJson().dump()));
    return document.object().toVariantMap();
}

std::optional<QuickBar> HomeSettings::barFromVariant(const QVariantMap &bar)
{
    // Goes through JSON text because Qt's JSON types and the parser behind QuickBar::fromJson()
    // have none in common.
    const QByteArray text
            = QJsonDocument(QJsonObject::fromVariantMap(bar)).toJson(QJsonDocument::Compact);
    try {
        return QuickBar::fromJson(json::parse(text.toStdString()));
    } catch (const std::exception &e) {
        HOME_LOG(lcHome, "home: ",
                 QStringLiteral("a bar from the view is not valid: %1")
                         .arg(QString::fromUtf8(e.what())));
        // Callers take an empty result as a reason to drop the request, so a malformed bar never
        // reaches the settings.
        return std::nullopt;
    }
}

void HomeSettings::startFromView(QCoro::Task<> task)
{
    // The view does not wait; the task runs to its end on its own and logs its failure.
    [](QCoro::Task<> running) -> QCoro::Task<> {
        // The task is a parameter and not a capture: parameters live in the coroutine's own frame,
        // while captures would go with the temporary lambda at the first suspension. Catching here
        // keeps a failure from getting lost in a task nobody awaits.
        try {
            co_await std::move(running);
        } catch (...) {
            HOME_LOG(lcHome, "home: ", errorText(std::current_exception()));
        }
    }(std::move(task));
}

void HomeSettings::saveFromView()
{
    // Also stores what sizesFromView() and setHeightFromView() have left in memory.
    startFromView(save());
}
void HomeSettings::restoreFromView(const QString &snapshot)
{
    startFromView(restore(snapshot));
}
void HomeSettings::setClockFromView(bool value)
{
    startFromView(setClock(value));
}
void HomeSettings::setBadgesFromView(bool value)
{
    startFromView(setBadges(value));
}
void HomeSettings::setWidgetsFromView(bool value)
{
    startFromView(setWidgets(value));
}
void HomeSettings::setDateBesideTimeFromView(bool value)
{
    startFromView(setDateBesideTime(value));
}
void HomeSettings::setShowHiddenAppsFromView(bool value)
{
    startFromView(setShowHiddenApps(value));
}

void HomeSettings::setTopButtonsFromView(const QVariant &torch, const QVariant &refresh,
                                         const QVariant &edit, const QVariant &androidSettings)
{
    // The view can pass null or undefined for the buttons it does not want to touch.
    startFromView(setTopButtons(optionalBool(torch), optionalBool(refresh), optionalBool(edit),
                                optionalBool(androidSettings)));
}

void HomeSettings::setSortFromView(Home::AppSort sort)
{
    startFromView(setSort(sort));
}

void HomeSettings::setPinnedFromView(Home::HomeSection section, bool pinned)
{
    startFromView(setPinned(section, pinned));
}

void HomeSettings::setHiddenFromView(const QString &package, bool hidden)
{
    startFromView(setHidden(package, hidden));
}
void HomeSettings::showAllFromView()
{
    startFromView(showAll());
}

void HomeSettings::addToolFromView(Home::HomeTool tool)
{
    startFromView(addTool(tool));
}

void HomeSettings::removeToolFromView(Home::HomeTool tool)
{
    startFromView(removeTool(tool));
}

void HomeSettings::addWebSearchFromView(const QString &query)
{
    startFromView(addWebSearch(query));
}
void HomeSettings::removeWebSearchFromView(const QString &query)
{
    startFromView(removeWebSearch(query));
}

void HomeSettings::addBarFromView(const QVariantMap &bar)
{
    // The bar is copied into the task, which may still be running after the parsed value here is
    // gone.
    if (const auto parsed = barFromVariant(bar))
        startFromView(addBar(*parsed));
}

void HomeSettings::removeBarFromView(const QVariantMap &bar)
{
    // The map must describe a complete, valid bar, although the removal looks only at its id.
    if (const auto parsed = barFromVariant(bar))
        startFromView(removeBar(*parsed));
}

void HomeSettings::putBarFromView(const QVariantMap &bar)
{
    if (const auto parsed = barFromVariant(bar))
        startFromView(putBar(*parsed));
}

void HomeSettings::restoreDefaultBarsFromView(const QStringList &installed)
{
    // Has its own wrapper in place of startFromView(), because this view needs the outcome. The
    // object and the packages are passed as parameters so that they outlast the lambda.
    [](HomeSettings *self, QSet<QString> packages) -> QCoro::Task<> {
        QString error;
        try {
            co_await self->restoreDefaultBars(std::move(packages));
        } catch (...) {
            error = errorText(std::current_exception());
            HOME_LOG(lcHome, "home: ", error);
        }
        // Emitted after success and failure alike; an empty error text stands for success.
        Q_EMIT self->defaultBarsRestored(error.isEmpty(), error);
    }(this, QSet<QString>(installed.begin(), installed.end()));
}

void HomeSettings::sizesFromView(const QVariant &time, const QVariant &date, const QVariant &scale)
{
    // Needs no task, since nothing is written. An argument that is not a number leaves its size
    // unchanged.
    sizes(optionalNumber(time), optionalNumber(date), optionalNumber(scale));
}

void HomeSettings::setHeightFromView(Home::HomeSection section, const QVariant &height)
{
    // Null or undefined from the view clears the stored height of the section.
    setHeight(section, optionalNumber(height));
}
