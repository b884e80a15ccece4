#include "settings/preferences_store.h"

#include "common/home_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

#include <QCoroSignal>

using json = nlohmann::ordered_json;

namespace {

constexpr auto kCompany = "Velto Suite";
constexpr auto kProduct = "Velto Suite Home Screen";

// Moves a file that was not a JSON object out of the way of the first write, so that whatever
// it held can still be recovered by hand. Runs on the writer thread.
void keepAside(const QString &path)
{
    if (!QFile::exists(path))
        return;
    const QString aside = path + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
    if (!QFile::rename(path, aside))
        throw std::runtime_error(
                (QStringLiteral("cannot move the unreadable file aside to ") + aside)
                        .toStdString());
}

QByteArray contentsOf(const QString &path, const json &values, bool moveAside)
{
    if (moveAside)
        keepAside(path);
    const std::string text = values.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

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
    return QDir::cleanPath(base + u'/' + QLatin1String(kCompany) + u'/' + QLatin1String(kProduct));
}

PreferencesStore &PreferencesStore::instance()
{
    // Lives to the end of the program; the last changes are written before the event loop goes.
    static PreferencesStore *store = [] {
        auto *made = new PreferencesStore(defaultFolder());
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, made,
                             &PreferencesStore::flushNow);
        return made;
    }();
    return *store;
}

PreferencesStore::PreferencesStore(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder)
{
    connect(&m_files, &velto::engine::FileWriter::finished, this,
            [this](quint64, const QString &path, const QString &error) {
                if (!error.isEmpty())
                    HOME_LOG(lcHome, "home: ",
                             QStringLiteral("cannot write the preferences file %1: %2")
                                     .arg(path, error));
                writeDone(error.isEmpty());
            });
}

PreferencesStore::~PreferencesStore()
{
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
    m_read = true;
    // What a write killed half-way left behind; the file itself is whole.
    velto::engine::removeStrayTemporaries(
            m_folder,
            QRegularExpression(QRegularExpression::escape(
                    velto::engine::temporaryPathOf(QLatin1String(kFileName)))));
    QFile file(filePath());
    if (!file.exists())
        return;
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        // Settings we cannot see must not be replaced by defaults: this session keeps its
        // changes in memory only and the file stays as it is.
        m_unreadable = true;
        HOME_LOG(lcHome, "home: ",
                 QStringLiteral("cannot read the preferences file %1 (%2); every setting takes "
                                "its default and the file is left as it is: changes are not saved")
                         .arg(filePath(), file.errorString()));
        return;
    }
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
        if (!element.is_string())
            return {PrefStatus::WrongType, {}};
        list.append(QString::fromStdString(element.get<std::string>()));
    }
    return {PrefStatus::Ok, list};
}

void PreferencesStore::set(const QString &key, json value)
{
    ensureRead();
    m_values[storedKey(key)] = std::move(value);
    changed();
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
    changed();
}

void PreferencesStore::changed()
{
    ++m_generation;
    if (m_unreadable) {
        // Nothing will be written: the change counts as done at once.
        m_written = m_generation;
        return;
    }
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
                m_scheduled = false;
                startWrite();
            },
            Qt::QueuedConnection);
}

void PreferencesStore::startWrite()
{
    // One write at a time; changes made meanwhile go into the next one, started by writeDone.
    if (m_writing || m_written >= m_generation)
        return;
    m_writing = true;
    m_writingGeneration = m_generation;
    m_writingKeepsAside = m_keepAside;
    ++m_fileWrites;
    // The values are copied here and encoded on the writer thread.
    m_files.write(filePath(), [path = filePath(), values = m_values, aside = m_keepAside] {
        return contentsOf(path, values, aside);
    });
}

void PreferencesStore::writeDone(bool ok)
{
    m_writing = false;
    // flushNow may have written a later state already.
    m_written = std::max(m_written, m_writingGeneration);
    if (ok && m_writingKeepsAside)
        m_keepAside = false;
    // A failed write keeps the values in memory; the next change writes all of them again.
    Q_EMIT writeFinished();
    startWrite();
}

QCoro::Task<> PreferencesStore::flushed()
{
    const quint64 target = m_generation;
    while (m_written < target)
        co_await qCoro(this, &PreferencesStore::writeFinished);
}

void PreferencesStore::flushNow()
{
    m_files.waitForDone();
    if (!m_writing && m_written >= m_generation)
        return;
    // The completion of a write that ended just now is not waited for: this writes the latest
    // values in any case.
    QString error;
    try {
        error = velto::engine::writeFileWhole(filePath(),
                                              contentsOf(filePath(), m_values, m_keepAside));
    } catch (const std::exception &thrown) {
        error = QString::fromUtf8(thrown.what());
    }
    if (!error.isEmpty())
        HOME_LOG(lcHome, "home: ",
                 QStringLiteral("cannot write the preferences file %1: %2").arg(filePath(), error));
    else
        m_keepAside = false;
    m_writing = false;
    m_written = m_generation;
    ++m_fileWrites;
    Q_EMIT writeFinished();
}
