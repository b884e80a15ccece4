/*
 * Holds the home screen's settings in memory and keeps them in step with the preferences store.
 * load() fills the fields, replacing bad values with defaults or limits; the setters change a
 * field and go through save(), which emits changed, hands over the whole set and waits for the
 * flush. Two paths differ: launched() writes only the launch times, and sizes() and setHeight()
 * change memory alone until a later save(). snapshot() and restore() carry most settings as one
 * JSON text. The FromView methods convert QML values, and those that save start the task without
 * waiting for it.
 */
#include "home_settings.h"

#include "home_log.h"
#include "home_time.h"
#include "host_channel.h"
#include "preferences_store.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using json = nlohmann::ordered_json;

namespace {

namespace key {
// These texts are the names in the store. After renaming one, load() finds nothing under the new
// name and falls back to the default.
constexpr auto showClock = "home.showClock";
constexpr auto showBadges = "home.showBadges";
constexpr auto showTorch = "home.showTorch";
constexpr auto showEdit = "home.showEdit";
constexpr auto showAndroidSettings = "home.showAndroidSettings";
constexpr auto showRefresh = "home.showRefresh";
constexpr auto webSearches = "home.webSearches";
constexpr auto dateBesideTime = "home.dateBesideTime";
constexpr auto showWidgets = "home.showWidgets";
constexpr auto hidden = "home.hidden";
constexpr auto timeSize = "home.timeSize";
constexpr auto dateSize = "home.dateSize";
constexpr auto appScale = "home.appScale";
constexpr auto showHiddenApps = "home.showHiddenApps";
constexpr auto sort = "home.sort";
constexpr auto clockPinned = "home.clockPinned";
constexpr auto widgetsPinned = "home.widgetsPinned";
constexpr auto appsPinned = "home.appsPinned";
constexpr auto tools = "home.tools";
constexpr auto bars = "home.bars";
constexpr auto launches = "home.launches";
constexpr auto webSearchEngine = "home.webSearchEngine";
// One key per section, built from the section's name, so renaming a section also loses its stored
// height.
QString height(HomeSection section)
{
    return QStringLiteral("home.height.") + nameOf(section);
}
} // namespace key

constexpr int kMaxWebSearches = 30;
constexpr double kMinHeight = 48;
constexpr qint64 kLaunchWindowMs = 604800000; // 7 days

// Reads outside the guarded block of load: a key of the wrong type reads as missing, so that one
// bad value cannot keep the whole screen from loading.
class Reader {
public:
    explicit Reader(PreferencesStore &store) : m_store(store) { }

    bool boolean(const QString &key, bool fallback)
    {
        return checked(key, m_store.getBool(key)).valueOr(fallback);
    }
    QStringList list(const QString &key)
    {
        return checked(key, m_store.getStringList(key)).valueOr({});
    }
    std::optional<double> number(const QString &key)
    {
        const auto value = checked(key, m_store.getDouble(key));
        return value.ok() ? std::optional(value.value) : std::nullopt;
    }
    std::optional<QString> text(const QString &key)
    {
        const auto value = checked(key, m_store.getString(key));
        return value.ok() ? std::optional(value.value) : std::nullopt;
    }

private:
    // Hands back the very reference it was given. A temporary passed in lives only to the end of
    // the calling statement, which is why number() and text() copy the result into a value before
    // they look at it twice.
    template<typename T> const PrefValue<T> &checked(const QString &key, const PrefValue<T> &value)
    {
        if (value.status == PrefStatus::WrongType)
            HOME_LOG(lcHome, "home: ",
                     QStringLiteral("preference %1 has the wrong type; it takes its default")
                             .arg(key));
        return value;
    }

    PreferencesStore &m_store;
};

// Keeps the first occurrence and the order: b, a, b becomes b, a.
QStringList withoutRepeats(const QStringList &list)
{
    QStringList unique;
    for (const QString &text : list) {
        if (!unique.contains(text))
            unique.append(text);
    }
    return unique;
}

// The unsigned case must come first, because the library also reports unsigned numbers as
// integers; there a value beyond the signed range is cut to its maximum. Fractions are cut towards
// zero, so 1.9 gives 1 and -1.9 gives -1.
qint64 truncatedToInteger(const json &value)
{
    if (value.is_number_unsigned())
        return static_cast<qint64>(std::min<std::uint64_t>(value.get<std::uint64_t>(),
                                                           std::numeric_limits<qint64>::max()));
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        return static_cast<qint64>(
                std::clamp<double>(number, static_cast<double>(std::numeric_limits<qint64>::min()),
                                   static_cast<double>(std::numeric_limits<qint64>::max())));
    }
    throw std::runtime_error("a launch time is not a number");
}

// One package without a list, or one time that is not a number, rejects the whole object. load()
// catches that and leaves m_launches as it was.
HomeSettings::Launches launchesFromJson(const json &object)
{
    HomeSettings::Launches launches;
    for (const auto &[name, times] : object.items()) {
        if (!times.is_array())
            throw std::runtime_error("the launches of " + name + " are not a list");
        QList<qint64> list;
        for (const auto &time : times)
            list.append(truncatedToInteger(time));
        launches.append({QString::fromStdString(name), list});
    }
    return launches;
}

json launchesToJson(const HomeSettings::Launches &launches)
{
    json object = json::object();
    for (const auto &[package, times] : launches) {
        json array = json::array();
        for (qint64 time : times)
            array.push_back(time);
        object[package.toStdString()] = std::move(array);
    }
    return object;
}

// Only the outer type is checked; the elements go through jsonTextForm, so a number among them
// does not make the list fail here. The name serves the error message alone.
QStringList textList(const json &value, const char *name)
{
    if (!value.is_array())
        throw std::runtime_error(std::string("snapshot member \"") + name + "\" is not a list");
    QStringList list;
    for (const auto &element : value)
        list.append(jsonTextForm(element));
    return list;
}

// Names that parseName does not know are dropped without a log line, so a list with an unknown
// tool still loads its other tools in their order.
template<typename E> QList<E> knownValues(const QStringList &names)
{
    QList<E> values;
    for (const QString &name : names) {
        if (const auto value = parseName<E>(name))
            values.append(*value);
    }
    return values;
}

// An undefined or null from QML arrives as an invalid or null variant; both mean "not given",
// which is different from false.
std::optional<bool> optionalBool(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toBool();
}

// A value that cannot be read as a number counts as not given, just like null. What that leads to
// is up to the caller: sizes() keeps the current size, setHeight() removes the height.
std::optional<double> optionalNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// An exception_ptr can only be examined by throwing it again. The pointer must not be null, so
// call this from a catch block with std::current_exception().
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

// Made at first use and never deleted, so tasks still running while the program ends keep a valid
// object.
HomeSettings &HomeSettings::instance()
{
    static HomeSettings *settings = new HomeSettings(&PreferencesStore::instance());
    return *settings;
}

// The engine would otherwise take ownership of the object returned here and delete it with itself,
// while C++ code goes on using the same instance.
HomeSettings *HomeSettings::create(QQmlEngine *, QJSEngine *)
{
    HomeSettings *settings = &instance();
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
    return m_hidden.contains(package);
}

bool HomeSettings::pinned(HomeSection section) const
{
    switch (section) {
    case HomeSection::Clock:
        return m_clockPinned;
    case HomeSection::Widgets:
        return m_widgetsPinned;
    case HomeSection::Apps:
        return m_appsPinned;
    }
    return false;
}

// nullopt means that no height is set for the section; save() then removes its key from the store.
std::optional<double> HomeSettings::heightOf(HomeSection section) const
{
    for (const auto &[entry, height] : m_heights) {
        if (entry == section)
            return height;
    }
    return std::nullopt;
}

QStringList HomeSettings::toolNames() const
{
    QStringList names;
    for (HomeTool tool : m_tools)
        names.append(nameOf(tool));
    return names;
}

QVariantList HomeSettings::barsForView() const
{
    QVariantList list;
    for (const QuickBar &bar : m_bars)
        list.append(barToVariant(bar));
    return list;
}

QVariantMap HomeSettings::heightsForView() const
{
    QVariantMap map;
    for (const auto &[section, height] : m_heights)
        map.insert(nameOf(section), height);
    return map;
}

// Reads everything without suspending and emits changed once at the end, so listeners never see a
// half loaded state from here. The simple keys come first, since they cannot throw for a wrong
// type; the parsed texts follow in their own guarded block.
QCoro::Task<> HomeSettings::load()
{
    Reader read(*m_store);

    m_showClock = read.boolean(key::showClock, false);
    m_showBadges = read.boolean(key::showBadges, true);
    m_showTorch = read.boolean(key::showTorch, true);
    m_showEdit = read.boolean(key::showEdit, false);
    m_showAndroidSettings = read.boolean(key::showAndroidSettings, true);
    m_showRefresh = read.boolean(key::showRefresh, false);
    m_webSearches = read.list(key::webSearches);
    m_dateBesideTime = read.boolean(key::dateBesideTime, true);
    m_showWidgets = read.boolean(key::showWidgets, true);
    m_hidden = withoutRepeats(read.list(key::hidden));

    // A missing or mistyped size takes the lower limit as its default, and a stored one is brought
    // into range: a time size of 200 loads as 120 and one of 10 as 32.
    m_timeSize = std::clamp(read.number(key::timeSize).value_or(32), 32.0, 120.0);
    m_dateSize = std::clamp(read.number(key::dateSize).value_or(12), 12.0, 40.0);
    m_appScale = std::clamp(read.number(key::appScale).value_or(0.6), 0.6, 1.6);

    m_showHiddenApps = read.boolean(key::showHiddenApps, false);
    m_sort = parseName<AppSort>(read.text(key::sort).value_or(QString())).value_or(AppSort::Az);

    // Pins form a chain: pinned apps imply pinned widgets, and those imply a pinned clock. The
    // order of the lines matters, as each step uses the one before. With clock and widgets stored
    // as false and apps as true, widgets becomes true and then clock too. With nothing stored, all
    // three end up pinned in spite of the false given for widgets.
    m_clockPinned = read.boolean(key::clockPinned, true);
    m_appsPinned = read.boolean(key::appsPinned, true);
    m_widgetsPinned = read.boolean(key::widgetsPinned, false) || m_appsPinned;
    m_clockPinned = m_clockPinned || m_widgetsPinned;

    Heights heights;
    for (HomeSection section : allValues<HomeSection>()) {
        // Sections without a stored height get no entry at all; a stored 20 is raised to 48.
        if (const auto height = read.number(key::height(section)))
            heights.append({section, std::max(*height, kMinHeight)});
    }
    m_heights = heights;

    m_tools = knownValues<HomeTool>(read.list(key::tools));

    // A template that is not a web address with a place for the query reads as missing.
    const QString engine = read.text(key::webSearchEngine).value_or(QString());
    m_webSearchEngine = SearchRowRules::validEngineTemplate(engine)
            ? engine
            : SearchRowRules::defaultEngineTemplate();

    // Bars and launches: an error ends this block; what it has set so far stays.
    try {
        // Only a missing key asks for default bars. A stored empty list means that the bars were
        // removed, and it stays empty.
        m_needsDefaultBars = !m_store->contains(key::bars);

        const auto barsText = m_store->getString(key::bars);
        if (barsText.status == PrefStatus::WrongType)
            throw std::runtime_error("\"home.bars\" is not a text");
        // Elements that QuickBar::fromJson refuses are skipped one by one, but text that is not
        // JSON throws and leaves m_bars untouched. Valid JSON of another shape gives an empty
        // list.
        const json barsJson = json::parse(barsText.valueOr(QStringLiteral("[]")).toStdString());
        QList<QuickBar> bars;
        if (barsJson.is_array()) {
            for (const auto &element : barsJson) {
                if (auto bar = QuickBar::fromJson(element))
                    bars.append(std::move(*bar));
            }
        }
        // Stored before the launches are read, so unreadable launches do not cost the bars.
        m_bars = bars;

        const auto launchesText = m_store->getString(key::launches);
        if (launchesText.status == PrefStatus::WrongType)
            throw std::runtime_error("\"home.launches\" is not a text");
        const json launchesJson
                = json::parse(launchesText.valueOr(QStringLiteral("{}")).toStdString());
        m_launches = launchesJson.is_object() ? launchesFromJson(launchesJson) : Launches();
    } catch (const std::exception &e) {
        HOME_LOG(lcHome, "home: ",
                 QStringLiteral("stored bars or launches cannot be read: %1")
                         .arg(QString::fromUtf8(e.what())));
    }

    // Emitted after a failed block as well, since the simple settings above have changed in any
    // case.
    Q_EMIT changed();
    co_return;
}

// The signal comes before the store is touched, so views show the new state at once and do not
// wait for the disk. Whoever awaits the task continues only after the flush.
QCoro::Task<> HomeSettings::save()
{
    Q_EMIT changed();

    PreferencesStore &store = *m_store;
    // Every key goes to the store in one go; the store writes them with one file write.
    store.setBool(key::showClock, m_showClock);
    store.setBool(key::showBadges, m_showBadges);
    store.setBool(key::showTorch, m_showTorch);
    store.setBool(key::showEdit, m_showEdit);
    store.setBool(key::showAndroidSettings, m_showAndroidSettings);
    store.setBool(key::showRefresh, m_showRefresh);
    store.setStringList(key::webSearches, m_webSearches);
    store.setBool(key::dateBesideTime, m_dateBesideTime);
    store.setBool(key::showWidgets, m_showWidgets);
    store.setStringList(key::hidden, m_hidden);
    store.setDouble(key::timeSize, m_timeSize);
    store.setDouble(key::dateSize, m_dateSize);
    store.setDouble(key::appScale, m_appScale);
    store.setBool(key::showHiddenApps, m_showHiddenApps);
    store.setString(key::sort, nameOf(m_sort));
    store.setBool(key::clockPinned, m_clockPinned);
    store.setBool(key::appsPinned, m_appsPinned);
    store.setBool(key::widgetsPinned, m_widgetsPinned);
    // A section without a height must have its key removed; otherwise the earlier value would come
    // back at the next load().
    for (HomeSection section : allValues<HomeSection>()) {
        if (const auto height = heightOf(section))
            store.setDouble(key::height(section), *height);
        else
            store.remove(key::height(section));
    }
    store.setStringList(key::tools, toolNames());
    json bars = json::array();
    for (const QuickBar &bar : m_bars)
        bars.push_back(bar.toJson());
    store.setString(key::bars, QString::fromStdString(bars.dump()));
    store.setString(key::launches, QString::fromStdString(launchesToJson(m_launches).dump()));
    store.setString(key::webSearchEngine, m_webSearchEngine);

    co_await store.flushed();
}

// Writes the member names that restore() looks up. Launch times and the web search engine are not
// part of it, so restoring an old snapshot leaves both as they are.
QString HomeSettings::snapshot() const
{
    json object = json::object();
    object["showClock"] = m_showClock;
    object["showBadges"] = m_showBadges;
    object["showTorch"] = m_showTorch;
    object["showEdit"] = m_showEdit;
    object["showAndroidSettings"] = m_showAndroidSettings;
    object["showRefresh"] = m_showRefresh;
    object["webSearches"] = toJsonArray(m_webSearches);
    object["dateBesideTime"] = m_dateBesideTime;
    object["showWidgets"] = m_showWidgets;
    QStringList hidden = m_hidden;
    // Sorted on a copy, so two snapshots with the same hidden packages read alike whatever order
    // they were hidden in; m_hidden itself keeps its order until a restore.
    hidden.sort();
    object["hidden"] = toJsonArray(hidden);
    object["timeSize"] = m_timeSize;
    object["dateSize"] = m_dateSize;
    object["appScale"] = m_appScale;
    object["showHiddenApps"] = m_showHiddenApps;
    object["sort"] = nameOf(m_sort).toStdString();
    object["clockPinned"] = m_clockPinned;
    object["appsPinned"] = m_appsPinned;
    object["widgetsPinned"] = m_widgetsPinned;
    json heights = json::object();
    for (const auto &[section, height] : m_heights)
        heights[nameOf(section).toStdString()] = height;
    object["heights"] = std::move(heights);
    object["tools"] = toJsonArray(toolNames());
    json bars = json::array();
    for (const QuickBar &bar : m_bars)
        bars.push_back(bar.toJson());
    object["bars"] = std::move(bars);
    return QString::fromStdString(object.dump());
}

// Members that are missing or null keep their current value, so {"showClock": true} changes the
// clock alone. A member of the wrong type throws, and the error reaches whoever awaits the task.
QCoro::Task<> HomeSettings::restore(QString snapshot)
{
    const json object = json::parse(snapshot.toStdString());
    if (!object.is_object())
        throw std::runtime_error("a settings snapshot is not a JSON object");

    // Everything is decoded before any field changes, so a bad snapshot changes nothing.
    const auto member = [&object](const char *name) -> const json * {
        const auto it = object.find(name);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    };
    const auto boolean = [&](const char *name, bool current) {
        const json *value = member(name);
        if (!value)
            return current;
        if (!value->is_boolean())
            throw std::runtime_error(std::string("snapshot member \"") + name
                                     + "\" is not a boolean");
        return value->get<bool>();
    };
    const auto number = [&](const char *name, double current) {
        const json *value = member(name);
        if (!value)
            return current;
        if (!value->is_number())
            throw std::runtime_error(std::string("snapshot member \"") + name
                                     + "\" is not a number");
        return value->get<double>();
    };
    const auto list = [&](const char *name, const QStringList &current) {
        const json *value = member(name);
        return value ? textList(*value, name) : current;
    };

    const bool showClock = boolean("showClock", m_showClock);
    const bool showBadges = boolean("showBadges", m_showBadges);
    const bool showTorch = boolean("showTorch", m_showTorch);
    const bool showEdit = boolean("showEdit", m_showEdit);
    const bool showAndroidSettings = boolean("showAndroidSettings", m_showAndroidSettings);
    const bool showRefresh = boolean("showRefresh", m_showRefresh);
    const QStringList webSearches = list("webSearches", m_webSearches);
    const bool dateBesideTime = boolean("dateBesideTime", m_dateBesideTime);
    const bool showWidgets = boolean("showWidgets", m_showWidgets);
    const QStringList hidden = withoutRepeats(list("hidden", m_hidden));
    const double timeSize = number("timeSize", m_timeSize);
    const double dateSize = number("dateSize", m_dateSize);
    const double appScale = number("appScale", m_appScale);
    const bool showHiddenApps = boolean("showHiddenApps", m_showHiddenApps);
    AppSort sort = m_sort;
    // A sort name that is not known keeps the current sort and does not fail the restore.
    if (const json *value = member("sort"))
        sort = parseName<AppSort>(jsonTextForm(*value)).value_or(m_sort);
    const bool clockPinned = boolean("clockPinned", m_clockPinned);
    const bool appsPinned = boolean("appsPinned", m_appsPinned);
    const bool widgetsPinned = boolean("widgetsPinned", m_widgetsPinned);
    Heights heights = m_heights;
    if (const json *value = member("heights")) {
        if (!value->is_object())
            throw std::runtime_error("snapshot member \"heights\" is not an object");
        // A given "heights" replaces the whole set: a section it does not name loses its height,
        // and an empty object clears them all. Unknown sections are skipped before their value is
        // checked, so only a known section with a value that is not a number throws.
        heights.clear();
        for (const auto &[name, height] : value->items()) {
            const auto section = parseName<HomeSection>(QString::fromStdString(name));
            if (!section)
                continue;
            if (!height.is_number())
                throw std::runtime_error("a height in a snapshot is not a number");
            heights.append({*section, height.get<double>()});
        }
    }
    QList<HomeTool> tools = m_tools;
    if (const json *value = member("tools"))
        tools = knownValues<HomeTool>(textList(*value, "tools"));
    QList<QuickBar> bars = m_bars;
    if (const json *value = member("bars")) {
        if (!value->is_array())
            throw std::runtime_error("snapshot member \"bars\" is not a list");
        // Clears only the local list, so a throw would still leave m_bars as it was. Bars that
        // cannot be read are left out.
        bars.clear();
        for (const auto &element : *value) {
            if (auto bar = QuickBar::fromJson(element))
                bars.append(std::move(*bar));
        }
    }

    // From here to save() nothing suspends or decodes, so the new values appear together and
    // changed is emitted once for all of them.
    m_showClock = showClock;
    m_showBadges = showBadges;
    m_showTorch = showTorch;
    m_showEdit = showEdit;
    m_showAndroidSettings = showAndroidSettings;
    m_showRefresh = showRefresh;
    m_webSearches = webSearches;
    m_dateBesideTime = dateBesideTime;
    m_showWidgets = showWidgets;
    m_hidden = hidden;
    m_timeSize = timeSize;
    m_dateSize = dateSize;
    m_appScale = appScale;
    m_showHiddenApps = showHiddenApps;
    m_sort = sort;
    m_clockPinned = clockPinned;
    m_appsPinned = appsPinned;
    m_widgetsPinned = widgetsPinned;
    m_heights = heights;
    m_tools = tools;
    m_bars = bars;
    co_await save();
}

// The pattern of the simple setters: the task starts at the call, so the field has its new value
// and changed has been emitted before the first possible wait. Awaiting it adds only the certainty
// that the store has finished its flush.
QCoro::Task<> HomeSettings::setClock(bool value)
{
    m_showClock = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setBadges(bool value)
{
    m_showBadges = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setWidgets(bool value)
{
    m_showWidgets = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setDateBesideTime(bool value)
{
    m_dateBesideTime = value;
    co_await save();
}

QCoro::Task<> HomeSettings::setShowHiddenApps(bool value)
{
    m_showHiddenApps = value;
    co_await save();
}

// An empty optional keeps that button as it is. Passing false for torch and nothing else hides the
// torch button and leaves the other three alone.
QCoro::Task<> HomeSettings::setTopButtons(std::optional<bool> torch, std::optional<bool> refresh,
                                          std::optional<bool> edit,
                                          std::optional<bool> androidSettings)
{
    m_showTorch = torch.value_or(m_showTorch);
    m_showRefresh = refresh.value_or(m_showRefresh);
    m_showEdit = edit.value_or(m_showEdit);
    m_showAndroidSettings = androidSettings.value_or(m_showAndroidSettings);
    co_await save();
}

QCoro::Task<> HomeSettings::setSort(AppSort sort)
{
    m_sort = sort;
    co_await save();
}

QCoro::Task<> HomeSettings::setPinned(HomeSection section, bool pinned)
{
    // Pinning takes every section before along; unpinning takes every section after along.
    const auto order = static_cast<int>(section);
    const auto update = [&](HomeSection each, bool &field) {
        const auto position = static_cast<int>(each);
        // Compares the enumerators' numbers, so their order carries meaning. With Clock before
        // Widgets before Apps, the chain that load() keeps, pinning Widgets sets Clock and Widgets
        // and leaves Apps, while unpinning Widgets clears Widgets and Apps and leaves Clock.
        if (pinned ? position <= order : position >= order)
            field = pinned;
    };
    update(HomeSection::Clock, m_clockPinned);
    update(HomeSection::Widgets, m_widgetsPinned);
    update(HomeSection::Apps, m_appsPinned);
    co_await save();
}

// Hiding a package twice adds it once, and showing it removes each occurrence. The text is taken
// by value because a coroutine may outlive its caller's arguments; a reference could dangle after
// a wait.
QCoro::Task<> HomeSettings::setHidden(QString package, bool hidden)
{
    QStringList list = m_hidden;
    if (hidden && !list.contains(package))
        list.append(package);
    else if (!hidden)
        list.removeAll(package);
    m_hidden = list;
    co_await save();
}

QCoro::Task<> HomeSettings::showAll()
{
    m_hidden = QStringList();
    co_await save();
}

// A tool that is already there keeps its place; the settings are saved and announced even so.
QCoro::Task<> HomeSettings::addTool(HomeTool tool)
{
    if (!m_tools.contains(tool)) {
        QList<HomeTool> tools = m_tools;
        tools.append(tool);
        m_tools = tools;
    }
    co_await save();
}

QCoro::Task<> HomeSettings::removeTool(HomeTool tool)
{
    QList<HomeTool> tools = m_tools;
    tools.removeAll(tool);
    m_tools = tools;
    co_await save();
}

// Puts the newest search first and drops earlier ones that differ only in case. With "Rain" and
// "news" stored, adding " rain " gives "rain", "news". Blank input ends here without a save or a
// signal.
QCoro::Task<> HomeSettings::addWebSearch(QString query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        co_return;
    const QString lower = trimmed.toLower();
    QStringList list {trimmed};
    for (const QString &entry : std::as_const(m_webSearches)) {
        if (entry.toLower() != lower)
            list.append(entry);
    }
    // The cut is at the end of the list, so with 30 entries stored a new text pushes out the
    // oldest one.
    m_webSearches = list.mid(0, kMaxWebSearches);
    co_await save();
}

// Removes exact matches only, unlike the case-blind comparison in addWebSearch(): "rain" does not
// remove "Rain".
QCoro::Task<> HomeSettings::removeWebSearch(QString query)
{
    QStringList list = m_webSearches;
    list.removeAll(query);
    m_webSearches = list;
    co_await save();
}

// All bars share one list. A top bar goes to its end and any other bar to its start: with A and B
// stored, a new bottom bar C gives C, A, B.
QCoro::Task<> HomeSettings::addBar(QuickBar bar)
{
    QList<QuickBar> bars = m_bars;
    if (bar.top)
        bars.append(bar);
    else
        bars.prepend(bar);
    m_bars = bars;
    co_await save();
}

// The id alone decides, so the bar passed in may be out of date in its other members.
QCoro::Task<> HomeSettings::removeBar(QuickBar bar)
{
    QList<QuickBar> bars = m_bars;
    bars.removeIf([&bar](const QuickBar &each) { return each.id == bar.id; });
    m_bars = bars;
    co_await save();
}

// Replaces the bar in place, which keeps its position. If no bar has this id, the list stays the
// same and is still saved; use addBar() for a new one.
QCoro::Task<> HomeSettings::putBar(QuickBar bar)
{
    QList<QuickBar> bars = m_bars;
    for (QuickBar &each : bars) {
        if (each.id == bar.id)
            each = bar;
    }
    m_bars = bars;
    co_await save();
}

// Replaces all bars, not just missing ones, with one top and one bottom bar. A bar whose
// candidates are all absent is still made, with no packages.
QCoro::Task<> HomeSettings::setDefaultBars(QSet<QString> installed, std::optional<QString> phone,
                                           std::optional<QString> sms,
                                           std::optional<QString> camera,
                                           std::optional<QString> browser)
{
    // Both ids share this stamp; the letter added to each keeps them apart, which matters because
    // bars are found by id.
    const QString stamp = QString::number(HomeTime::micros());
    const auto pick = [&installed](const QList<std::optional<QString>> &candidates) {
        QStringList packages;
        for (const auto &candidate : candidates) {
            // Leaves out candidates that are unknown, not installed or already picked. If the
            // default browser is also the fixed candidate after it, it is entered once, at the
            // first place. The order of the candidates becomes the order in the bar.
            if (candidate && installed.contains(*candidate) && !packages.contains(*candidate))
                packages.append(*candidate);
        }
        return packages;
    };
    QuickBar top;
    top.id = stamp + u't';
    top.top = true;
    top.kind = BarKind::Custom;
    // A desktop's default browser stands first, where a phone's browser would.
    top.packages = pick(
            {browser, QStringLiteral("com.android.chrome"), QStringLiteral("com.facebook.katana"),
             QStringLiteral("com.google.android.youtube"), QStringLiteral("com.android.vending"),
             QStringLiteral("com.google.android.apps.maps"),
             QStringLiteral("com.google.android.apps.photos")});
    QuickBar bottom;
    bottom.id = stamp + u'b';
    bottom.top = false;
    bottom.kind = BarKind::Custom;
    bottom.packages = pick({QStringLiteral("com.facebook.orca"), QStringLiteral("com.whatsapp"),
                            camera, QStringLiteral("com.google.android.gm"), phone, sms});
    m_bars = QList<QuickBar> {top, bottom};
    // Cleared before save() emits changed, so a listener does not find the defaults still asked
    // for.
    m_needsDefaultBars = false;
    co_await save();
}

// An invalid template ends the task quietly, without a save or an error. The caller cannot tell
// from the task, which is why the view's variant checks first.
QCoro::Task<> HomeSettings::setWebSearchEngine(QString urlTemplate)
{
    if (!SearchRowRules::validEngineTemplate(urlTemplate))
        co_return;
    m_webSearchEngine = urlTemplate;
    co_await save();
}

// The answer tells whether the template was accepted, not whether it has been written: the save
// goes on after the return, and a failure there is only logged.
bool HomeSettings::setWebSearchEngineFromView(const QString &urlTemplate)
{
    if (!SearchRowRules::validEngineTemplate(urlTemplate))
        return false;
    startFromView(setWebSearchEngine(urlTemplate));
    return true;
}

// Asks the host for its default apps first and touches the bars only after the answer, so a failed
// call leaves them as they were. A concurrent change of the bars during the wait is overwritten.
QCoro::Task<> HomeSettings::restoreDefaultBars(QSet<QString> installed)
{
    using velto::engine::EncodableMap;
    using velto::engine::EncodableValue;
    const EncodableValue answer = co_await HostChannel::call("defaultApps");
    // Points into answer, which lives in the coroutine frame, so it stays valid until the last
    // text() call. It is null if the host did not answer with a map, and each name then reads as
    // missing.
    const auto *map = answer.getIf<EncodableMap>();
    const auto text = [map](const char *name) -> std::optional<QString> {
        if (!map)
            return std::nullopt;
        const auto it = map->find(EncodableValue(name));
        if (it == map->end())
            return std::nullopt;
        // An entry that is not a text counts as missing as well, and setDefaultBars() skips it as
        // a candidate.
        const auto *value = it->second.getIf<std::string>();
        return value ? std::optional(QString::fromStdString(*value)) : std::nullopt;
    };
    co_await setDefaultBars(std::move(installed), text("phone"), text("sms"), text("camera"),
                            text("browser"));
}

// Adds the current time to the package's launches and prunes those of all packages on the way, so
// the stored list cannot grow with old entries. It does not emit changed, unlike the setters that
// go through save().
QCoro::Task<> HomeSettings::launched(QString package)
{
    const qint64 now = HomeTime::millis();
    const qint64 cutoff = now - kLaunchWindowMs;
    Launches kept;
    for (const auto &[name, times] : std::as_const(m_launches)) {
        QList<qint64> recent;
        for (qint64 time : times) {
            // The limit itself is outside the window. With now at 1000000000 the cutoff is
            // 395200000: a launch at that time is dropped and one at 395200001 is kept.
            if (time > cutoff)
                recent.append(time);
        }
        // A package whose launches have all expired disappears from the list. The one just
        // launched comes back below with a fresh entry at the end.
        if (!recent.isEmpty())
            kept.append({name, recent});
    }
    const auto entry = std::find_if(kept.begin(), kept.end(),
                                    [&package](const auto &each) { return each.first == package; });
    if (entry != kept.end())
        entry->second.append(now);
    else
        kept.append({package, QList<qint64> {now}});
    m_launches = kept;
    co_await writeLaunches();
}

// Writes the launch key alone, so starting an app does not hand every other setting to the store
// again.
QCoro::Task<> HomeSettings::writeLaunches()
{
    m_store->setString(key::launches, QString::fromStdString(launchesToJson(m_launches).dump()));
    co_await m_store->flushed();
}

// Changes memory and announces it, but writes nothing; the new sizes last beyond the session only
// after a save(). Values are taken as they come, and an empty one keeps the current size.
void HomeSettings::sizes(std::optional<double> time, std::optional<double> date,
                         std::optional<double> scale)
{
    m_timeSize = time.value_or(m_timeSize);
    m_dateSize = date.value_or(m_dateSize);
    m_appScale = scale.value_or(m_appScale);
    Q_EMIT changed();
}

// An empty height removes the section's entry, and doing so twice does no harm. A given one
// updates the entry or adds it, so each section has one entry at most. As with sizes(), a save()
// must follow for the change to last.
void HomeSettings::setHeight(HomeSection section, std::optional<double> height)
{
    Heights heights = m_heights;
    const auto it = std::find_if(heights.begin(), heights.end(),
                                 [section](const auto &entry) { return entry.first == section; });
    if (height && it != heights.end())
        it->second = *height;
    else if (height)
        heights.append({section, *height});
    else if (it != heights.end())
        heights.erase(it);
    m_heights = heights;
    Q_EMIT changed();
}

QVariantMap HomeSettings::barToVariant(const QuickBar &bar)
{
    // QML sees the stored form of the bar, so a view and the file never disagree on a member.
    const QJsonDocument document
            = QJsonDocument::fromJson(QByteArray::fromStdString(bar.toJson().dump()));
    return document.object().toVariantMap();
}

// The map goes through JSON text into the same parser that reads stored bars, so both sources obey
// the same rules. nullopt covers a refusal by fromJson as well as an exception; only the latter is
// logged here.
std::optional<QuickBar> HomeSettings::barFromVariant(const QVariantMap &bar)
{
    const QByteArray text
            = QJsonDocument(QJsonObject::fromVariantMap(bar)).toJson(QJsonDocument::Compact);
    try {
        return QuickBar::fromJson(json::parse(text.toStdString()));
    } catch (const std::exception &e) {
        HOME_LOG(lcHome, "home: ",
                 QStringLiteral("a bar from the view is not valid: %1")
                         .arg(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

// The task is passed to the lambda as a parameter, which places it in the coroutine frame. A
// capture would live in the lambda object, which is gone at the end of the statement while the
// coroutine may still be suspended.
void HomeSettings::startFromView(QCoro::Task<> task)
{
    // The view does not wait; the task runs to its end on its own and logs its failure.
    [](QCoro::Task<> running) -> QCoro::Task<> {
        try {
            // Awaiting is what brings the error out; otherwise it would stay inside a task that
            // nobody looks at.
            co_await std::move(running);
        } catch (...) {
            HOME_LOG(lcHome, "home: ", errorText(std::current_exception()));
        }
    }(std::move(task));
}

void HomeSettings::saveFromView()
{
    startFromView(save());
}
// A snapshot that cannot be decoded is only logged; the view gets no answer, and the settings stay
// as they are.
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

// Undefined or null for a button leaves it unchanged, so the view can pass just the ones it
// switches.
void HomeSettings::setTopButtonsFromView(const QVariant &torch, const QVariant &refresh,
                                         const QVariant &edit, const QVariant &androidSettings)
{
    startFromView(setTopButtons(optionalBool(torch), optionalBool(refresh), optionalBool(edit),
                                optionalBool(androidSettings)));
}

// An unknown name is logged and starts no task, so nothing is saved or announced. The methods that
// take a section or tool name behave alike.
void HomeSettings::setSortFromView(const QString &sortName)
{
    if (const auto sort = parseName<AppSort>(sortName))
        startFromView(setSort(*sort));
    else
        HOME_LOG(lcHome, "home: ", QStringLiteral("no sort is named %1").arg(sortName));
}

void HomeSettings::setPinnedFromView(const QString &sectionName, bool pinned)
{
    if (const auto section = parseName<HomeSection>(sectionName))
        startFromView(setPinned(*section, pinned));
    else
        HOME_LOG(lcHome, "home: ", QStringLiteral("no section is named %1").arg(sectionName));
}

void HomeSettings::setHiddenFromView(const QString &package, bool hidden)
{
    startFromView(setHidden(package, hidden));
}
void HomeSettings::showAllFromView()
{
    startFromView(showAll());
}

void HomeSettings::addToolFromView(const QString &toolName)
{
    if (const auto tool = parseName<HomeTool>(toolName))
        startFromView(addTool(*tool));
    else
        HOME_LOG(lcHome, "home: ", QStringLiteral("no tool is named %1").arg(toolName));
}

void HomeSettings::removeToolFromView(const QString &toolName)
{
    if (const auto tool = parseName<HomeTool>(toolName))
        startFromView(removeTool(*tool));
    else
        HOME_LOG(lcHome, "home: ", QStringLiteral("no tool is named %1").arg(toolName));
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
    if (const auto parsed = barFromVariant(bar))
        startFromView(addBar(*parsed));
}

// Only the id is used in the end, but the map must still pass as a whole bar; if it does not,
// nothing is removed.
void HomeSettings::removeBarFromView(const QVariantMap &bar)
{
    if (const auto parsed = barFromVariant(bar))
        startFromView(removeBar(*parsed));
}

void HomeSettings::putBarFromView(const QVariantMap &bar)
{
    if (const auto parsed = barFromVariant(bar))
        startFromView(putBar(*parsed));
}

// Does not use startFromView() because the view waits for a result here. Success and failure both
// end in one defaultBarsRestored, with an empty text on success. The object and the packages are
// parameters and not captures, so they last through the waits.
void HomeSettings::restoreDefaultBarsFromView(const QStringList &installed)
{
    [](HomeSettings *self, QSet<QString> packages) -> QCoro::Task<> {
        QString error;
        try {
            co_await self->restoreDefaultBars(std::move(packages));
        } catch (...) {
            error = errorText(std::current_exception());
            HOME_LOG(lcHome, "home: ", error);
        }
        Q_EMIT self->defaultBarsRestored(error.isEmpty(), error);
    }(this, QSet<QString>(installed.begin(), installed.end()));
}

void HomeSettings::sizesFromView(const QVariant &time, const QVariant &date, const QVariant &scale)
{
    sizes(optionalNumber(time), optionalNumber(date), optionalNumber(scale));
}

// Null, undefined or a value that is not a number removes the section's height and does not keep
// it, unlike the same input to sizesFromView(). The change is not saved here.
void HomeSettings::setHeightFromView(const QString &sectionName, const QVariant &height)
{
    if (const auto section = parseName<HomeSection>(sectionName))
        setHeight(*section, optionalNumber(height));
    else
        HOME_LOG(lcHome, "home: ", QStringLiteral("no section is named %1").arg(sectionName));
}
