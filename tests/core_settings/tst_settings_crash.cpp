#include "settings_fixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// A program killed in the middle of a save must leave a file that holds one complete earlier
// state: the file is replaced whole, never rewritten in place.
class SettingsCrashTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedSavesLeaveACompleteState()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/prefs");

        QProcess first;
        first.start(QStringLiteral(SAVE_STREAM_PROGRAM), {folder, QStringLiteral("1")});
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);
        QString error;
        auto last = checkStreamFile(folder, &error);
        QVERIFY2(last, qPrintable(error));

        // A fixed seed keeps a failure reproducible.
        QRandomGenerator random(20261215);
        constexpr int kKills = 200;
        for (int kill = 0; kill < kKills; ++kill) {
            QProcess stream;
            stream.start(QStringLiteral(SAVE_STREAM_PROGRAM), {folder, QStringLiteral("0")});
            QVERIFY(stream.waitForStarted());
            // Kill at a random moment once the saves have begun, so most kills hit a write.
            QVERIFY(stream.waitForReadyRead(30000));
            QThread::usleep(random.bounded(0, 25000));
            stream.kill(); // SIGKILL: no handler, no flush
            QVERIFY(stream.waitForFinished());

            const auto index = checkStreamFile(folder, &error);
            QVERIFY2(index, qPrintable(QStringLiteral("after kill %1: %2").arg(kill).arg(error)));
            QVERIFY2(*index >= *last, "a kill brought back an older state");
            last = index;
        }
        // The streams got far enough to be killed in the middle of writes, not only at start-up.
        QVERIFY2(*last > kKills / 4, qPrintable(QStringLiteral("only %1 states saved").arg(*last)));
    }
};

QTEST_GUILESS_MAIN(SettingsCrashTest)
#include "tst_settings_crash.moc"
