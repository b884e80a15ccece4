#pragma once

#include "common/records.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <velto/engine/whole_file.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

// The catalogue cache "home_index.json" of the data folder: the last applied catalogue, so that
// the next start shows it before the apps have been listed again.
namespace HomeCache {

inline constexpr const char *kFileName = "home_index.json";
// The file of an older version: deleted at start, never read.
inline constexpr const char *kOldFileName = "home_cache.json";
// The subfolder the apps plugin writes the icon files to.
inline constexpr const char *kIconFolder = "app_icons";

struct Catalogue {
    QList<AppPtr> apps;
    bool suite = false;
    QList<WidgetPtr> widgets;
    QString active;
};

// Members in their fixed order: "apps" ({"l", "p", "f"}), "suite", "widgets" ({"id", "n", "i"}),
// "active".
nlohmann::ordered_json encode(const Catalogue &catalogue);

// What a cache file gave, member by member in the order they are applied. Decoding stops at the
// first member of the wrong type: the members decoded before it are kept and error says why.
struct Contents {
    bool isObject = false;
    std::optional<QList<AppPtr>> apps;
    std::optional<bool> suite;
    std::optional<QList<WidgetPtr>> widgets;
    std::optional<QString> active;
    QString error; // empty when the whole file was read
};

// Decodes the text of a cache file; never throws.
Contents decode(const QByteArray &text);

// Deletes the temporary files that writes killed half-way left in the data folder and its icon
// folder (our own fixed names only); returns their names relative to folder. Blocks on the disk.
QStringList removeStrayTemporaries(const QString &folder);

// Runs off the UI thread at start: deletes stray temporary files and the old cache file, then
// reads and decodes the cache of the folder. nullopt when there is no cache file.
std::optional<Contents> readFolder(const QString &folder);

// Starts readFolder(folder) on a worker thread now. The entry calls it before the views are
// compiled and built, so that the read overlaps that work and is over when the home state
// first asks for the cache. A second call replaces a prefetch nobody took.
void prefetch(const QString &folder);

// The prefetched read of folder, taken (a later call gives none): waits up to wait for it to
// end, so that the state can apply the cache before the first frame is drawn. A read that is
// slower than that goes on; its future is returned all the same. nullopt when no prefetch of
// that folder is pending.
std::optional<QFuture<std::optional<Contents>>> takePrefetched(const QString &folder,
                                                               std::chrono::milliseconds wait);

} // namespace HomeCache

// Writes cache files off the UI thread through a FileWriter, one at a time, each replaced whole
// through "home_index.json.part", so the file on disk is always one whole catalogue. A write
// asked for while another runs waits for it; a newer write replaces a queued older one of the
// same file, since only the latest catalogue matters.
class CacheWriter : public QObject {
    Q_OBJECT

public:
    // The one writer of the program; lives until the program ends.
    static CacheWriter &instance();

    void write(const QString &folder, HomeCache::Catalogue catalogue);

    // Writes asked for so far (for tests and benchmarks).
    quint64 requests() const { return m_requests; }
    // Whether a write runs or waits.
    bool busy() const;

Q_SIGNALS:
    // On the UI thread, after each file write ends; error is empty on success.
    void finished(const QString &path, const QString &error);

private:
    CacheWriter();

    velto::engine::FileWriter m_files;
    quint64 m_requests = 0;
};
