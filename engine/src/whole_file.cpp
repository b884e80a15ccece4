/*
 * Writes whole files through a temporary neighbour, removes temporaries left behind, and runs such
 * writes in the background. FileWriter::write queues a job and starts one pool task for it; a task
 * takes the front job, builds its contents, hands them to writeFileWhole and posts the outcome
 * back as the finished signal. Callers and the pool thread share the queue under one mutex, which
 * is not held during the disk write.
 */
#include "velto/engine/whole_file.h"

#include "velto/engine/whole_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>

#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velto::engine {

namespace {

#ifdef Q_OS_UNIX

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

#else

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

#endif

// Deletes one stray temporary file unless a live writer holds it.
bool removeIfStray(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from hanging on a named
    // pipe that has no writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened { };
    struct stat named { };
    // A writer holds this lock until after its rename, so not getting it at once means the file is
    // in use. The name is compared after locking, because the file may have been renamed in
    // between and the unlink would then hit another one.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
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

// Returns an empty string on success and the error text otherwise.
QString writeFileWhole(const QString &target, const QByteArray &bytes)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder ") + folder;
    return QString::fromStdString(replaceFileWhole(
            nativePath(target), std::string_view(bytes.constData(), size_t(bytes.size()))));
}

QStringList removeStrayTemporaries(const QString &folder, const QRegularExpression &temporaryName)
{
    // Anchoring makes the pattern cover the full name, so one written for a.part does not also
    // match a.part.bak.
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
        // A waiting job for the path keeps its place but takes the new ticket and contents, and
        // its old ticket never gets a finished signal. It already has its task, so none is
        // started. A job being written has left the queue and is not matched.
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
            // The contents are built on the pool thread before the target is touched, so an
            // exception from them leaves the old file as it was.
            error = writeFileWhole(job.path, job.contents());
        } catch (const std::exception &thrown) {
            error = QString::fromUtf8(thrown.what());
        }
        // What the contents held (shared records, copies of values) is released here, off the
        // UI thread.
        job.contents = nullptr;
        // The signal goes out through the event loop of this object's thread; results still queued
        // there when the object is destroyed are discarded.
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

// Finished signals may still be waiting in the event loop when this turns false.
bool FileWriter::busy() const
{
    return m_queue->pool.activeThreadCount() > 0 || [this] {
        std::lock_guard lock(m_queue->mutex);
        return !m_queue->waiting.empty();
    }();
}

} // namespace velto::engine
