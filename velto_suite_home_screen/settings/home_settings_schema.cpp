/*
 * Builds a table with one row per setting, each row holding functions that reset, load, save,
 * snapshot and restore one part of Values. The operations at the end walk that table, so they need
 * no knowledge of single settings beyond the order of the pins. Small builders make the rows:
 * general ones for booleans, numbers, text lists and enumerations, and special ones for heights,
 * bars, launches and the search engine. Stored data is read leniently, with bad values replaced or
 * dropped, while a snapshot member of the wrong type usually throws. Row order matters, because a
 * failing guarded row stops the guarded rows after it from loading.
 */
#include "settings/home_settings_schema.h"

#include "common/home_log.h"
#include "search/search_row_rules.h"
#include "settings/preferences_store.h"

#include <algorithm>
#include <stdexcept>

using json = nlohmann::ordered_json;
using Values = HomeSettingsSchema::Values;
using Row = HomeSettingsSchema::Row;

namespace {

// Applied only when stored heights are loaded: a stored 20 becomes 48, while a height from a
// snapshot is taken as it is.
constexpr double kMinHeight = 48;

QString keyOf(const char *name)
{
    return QStringLiteral("home.") + QLatin1String(name);
}

// The section's name is part of the stored key and also its member name in a snapshot, so renaming
// a section orphans the heights already stored.
QString heightKey(HomeSection section)
{
    return QStringLiteral("home.height.") + nameOf(section);
}

// One bad value must not keep the whole screen from loading: a key of the wrong type is logged
// and reads as missing.
template<typename T> PrefValue<T> checked(const QString &key, const PrefValue<T> &value)
{
    // Only logs. The value is passed on unchanged, and the caller's valueOr or ok() test is what
    // puts the default in its place.
    if (value.status == PrefStatus::WrongType)
        HOME_LOG(lcHome, "home: ",
                 QStringLiteral("preference %1 has the wrong type; it takes its default").arg(key));
    return value;
}

// A missing key and one of the wrong type both come back as nullopt. number() then takes its
// default, while heights() leaves the section without a height.
std::optional<double> storedNumber(PreferencesStore &store, const QString &key)
{
    const auto value = checked(key, store.getDouble(key));
    return value.ok() ? std::optional(value.value) : std::nullopt;
}

// A guarded row's stored text: missing reads as `fallback`, any other type fails the row.
json storedJson(PreferencesStore &store, const char *name, const char *fallback)
{
    // Unlike checked(), a wrong type throws here. The exception, like one from the parser below,
    // ends in HomeSettingsSchema::load, which then skips the remaining guarded rows too.
    const auto text = store.getString(keyOf(name));
    if (text.status == PrefStatus::WrongType)
        throw std::runtime_error("\"home." + std::string(name) + "\" is not a text");
    return json::parse(text.valueOr(QString::fromLatin1(fallback)).toStdString());
}

// Because this never returns, callers can go straight on to convert the value after their type
// test, without an else branch.
[[noreturn]] void wrongMember(const char *name, const char *what)
{
    throw std::runtime_error(std::string("snapshot member \"") + name + "\" is not " + what);
}

// Keeps the first of equal texts and the order of the rest: a, b, a becomes a, b.
QStringList withoutRepeats(const QStringList &list)
{
    QStringList unique;
    for (const QString &text : list) {
        if (!unique.contains(text))
            unique.append(text);
    }
    return unique;
}

// Only the outer value must be a list. Elements are turned into text rather than checked, so an
// element that is not a string does not fail the restore.
QStringList snapshotTexts(const json &value, const char *name)
{
    if (!value.is_array())
        wrongMember(name, "a list");
    QStringList list;
    for (const auto &element : value)
        list.append(jsonTextForm(element));
    return list;
}

// Drops names that parse to no value but keeps repeats and order, so a name listed twice gives the
// value twice.
template<typename E> QList<E> knownValues(const QStringList &names)
{
    QList<E> values;
    for (const QString &name : names) {
        if (const auto value = parseName<E>(name))
            values.append(*value);
    }
    return values;
}

template<typename E> QStringList namesOf(const QList<E> &values)
{
    QStringList names;
    for (E value : values)
        names.append(nameOf(value));
    return names;
}

json barsJson(const QList<QuickBar> &bars)
{
    json array = json::array();
    for (const QuickBar &bar : bars)
        array.push_back(bar.toJson());
    return array;
}

// Expects the caller to have checked that the value is an array; both callers in bars() do so,
// each with its own answer to a wrong type.
QList<QuickBar> barsFrom(const json &array)
{
    QList<QuickBar> bars;
    for (const auto &element : array) {
        if (auto bar = QuickBar::fromJson(element))
            bars.append(std::move(*bar));
    }
    return bars;
}

// Pointer to a member of Values, which lets one row builder serve many fields of the same type.
template<typename T> using Member = T Values::*;

// The functions capture by value because they outlive this call. For name that copies only the
// pointer, so it must be a string literal or otherwise live as long as the table.
Row flag(const char *name, Member<bool> member, bool fallback)
{
    return {name,
            [=](Values &values) { values.*member = fallback; },
            [=](PreferencesStore &store, Values &values) {
                values.*member = checked(keyOf(name), store.getBool(keyOf(name))).valueOr(fallback);
            },
            [=](PreferencesStore &store, const Values &values) {
                store.setBool(keyOf(name), values.*member);
            },
            [=](const Values &values, json &object) { object[name] = values.*member; },
            [=](const json &value, Values &values) {
                if (!value.is_boolean())
                    wrongMember(name, "a boolean");
                values.*member = value.get<bool>();
            }};
}

// Only a stored number is held to the limits; a live gesture or a snapshot may go beyond them.
Row number(const char *name, Member<double> member, double fallback, double low, double high)
{
    return {name,
            [=](Values &values) { values.*member = fallback; },
            [=](PreferencesStore &store, Values &values) {
                // The default is clamped as well, so it should lie within the limits. With limits
                // 32 to 120, a stored 200 loads as 120 and a missing key as the default 32.
                values.*member = std::clamp(storedNumber(store, keyOf(name)).value_or(fallback),
                                            low, high);
            },
            [=](PreferencesStore &store, const Values &values) {
                store.setDouble(keyOf(name), values.*member);
            },
            [=](const Values &values, json &object) { object[name] = values.*member; },
            [=](const json &value, Values &values) {
                // Whole numbers pass this test too, so 32 and 32.0 restore alike. No limit is
                // applied here: a restored 200 is also saved as 200 and becomes 120 only at the
                // next load.
                if (!value.is_number())
                    wrongMember(name, "a number");
                values.*member = value.get<double>();
            }};
}

enum class ListForm {
    Sequence,
    Set, // repeats are dropped; the snapshot lists it sorted, so that equal sets compare equal
};

Row texts(const char *name, Member<QStringList> member, ListForm form)
{
    // Used by both load and restore, so a Set holds no repeats whichever way it came in. Save
    // writes the member as it stands and relies on that.
    const auto shaped = [form](const QStringList &list) {
        return form == ListForm::Set ? withoutRepeats(list) : list;
    };
    return {name,
            [=](Values &values) { values.*member = QStringList(); },
            [=](PreferencesStore &store, Values &values) {
                values.*member = shaped(
                        checked(keyOf(name), store.getStringList(keyOf(name))).valueOr({}));
            },
            [=](PreferencesStore &store, const Values &values) {
                store.setStringList(keyOf(name), values.*member);
            },
            [=](const Values &values, json &object) {
                // Sorts a copy, so the member and the stored list keep their insertion order.
                // After a restore the member has the sorted order, since the snapshot holds no
                // other.
                QStringList list = values.*member;
                if (form == ListForm::Set)
                    list.sort();
                object[name] = toJsonArray(list);
            },
            [=](const json &value, Values &values) {
                values.*member = shaped(snapshotTexts(value, name));
            }};
}

// An unknown stored name reads as the default; an unknown name in a snapshot keeps the current.
template<typename E> Row choice(const char *name, Member<E> member, E fallback)
{
    return {name,
            [=](Values &values) { values.*member = fallback; },
            [=](PreferencesStore &store, Values &values) {
                const auto text = checked(keyOf(name), store.getString(keyOf(name)));
                values.*member = parseName<E>(text.valueOr(QString())).value_or(fallback);
            },
            [=](PreferencesStore &store, const Values &values) {
                store.setString(keyOf(name), nameOf(values.*member));
            },
            [=](const Values &values, json &object) {
                object[name] = toJsonString(nameOf(values.*member));
            },
            [=](const json &value, Values &values) {
                // The value in place here is the current one, because restored() starts from a
                // copy of the current settings; that is what makes it usable as the fallback.
                values.*member = parseName<E>(jsonTextForm(value)).value_or(values.*member);
            }};
}

// Unknown names are dropped.
template<typename E> Row choices(const char *name, Member<QList<E>> member)
{
    return {name,
            [=](Values &values) { values.*member = QList<E>(); },
            [=](PreferencesStore &store, Values &values) {
                values.*member = knownValues<E>(
                        checked(keyOf(name), store.getStringList(keyOf(name))).valueOr({}));
            },
            [=](PreferencesStore &store, const Values &values) {
                store.setStringList(keyOf(name), namesOf(values.*member));
            },
            [=](const Values &values, json &object) {
                object[name] = toJsonArray(namesOf(values.*member));
            },
            [=](const json &value, Values &values) {
                values.*member = knownValues<E>(snapshotTexts(value, name));
            }};
}

// Each section's height is a key of its own, "home.height.<section>", present only while the
// section has one; in a snapshot they form one object.
Row heights()
{
    return {"heights",
            [](Values &values) { values.heights.clear(); },
            [](PreferencesStore &store, Values &values) {
                // Collected in a local list that replaces the old one, so a section whose key is
                // gone loses its height. The loaded order is that of allValues, not the order in
                // which heights were given.
                HomeSettingsSchema::Heights heights;
                for (HomeSection section : allValues<HomeSection>()) {
                    if (const auto height = storedNumber(store, heightKey(section)))
                        heights.append({section, std::max(*height, kMinHeight)});
                }
                values.heights = heights;
            },
            [](PreferencesStore &store, const Values &values) {
                for (HomeSection section : allValues<HomeSection>()) {
                    const auto entry = std::find_if(
                            values.heights.begin(), values.heights.end(),
                            [section](const auto &each) { return each.first == section; });
                    if (entry != values.heights.end())
                        store.setDouble(heightKey(section), entry->second);
                    else
                        store.remove(heightKey(section));
                }
            },
            [](const Values &values, json &object) {
                json heights = json::object();
                for (const auto &[section, height] : values.heights)
                    heights[nameOf(section).toStdString()] = height;
                object["heights"] = std::move(heights);
            },
            [](const json &value, Values &values) {
                if (!value.is_object())
                    wrongMember("heights", "an object");
                HomeSettingsSchema::Heights heights;
                for (const auto &[name, height] : value.items()) {
                    const auto section = parseName<HomeSection>(QString::fromStdString(name));
                    // Skipped before the number test, so an unknown section is ignored whatever
                    // its value, while a known one with a value that is not a number fails the
                    // whole restore.
                    if (!section)
                        continue;
                    if (!height.is_number())
                        throw std::runtime_error("a height in a snapshot is not a number");
                    heights.append({*section, height.get<double>()});
                }
                // Replaces all heights at once: an empty object clears every height, whereas a
                // snapshot without the member leaves them as they are.
                values.heights = heights;
            }};
}

// Stored as the JSON text of the list of QuickBar::toJson objects; elements that are no bar
// are dropped.
Row bars()
{
    Row row {"bars",
             [](Values &values) {
                 values.bars.clear();
                 // A reset does not ask for default bars; among the row functions only load can
                 // set this to true, since only it knows whether the key exists.
                 values.needsDefaultBars = false;
             },
             [](PreferencesStore &store, Values &values) {
                 // Set before the parse, which may throw: unreadable text still counts as stored
                 // bars, so the flag is false then.
                 values.needsDefaultBars = !store.contains(keyOf("bars"));
                 const json array = storedJson(store, "bars", "[]");
                 // Valid JSON that is not a list gives no bars and does not throw, so the launches
                 // row is still loaded afterwards.
                 values.bars = array.is_array() ? barsFrom(array) : QList<QuickBar>();
             },
             [](PreferencesStore &store, const Values &values) {
                 // An empty list is stored as the text [], so the key exists after any save and
                 // the next load no longer reports that default bars are needed.
                 store.setString(keyOf("bars"),
                                 QString::fromStdString(barsJson(values.bars).dump()));
             },
             [](const Values &values, json &object) { object["bars"] = barsJson(values.bars); },
             [](const json &value, Values &values) {
                 if (!value.is_array())
                     wrongMember("bars", "a list");
                 values.bars = barsFrom(value);
             }};
    row.guarded = true;
    return row;
}

Row launches()
{
    Row row {"launches",
             [](Values &values) { values.launches.clear(); },
             [](PreferencesStore &store, Values &values) {
                 const json object = storedJson(store, "launches", "{}");
                 // As with bars, JSON of the wrong shape reads as empty, and only a wrong stored
                 // type or unreadable text fails the row.
                 values.launches = object.is_object() ? HomeLaunchLog::fromJson(object)
                                                      : HomeLaunchLog::Entries();
             },
             [](PreferencesStore &store, const Values &values) {
                 store.setString(
                         keyOf("launches"),
                         QString::fromStdString(HomeLaunchLog::toJson(values.launches).dump()));
             },
             {},
             {}};
    row.guarded = true;
    return row;
}

// A template that is not a web address with a place for the query reads as missing.
Row webSearchEngine()
{
    return {"webSearchEngine",
            [](Values &values) {
                values.webSearchEngine = SearchRowRules::defaultEngineTemplate();
            },
            [](PreferencesStore &store, Values &values) {
                // A missing key, a wrong type and an invalid template all end at the default, so
                // the loaded member is either a valid template or the default one.
                const QString key = keyOf("webSearchEngine");
                const QString engine = checked(key, store.getString(key)).valueOr(QString());
                values.webSearchEngine = SearchRowRules::validEngineTemplate(engine)
                        ? engine
                        : SearchRowRules::defaultEngineTemplate();
            },
            [](PreferencesStore &store, const Values &values) {
                store.setString(keyOf("webSearchEngine"), values.webSearchEngine);
            },
            {},
            {}};
}

// The guarded rows must keep their order with care: bars comes before launches, so bars that
// cannot be read also leave launches unread. Names must be unique, since they serve as stored
// keys, snapshot members and the argument of saveRow.
QList<Row> makeRows()
{
    return {
            flag("showClock", &Values::showClock, false),
            flag("showBadges", &Values::showBadges, true),
            flag("showTorch", &Values::showTorch, true),
            flag("showEdit", &Values::showEdit, false),
            flag("showAndroidSettings", &Values::showAndroidSettings, true),
            flag("showRefresh", &Values::showRefresh, false),
            texts("webSearches", &Values::webSearches, ListForm::Sequence),
            flag("dateBesideTime", &Values::dateBesideTime, true),
            flag("showWidgets", &Values::showWidgets, true),
            texts("hidden", &Values::hidden, ListForm::Set),
            number("timeSize", &Values::timeSize, 32, 32, 120),
            number("dateSize", &Values::dateSize, 12, 12, 40),
            number("appScale", &Values::appScale, 0.6, 0.6, 1.6),
            flag("showHiddenApps", &Values::showHiddenApps, false),
            choice("sort", &Values::sort, AppSort::Az),
            flag("clockPinned", &Values::clockPinned, true),
            flag("appsPinned", &Values::appsPinned, true),
            // Unpinned unless the apps are (see keepPinOrder).
            flag("widgetsPinned", &Values::widgetsPinned, false),
            heights(),
            choices("tools", &Values::tools),
            bars(),
            launches(),
            webSearchEngine(),
    };
}

} // namespace

const QList<Row> &HomeSettingsSchema::rows()
{
    // Built once, at the first call, so it is ready even when settings are created during the
    // initialisation of other static objects.
    static const QList<Row> table = makeRows();
    return table;
}

Values HomeSettingsSchema::defaults()
{
    Values values;
    for (const Row &row : rows())
        row.reset(values);
    // The rows alone give pinned apps and unpinned widgets; this step turns the widgets on, so a
    // new user starts with all three sections pinned.
    keepPinOrder(values);
    return values;
}

void HomeSettingsSchema::load(PreferencesStore &store, Values &values)
{
    // Once set, later guarded rows are passed over but ordinary rows still load, such as
    // webSearchEngine, which follows launches. An exception from an ordinary row is not caught
    // here.
    bool guardedFailed = false;
    for (const Row &row : rows()) {
        if (!row.guarded) {
            row.load(store, values);
            continue;
        }
        if (guardedFailed)
            continue;
        try {
            row.load(store, values);
        } catch (const std::exception &e) {
            guardedFailed = true;
            HOME_LOG(lcHome, "home: ",
                     QStringLiteral("stored bars or launches cannot be read: %1")
                             .arg(QString::fromUtf8(e.what())));
        }
    }
    // Has to wait until all rows are read, as the three pins are separate keys that may disagree:
    // stored appsPinned true with widgetsPinned false ends with both true, and the clock as well.
    keepPinOrder(values);
}

void HomeSettingsSchema::save(PreferencesStore &store, const Values &values)
{
    for (const Row &row : rows())
        row.save(store, values);
}

void HomeSettingsSchema::saveRow(PreferencesStore &store, const Values &values, const char *name)
{
    for (const Row &row : rows()) {
        // The name is given without the "home." prefix. A name that matches no row writes nothing
        // and reports nothing.
        if (qstrcmp(row.name, name) == 0)
            row.save(store, values);
    }
}

QString HomeSettingsSchema::snapshot(const Values &values)
{
    // The ordered JSON type keeps members in the order they are added, so the text follows the
    // order of the rows.
    json object = json::object();
    for (const Row &row : rows()) {
        if (row.snapshot)
            row.snapshot(values, object);
    }
    return QString::fromStdString(object.dump());
}

Values HomeSettingsSchema::restored(const QString &snapshot, const Values &current)
{
    const json object = json::parse(snapshot.toStdString());
    if (!object.is_object())
        throw std::runtime_error("a settings snapshot is not a JSON object");
    // All changes go to this copy, so a row that throws halfway leaves the caller's settings
    // untouched.
    Values values = current;
    for (const Row &row : rows()) {
        if (!row.restore)
            continue;
        // The loop goes over the rows, not the snapshot, so unknown members are ignored. For
        // example, {"showClock":true,"sort":null} changes showClock and nothing else.
        const auto it = object.find(row.name);
        if (it != object.end() && !it->is_null())
            row.restore(*it, values);
    }
    return values;
}

void HomeSettingsSchema::keepPinOrder(Values &values)
{
    // Widgets come first because the clock's line reads the result: with only the apps pinned,
    // widgets become true and then the clock does. In the other order the clock would stay
    // unpinned. Pins are only ever added, so a caller that unpins a section must also unpin those
    // after it, or this puts the pin back.
    values.widgetsPinned = values.widgetsPinned || values.appsPinned;
    values.clockPinned = values.clockPinned || values.widgetsPinned;
}
