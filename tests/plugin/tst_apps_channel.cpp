// The channel "veltosuite/windows_apps" through the real messenger, codec and engine window:
// argument rules, replies from worker threads, and what happens to replies whose window goes.
#include "apps_fixture.h"
#include "common/platform.h"
#include "velto_windows_apps_plugin.h"
#include "velto_windows_apps_plugin/velto_windows_apps_plugin_c_api.h"

#include <velto/engine/engine.h>
#include <velto/engine/method_channel.h>
#include <velto/engine/standard_codec.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

using namespace velto_windows_apps;
using velto::engine::EncodableList;
using velto::engine::EncodableMap;
using velto::engine::EncodableValue;
using velto::engine::Engine;
using velto::engine::MethodChannel;
using velto::engine::MethodError;
using velto::engine::MethodResult;

namespace {

// Drives the plugin from the calling side of its channel and records how each reply ends:
// answered, refused or freed unanswered. A Host pairs a window with an engine and a client
// channel, and each call it makes returns an Outcome that the reply fills in later, while the test
// spins the event loop. Tests of the worker pool build an AppsJob by hand instead and skip the
// channel. This pointer is set by main before the tests run and gives them their folders; it
// refers to a local of main.
AppsFixture *g_fixture = nullptr;

// What the calling side saw of one call.
struct Outcome {
    int successes = 0;
    int errors = 0;
    int notImplemented = 0;
    EncodableValue value;
    MethodError error;
    // Atomic because a reply can be freed on another thread than the one that polls this flag.
    std::atomic<bool> destroyed {false};
    // Not atomic: read it only after `destroyed` was seen true or once the pool has been joined,
    // since the destructor writes it first.
    QThread *destroyedOn = nullptr;

    // Sums all three kinds, so 1 means answered exactly once in whatever way, and 0 after
    // destruction means freed without an answer.
    int completions() const { return successes + errors + notImplemented; }
};

// Writes into a shared Outcome, because the result object itself is owned and freed by the code
// under test. The test's own reference keeps the counts readable after that.
class RecordingResult : public MethodResult {
public:
    explicit RecordingResult(std::shared_ptr<Outcome> outcome) : m_outcome(std::move(outcome)) { }
    ~RecordingResult() override
    {
        // The thread must be stored before the flag: the atomic store that follows publishes it to
        // a test waiting on `destroyed`.
        m_outcome->destroyedOn = QThread::currentThread();
        m_outcome->destroyed = true;
    }

protected:
    void onSuccess(const EncodableValue &result) override
    {
        ++m_outcome->successes;
        m_outcome->value = result;
    }
    void onError(const MethodError &error) override
    {
        ++m_outcome->errors;
        m_outcome->error = error;
    }
    void onNotImplemented() override { ++m_outcome->notImplemented; }

private:
    std::shared_ptr<Outcome> m_outcome;
};

// Shared by every test that uses countingStarter, so init() sets it back to 0.
std::atomic<int> g_threadsStarted {0};

// Behaves as the real starter but counts first, so even an attempt that throws would be included.
std::thread countingStarter(std::function<void()> body)
{
    ++g_threadsStarted;
    return StartBackgroundThread(std::move(body));
}

// Throws the same error that std::thread raises when the system has no thread to give.
std::thread failingStarter(std::function<void()>)
{
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// A window with its engine, and the application's end of the channel.
struct Host {
    // Declaration order matters: the engine holds a raw pointer to the window and the client is
    // built from the engine's messenger. Members are destroyed in reverse, so the client goes
    // first and the window last.
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(window.get());
    MethodChannel client {engine->messenger(), kChannelName};
    // Stays null after registerPlugin() without arguments, and dangles once the engine is reset.
    VeltoWindowsAppsPlugin *plugin = nullptr; // owned by the engine's registrar

    // Registers as the runner does.
    void registerPlugin()
    {
        VeltoWindowsAppsPluginCApiRegisterWithRegistrar(
                engine->registrarForPlugin("VeltoWindowsAppsPluginCApi"));
    }
    // Registers a plugin whose pool starts its threads through `starter`.
    void registerPlugin(ThreadStarter starter)
    {
        auto *registrar = engine->registrarForPlugin("VeltoWindowsAppsPluginCApi");
        auto owned = std::make_unique<VeltoWindowsAppsPlugin>(registrar, starter);
        // Taken before ownership moves to the registrar below. Moving the unique_ptr does not move
        // the plugin, so the address stays valid for the handler.
        plugin = owned.get();
        // The channel object is a temporary that only installs the handler under this name. The
        // lambda therefore captures the plugin pointer by value and nothing of the channel or the
        // Host.
        MethodChannel(registrar->messenger(), kChannelName)
                .setMethodCallHandler([target = plugin](const auto &call, auto result) {
                    target->DispatchCall(call, std::move(result));
                });
        registrar->addPlugin(std::move(owned));
    }
    // Needs registerPlugin(starter) first and a living engine, because it goes through `plugin`.
    std::size_t jobs() const { return plugin->pool().submittedJobs(); }

    // Returns without waiting for the reply. Callers poll the Outcome with the QTRY macros, which
    // run the event loop that carries replies from the workers.
    std::shared_ptr<Outcome> call(const std::string &method, const EncodableValue &arguments)
    {
        auto outcome = std::make_shared<Outcome>();
        client.invokeMethod(method, arguments, std::make_unique<RecordingResult>(outcome));
        return outcome;
    }
};

EncodableValue appsArguments(const QString &dir)
{
    return EncodableValue(
            EncodableMap {{EncodableValue("iconDir"), EncodableValue(dir.toStdString())}});
}

// Runs the backend on the calling thread, past the channel and the pool, to get the value a reply
// should equal. The result is dereferenced unchecked, so it must be a list.
EncodableList directListing(const QString &dir)
{
    return *ListApps(dir.toStdU16String()).getIf<EncodableList>();
}

} // namespace

// Lets QTest keep an EncodableValue in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(EncodableValue)

class AppsChannelTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A result completed twice is logged by the engine: here it is a failure.
        QTest::failOnWarning(QRegularExpression("completed twice"));
        // init() runs before every test function and every data row, so the count never carries
        // over from one row to the next.
        g_threadsStarted = 0;
    }

    void appsWithoutAFolderIsRefusedWithoutAThread_data()
    {
        QTest::addColumn<EncodableValue>("arguments");
        QTest::newRow("empty folder") << appsArguments("");
        QTest::newRow("no arguments") << EncodableValue();
        QTest::newRow("folder not a string")
                << EncodableValue(EncodableMap {{EncodableValue("iconDir"), EncodableValue(3)}});
        // A plausible folder, but as the bare argument instead of under a key: it must be refused
        // like a missing one.
        QTest::newRow("arguments not a map") << EncodableValue("/tmp/icons");
        QTest::newRow("other key")
                << EncodableValue(EncodableMap {{EncodableValue("dir"), EncodableValue("/tmp")}});
    }
    void appsWithoutAFolderIsRefusedWithoutAThread()
    {
        QFETCH(EncodableValue, arguments);
        Host host;
        host.registerPlugin(countingStarter);
        auto outcome = host.call("apps", arguments);
        // Waits for an answer of any kind, so a wrong kind fails at once on the next check and not
        // after a timeout.
        QTRY_COMPARE(outcome->completions(), 1);
        QCOMPARE(outcome->errors, 1);
        QCOMPARE(outcome->error.code, std::string("no_dir"));
        QCOMPARE(outcome->error.message.value_or(""), std::string("iconDir is needed"));
        QVERIFY(outcome->error.details.isNull());
        // No job and no thread: the arguments are judged before the pool is involved.
        QCOMPARE(host.jobs(), std::size_t(0));
        QCOMPARE(g_threadsStarted.load(), 0);
    }

    void launchWithoutAnAppAnswersFalse_data()
    {
        QTest::addColumn<EncodableValue>("arguments");
        QTest::newRow("empty id") << EncodableValue(
                EncodableMap {{EncodableValue("id"), EncodableValue("")}});
        // A missing id is answered with success and false, unlike a missing folder for "apps",
        // which is an error.
        QTest::newRow("no arguments") << EncodableValue();
        QTest::newRow("id not a string")
                << EncodableValue(EncodableMap {{EncodableValue("id"), EncodableValue(5)}});
        QTest::newRow("unknown app") << EncodableValue(
                EncodableMap {{EncodableValue("id"), EncodableValue("org.velto.Nowhere.desktop")}});
    }
    void launchWithoutAnAppAnswersFalse()
    {
        QFETCH(EncodableValue, arguments);
        Host host;
        host.registerPlugin();
        auto outcome = host.call("launch", arguments);
        QTRY_COMPARE(outcome->completions(), 1);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->value, EncodableValue(false));
    }

    void launchAnswersTrueWhenTheAppStarted()
    {
        // A marker left by an earlier launch would satisfy the last check before the new process
        // has done anything.
        QFile::remove(g_fixture->launchMarker());
        Host host;
        host.registerPlugin();
        auto outcome = host.call(
                "launch",
                EncodableValue(EncodableMap {
                        {EncodableValue("id"), EncodableValue("org.velto.Launch.desktop")}}));
        QTRY_COMPARE(outcome->completions(), 1);
        QCOMPARE(outcome->value, EncodableValue(true));
        // The reply only says that the start succeeded. The marker is written by the started
        // process in its own time, hence the separate wait.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(g_fixture->launchMarker()), 10000);
    }

    void otherMethodsAreNotImplemented_data()
    {
        QTest::addColumn<QString>("method");
        // Near misses in letter case and a trailing space, plus the empty name: method names have
        // to match exactly.
        for (const char *name : {"Apps", "APPS", "Launch", "launch ", "list", ""})
            QTest::newRow(name) << QString(name);
    }
    void otherMethodsAreNotImplemented()
    {
        QFETCH(QString, method);
        Host host;
        host.registerPlugin(countingStarter);
        // The arguments would be valid for "apps", so the name alone can be the reason for the
        // answer.
        auto outcome = host.call(method.toStdString(), appsArguments(g_fixture->iconDir()));
        QTRY_COMPARE(outcome->completions(), 1);
        QCOMPARE(outcome->notImplemented, 1);
        QCOMPARE(host.jobs(), std::size_t(0));
    }

    void appsIsAnsweredOnTheUiThreadWithTheWholeList()
    {
        const QString dir = g_fixture->root() + "/channel";
        Host host;
        host.registerPlugin();
        auto outcome = host.call("apps", appsArguments(dir));
        QTRY_COMPARE_WITH_TIMEOUT(outcome->completions(), 1, 20000);
        QCOMPARE(outcome->successes, 1);
        const auto &list = *outcome->value.getIf<EncodableList>();
        // The direct call comes second and finds the folder already filled. The lists must still
        // agree entry by entry, in order and in icon paths.
        QCOMPARE(list, directListing(dir));
        QCOMPARE(list.size(), std::size_t(AppsFixture::shownIds().size()));

        // These flags make sure both shapes of entry occurred; otherwise the checks for one of
        // them could pass without ever running.
        bool sawBare = false;
        bool sawIcon = false;
        for (const auto &entry : list) {
            const auto &map = *entry.getIf<EncodableMap>();
            std::vector<std::string> keys;
            // The map iterates in key order, so the expected lists are alphabetical: "icon", "id",
            // "label".
            for (const auto &[key, value] : map) {
                keys.push_back(*key.getIf<std::string>());
                QVERIFY(value.getIf<std::string>());
            }
            if (keys.size() == 2) {
                sawBare = true;
                QCOMPARE(keys, (std::vector<std::string> {"id", "label"}));
            } else {
                sawIcon = true;
                QCOMPARE(keys, (std::vector<std::string> {"icon", "id", "label"}));
                // On the wire too: the encoded keys follow the codec's value order.
                const auto bytes = velto::engine::StandardCodec::encodeValue(entry);
                const std::string wire(bytes.begin(), bytes.end());
                // find() returns npos, the largest value, when "icon" is absent, so a missing key
                // fails here just like a late one.
                QVERIFY(wire.find("icon") < wire.find("id\x07"));
            }
        }
        QVERIFY(sawBare && sawIcon);
        // The test runs on the UI thread, so equality shows that the worker handed the reply back
        // and did not free it itself.
        QVERIFY(outcome->destroyedOn == QThread::currentThread());
    }

    void callsInFlightAreAnsweredOnceEach()
    {
        const QString dir = g_fixture->root() + "/in-flight";
        Host host;
        host.registerPlugin(countingStarter);
        std::vector<std::shared_ptr<Outcome>> outcomes;
        // Fifty calls at once, all exporting the same icons into one folder: one job each, on
        // no more threads than the pool's bound.
        for (int i = 0; i < 50; ++i)
            outcomes.push_back(host.call("apps", appsArguments(dir)));
        // Waits for destruction, the last thing that happens to a reply, so a second completion
        // would already be counted below.
        for (const auto &outcome : outcomes)
            QTRY_VERIFY_WITH_TIMEOUT(outcome->destroyed, 20000);
        // Calls for the same folder are not merged: fifty calls give fifty jobs, which share the
        // few threads.
        QCOMPARE(host.jobs(), std::size_t(50));
        QVERIFY(g_threadsStarted.load() >= 1);
        QVERIFY(std::size_t(g_threadsStarted.load()) <= AppsWorkerPool::kMaxThreads);
        const EncodableList complete = directListing(dir);
        for (const auto &outcome : outcomes) {
            QCOMPARE(outcome->successes, 1);
            // Together with the check above: one success and nothing else, so no call was also
            // answered with an error.
            QCOMPARE(outcome->completions(), 1);
            QCOMPARE(*outcome->value.getIf<EncodableList>(), complete);
        }
        // Hidden files are included so that a temporary file with a leading dot would show up too.
        const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(!files.isEmpty());
        for (const QString &name : files) {
            QVERIFY2(name.endsWith(".png") && !name.contains(".part"), qPrintable(name));
            // A file cut short by two workers writing at once would not decode to the full 64 by
            // 64 pixels.
            QCOMPARE(QImage(dir + "/" + name, "PNG").size(), QSize(64, 64));
        }
    }

    // The starter throws, so the job never gets a thread. The caller still receives a normal,
    // empty list and not an error, and the exception stays inside the plugin.
    void appsWithoutAThreadStillAnswersOnce()
    {
        Host host;
        host.registerPlugin(failingStarter);
        auto outcome = host.call("apps", appsArguments(g_fixture->iconDir()));
        QTRY_VERIFY(outcome->destroyed);
        QCOMPARE(outcome->completions(), 1);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->value, EncodableValue(EncodableList()));
    }

    // Host cannot be used here because it always gives its engine a window.
    void appsWithoutAWindowAnswersAnEmptyList()
    {
        // An engine without a view has no window to carry a reply back to the UI thread.
        Engine engine(nullptr);
        VeltoWindowsAppsPluginCApiRegisterWithRegistrar(
                engine.registrarForPlugin("VeltoWindowsAppsPluginCApi"));
        MethodChannel client(engine.messenger(), kChannelName);
        auto outcome = std::make_shared<Outcome>();
        client.invokeMethod("apps", appsArguments(g_fixture->iconDir()),
                            std::make_unique<RecordingResult>(outcome));
        QTRY_VERIFY(outcome->destroyed);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->value, EncodableValue(EncodableList()));
    }

    void windowClosedWhileTheWorkerRuns_data()
    {
        QTest::addColumn<bool>("keepWindow");
        QTest::newRow("engine and window gone") << false;
        QTest::newRow("engine gone, window stays") << true;
    }
    void windowClosedWhileTheWorkerRuns()
    {
        QFETCH(bool, keepWindow);
        // Both rows run in one process on one fixture. With a shared folder the second row would
        // find its icons already written and the worker would have little left to do.
        static int round = 0;
        // A fresh folder makes the worker export icons, so it is still running below.
        const QString dir = g_fixture->root() + "/closing-" + QString::number(++round);
        Host host;
        host.registerPlugin(countingStarter);
        auto outcome = host.call("apps", appsArguments(dir));
        // Resetting the engine before a thread was started would only test an idle pool.
        QTRY_COMPARE(g_threadsStarted.load(), 1);
        // The plugin goes with the engine: it stops and joins its pool before it returns, so
        // the reply is already freed, unanswered, on this thread (never on the worker)...
        host.engine.reset();
        QVERIFY(outcome->destroyed);
        QCOMPARE(outcome->completions(), 0);
        QVERIFY(outcome->destroyedOn == QThread::currentThread());
        // ... and no worker writes into the folder any more.
        const QStringList written = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        if (!keepWindow)
            host.window.reset();
        // Gives a worker that was still alive time to write, and lets the event loop deliver any
        // late message.
        QTest::qWait(200);
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), written);
    }

    void postedReplyNobodyTakesIsFreed_data()
    {
        QTest::addColumn<bool>("keepWindow");
        QTest::newRow("window destroyed with the message queued") << false;
        QTest::newRow("message reaches a window without engine") << true;
    }
    // Plays the worker's part on this thread, so that the reply is certain to sit in the message
    // queue when the engine goes.
    void postedReplyNobodyTakesIsFreed()
    {
        QFETCH(bool, keepWindow);
        Host host;
        host.registerPlugin();
        auto outcome = std::make_shared<Outcome>();
        // A raw pointer because it travels through a window message: after a successful post,
        // whoever removes the message has to free it.
        auto *reply
                = new PendingReply {std::make_unique<RecordingResult>(outcome), EncodableValue()};
        auto job = std::make_unique<AppsJob>(
                AppsJob {g_fixture->iconDir().toStdU16String(), host.engine->view()->windowHandle(),
                         velto::engine::WindowMessages::registerMessage(kDoneMessageName), reply});
        // The worker's whole run, here: it posts before the engine goes.
        const std::atomic<bool> running {false};
        // True means that the message was posted and the reply now belongs to it, no longer to the
        // job.
        QVERIFY(RunAppsJob(*job, running));
        QVERIFY(!outcome->destroyed);
        // No event has been processed since the post, so the plugin had no chance to take the
        // message first.
        host.engine.reset();
        if (!keepWindow)
            host.window.reset();
        // Freed on either path: with the window's queue in one row, on delivery to a window
        // without a handler in the other.
        QTRY_VERIFY(outcome->destroyed);
        QCOMPARE(outcome->completions(), 0);
    }

    void replyThatCannotBePostedIsFreedOnTheUiThread()
    {
        // Becomes the handle of a destroyed window: the Host dies with the inner scope, so the
        // worker's post has nowhere to go.
        velto::engine::WindowHandle gone = 0;
        {
            Host host;
            gone = host.engine->view()->windowHandle();
        }
        auto outcome = std::make_shared<Outcome>();
        auto *reply
                = new PendingReply {std::make_unique<RecordingResult>(outcome), EncodableValue()};
        AppsWorkerPool pool;
        auto job = std::make_unique<AppsJob>(
                AppsJob {g_fixture->iconDir().toStdU16String(), gone,
                         velto::engine::WindowMessages::registerMessage(kDoneMessageName), reply});
        pool.submit(job);
        // Handed back by the worker and freed by the event loop, before the pool stops.
        QTRY_VERIFY_WITH_TIMEOUT(outcome->destroyed, 20000);
        QCOMPARE(outcome->completions(), 0);
        QVERIFY(outcome->destroyedOn == QThread::currentThread());
    }

    void stoppingDropsQueuedJobsAndJoinsTheRunningOne()
    {
        // One thread, three jobs: one runs, two wait in the queue when the pool stops.
        static int round = 0;
        const QString dir = g_fixture->root() + "/stopping-" + QString::number(++round);
        Host host;
        const auto message = velto::engine::WindowMessages::registerMessage(kDoneMessageName);
        // The second argument bounds the pool to one thread, which makes the other jobs queue
        // behind the first.
        AppsWorkerPool pool(StartBackgroundThread, 1);
        std::vector<std::shared_ptr<Outcome>> outcomes;
        for (int i = 0; i < 3; ++i) {
            outcomes.push_back(std::make_shared<Outcome>());
            auto job = std::make_unique<AppsJob>(
                    AppsJob {dir.toStdU16String(), host.engine->view()->windowHandle(), message,
                             new PendingReply {std::make_unique<RecordingResult>(outcomes.back()),
                                               EncodableValue()}});
            pool.submit(job);
        }
        // Three jobs were submitted, yet the bound of 1 holds.
        QCOMPARE(pool.threadCount(), std::size_t(1));
        // Blocks until the running job has ended, which is why the thread count can be read as 0
        // right after it.
        pool.stop();
        QCOMPARE(pool.threadCount(), std::size_t(0));
        // Whatever was not posted is freed by now, on this thread; one that was posted goes with
        // its message, which no plugin takes here. None is answered; a job after the stop is
        // refused and stays the caller's.
        for (const auto &outcome : outcomes) {
            // A wait and not a plain check, because a reply that was already posted is only freed
            // when the event loop handles its message.
            QTRY_VERIFY(outcome->destroyed);
            QCOMPARE(outcome->completions(), 0);
            QVERIFY(outcome->destroyedOn == QThread::currentThread());
        }
        // An empty job is enough, since a stopped pool refuses it without running it.
        auto late = std::make_unique<AppsJob>();
        QVERIFY_THROWS_EXCEPTION(std::system_error, pool.submit(late));
        // submit() takes the pointer by reference and empties it only when it accepts the job, so
        // after the throw the caller can still deal with the reply.
        QVERIFY(late);
    }
};

int main(int argc, char **argv)
{
    AppsFixture fixture; // before anything reads the XDG variables
    // The fixture is declared first in main and so destroyed last: the pointer and the folder stay
    // valid for the whole run and the shutdown of the application.
    g_fixture = &fixture;
    QGuiApplication app(argc, argv);
    AppsChannelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_apps_channel.moc"
