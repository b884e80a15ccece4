/*
 * Turns a catalogue of apps and widgets into JSON and back, and keeps it in one file per folder.
 * On the way out, write() queues the catalogue and a single pool task running drain() encodes it,
 * replaces the file and posts the outcome back to the writer's own thread. On the way in,
 * readFolder() hands the file's bytes to decode(), which keeps the parts it finished before an
 * error. The queue and the running flag are shared between threads and are touched only under the
 * writer's mutex.
 */
#include "home_cache_file.h"

#include "home_log.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using json = nlohmann::ordered_json;

namespace HomeCache {

namespace {

json textOrNull(const std::optional<QString> &text)
{
    return text ? json(toJsonString(*text)) : json(nullptr);
}

// Missing and null both mean "no text". A member of another type throws, which ends the whole
// decode() and not just the entry at hand.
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

// A missing member reads as the text "null" and not as an error, so an entry without a label or id
// is still kept.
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

// The short member names are the file format: decode() looks up the same ones, so both must change
// together. An absent icon or picture is written as null, which optionalText() reads back as
// absent.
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

// Each list is built aside and stored once complete. If a widget's "i" is the number 5,
// optionalText() throws: apps and suite are already set, widgets and active keep their defaults,
// and error holds the message. Valid JSON that is not an object returns early, without an error
// text.
Contents decode(const QByteArray &text)
{
    Contents contents;
    try {
        const json root = json::parse(text.constData(), text.constData() + text.size());
        if (!root.is_object())
            return contents;
        contents.isObject = true;

        QList<AppPtr> apps;
        if (const json *items = arrayMember(root, "apps")) {
            apps.reserve(qsizetype(items->size()));
            for (const json &item : *items) {
                if (!item.is_object())
                    continue;
                apps.append(std::make_shared<const App>(
                        App {textForm(item, "l"), textForm(item, "p"), optionalText(item, "f")}));
            }
        }
        contents.apps = std::move(apps);

        const auto suite = root.find("suite");
        // Only a JSON true counts; a missing member or one of another type reads as false without
        // an error.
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

std::optional<Contents> readFolder(const QString &folder)
{
    // The old file is removed at every read, and it does not matter whether it was there. The
    // result tells two cases apart: nullopt means there is no cache file, while Contents with an
    // error means there is one that could not be opened.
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

} // namespace HomeCache

namespace {

// Writes one whole file through "<path>.part"; returns the error text, empty on success.
QString replaceFile(const QString &path, const QByteArray &bytes)
{
    // The bytes go to a neighbour file first, so a failed or interrupted write leaves the previous
    // file whole at path.
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write %1: %2").arg(part, file.errorString());
    // QFile buffers its output, so flush() has to hand the bytes to the system before the sync
    // below can push them to the disk.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("cannot write %1: %2").arg(part, file.errorString());
#ifdef Q_OS_WIN
    _commit(file.handle());
#else
    ::fsync(file.handle());
#endif
    file.close();
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename refuses to do.
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error)
        return QStringLiteral("cannot rename %1: %2")
                .arg(part, QString::fromStdString(error.message()));
    return {};
}

} // namespace

CacheWriter &CacheWriter::instance()
{
    // Never deleted: a pool task may still post its outcome while the program ends.
    static CacheWriter *writer = new CacheWriter;
    return *writer;
}

// Keeps at most one waiting job per folder, holding the newest catalogue. If three writes for a
// folder arrive while drain() is busy with an earlier one, the first is queued and the next two
// overwrite it, so one more file write follows. The job in progress has already left the queue and
// is not altered.
void CacheWriter::write(const QString &folder, HomeCache::Catalogue catalogue)
{
    std::lock_guard lock(m_mutex);
    ++m_requests;
    const auto queued = std::find_if(m_queue.begin(), m_queue.end(),
                                     [&folder](const Job &job) { return job.folder == folder; });
    if (queued != m_queue.end())
        queued->catalogue = std::move(catalogue);
    else
        m_queue.push_back(Job {folder, std::move(catalogue)});
    if (!m_running) {
        m_running = true;
        QThreadPool::globalInstance()->start([this] { drain(); });
    }
}

// Tells whether the pool task is still at work, not whether finished was delivered: that signal is
// posted separately and may arrive before or after this turns false.
bool CacheWriter::busy() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void CacheWriter::drain()
{
    for (;;) {
        Job job;
        {
            std::lock_guard lock(m_mutex);
            // The empty check and the clearing of m_running share one lock. Between two locks, a
            // write() could queue its job, see a running task and start none, and the job would be
            // left lying.
            if (m_queue.empty()) {
                m_running = false;
                return;
            }
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        const QString path = job.folder + QLatin1Char('/') + QLatin1String(HomeCache::kFileName);
        QString error;
        try {
            // Invalid UTF-8 is replaced in the output; with the library's default handler, dump()
            // would throw and no file would be written.
            const std::string text
                    = HomeCache::encode(job.catalogue)
                              .dump(-1, ' ', false,
                                    nlohmann::ordered_json::error_handler_t::replace);
            error = replaceFile(path, QByteArray::fromStdString(text));
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
        }
        // Records are released here, off the UI thread; they are immutable and shared.
        job = Job {};
        // The queued call runs in the thread the writer belongs to, so logging and finished happen
        // there and not in the pool.
        QMetaObject::invokeMethod(
                this,
                [this, path, error] {
                    if (!error.isEmpty())
                        HOME_LOG(lcHomeCache, "home cache: ", error);
                    Q_EMIT finished(path, error);
                },
                Qt::QueuedConnection);
    }
}
