// Figures of the "apps" call, compared side by side in one run:
//   warm (every icon file exists): through the channel, ListApps alone, the bare GIO listing,
//   and j4-dmenu-desktop from start to exit;
//   cold (no icon file yet): time per exported icon against the floor of reading one icon at
//   64 px and writing it as PNG, and the longest the UI thread was held meanwhile;
//   50 "apps" calls at once: all answered, every icon file complete, memory before and after.
#include <gio/gio.h>

#include "common/platform.h"
#include "velto_windows_apps_plugin.h"

#include <velto/engine/engine.h>
#include <velto/engine/method_channel.h>
#include <velto/engine/window_messages.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

using namespace velto::engine;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Wall-clock and processor time (all threads of the process) of one measured step. On a
// shared, loaded machine the wall clock mostly measures the scheduler; processor time compares
// the work itself.
struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Cost measure(const std::function<void()> &step)
{
    QElapsedTimer wall;
    const double cpu = processCpuMs();
    wall.start();
    step();
    return {msSince(wall), processCpuMs() - cpu};
}

Cost medianCost(const std::vector<Cost> &costs)
{
    std::vector<double> wall, cpu;
    for (const auto &cost : costs) {
        wall.push_back(cost.wallMs);
        cpu.push_back(cost.cpuMs);
    }
    return {median(wall), median(cpu)};
}

void printRow(const char *what, const Cost &cost, const Cost &base)
{
    std::printf("  %-42s %9.2f ms %5.2fx   %9.2f ms %5.2fx\n", what, cost.wallMs,
                cost.wallMs / base.wallMs, cost.cpuMs, cost.cpuMs / base.cpuMs);
}

long rssKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

int bareGioListing()
{
    int shown = 0;
    GList *all = g_app_info_get_all();
    for (GList *node = all; node; node = node->next)
        shown += g_app_info_should_show(G_APP_INFO(node->data)) ? 1 : 0;
    g_list_free_full(all, g_object_unref);
    return shown;
}

Cost runJ4()
{
    // Its menu command swallows the list and selects nothing, so it exits without starting one.
    const char *argv[] = {"j4-dmenu-desktop", "--dmenu=cat >/dev/null", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char **>(argv), environ) != 0)
        return {};
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage); // the child's processor time, its menu shell included
    const double ms = msSince(timer);
    posix_spawn_file_actions_destroy(&actions);
    const auto toMs = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {ms, toMs(usage.ru_utime) + toMs(usage.ru_stime)};
}

// CPU time of the calling thread: what the UI thread itself spends, whatever the load of the
// machine (wall-clock gaps on a shared machine mostly measure the scheduler).
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct UiWork {
    double dispatchMax = 0; // one "apps" call taken by the plugin on the UI thread
    double replyMax = 0; // one reply: window message, delegate, encoding, decoding
    void reset() { *this = UiWork(); }
};

struct Host {
    QQuickWindow window;
    Engine engine {&window};
    MethodChannel channel {engine.messenger(), velto_windows_apps::kChannelName};
    UiWork work;
    double replyStarted = 0;

    Host()
    {
        auto *registrar = engine.registrarForPlugin("VeltoWindowsAppsPluginCApi");
        // Offered the window's messages before the plugin: notes when a reply arrives.
        const auto done = WindowMessages::registerMessage(velto_windows_apps::kDoneMessageName);
        registrar->registerTopLevelWindowDelegate([this, done](const WindowMessage &message) {
            if (message.message == done && !message.event)
                replyStarted = threadCpuMs();
            return std::optional<std::int64_t>();
        });
        auto plugin = std::make_unique<velto_windows_apps::VeltoWindowsAppsPlugin>(registrar);
        MethodChannel(registrar->messenger(), velto_windows_apps::kChannelName)
                .setMethodCallHandler(
                        [this, target = plugin.get()](const MethodCall &call, auto result) {
                            const double start = threadCpuMs();
                            target->DispatchCall(call, std::move(result));
                            work.dispatchMax = std::max(work.dispatchMax, threadCpuMs() - start);
                        });
        registrar->addPlugin(std::move(plugin));
    }

    // Sends `count` "apps" calls at once and runs the event loop until all are answered.
    // Returns the lists; maxGapMs is the longest the UI thread went without running a timer.
    std::vector<EncodableList> apps(const QString &dir, int count, double *maxGapMs = nullptr,
                                    bool keepLists = true)
    {
        std::vector<EncodableList> lists;
        QEventLoop loop;
        int answered = 0;
        const EncodableValue arguments(
                EncodableMap {{EncodableValue("iconDir"), EncodableValue(dir.toStdString())}});
        for (int i = 0; i < count; ++i) {
            channel.invokeMethod(
                    "apps", arguments,
                    std::make_unique<MethodResultFunctions>(
                            [&](const EncodableValue &value) {
                                work.replyMax
                                        = std::max(work.replyMax, threadCpuMs() - replyStarted);
                                if (keepLists)
                                    lists.push_back(*value.getIf<EncodableList>());
                                if (++answered == count)
                                    loop.quit();
                            },
                            [&](const MethodError &) { loop.quit(); }, [&] { loop.quit(); }));
        }
        QTimer probe;
        QElapsedTimer sinceTick;
        double gap = 0;
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            gap = std::max(gap, msSince(sinceTick));
            sinceTick.restart();
        });
        sinceTick.start();
        probe.start();
        loop.exec();
        if (maxGapMs)
            *maxGapMs = gap;
        return lists;
    }
};

struct IconCheck {
    int files = 0;
    int complete = 0;
    int temporaries = 0;
};

IconCheck checkIcons(const QString &dir)
{
    IconCheck check;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
        if (name.contains(".part")) {
            ++check.temporaries;
            continue;
        }
        ++check.files;
        const QImage image(dir + "/" + name, "PNG");
        check.complete += image.size() == QSize(64, 64) ? 1 : 0;
    }
    return check;
}

// Reading every source icon at 64 px and writing it as PNG: what any exporter has to pay.
Cost exportFloor(const QString &appsRoot, const QString &outDir, int *count)
{
    QDir().mkpath(outDir);
    QElapsedTimer timer;
    timer.start();
    const double cpu = processCpuMs();
    int n = 0;
    QDirIterator it(appsRoot + "/usr-share/icons/hicolor", {"*.png", "*.svg"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        QImageReader reader(source);
        reader.setScaledSize(QSize(64, 64));
        const QImage image = reader.read();
        QImageWriter writer(outDir + QString("/%1.png").arg(n++), "png");
        writer.write(image);
    }
    *count = n;
    return {msSince(timer), processCpuMs() - cpu};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || !qEnvironmentVariableIsSet("XDG_DATA_DIRS")) {
        std::fprintf(stderr, "usage: . DIR/env.sh; %s DIR [rounds]\n", argv[0]);
        return 2;
    }
    const QString appsRoot = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 11;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir work;
    Host host;

    const int shown = bareGioListing(); // loads GIO's own caches once, as a running desktop has
    std::printf("apps shown by GIO: %d\n", shown);

    // Cold: no icon file exists yet.
    const QString coldDir = work.path() + "/cold";
    double coldGap = 0;
    host.work.reset();
    std::vector<EncodableList> cold;
    const Cost coldCost = measure([&] { cold = host.apps(coldDir, 1, &coldGap); });
    const UiWork coldWork = host.work;
    const IconCheck coldIcons = checkIcons(coldDir);

    int floorCount = 0;
    const Cost floor = exportFloor(appsRoot, work.path() + "/floor", &floorCount);

    // Warm, interleaved so that drift hits every contender alike.
    std::vector<Cost> gio, listApps, channel, j4;
    const std::u16string coldDir16 = coldDir.toStdU16String();
    for (int i = 0; i < rounds; ++i) {
        gio.push_back(measure([] { bareGioListing(); }));
        listApps.push_back(measure([&] { velto_windows_apps::ListApps(coldDir16); }));
        channel.push_back(measure([&] { host.apps(coldDir, 1, nullptr, false); }));
        j4.push_back(runJ4());
    }
    const Cost gioCost = medianCost(gio);
    const Cost warm = medianCost(channel);

    std::printf(
            "\nwarm, %d apps, median of %d rounds            wall clock           processor time\n",
            shown, rounds);
    printRow("bare GIO listing (get_all + should_show)", gioCost, gioCost);
    printRow("ListApps alone", medianCost(listApps), gioCost);
    printRow("\"apps\" through the channel", warm, gioCost);
    printRow("j4-dmenu-desktop, start to exit", medianCost(j4), gioCost);

    const int icons = std::max(1, coldIcons.files);
    const Cost perIcon {(coldCost.wallMs - warm.wallMs) / icons,
                        (coldCost.cpuMs - warm.cpuMs) / icons};
    const Cost floorPerIcon {floor.wallMs / std::max(1, floorCount),
                             floor.cpuMs / std::max(1, floorCount)};
    std::printf("\ncold: %d icons exported in %.0f ms wall, %.0f ms processor (%zu entries)\n",
                coldIcons.files, coldCost.wallMs, coldCost.cpuMs,
                cold.empty() ? std::size_t(0) : cold.front().size());
    printRow("floor per icon: read at 64 px + write PNG", floorPerIcon, floorPerIcon);
    printRow("per exported icon: (cold - warm) / icons", perIcon, floorPerIcon);
    std::printf("  UI thread CPU: taking the call            %8.3f ms\n", coldWork.dispatchMax);
    std::printf("  UI thread CPU: the reply (1000 entries)   %8.3f ms\n", coldWork.replyMax);
    std::printf("  longest wall-clock gap of a 1 ms UI timer %8.2f ms   (includes the machine's "
                "load)\n",
                coldGap);
    std::printf("  complete 64x64 PNGs %d of %d, temporary files left %d\n", coldIcons.complete,
                coldIcons.files, coldIcons.temporaries);

    // 50 calls at once on an empty folder: every worker exports into the same files.
    const QString stormDir = work.path() + "/storm";
    const long rssBefore = rssKiB();
    QElapsedTimer timer;
    timer.start();
    double stormGap = 0;
    host.work.reset();
    auto storm = host.apps(stormDir, 50, &stormGap);
    const double stormMs = msSince(timer);
    const IconCheck stormIcons = checkIcons(stormDir);
    bool same = true;
    for (const auto &list : storm)
        same = same && list == storm.front();
    std::printf("\n50 calls at once: %zu answered in %.0f ms, lists identical: %s\n", storm.size(),
                stormMs, same ? "yes" : "no");
    std::printf("  complete 64x64 PNGs %d of %d, temporary files left %d\n", stormIcons.complete,
                stormIcons.files, stormIcons.temporaries);
    std::printf("  UI thread CPU per call: taking it %.3f ms, its reply %.3f ms (max); timer gap "
                "%.1f ms\n",
                host.work.dispatchMax, host.work.replyMax, stormGap);
    const long rssAfter = rssKiB();
    const std::size_t entries = storm.size() * (storm.empty() ? 0 : storm.front().size());
    std::vector<EncodableList>().swap(storm);
    malloc_trim(0); // the workers' malloc arenas keep freed memory until trimmed
    std::printf(
            "  RSS before %ld KiB, after %ld KiB holding %zu entries, %ld KiB once they and the "
            "arenas are released\n",
            rssBefore, rssAfter, entries, rssKiB());
    return 0;
}
