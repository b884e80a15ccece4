#include "velto/engine/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>

#include <deque>
#include <exception>
#include <mutex>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#include <io.h>
#endif

namespace velto::engine {

namespace {

#ifdef Q_OS_UNIX

QString failure(const char *what, const QString &path, int error)
{
    return QStringLiteral("%1 %2: %3")
            .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(error)));
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int lockExclusive(int fd, int flags)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | flags);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Opens the temporary file and takes its lock. Another writer of the same target may have
// renamed or deleted the file it was waiting for: then the name is opened again.
int openLockedTemporary(const QByteArray &part, QString *error)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            *error = failure("cannot write", QFile::decodeName(part), errno);
            return -1;
        }
        if (lockExclusive(fd, 0) != 0) {
            *error = failure("cannot lock", QFile::decodeName(part), errno);
            ::close(fd);
            return -1;
        }
        struct stat opened { };
        struct stat named { };
        if (::fstat(fd, &opened) == 0 && ::stat(part.constData(), &named) == 0
            && sameFile(opened, named))
            return fd;
        ::close(fd);
    }
    *error = QStringLiteral("cannot write %1: other writers keep replacing it")
                     .arg(QFile::decodeName(part));
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The rename only reaches the disk once the folder itself is synced; without it a power cut
// right after a write can bring back the old file.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString replaceWhole(const QString &target, const QString &folder, const QByteArray &bytes)
{
    const QByteArray part = QFile::encodeName(temporaryPathOf(target));
    QString error;
    const int fd = openLockedTemporary(part, &error);
    if (fd < 0)
        return error;
    // The file may hold what a killed writer left.
    if (::ftruncate(fd, 0) != 0 || !writeAll(fd, bytes))
        error = failure("cannot write", QFile::decodeName(part), errno);
    else if (::fsync(fd) != 0)
        error = failure("cannot sync", QFile::decodeName(part), errno);
    else if (::rename(part.constData(), QFile::encodeName(target).constData()) != 0)
        error = failure("cannot rename", QFile::decodeName(part), errno);
    if (error.isEmpty())
        syncFolder(QFile::encodeName(folder));
    else
        // Still under our lock, so the name is ours to delete.
        ::unlink(part.constData());
    ::close(fd);
    return error;
}

#else

QString replaceWhole(const QString &target, const QString &, const QByteArray &bytes)
{
    const QString part = temporaryPathOf(target);
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write %1: %2").arg(part, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = QStringLiteral("cannot write %1: %2").arg(part, file.errorString());
        file.remove();
        return error;
    }
    _commit(file.handle());
    file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    if (error) {
        QFile::remove(part);
        return QStringLiteral("cannot rename %1: %2")
                .arg(part, QString::fromStdString(error.message()));
    }
    return {};
}

#endif

// Deletes one stray temporary file unless a live writer holds it.
bool removeIfStray(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened { };
    struct stat named { };
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && lockExclusive(fd, LOCK_NB) == 0
        && ::lstat(name.constData(), &named) == 0 && sameFile(opened, named))
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
#else
    return QFileInfo(path).isFile() && !QFileInfo(path).isSymLink() && QFile::remove(path);
#endif
}

} // namespace

QString temporaryPathOf(const QString &target)
{
    return target + QStringLiteral(".part");
}

QString writeFileWhole(const QString &target, const QByteArray &bytes)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder ") + folder;
    return replaceWhole(target, folder, bytes);
}

QStringList removeStrayTemporaries(const QString &folder, const QRegularExpression &temporaryName)
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(temporaryName.pattern()),
                                   temporaryName.patternOptions());
    QStringList removed;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (whole.match(name).hasMatch() && removeIfStray(folder + u'/' + name))
            removed.append(name);
    }
    return removed;
}

struct FileWriter::Queue {
    struct Job {
        quint64 ticket = 0;
        QString path;
        Contents contents;
    };

    std::mutex mutex;
    std::deque<Job> waiting;
    quint64 lastTicket = 0;
    // One thread, so that writes reach the disk in the order they were asked for.
    QThreadPool pool;

    Queue() { pool.setMaxThreadCount(1); }
};

FileWriter::FileWriter(QObject *parent) : QObject(parent), m_queue(std::make_shared<Queue>())
{
}

FileWriter::~FileWriter()
{
    waitForDone();
}

quint64 FileWriter::write(const QString &path, Contents contents, Queued queued)
{
    quint64 ticket;
    {
        std::lock_guard lock(m_queue->mutex);
        ticket = ++m_queue->lastTicket;
        if (queued == Queued::Replace) {
            for (Queue::Job &job : m_queue->waiting) {
                if (job.path == path) {
                    job.ticket = ticket;
                    job.contents = std::move(contents);
                    return ticket;
                }
            }
        }
        m_queue->waiting.push_back(Queue::Job {ticket, path, std::move(contents)});
    }
    // One task per waiting job; the object outlives its tasks (its destructor waits for them).
    m_queue->pool.start([this] {
        Queue::Job job;
        {
            std::lock_guard lock(m_queue->mutex);
            job = std::move(m_queue->waiting.front());
            m_queue->waiting.pop_front();
        }
        QString error;
        try {
            error = writeFileWhole(job.path, job.contents());
        } catch (const std::exception &thrown) {
            error = QString::fromUtf8(thrown.what());
        }
        // What the contents held (shared records, copies of values) is released here, off the
        // UI thread.
        job.contents = nullptr;
        QMetaObject::invokeMethod(
                this,
                [this, ticket = job.ticket, path = job.path, error] {
                    Q_EMIT finished(ticket, path, error);
                },
                Qt::QueuedConnection);
    });
    return ticket;
}

void FileWriter::waitForDone()
{
    m_queue->pool.waitForDone();
}

bool FileWriter::busy() const
{
    return m_queue->pool.activeThreadCount() > 0 || [this] {
        std::lock_guard lock(m_queue->mutex);
        return !m_queue->waiting.empty();
    }();
}

} // namespace velto::engine
