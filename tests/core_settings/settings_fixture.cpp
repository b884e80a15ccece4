/*
 * Gives the settings tests a private preferences folder and a numbered stream of complete settings
 * states. PreferencesFolder redirects XDG_CONFIG_HOME into a temporary folder and reads or writes
 * the file there directly, past the store, adding or removing the key prefix. The stream functions
 * derive each value from one index; checkStreamFile reads the index back from the first web search
 * and then demands that keys, snapshot and launches all belong to it. streamSnapshot and
 * streamKeys therefore have to change together with what HomeSettings saves.
 */
#include "settings_fixture.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>

using json = nlohmann::ordered_json;

// The old value is taken in the initialiser list, before the body overwrites the variable. Whether
// it was set is kept apart, since qgetenv gives an empty array for an unset variable as well as
// for an empty one.
PreferencesFolder::PreferencesFolder()
    : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
    , m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    // Asked for only after the variable points to the temporary folder, and kept, so folder()
    // stays the same while a test changes the environment.
    m_folder = PreferencesStore::defaultFolder();
}

PreferencesFolder::~PreferencesFolder()
{
    // Setting an unset variable to an empty value would not bring back the old environment, hence
    // the two branches.
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString PreferencesFolder::file() const
{
    return folder() + u'/' + QLatin1String(PreferencesStore::kFileName);
}

bool PreferencesFolder::exists() const
{
    return QFile::exists(file());
}

QStringList PreferencesFolder::otherFiles() const
{
    // Hidden files are listed as well, so a leftover whose name begins with a dot is not
    // overlooked. A folder that does not exist gives an empty list.
    QStringList names = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QLatin1String(PreferencesStore::kFileName));
    return names;
}

// A file that exists but is not valid JSON makes the parse throw; only a file that cannot be
// opened counts as empty.
json PreferencesFolder::read() const
{
    QFile f(file());
    if (!f.open(QIODevice::ReadOnly))
        return json::object();
    const json all = json::parse(f.readAll().toStdString());
    json members = json::object();
    const std::string prefix = PreferencesStore::kPrefix;
    for (const auto &[key, value] : all.items()) {
        // The stored key "veltohs.home.showClock" becomes "home.showClock", while keys without the
        // prefix are left out. The ordered type keeps the members in file order.
        if (key.starts_with(prefix))
            members[key.substr(prefix.size())] = value;
    }
    return members;
}

// Replaces the whole file with these members, so keys from an earlier write do not remain.
void PreferencesFolder::write(const json &members) const
{
    json all = json::object();
    for (const auto &[key, value] : members.items())
        all[PreferencesStore::kPrefix + key] = value;
    writeRaw(QByteArray::fromStdString(all.dump()));
}

void PreferencesFolder::writeRaw(const QByteArray &bytes) const
{
    // The temporary folder starts empty, so the program's own folder below it may have to be made
    // first.
    QDir().mkpath(folder());
    QFile f(file());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(file()));
    // The file object closes at the end of the function, which puts the bytes on disk before a
    // store opened afterwards reads them.
    f.write(bytes);
}

namespace {

// The stream picks from both lists by index: a sort by i % 4, and the first i % 8 tools, at most
// all seven. Changing the length of either list means changing that arithmetic too.
const char *const kSorts[] = {"az", "za", "recent", "often"};
const char *const kTools[]
        = {"torch",          "wifi", "bluetooth", "airplane", "wifiSettings", "bluetoothSettings",
           "androidSettings"};

// Puts the index behind a letter, so tagged("q", 12) gives "q12" and a value shows which state it
// came from.
std::string tagged(const char *tag, int index)
{
    return tag + std::to_string(index);
}

} // namespace

QString streamPackage(int index)
{
    return QString::fromStdString(tagged("p", index));
}

// The index is raised by one so that state 0 has a time above zero. A step of 1,000,000,000 ms is
// about 11.6 days, and the product is taken in 64 bits because state 2 already gives
// 3,000,000,000.
qint64 streamLaunchTime(int index)
{
    // Further apart than the 7 days a launch is kept, so each state holds one launch only.
    return qint64(index + 1) * 1000000000;
}

// The text must equal what HomeSettings::snapshot() gives after a load, so the order of the
// members and the form of the numbers count. State 5, for example, has the torch on, sort "za",
// only the clock pinned, five tools and no heights.
QString streamSnapshot(int i)
{
    json s = json::object();
    s["showClock"] = i % 2 == 0;
    s["showBadges"] = i % 3 == 0;
    s["showTorch"] = i % 5 == 0;
    s["showEdit"] = i % 2 == 1;
    s["showAndroidSettings"] = i % 7 == 0;
    s["showRefresh"] = i % 3 == 1;
    // The "q" entry has to stay first, because streamIndexOf reads the index from it.
    s["webSearches"] = json::array({tagged("q", i), tagged("w", i)});
    s["dateBesideTime"] = i % 2 == 1;
    s["showWidgets"] = i % 4 == 0;
    // Given in sorted order, as the settings write the hidden apps; "o" comes before "p" for every
    // index.
    s["hidden"] = json::array({tagged("o", i), tagged("p", i)});
    // Gives 32 to 111, inside the 32 to 120 to which a load clamps the time size; a clamped value
    // would make a whole state look mixed.
    s["timeSize"] = 32.0 + i % 80;
    s["dateSize"] = 12.0 + i % 20;
    s["appScale"] = 0.75 + (i % 4) * 0.25; // exact in binary, so the clamp on load keeps it
    s["showHiddenApps"] = i % 3 == 2;
    s["sort"] = kSorts[i % 4];
    const int pinnedSections = i % 4; // keeps the pin invariant, which load would restore
    // Sections are pinned from the top down: two pinned sections mean clock and widgets, and apps
    // follow only with three.
    s["clockPinned"] = pinnedSections >= 1;
    s["appsPinned"] = pinnedSections >= 3;
    s["widgetsPinned"] = pinnedSections >= 2;
    // Clock is entered before apps because heights keep their order and a load enters them in
    // section order.
    json heights = json::object();
    if (i % 2 == 0)
        heights["clock"] = 48.0 + i % 100;
    if (i % 3 == 0)
        heights["apps"] = 60.0 + i % 50;
    s["heights"] = heights;
    json tools = json::array();
    for (int t = 0; t < i % 8; ++t)
        tools.push_back(kTools[t]);
    s["tools"] = tools;
    s["bars"] = json::array({json {{"id", tagged("b", i)},
                                   {"top", true},
                                   {"kind", "custom"},
                                   {"packages", {tagged("p", i)}},
                                   {"cap", 0}},
                             json {{"id", tagged("c", i)},
                                   {"top", false},
                                   {"kind", "often"},
                                   {"packages", json::array()},
                                   {"cap", i % 5}}});
    return QString::fromStdString(s.dump());
}

// Holds two keys that the snapshot text lacks, the launches and the search engine, because they
// are saved but are no part of a snapshot. The list is sorted so that the order in the file plays
// no part in a comparison.
QStringList streamKeys(int index)
{
    QStringList keys {QStringLiteral("home.showClock"),
                      QStringLiteral("home.showBadges"),
                      QStringLiteral("home.showTorch"),
                      QStringLiteral("home.showEdit"),
                      QStringLiteral("home.showAndroidSettings"),
                      QStringLiteral("home.showRefresh"),
                      QStringLiteral("home.webSearches"),
                      QStringLiteral("home.dateBesideTime"),
                      QStringLiteral("home.showWidgets"),
                      QStringLiteral("home.hidden"),
                      QStringLiteral("home.timeSize"),
                      QStringLiteral("home.dateSize"),
                      QStringLiteral("home.appScale"),
                      QStringLiteral("home.showHiddenApps"),
                      QStringLiteral("home.sort"),
                      QStringLiteral("home.clockPinned"),
                      QStringLiteral("home.appsPinned"),
                      QStringLiteral("home.widgetsPinned"),
                      QStringLiteral("home.tools"),
                      QStringLiteral("home.bars"),
                      QStringLiteral("home.launches"),
                      QStringLiteral("home.webSearchEngine")};
    // The same conditions as for the heights in streamSnapshot: a section without a height has no
    // key at all.
    if (index % 2 == 0)
        keys.append(QStringLiteral("home.height.clock"));
    if (index % 3 == 0)
        keys.append(QStringLiteral("home.height.apps"));
    keys.sort();
    return keys;
}

std::optional<int> streamIndexOf(const HomeSettings &settings)
{
    // A first search of "q12" gives 12. An empty list, another first letter or a rest that is no
    // number gives no index, as defaults do.
    const QStringList searches = settings.webSearches();
    if (searches.isEmpty() || !searches.first().startsWith(u'q'))
        return std::nullopt;
    bool ok = false;
    const int index = searches.first().mid(1).toInt(&ok);
    return ok ? std::optional(index) : std::nullopt;
}

std::optional<int> checkStreamFile(const QString &folder, QString *error)
{
    const QString path = folder + u'/' + QLatin1String(PreferencesStore::kFileName);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no preferences file");
        return std::nullopt;
    }
    // Parses without exceptions, so a torn file is reported through error instead of ending the
    // caller.
    const json all = json::parse(f.readAll().toStdString(), nullptr, false);
    if (all.is_discarded() || !all.is_object()) {
        *error = QStringLiteral("the preferences file is not a JSON object");
        return std::nullopt;
    }
    // The keys come from the raw file because loaded settings fill a missing key with its default
    // and would hide the gap. The prefix is cut by length without a check, so a foreign key also
    // ends up in the list and fails the comparison.
    QStringList keys;
    for (const auto &[key, value] : all.items())
        keys.append(QString::fromStdString(key).mid(int(qstrlen(PreferencesStore::kPrefix))));
    keys.sort();

    PreferencesStore store(folder);
    HomeSettings settings(&store);
    run(settings.load());
    // This index rests on a single value; the checks below then hold every other value against it.
    const auto index = streamIndexOf(settings);
    if (!index) {
        *error = QStringLiteral("the file holds no state of the stream");
        return std::nullopt;
    }
    if (keys != streamKeys(*index)) {
        *error = QStringLiteral("keys of state %1: %2").arg(*index).arg(keys.join(u','));
        return std::nullopt;
    }
    if (settings.snapshot() != streamSnapshot(*index)) {
        *error = QStringLiteral("state %1 is mixed: %2").arg(*index).arg(settings.snapshot());
        return std::nullopt;
    }
    // Exactly one package with one time is expected. A second entry would mean that a launch of
    // another state had survived in the file.
    const HomeSettings::Launches launches {{streamPackage(*index), {streamLaunchTime(*index)}}};
    if (settings.launches() != launches) {
        *error = QStringLiteral("launches of state %1 are mixed").arg(*index);
        return std::nullopt;
    }
    return index;
}
