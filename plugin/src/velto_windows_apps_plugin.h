#pragma once

#include <velto/engine/method_channel.h>
#include <velto/engine/plugin_registrar.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QObject;

namespace velto_windows_apps {

inline constexpr const char *kChannelName = "veltosuite/windows_apps";
inline constexpr const char *kDoneMessageName = "VeltoWindowsAppsDone";

// One deferred "apps" answer. The worker only stores the list, before posting; from then on the
// UI thread alone touches it, completes the result and frees it.
struct PendingReply {
    std::unique_ptr<velto::engine::MethodResult> call_result;
    velto::engine::EncodableValue app_list;
};

// The input of one job. A worker of the pool holds it while the job runs; the reply goes back
// to the UI thread, posted to the job's window or, when it cannot be posted, through the pool.
struct AppsJob {
    std::u16string icon_dir;
    velto::engine::WindowHandle root_window = 0;
    std::uint32_t done_message = 0;
    PendingReply *pending_reply = nullptr;
};

// The body of one job: lists the apps and posts the reply to the job's window. True when the
// reply was posted: the message owns it then (a reply that no delegate takes is freed with the
// message). False when `stop` was set or the window is gone: nothing was posted and the reply
// is still the caller's, to be freed on the UI thread.
bool RunAppsJob(AppsJob &job, const std::atomic<bool> &stop);

// Starts one thread of the pool running `body`; throws std::system_error when it cannot.
using ThreadStarter = std::thread (*)(std::function<void()> body);
// At a lower priority than the UI thread: exporting icons is background work.
std::thread StartBackgroundThread(std::function<void()> body);

// The plugin's workers: a few threads, started on demand, that run "apps" jobs in the order they
// came. It is created, used and stopped on the UI thread. Stopping sets the flag that ListApps
// reads between apps and between icons, drops the jobs not yet started, joins every thread and
// only then frees the replies that were never posted; a worker never touches the application
// object.
class AppsWorkerPool {
public:
    // Enough for a refresh and a rare second caller; more threads would only race for the
    // same icon files.
    static constexpr std::size_t kMaxThreads = 2;

    explicit AppsWorkerPool(ThreadStarter startThread = StartBackgroundThread,
                            std::size_t maxThreads = kMaxThreads);
    ~AppsWorkerPool();
    AppsWorkerPool(const AppsWorkerPool &) = delete;
    AppsWorkerPool &operator=(const AppsWorkerPool &) = delete;

    // Queues the job and starts a thread when all running ones are busy and the bound allows.
    // Throws std::system_error when no thread runs and none can be started; the job then stays
    // the caller's. After stop() a job is refused the same way.
    void submit(std::unique_ptr<AppsJob> &job);

    // Idempotent; returns once every thread has ended. Replies not yet posted are freed here,
    // unanswered (their callers see the call abandoned).
    void stop();

    std::size_t submittedJobs() const;
    std::size_t threadCount() const;

private:
    struct Shared;
    void workerLoop();
    void handBack(PendingReply *reply);
    void freeHandedBack();

    std::shared_ptr<Shared> m_shared;
    ThreadStarter m_startThread;
    std::size_t m_maxThreads;
    std::vector<std::thread> m_threads;
    // Lives on the UI thread: a reply that a worker could not post is freed through it.
    std::unique_ptr<QObject> m_uiContext;
};

class VeltoWindowsAppsPlugin : public velto::engine::Plugin {
public:
    // Creates the channel and the plugin and hands the plugin to the registrar.
    static void RegisterWithRegistrar(velto::engine::PluginRegistrar *registrar);

    explicit VeltoWindowsAppsPlugin(velto::engine::PluginRegistrar *registrar,
                                    ThreadStarter startThread = StartBackgroundThread);
    // Stops and joins the pool before anything a worker could reach goes.
    ~VeltoWindowsAppsPlugin() override;
    VeltoWindowsAppsPlugin(const VeltoWindowsAppsPlugin &) = delete;
    VeltoWindowsAppsPlugin &operator=(const VeltoWindowsAppsPlugin &) = delete;

    void DispatchCall(const velto::engine::MethodCall &call,
                      std::unique_ptr<velto::engine::MethodResult> result);

    std::uint32_t doneMessage() const { return done_message; }
    const AppsWorkerPool &pool() const { return apps_pool; }

private:
    void StartApps(std::u16string iconDir, std::unique_ptr<velto::engine::MethodResult> result);
    std::optional<std::int64_t> HandleWindowMessage(const velto::engine::WindowMessage &message);

    velto::engine::PluginRegistrar *registrar;
    std::uint32_t done_message;
    std::int32_t window_proc_id = 0;
    AppsWorkerPool apps_pool;
};

} // namespace velto_windows_apps
