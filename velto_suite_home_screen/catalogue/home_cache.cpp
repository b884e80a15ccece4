/*
 * Keeps the last catalogue on disk as compact JSON and reads it back leniently. At start, prefetch
 * runs readFolder on a worker and parks its future in one global slot behind a mutex;
 * takePrefetched empties that slot. Saving goes the other way: CacheWriter moves a catalogue into
 * a job for its FileWriter, which calls encode there. Reading cleans up leftovers first, so it
 * belongs before the first write of a run.
 */
#include "catalogue/home_cache.h"

#include "common/home_log.h"

#include <velto/engine/whole_file.h>

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <stdexcept>

using json = nlohmann::ordered_json;

namespace HomeCache {

namespace {

// Null in the file keeps "no picture" apart from an empty text, and optionalText reads it back as
// none.
json textOrNull(const std::optional<QString> &text)
{
    return text ? json(toJsonString(*text)) : json(nullptr);
}

// Stricter than textForm: a value that is neither null nor a text throws, which ends the decoding
// of the whole file in decode.
std::optional<QString> optionalText(const json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::runtime_error(std::string("member \"") + key
                                 + "\" is not a text: " + it->dump());
    return fromJsonString(it->get<std::string>());
}

// A missing member becomes the text "null" instead of an error, so an incomplete entry still
// yields a record.
QString textForm(const json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? QStringLiteral("null") : jsonTextForm(*it);
}

// The array under key, or none when the member is missing or null.
const json *arrayMember(const json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        throw std::runtime_error(std::string("member \"") + key
                                 + "\" is not a list: " + it->dump());
    return &*it;
}

} // namespace

// The ordered JSON type keeps insertion order, so the order of these assignments is the order in
// the file.
json encode(const Catalogue &catalogue)
{
    json apps = json::array();
    for (const AppPtr &app : catalogue.apps) {
        json entry = json::object();
        entry["l"] = toJsonString(app->label);
        entry["p"] = toJsonString(app->package);
        entry["f"] = textOrNull(app->icon);
        apps.push_back(std::move(entry));
    }
    json widgets = json::array();
    for (const WidgetPtr &widget : catalogue.widgets) {
        json entry = json::object();
        entry["id"] = toJsonString(widget->id);
        entry["n"] = toJsonString(widget->name);
        entry["i"] = textOrNull(widget->png);
        widgets.push_back(std::move(entry));
    }
    json root = json::object();
    root["apps"] = std::move(apps);
    root["suite"] = catalogue.suite;
    root["widgets"] = std::move(widgets);
    root["active"] = toJsonString(catalogue.active);
    return root;
}

// Each list is built in a local and stored only when complete. If the third widget has a number
// under "i", the apps and the suite flag are kept, widgets and active stay unset, and error is
// filled.
Contents decode(const QByteArray &text)
{
    Contents contents;
    try {
        const json root = json::parse(text.constData(), text.constData() + text.size());
        // Valid JSON of another kind, such as a bare list, leaves isObject false with an empty
        // error, so a caller has to check isObject too.
        if (!root.is_object())
            return contents;
        contents.isObject = true;

        QList<AppPtr> apps;
        if (const json *items = arrayMember(root, "apps")) {
            apps.reserve(qsizetype(items->size()));
            for (const json &item : *items) {
                // An item that is no object is skipped without ending the decoding, unlike a
                // wrongly typed icon inside an object.
                if (!item.is_object())
                    continue;
                apps.append(std::make_shared<const App>(
                        App {textForm(item, "l"), textForm(item, "p"), optionalText(item, "f")}));
            }
        }
        contents.apps = std::move(apps);

        const auto suite = root.find("suite");
        // This member cannot fail: missing or not a boolean is stored as false.
        contents.suite = suite != root.end() && suite->is_boolean() && suite->get<bool>();

        QList<WidgetPtr> widgets;
        if (const json *items = arrayMember(root, "widgets")) {
            for (const json &item : *items) {
                if (item.is_object())
                    widgets.append(Widget::make(textForm(item, "id"), textForm(item, "n"),
                                                optionalText(item, "i")));
            }
        }
        contents.widgets = std::move(widgets);

        const auto active = root.find("active");
        contents.active
                = active == root.end() || active->is_null() ? QString() : jsonTextForm(*active);
    } catch (const std::exception &error) {
        contents.error = QString::fromUtf8(error.what());
    }
    return contents;
}

// Two passes: the first matches the cache file's own temporary name, the second the icons' names
// of 16 hex digits plus the temporary form of ".png". The fixed parts are escaped because a dot
// would otherwise match any character.
QStringList removeStrayTemporaries(const QString &folder)
{
    using velto::engine::temporaryPathOf;
    QStringList removed = velto::engine::removeStrayTemporaries(
            folder,
            QRegularExpression(
                    QRegularExpression::escape(temporaryPathOf(QLatin1String(kFileName)))));
    // Icon files are named "%016llx.png".
    for (const QString &name : velto::engine::removeStrayTemporaries(
                 folder + QLatin1Char('/') + QLatin1String(kIconFolder),
                 QRegularExpression(
                         QStringLiteral("[0-9a-f]{16}")
                         + QRegularExpression::escape(temporaryPathOf(QStringLiteral(".png"))))))
        removed.append(QLatin1String(kIconFolder) + QLatin1Char('/') + name);
    return removed;
}

// Three outcomes: none without a cache file, Contents holding only an error when the file cannot
// be opened, and otherwise whatever decode could read.
std::optional<Contents> readFolder(const QString &folder)
{
    removeStrayTemporaries(folder);
    // The result is ignored, since the file is usually absent already.
    QFile::remove(folder + QLatin1Char('/') + QLatin1String(kOldFileName));
    QFile file(folder + QLatin1Char('/') + QLatin1String(kFileName));
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        Contents failed;
        failed.error
                = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return failed;
    }
    return decode(file.readAll());
}

namespace {

struct Prefetch {
    QString folder;
    QFuture<std::optional<Contents>> future;
    // Released when the read ends: a QFuture has no wait with a time limit.
    std::shared_ptr<QSemaphore> done;
};

// Guards g_prefetch alone; it is never held while a read is waited for.
QMutex g_prefetchLock;
std::optional<Prefetch> g_prefetch;

} // namespace

void prefetch(const QString &folder)
{
    if (folder.isNull())
        return;
    // Shared between the worker and the slot, so it stays valid for the worker even after a second
    // prefetch has replaced the slot.
    auto done = std::make_shared<QSemaphore>();
    QFuture<std::optional<Contents>> future = QtConcurrent::run([folder, done] {
        std::optional<Contents> contents = readFolder(folder);
        done->release();
        return contents;
    });
    const QMutexLocker lock(&g_prefetchLock);
    g_prefetch = Prefetch {folder, std::move(future), std::move(done)};
}

std::optional<QFuture<std::optional<Contents>>> takePrefetched(const QString &folder,
                                                               std::chrono::milliseconds wait)
{
    std::optional<Prefetch> taken;
    {
        const QMutexLocker lock(&g_prefetchLock);
        // A request for another folder leaves the parked read in place for its own caller.
        if (!g_prefetch || g_prefetch->folder != folder)
            return std::nullopt;
        // The slot is emptied under the lock, so two callers cannot both get the future. The wait
        // comes after the block, with the lock free again.
        taken = std::exchange(g_prefetch, std::nullopt);
    }
    // Whether the time ran out does not matter here: the future is handed on either way, finished
    // or not.
    taken->done->tryAcquire(1, int(wait.count()));
    return std::move(taken->future);
}

} // namespace HomeCache

// A function-local static is initialised once, on the first call. That call should come after the
// application object exists, because the wait at quitting is connected only then.
CacheWriter &CacheWriter::instance()
{
    // Never deleted: the writes asked for are waited for when the event loop ends instead.
    static CacheWriter *writer = [] {
        auto *made = new CacheWriter;
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, made,
                             [made] { made->m_files.waitForDone(); });
        return made;
    }();
    return *writer;
}

CacheWriter::CacheWriter()
{
    // A failed write is logged and still reported through the signal, so listeners hear of both
    // outcomes.
    connect(&m_files, &velto::engine::FileWriter::finished, this,
            [this](quint64, const QString &path, const QString &error) {
                if (!error.isEmpty())
                    HOME_LOG(lcHomeCache, "home cache: ", error);
                Q_EMIT finished(path, error);
            });
}

void CacheWriter::write(const QString &folder, HomeCache::Catalogue catalogue)
{
    // Counts what was asked for, so it can exceed the number of files written when a queued write
    // is replaced.
    ++m_requests;
    // Only the latest catalogue matters: a write still waiting gives way to this one. The
    // encoding runs on the writer thread, and the records are released there.
    m_files.write(
            folder + QLatin1Char('/') + QLatin1String(HomeCache::kFileName),
            [catalogue = std::move(catalogue)] {
                // Compact output without indentation. The replace handler swaps invalid UTF-8 for
                // the replacement character; the default handler would throw on the writer thread.
                const std::string text = HomeCache::encode(catalogue).dump(
                        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
                return QByteArray(text.data(), qsizetype(text.size()));
            },
            velto::engine::FileWriter::Queued::Replace);
}

bool CacheWriter::busy() const
{
    return m_files.busy();
}
