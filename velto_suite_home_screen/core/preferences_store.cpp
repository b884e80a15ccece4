/*
 * Keeps the settings as one JSON object in memory, read from disk at first use and written back
 * whole. Each change raises m_generation and queues a write; startWrite hands a copy of the object
 * to a one-thread pool, and writeDone, queued back to the store's thread, notes the generation
 * reached and starts another write if changes came in meanwhile. flushNow does the same work at
 * once, without the event loop. The worker gets copies of the members, so no lock is needed as
 * long as the store is used from its own thread.
 */
#include "preferences_store.h"

#include "home_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThreadPool>

#include <algorithm>

#include <QCoroSignal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using json = nlohmann::ordered_json;

namespace {

constexpr auto kCompany = "Velto Suite";
constexpr auto kProduct = "Velto Suite Home Screen";

// The rename only reaches the disk once the folder itself is synced; without it a power cut
// right after a save can bring back the old file.
void syncFolder([[maybe_unused]] const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd
            = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over silently: the new file is already in place by
    // then, so the save still counts as done.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// keptAside is reported apart from ok because the old file can be moved aside and the save still
// fail afterwards; the store must then stop asking for the move.
struct WriteOutcome {
    bool ok = false;
    bool keptAside = false;
    QString error;
};

// Runs on the writer thread: touches nothing but its arguments and the file system.
WriteOutcome writeWholeFile(const QString &folder, const QString &path, const json &values,
                            bool keepAside)
{
    WriteOutcome outcome;
    if (!QDir().mkpath(folder)) {
        outcome.error = QStringLiteral("cannot create the folder ") + folder;
        return outcome;
    }
    // The move comes before the new file is written, since the rename in commit() would replace
    // the unreadable content. If the move fails, nothing is written and the old file stays where
    // it is.
    if (keepAside && QFile::exists(path)) {
        // The UTC time down to the millisecond keeps the names of several kept files apart;
        // QFile::rename refuses an existing target instead of overwriting it.
        const QString aside = path + QStringLiteral(".unreadable-")
                + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
        if (!QFile::rename(path, aside)) {
            outcome.error = QStringLiteral("cannot move the unreadable file aside to ") + aside;
            return outcome;
        }
        outcome.keptAside = true;
    }
    const std::string text = values.dump();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error = file.errorString();
        return outcome;
    }
    // The result is not checked here because QSaveFile remembers a write error and commit() then
    // returns false, leaving the old file as it was.
    file.write(text.data(), static_cast<qint64>(text.size()));
    // commit() flushes, syncs the temporary file and renames it over the old one.
    if (!file.commit()) {
        outcome.error = file.errorString();
        return outcome;
    }
    syncFolder(folder);
    outcome.ok = true;
    return outcome;
}

} // namespace

struct PreferencesStore::Writer {
    // One thread, so that writes reach the file in the order they were started.
    QThreadPool pool;
    Writer() { pool.setMaxThreadCount(1); }
};

QString PreferencesStore::defaultFolder()
{
#ifdef Q_OS_WIN
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/AppData/Roaming");
#else
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules ignore an empty or relative value.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString home = qEnvironmentVariable("HOME");
        base = (home.isEmpty() ? QDir::homePath() : home) + QStringLiteral("/.config");
    }
#endif
    // With HOME=/home/me and no XDG_CONFIG_HOME this gives /home/me/.config/Velto Suite/Velto
    // Suite Home Screen.
    return QDir::cleanPath(base + u'/' + QLatin1String(kCompany) + u'/' + QLatin1String(kProduct));
}

PreferencesStore &PreferencesStore::instance()
{
    // Lives to the end of the program; the last changes are written before the event loop goes.
    static PreferencesStore *store = [] {
        auto *made = new PreferencesStore(defaultFolder());
        // The lambda runs once, at the first call of instance(), so the application object must
        // exist by then for the flush at exit to be connected. The store is not deleted here, so
        // its destructor cannot be relied on for that flush.
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, made,
                             &PreferencesStore::flushNow);
        return made;
    }();
    return *store;
}

PreferencesStore::PreferencesStore(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_writer(std::make_unique<Writer>())
{
}

PreferencesStore::~PreferencesStore()
{
    // Has to run while the members are still alive: it waits for the worker, whose task uses this
    // pointer to queue its completion.
    flushNow();
}

QString PreferencesStore::filePath() const
{
    return m_folder + u'/' + QLatin1String(kFileName);
}

void PreferencesStore::ensureRead()
{
    if (m_read)
        return;
    // Set before the file is touched, so a missing or unreadable file is tried once and not at
    // every access.
    m_read = true;
    QFile file(filePath());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        HOME_LOG(
                lcHome, "home: ",
                QStringLiteral(
                        "cannot read the preferences file %1 (%2); every setting takes its default")
                        .arg(filePath(), file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    // The last argument turns exceptions off, so broken text comes back as a discarded value. Text
    // such as [1,2] parses well but is refused below, because the store looks its values up by
    // key.
    json parsed = json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        HOME_LOG(lcHome, "home: ",
                 QStringLiteral("the preferences file %1 is not a JSON object; every setting takes "
                                "its default and the file is kept aside at the next save")
                         .arg(filePath()));
        m_keepAside = true;
        return;
    }
    m_values = std::move(parsed);
}

// The pointer leads into m_values and holds only until the next set or remove; the getters copy
// the value out at once.
const json *PreferencesStore::find(const QString &key)
{
    ensureRead();
    const auto it = m_values.find(storedKey(key));
    return it == m_values.end() ? nullptr : &*it;
}

std::string PreferencesStore::storedKey(const QString &key)
{
    return (QLatin1String(kPrefix) + key).toStdString();
}

bool PreferencesStore::contains(const QString &key)
{
    return find(key) != nullptr;
}

PrefValue<bool> PreferencesStore::getBool(const QString &key)
{
    const json *value = find(key);
    if (!value)
        return {};
    if (!value->is_boolean())
        return {PrefStatus::WrongType, false};
    return {PrefStatus::Ok, value->get<bool>()};
}

PrefValue<double> PreferencesStore::getDouble(const QString &key)
{
    const json *value = find(key);
    if (!value)
        return {};
    // Integers pass too, so a stored 48 is read as 48.0.
    if (!value->is_number())
        return {PrefStatus::WrongType, 0};
    return {PrefStatus::Ok, value->get<double>()};
}

PrefValue<QString> PreferencesStore::getString(const QString &key)
{
    const json *value = find(key);
    if (!value)
        return {};
    if (!value->is_string())
        return {PrefStatus::WrongType, {}};
    return {PrefStatus::Ok, QString::fromStdString(value->get<std::string>())};
}

PrefValue<QStringList> PreferencesStore::getStringList(const QString &key)
{
    const json *value = find(key);
    if (!value)
        return {};
    if (!value->is_array())
        return {PrefStatus::WrongType, {}};
    QStringList list;
    for (const auto &element : *value) {
        // One element that is not text rejects the whole list: ["a", 1] gives WrongType and an
        // empty list, not "a" alone.
        if (!element.is_string())
            return {PrefStatus::WrongType, {}};
        list.append(QString::fromStdString(element.get<std::string>()));
    }
    return {PrefStatus::Ok, list};
}

void PreferencesStore::set(const QString &key, json value)
{
    // The file must be read before the first change. Otherwise the next write, which saves all of
    // m_values, would drop the stored keys that were never loaded.
    ensureRead();
    m_values[storedKey(key)] = std::move(value);
    ++m_generation;
    scheduleWrite();
}

void PreferencesStore::setBool(const QString &key, bool value)
{
    set(key, value);
}

void PreferencesStore::setDouble(const QString &key, double value)
{
    set(key, value);
}

void PreferencesStore::setString(const QString &key, const QString &value)
{
    set(key, value.toStdString());
}

void PreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    json array = json::array();
    for (const QString &text : value)
        array.push_back(text.toStdString());
    set(key, std::move(array));
}

void PreferencesStore::remove(const QString &key)
{
    ensureRead();
    m_values.erase(storedKey(key));
    // Raised even when the key was not there, so a write is queued in that case as well.
    ++m_generation;
    scheduleWrite();
}

void PreferencesStore::scheduleWrite()
{
    // Every change of this event-loop turn (a whole save) goes into one write.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the write starts, so that a change made from now on queues a new
                // call.
                m_scheduled = false;
                startWrite();
            },
            Qt::QueuedConnection);
}

// If three changes in one turn raise m_generation from 5 to 8, one write carries 8. A change
// during that write makes it 9; writeDone(8) then finds 8 < 9 and starts the next write.
void PreferencesStore::startWrite()
{
    // One write at a time; changes made meanwhile go into the next one, started by writeDone.
    if (m_writing || m_written >= m_generation)
        return;
    m_writing = true;
    ++m_fileWrites;
    const quint64 generation = m_generation;
    // The lambda captures copies of the values and the flag, so the store can go on changing while
    // the worker writes this generation.
    m_writer->pool.start([this, generation, folder = m_folder, path = filePath(), values = m_values,
                          keepAside = m_keepAside] {
        const WriteOutcome outcome = writeWholeFile(folder, path, values, keepAside);
        if (!outcome.ok)
            HOME_LOG(lcHome, "home: ",
                     QStringLiteral("cannot write the preferences file %1: %2")
                             .arg(path, outcome.error));
        // The store outlives every write: its destructor waits for the pool. A completion still
        // queued when the store goes is dropped with it.
        QMetaObject::invokeMethod(
                this,
                [this, generation, outcome] {
                    writeDone(generation, outcome.ok, outcome.keptAside);
                },
                Qt::QueuedConnection);
    });
}

// Runs on the store's thread. The generation counts as handled even after a failed write, so a
// failure does not lead to an endless series of retries and flushed() does not wait forever.
void PreferencesStore::writeDone(quint64 generation, bool ok, bool keptAside)
{
    m_writing = false;
    // flushNow may have written a later state already.
    m_written = std::max(m_written, generation);
    if (keptAside)
        m_keepAside = false;
    // A failed write keeps the values in memory; the next change writes all of them again.
    Q_UNUSED(ok);
    Q_EMIT writeFinished();
    startWrite();
}

QCoro::Task<> PreferencesStore::flushed()
{
    // Waits only for the changes made up to this call. The loop is needed because the first
    // writeFinished may belong to a write started before the latest change.
    const quint64 target = m_generation;
    while (m_written < target)
        co_await qCoro(this, &PreferencesStore::writeFinished);
}

void PreferencesStore::flushNow()
{
    m_writer->pool.waitForDone();
    // If m_writing is still set after the wait, the worker is finished but its completion is still
    // queued and its outcome unknown here, so the current state is written again on this thread.
    if (!m_writing && m_written >= m_generation)
        return;
    const WriteOutcome outcome = writeWholeFile(m_folder, filePath(), m_values, m_keepAside);
    if (!outcome.ok)
        HOME_LOG(lcHome, "home: ",
                 QStringLiteral("cannot write the preferences file %1: %2")
                         .arg(filePath(), outcome.error));
    if (outcome.keptAside)
        m_keepAside = false;
    m_writing = false;
    m_written = m_generation;
    ++m_fileWrites;
    Q_EMIT writeFinished();
}
