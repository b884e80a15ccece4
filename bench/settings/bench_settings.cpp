// What a save costs: how long it holds the UI thread, how many file writes it makes, and how
// long until its values are on disk, beside the two ways of writing on the UI thread itself
// (one whole-file write per save, and one per key as a store that rewrites after every change).

#include "settings/home_settings.h"
#include "settings/preferences_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void run(QCoro::Task<> task)
{
    QEventLoop loop;
    bool done = false;
    const auto wrapper = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
        loop.quit();
    };
    auto running = wrapper();
    if (!done)
        loop.exec();
}

// Settings of a realistic size: a few bars, hidden apps, searches and launch records.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<HomeSettings> settings;

    Fixture()
    {
        store = std::make_unique<PreferencesStore>(dir.path());
        settings = std::make_unique<HomeSettings>(store.get());
        run(settings->load());
        for (int i = 0; i < 6; ++i) {
            QuickBar bar;
            bar.id = QString::number(1700000000000000 + i);
            bar.top = i % 2 == 0;
            for (int p = 0; p < 8; ++p)
                bar.packages.append(QStringLiteral("org.example.App%1.desktop").arg(i * 8 + p));
            run(settings->addBar(bar));
        }
        for (int i = 0; i < 20; ++i) {
            run(settings->setHidden(QStringLiteral("org.example.Hidden%1.desktop").arg(i), true));
            run(settings->addWebSearch(QStringLiteral("query %1").arg(i)));
            run(settings->launched(QStringLiteral("org.example.App%1.desktop").arg(i)));
        }
    }

    QByteArray fileContent() const
    {
        QFile file(store->filePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

void writeWholeFileHere(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    file.commit();
}

// The part of a save that runs on the UI thread: from the call until the coroutine suspends.
void BM_SaveHoldsUiThread(benchmark::State &state)
{
    Fixture f;
    quint64 saves = 0;
    const quint64 writesBefore = f.store->fileWrites();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto task = f.settings->setClock(saves % 2 == 0);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        run(std::move(task));
        ++saves;
    }
    state.counters["file_writes_per_save"]
            = double(f.store->fileWrites() - writesBefore) / double(saves);
}
BENCHMARK(BM_SaveHoldsUiThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole save until its values are on disk (the caller waits; the UI thread does not).
void BM_SaveUntilOnDisk(benchmark::State &state)
{
    Fixture f;
    int i = 0;
    for (auto _ : state)
        run(f.settings->setClock(++i % 2 == 0));
}
BENCHMARK(BM_SaveUntilOnDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Ten operations started in one event-loop turn, as a settings page restoring several switches.
void BM_TenOperationsInOneTurn(benchmark::State &state)
{
    Fixture f;
    quint64 bursts = 0;
    const quint64 writesBefore = f.store->fileWrites();
    for (auto _ : state) {
        const bool on = bursts % 2 == 0;
        std::vector<QCoro::Task<>> tasks;
        tasks.push_back(f.settings->setClock(on));
        tasks.push_back(f.settings->setBadges(on));
        tasks.push_back(f.settings->setWidgets(on));
        tasks.push_back(f.settings->setDateBesideTime(on));
        tasks.push_back(f.settings->setShowHiddenApps(on));
        tasks.push_back(f.settings->setSort(on ? AppSort::Za : AppSort::Az));
        tasks.push_back(f.settings->setPinned(HomeSection::Apps, on));
        tasks.push_back(f.settings->addTool(HomeTool::Wifi));
        tasks.push_back(f.settings->setTopButtons(on, on, on, on));
        tasks.push_back(f.settings->showAll());
        for (auto &task : tasks)
            run(std::move(task));
        ++bursts;
    }
    state.counters["file_writes_per_burst"]
            = double(f.store->fileWrites() - writesBefore) / double(bursts);
}
BENCHMARK(BM_TenOperationsInOneTurn)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Baseline: the same file written whole on the UI thread, once per save.
void BM_UiThreadWholeFileWrite(benchmark::State &state)
{
    Fixture f;
    const QByteArray content = f.fileContent();
    const QString path = f.store->filePath() + QStringLiteral(".baseline");
    for (auto _ : state)
        writeWholeFileHere(path, content);
}
BENCHMARK(BM_UiThreadWholeFileWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Baseline: a store that rewrites the whole file after every single change, on the UI thread
// (a save changes 25 keys).
void BM_UiThreadWritePerKey(benchmark::State &state)
{
    Fixture f;
    const QByteArray content = f.fileContent();
    const QString path = f.store->filePath() + QStringLiteral(".baseline");
    for (auto _ : state) {
        for (int key = 0; key < 25; ++key)
            writeWholeFileHere(path, content);
    }
    state.counters["file_writes_per_save"] = 25;
}
BENCHMARK(BM_UiThreadWritePerKey)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
