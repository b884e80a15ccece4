// Files replaced whole: what a failed or concurrent write leaves, the stray temporary files of a
// killed writer, and the writer thread's order and reports.

#include <velto/engine/whole_file.h>

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace velto::engine;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A content that shows whether it was read whole: its first byte is repeated to the length
// given in its second and third bytes.
QByteArray pattern(char tag, int length)
{
    QByteArray bytes(length, tag);
    bytes[1] = char(length >> 8);
    bytes[2] = char(length & 0xff);
    return bytes;
}

bool isWholePattern(const QByteArray &bytes)
{
    if (bytes.size() < 3)
        return false;
    const int length = (uchar(bytes[1]) << 8) | uchar(bytes[2]);
    if (bytes.size() != length)
        return false;
    for (int i = 3; i < bytes.size(); ++i) {
        if (bytes[i] != bytes[0])
            return false;
    }
    return true;
}

bool runsAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

class WholeFileTest : public QObject {
    Q_OBJECT

private slots:
    void replacesTheTargetWhole()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("new/folder/file.json"));
        QCOMPARE(writeFileWhole(target, "first, and longer"), QString());
        QCOMPARE(readAll(target), QByteArray("first, and longer"));
        // A shorter content leaves nothing of the longer one behind it.
        QCOMPARE(writeFileWhole(target, "second"), QString());
        QCOMPARE(readAll(target), QByteArray("second"));
        QVERIFY(!QFile::exists(temporaryPathOf(target)));
        QCOMPARE(temporaryPathOf(target), target + QStringLiteral(".part"));
    }

    // Every failure leaves the old target as it was and no temporary file of ours.
    void aFailedWriteLosesNothing_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::newRow("the temporary name is taken by a folder") << "partFolder";
        QTest::newRow("the target is a folder") << "targetFolder";
        QTest::newRow("the folder cannot be made") << "parentIsFile";
        QTest::newRow("the folder is read-only") << "readOnly";
    }

    void aFailedWriteLosesNothing()
    {
        QFETCH(QString, setUp);
        QTemporaryDir dir;
        QString target = dir.filePath(QStringLiteral("file.json"));
        put(target, "old");
        if (setUp == QLatin1String("partFolder")) {
            QVERIFY(QDir().mkdir(temporaryPathOf(target)));
        } else if (setUp == QLatin1String("targetFolder")) {
            target = dir.filePath(QStringLiteral("folder"));
            QVERIFY(QDir().mkdir(target));
            put(target + QStringLiteral("/inside"), "old");
        } else if (setUp == QLatin1String("parentIsFile")) {
            target = dir.filePath(QStringLiteral("file.json/below.json"));
        } else if (setUp == QLatin1String("readOnly")) {
            if (runsAsRoot())
                QSKIP("permissions do not hold for root");
            QVERIFY(QFile::setPermissions(dir.path(),
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser
                                                  | QFile::ExeUser));
        }

        const QString error = writeFileWhole(target, "new");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(dir.filePath(QStringLiteral("file.json"))), QByteArray("old"));
        if (setUp == QLatin1String("targetFolder"))
            QCOMPARE(readAll(target + QStringLiteral("/inside")), QByteArray("old"));
        if (setUp != QLatin1String("partFolder"))
            QVERIFY(!QFile::exists(temporaryPathOf(target)));
    }

    // What a killed writer left: only our own names go, and a file a live writer holds stays.
    void strayTemporariesAreRemoved()
    {
        QTemporaryDir dir;
        const auto path = [&dir](const char *name) { return dir.filePath(QLatin1String(name)); };
        put(path("home_index.json"), "whole");
        put(path("home_index.json.part"), "half of a cache");
        put(path("0123456789abcdef.png.part"), "half of an icon");
        put(path("notes.part"), "someone else's");
        put(path("0123456789abcdef.png"), "an icon");
        QVERIFY(QDir().mkdir(path("fedcba9876543210.png.part")));
        QVERIFY(QFile::link(path("notes.part"), path("aaaaaaaaaaaaaaaa.png.part")));

        QStringList removed = removeStrayTemporaries(
                dir.path(), QRegularExpression(QStringLiteral("home_index\\.json\\.part")));
        QCOMPARE(removed, QStringList {QStringLiteral("home_index.json.part")});
        removed = removeStrayTemporaries(
                dir.path(), QRegularExpression(QStringLiteral("[0-9a-f]{16}\\.png\\.part")));
        QCOMPARE(removed, QStringList {QStringLiteral("0123456789abcdef.png.part")});

        QCOMPARE(readAll(path("home_index.json")), QByteArray("whole"));
        QCOMPARE(readAll(path("0123456789abcdef.png")), QByteArray("an icon"));
        QCOMPARE(readAll(path("notes.part")), QByteArray("someone else's"));
        QVERIFY(QFileInfo(path("fedcba9876543210.png.part")).isDir());
        QVERIFY(QFileInfo(path("aaaaaaaaaaaaaaaa.png.part")).isSymLink());
        // Nothing of ours in a folder that does not exist.
        QVERIFY(removeStrayTemporaries(path("missing"), QRegularExpression(QStringLiteral(".*")))
                        .isEmpty());

#ifdef Q_OS_UNIX
        // A writer of another process holds its temporary file: it is not a stray.
        put(path("home_index.json.part"), "being written");
        const int held = ::open(QFile::encodeName(path("home_index.json.part")).constData(),
                                O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        QVERIFY(removeStrayTemporaries(
                        dir.path(), QRegularExpression(QStringLiteral("home_index\\.json\\.part")))
                        .isEmpty());
        ::close(held);
        QCOMPARE(
                removeStrayTemporaries(
                        dir.path(), QRegularExpression(QStringLiteral("home_index\\.json\\.part"))),
                QStringList {QStringLiteral("home_index.json.part")});
#endif
    }

    // A stray temporary file longer than the new content does not leak into the target.
    void aStrayTemporaryDoesNotLeakIntoTheNextWrite()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("preferences.json"));
        put(temporaryPathOf(target), QByteArray(4096, 'x'));
        QCOMPARE(writeFileWhole(target, "{}"), QString());
        QCOMPARE(readAll(target), QByteArray("{}"));
        QVERIFY(!QFile::exists(temporaryPathOf(target)));
    }

    // Writers of the same target on several threads share its fixed temporary name: they take
    // turns, and a reader only ever sees one whole content.
    void concurrentWritersOfOneTargetTakeTurns()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("0123456789abcdef.png"));
        QCOMPARE(writeFileWhole(target, pattern('a', 300)), QString());
        std::atomic<bool> writing {true};
        std::atomic<int> torn {0};
        std::thread reader([&] {
            while (writing) {
                if (!isWholePattern(readAll(target)))
                    ++torn;
            }
        });
        std::vector<std::thread> writers;
        std::atomic<int> failed {0};
        for (int w = 0; w < 4; ++w) {
            writers.emplace_back([&, w] {
                for (int i = 0; i < 25; ++i) {
                    if (!writeFileWhole(target, pattern(char('b' + w), 200 + 37 * ((w + i) % 40)))
                                 .isEmpty())
                        ++failed;
                }
            });
        }
        for (auto &writer : writers)
            writer.join();
        writing = false;
        reader.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(torn.load(), 0);
        QVERIFY(isWholePattern(readAll(target)));
        QVERIFY(!QFile::exists(temporaryPathOf(target)));
    }

    // Writes run off the calling thread, in the order asked, and report on the calling thread.
    void writerKeepsOrderAndReportsOnItsThread()
    {
        QTemporaryDir dir;
        FileWriter writer;
        QSemaphore started;
        QSemaphore release;
        std::vector<Qt::HANDLE> contentThreads;
        std::vector<quint64> reported;
        std::vector<QString> errors;
        connect(&writer, &FileWriter::finished, this,
                [&](quint64 ticket, const QString &, const QString &error) {
                    QCOMPARE(QThread::currentThread(), thread());
                    reported.push_back(ticket);
                    errors.push_back(error);
                });
        const QString a = dir.filePath(QStringLiteral("a"));
        const QString b = dir.filePath(QStringLiteral("b"));
        const quint64 first = writer.write(a, [&] {
            contentThreads.push_back(QThread::currentThreadId());
            started.release();
            release.acquire(); // holds the writer until the queue below is built
            return QByteArray("a1");
        });
        started.acquire();
        QVERIFY(writer.busy());
        // Waiting writes of b: Replace drops the one still waiting for the newer one; Keep does
        // not touch the queue.
        const quint64 dropped = writer.write(
                b, [] { return QByteArray("b1"); }, FileWriter::Queued::Replace);
        const quint64 kept = writer.write(a, [] { return QByteArray("a2"); });
        const quint64 latest = writer.write(
                b, [] { return QByteArray("b2"); }, FileWriter::Queued::Replace);
        const quint64 failing
                = writer.write(a, []() -> QByteArray { throw std::runtime_error("no contents"); });
        release.release();
        QTRY_COMPARE(reported.size(), size_t(4));
        QCOMPARE(reported, (std::vector<quint64> {first, latest, kept, failing}));
        QVERIFY(dropped != latest);
        QCOMPARE(errors[3], QStringLiteral("no contents"));
        QVERIFY(contentThreads.front() != QThread::currentThreadId());
        QCOMPARE(readAll(a), QByteArray("a2")); // the failed write left the file as it was
        QCOMPARE(readAll(b), QByteArray("b2"));
        QVERIFY(!writer.busy());
    }
};

std::unique_ptr<QObject> makeWholeFileTest()
{
    return std::make_unique<WholeFileTest>();
}

#include "test_whole_file.moc"
