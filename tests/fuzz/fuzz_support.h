#pragma once

// Shared by the fuzz targets: a failed property stops the run as a crash, so that libFuzzer
// keeps the input that broke it.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s) at %s:%d\n", (what), #condition,      \
                         __FILE__, __LINE__);                                                      \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// A folder of this process for the files a target reads and writes: in shared memory where
// there is some, so that each run's writes and syncs stay off the disk.
inline QString scratchFolder(const char *name)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                   : QDir::tempPath();
    const QString folder = base
            + QStringLiteral("/velto-fuzz-%1-%2")
                      .arg(QLatin1String(name))
                      .arg(QCoreApplication::applicationPid());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // Gone again when the run ends normally; a crashed run leaves it for a look at its files.
    static QString made;
    made = folder;
    std::atexit([] { QDir(made).removeRecursively(); });
    return folder;
}

// Empties the folder between runs, so that no run sees the files of the one before.
inline void clearFolder(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

// Readers of broken files say so on every run; the messages would cost more time than the runs.
inline void silenceMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

inline bool writeFile(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace fuzz
