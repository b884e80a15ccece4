// The catalogue's hot paths, each beside a floor measured in the same run:
// - a refresh of 10,000 apps, unchanged and with one app changed, beside the bare round trip of
//   the same answer over the channel (what any client pays);
// - one keystroke of the search on 10,000 apps, beside a bare substring scan of their labels;
// - the cache load of 1,000 apps at start, beside reading and parsing the file alone.

#include "state_fixture.h"

#include "catalogue/home_cache.h"
#include "task_wait.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>

namespace {

// Entry i is fixed by its index, so two calls give equal lists. The label takes its words from the
// last two digits and ends in i, which keeps it unique: 12 gives "Files Editor 12". The icon name
// is i as 16 zero-padded hex digits, so 255 ends in "ff".
std::vector<FakeApp> makeApps(int count)
{
    static const char *words[] = {"Text",  "Editor", "Files",    "Mail", "Photo",
                                  "Music", "Calc",   "Terminal", "Maps", "Notes"};
    std::vector<FakeApp> apps;
    apps.reserve(count);
    for (int i = 0; i < count; ++i)
        apps.push_back(
                {QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(words[i % 10]), QLatin1String(words[(i / 10) % 10]))
                         .arg(i),
                 QStringLiteral("org.example.app%1.desktop").arg(i),
                 QStringLiteral("/home/user/.local/share/VeltoSuite/HomeScreen/app_icons/%1.png")
                         .arg(i, 16, 16, QLatin1Char('0'))});
    return apps;
}

// Gives back a state whose first refresh is already over, so the start stays out of the timed
// loops. The reply must be set before initState(), which sets off that refresh.
HomeScreenState &startedWith(StateFixture &fixture, const std::vector<FakeApp> &apps)
{
    fixture.reply = appsReply(apps);
    HomeScreenState &state = fixture.make(false);
    state.initState();
    // A last refresh of 0 means none has finished. Waiting for events sleeps between them instead
    // of spinning, but never ends if no refresh completes.
    while (state.lastRefresh() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return state;
}

void BM_ChannelRoundTrip10k(benchmark::State &run)
{
    StateFixture fixture;
    fixture.reply = appsReply(makeApps(10000));
    for (auto _ : run)
        benchmark::DoNotOptimize(waitTask(WindowsApps::list(QStringLiteral("/tmp/icons"))));
}

void BM_RefreshUnchanged10k(benchmark::State &run)
{
    StateFixture fixture;
    HomeScreenState &state = startedWith(fixture, makeApps(10000));
    int rebuilds = 0;
    QObject::connect(&state, &HomeScreenState::rebuilt, [&] { ++rebuilds; });
    // Taken after the start, so the counter covers only writes requested by the timed refreshes.
    const quint64 writes = CacheWriter::instance().requests();
    // Compared with the first entry after the loop, to show whether an unchanged answer keeps the
    // existing object or replaces it.
    const AppPtr first = state.apps().first();
    for (auto _ : run)
        waitTask(state.refresh(true));
    run.counters["rebuilds"] = rebuilds;
    run.counters["cacheWrites"] = double(CacheWriter::instance().requests() - writes);
    run.counters["sameObjects"] = state.apps().first() == first ? 1 : 0;
}

void BM_RefreshOneChanged10k(benchmark::State &run)
{
    StateFixture fixture;
    std::vector<FakeApp> apps = makeApps(10000);
    HomeScreenState &state = startedWith(fixture, apps);
    const velto::engine::EncodableValue original = fixture.reply;
    apps[5000].icon = QStringLiteral("/elsewhere/icon.png");
    const velto::engine::EncodableValue changed = appsReply(apps);
    bool flip = false;
    for (auto _ : run) {
        // The state started from the original, so the first pass sends the changed list, the
        // second the original, and so on: every refresh finds exactly one icon different from the
        // last.
        fixture.reply = (flip = !flip) ? changed : original;
        waitTask(state.refresh(true));
    }
    // Lets pending cache writes finish before the fixture and its state go away, outside the timed
    // loop.
    while (CacheWriter::instance().busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The pieces narrow the result: of 10,000 labels "e" is in 7,500, "ed" to "editor" in 1,900 and
// "editor 1" in 120. After the last piece the index wraps to "e", so one step in seven widens the
// search again.
const QStringList kKeystrokes {QStringLiteral("e"),       QStringLiteral("ed"),
                               QStringLiteral("edi"),     QStringLiteral("edit"),
                               QStringLiteral("edito"),   QStringLiteral("editor"),
                               QStringLiteral("editor 1")};

void BM_LabelScanFloor10k(benchmark::State &run)
{
    // Lower-cased before timing, so the floor pays only for the scan and collecting the hits.
    QStringList lower;
    for (const FakeApp &app : makeApps(10000))
        lower << app.label.toLower();
    qsizetype i = 0;
    for (auto _ : run) {
        const QString &piece = kKeystrokes[i++ % kKeystrokes.size()];
        QList<qsizetype> hits;
        for (qsizetype k = 0; k < lower.size(); ++k) {
            if (lower[k].contains(piece))
                hits.append(k);
        }
        benchmark::DoNotOptimize(hits);
    }
}

void BM_Keystroke10k(benchmark::State &run)
{
    StateFixture fixture;
    HomeScreenState &state = startedWith(fixture, makeApps(10000));
    qsizetype i = 0;
    for (auto _ : run)
        state.setSearch(kKeystrokes[i++ % kKeystrokes.size()]);
    // Depends on where the cycle stopped: after 8 iterations the last piece was "e" again.
    run.counters["listed"] = double(state.listed().size());
}

void BM_SortAz10k(benchmark::State &run)
{
    StateFixture fixture;
    HomeScreenState &state = startedWith(fixture, makeApps(10000));
    for (auto _ : run)
        benchmark::DoNotOptimize(state.sorted(state.apps(), AppSort::Az));
}

// Encodes with HomeCache itself, so both cache benchmarks read the same format. The folder must
// exist before the file is opened, and the file is flushed and closed on return, before a caller
// reads it.
QString writeCache(StateFixture &fixture, int count)
{
    HomeCache::Catalogue catalogue;
    for (const FakeApp &app : makeApps(count))
        catalogue.apps.append(std::make_shared<const App>(App {app.label, app.id, app.icon}));
    QDir().mkpath(fixture.dataDir());
    const QString path = fixture.dataDir() + QStringLiteral("/home_index.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(HomeCache::encode(catalogue).dump()));
    return path;
}

void BM_CacheParseFloor1k(benchmark::State &run)
{
    StateFixture fixture;
    const QString path = writeCache(fixture, 1000);
    for (auto _ : run) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray text = file.readAll();
        benchmark::DoNotOptimize(
                nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size()));
    }
}

void BM_CacheLoad1k(benchmark::State &run)
{
    StateFixture fixture;
    writeCache(fixture, 1000);
    // The timed loop stops at the first non-empty list, so the channel's answer is held back to
    // leave the cache as its source.
    fixture.holdApps = true;
    for (auto _ : run) {
        HomeScreenState state(fixture.settings.get());
        state.initState(); // the start-up path: the cache load is what fills the screen first
        while (state.apps().isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Disposing of the state and dropping the held answers is not part of a start, so the
        // clock stops for both.
        run.PauseTiming();
        state.dispose();
        fixture.held.clear();
        run.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ChannelRoundTrip10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshUnchanged10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshOneChanged10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelScanFloor10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortAz10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheParseFloor1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheLoad1k)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must exist before any benchmark runs, as they wait on the event loop.
    QCoreApplication app(argc, argv);
    // Keeps the cost of log output out of the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("velto.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
