// Saves complete states of the settings one after another, each through restore (every key in
// one save) together with a recorded launch, until it is killed or has saved the given count.
// Usage: settings_save_stream FOLDER COUNT (COUNT 0: until killed)

#include "common/home_time.h"
#include "settings_fixture.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT\n", argv[0]);
        return 2;
    }
    const int count = QByteArray(argv[2]).toInt();
    PreferencesStore store(QString::fromLocal8Bit(argv[1]));
    HomeSettings settings(&store);
    int index = 0;
    HomeTime::Fake clock;

    const auto stream = [&]() -> QCoro::Task<> {
        co_await settings.load();
        const int first = streamIndexOf(settings).value_or(-1) + 1;
        // Tells the killer that saves are under way.
        std::fputs("saving\n", stdout);
        std::fflush(stdout);
        for (index = first; count == 0 || index < first + count; ++index) {
            clock.setMillis(streamLaunchTime(index));
            auto launch = settings.launched(streamPackage(index));
            co_await settings.restore(streamSnapshot(index));
            co_await std::move(launch);
        }
        QCoreApplication::quit();
    };
    auto task = stream();
    return app.exec();
}
