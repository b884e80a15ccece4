// The preferences load on arbitrary file contents. Whatever the file holds, the store reads it
// without failing; after one change is saved, a new store reads every stored key exactly as
// the first store read it, and bytes that were no JSON object are not lost.

#include "fuzz_support.h"

#include "settings/preferences_store.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <cstring>
#include <vector>

using json = nlohmann::ordered_json;

namespace {

QString g_folder;
// The key each run changes: it is left out of the comparison.
const QString kChanged = QStringLiteral("fuzz.saved");

// Everything the store answers about one key, through each typed read.
struct Reading {
    bool contains = false;
    PrefValue<bool> flag;
    PrefValue<double> number;
    PrefValue<QString> text;
    PrefValue<QStringList> list;

    bool operator==(const Reading &other) const
    {
        const auto same = [](const auto &a, const auto &b) {
            return a.status == b.status && (!a.ok() || a.value == b.value);
        };
        // A number compares by its bits, so that a stored NaN reads back as itself.
        const bool sameNumber = number.status == other.number.status
                && (!number.ok()
                    || std::memcmp(&number.value, &other.number.value, sizeof(double)) == 0);
        return contains == other.contains && same(flag, other.flag) && sameNumber
                && same(text, other.text) && same(list, other.list);
    }
};

Reading read(PreferencesStore &store, const QString &key)
{
    return {store.contains(key), store.getBool(key), store.getDouble(key), store.getString(key),
            store.getStringList(key)};
}

// The keys of the store that the file names (without the prefix), plus one it does not.
QStringList keysIn(const std::uint8_t *data, std::size_t size)
{
    QStringList keys {QStringLiteral("fuzz.absent")};
    const json parsed = json::parse(data, data + size, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return keys;
    const std::string prefix = PreferencesStore::kPrefix;
    for (const auto &[name, value] : parsed.items()) {
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const QString key = QString::fromStdString(name.substr(prefix.size()));
        if (key != kChanged)
            keys.append(key);
    }
    return keys;
}

bool someFileHolds(const QString &folder, const QByteArray &bytes)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        if (fuzz::readFile(files.next()) == bytes)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    fuzz::silenceMessages();
    g_folder = fuzz::scratchFolder("preferences");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::clearFolder(g_folder);
    const QString path = g_folder + u'/' + QLatin1String(PreferencesStore::kFileName);
    FUZZ_CHECK(fuzz::writeFile(path, data, size), "the input is written as the file");
    const QStringList keys = keysIn(data, size);

    std::vector<Reading> before;
    {
        PreferencesStore store(g_folder);
        for (const QString &key : keys)
            before.push_back(read(store, key));
        store.setBool(kChanged, true);
        store.flushNow();
    }
    PreferencesStore reopened(g_folder);
    FUZZ_CHECK(reopened.getBool(kChanged).valueOr(false), "the change reached the file");
    for (qsizetype i = 0; i < keys.size(); ++i)
        FUZZ_CHECK(read(reopened, keys[i]) == before[std::size_t(i)],
                   "a key reads the same after a save");
    const json parsed = json::parse(data, data + size, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        FUZZ_CHECK(someFileHolds(g_folder,
                                 QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))),
                   "a file that was no JSON object is kept");
    return 0;
}
