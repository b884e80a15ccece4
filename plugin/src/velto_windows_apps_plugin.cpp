#include "velto_windows_apps_plugin.h"

#include "common/channel_protocol.h"
#include "common/platform.h"

#include <velto/engine/window_messages.h>

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace velto_windows_apps {

using velto::engine::EncodableList;
using velto::engine::EncodableValue;
using velto::engine::MethodCall;
using velto::engine::MethodChannel;
using velto::engine::MethodResult;
using velto::engine::PluginRegistrar;
using velto::engine::WindowMessage;
using velto::engine::WindowMessages;

namespace {

// The channel is not the plugin's: one per process, replaced by a later registration and
// destroyed when the library goes away.
std::unique_ptr<MethodChannel> &ChannelSlot()
{
    static std::unique_ptr<MethodChannel> slot;
    return slot;
}

void DropPendingReply(std::int64_t lparam)
{
    // The message's parameter is the only way a posted reply travels to the UI thread.
    delete reinterpret_cast<PendingReply *>( // NOLINT(performance-no-int-to-ptr)
            static_cast<std::intptr_t>(lparam));
}

} // namespace

bool RunAppsJob(AppsJob &job, const std::atomic<bool> &stop)
{
    PendingReply *reply = job.pending_reply;
    try {
        reply->app_list = ListApps(job.icon_dir, stop);
    } catch (...) {
        // Out of memory in the middle of a listing: an empty list is the answer for a folder
        // that cannot be read, and an exception must not end the process from a worker.
        reply->app_list = EncodableValue(EncodableList());
    }
    // A stopped listing is cut short: its owner is going away and nobody may see half a list.
    if (stop.load())
        return false;
    return WindowMessages::post(job.root_window, job.done_message, 0,
                                static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(reply)),
                                DropPendingReply);
}

std::thread StartBackgroundThread(std::function<void()> body)
{
    return std::thread([body = std::move(body)] {
#if defined(__linux__)
        // Exporting icons is background work: it must not starve the UI thread of its share of
        // the processor. A Linux thread has a nice value of its own.
        const auto self = static_cast<id_t>(syscall(SYS_gettid));
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, self);
        if (errno == 0)
            setpriority(PRIO_PROCESS, self, std::min(nice + 10, 19));
#endif
        body();
    });
}

// What the UI thread and the workers share, under one mutex (the stop flag is also read
// without it, by ListApps).
struct AppsWorkerPool::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::unique_ptr<AppsJob>> queue;
    std::vector<PendingReply *> handedBack;
    std::atomic<bool> stopping {false};
    std::size_t idle = 0;
    std::size_t submitted = 0;
#if defined(__linux__)
    std::vector<id_t> threadIds;
#endif
};

AppsWorkerPool::AppsWorkerPool(ThreadStarter startThread, std::size_t maxThreads)
    : m_shared(std::make_shared<Shared>())
    , m_startThread(startThread)
    , m_maxThreads(std::max<std::size_t>(maxThreads, 1))
    , m_uiContext(std::make_unique<QObject>())
{
}

AppsWorkerPool::~AppsWorkerPool()
{
    stop();
}

void AppsWorkerPool::submit(std::unique_ptr<AppsJob> &job)
{
    std::unique_lock lock(m_shared->mutex);
    if (m_shared->stopping)
        throw std::system_error(std::make_error_code(std::errc::operation_canceled));
    m_shared->queue.push_back(std::move(job));
    ++m_shared->submitted;
    if (m_shared->queue.size() > m_shared->idle && m_threads.size() < m_maxThreads) {
        try {
            m_threads.push_back(m_startThread([this] { workerLoop(); }));
        } catch (const std::system_error &) {
            if (m_threads.empty()) {
                // Nobody would ever run it: the job goes back to the caller.
                job = std::move(m_shared->queue.back());
                m_shared->queue.pop_back();
                --m_shared->submitted;
                throw;
            }
            // The running threads take it in turn.
        }
    }
    lock.unlock();
    m_shared->wake.notify_one();
}

void AppsWorkerPool::workerLoop()
{
#if defined(__linux__)
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->threadIds.push_back(static_cast<id_t>(syscall(SYS_gettid)));
    }
#endif
    for (;;) {
        std::unique_ptr<AppsJob> job;
        {
            std::unique_lock lock(m_shared->mutex);
            ++m_shared->idle;
            m_shared->wake.wait(lock,
                                [this] { return m_shared->stopping || !m_shared->queue.empty(); });
            --m_shared->idle;
            if (m_shared->stopping)
                return;
            job = std::move(m_shared->queue.front());
            m_shared->queue.pop_front();
        }
        if (!RunAppsJob(*job, m_shared->stopping))
            handBack(job->pending_reply);
    }
}

void AppsWorkerPool::handBack(PendingReply *reply)
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->handedBack.push_back(reply);
    }
    // The context lives until the pool has joined this thread, and a queued call that has not
    // run by then is discarded with it: stop() frees what is left itself.
    QMetaObject::invokeMethod(
            m_uiContext.get(), [this] { freeHandedBack(); }, Qt::QueuedConnection);
}

void AppsWorkerPool::freeHandedBack()
{
    std::vector<PendingReply *> replies;
    {
        std::lock_guard lock(m_shared->mutex);
        replies.swap(m_shared->handedBack);
    }
    // Freed unanswered, on the UI thread: the caller's continuation may only run there.
    for (PendingReply *reply : replies)
        delete reply;
}

void AppsWorkerPool::stop()
{
    std::deque<std::unique_ptr<AppsJob>> notStarted;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stopping = true;
        notStarted.swap(m_shared->queue);
#if defined(__linux__)
        // The UI thread now only waits for the workers: give them back its priority so that
        // the step they are in ends soon on a busy machine. Where the system refuses, they keep
        // the lower one.
        errno = 0;
        const int uiNice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        if (errno == 0) {
            for (const id_t thread : m_shared->threadIds)
                setpriority(PRIO_PROCESS, thread, uiNice);
        }
#endif
    }
    m_shared->wake.notify_all();
    for (std::thread &thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
    // Every worker has ended: nothing else touches these any more.
    for (auto &job : notStarted)
        delete job->pending_reply;
    freeHandedBack();
}

std::size_t AppsWorkerPool::submittedJobs() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->submitted;
}

std::size_t AppsWorkerPool::threadCount() const
{
    return m_threads.size();
}

void VeltoWindowsAppsPlugin::RegisterWithRegistrar(PluginRegistrar *registrar)
{
    auto channel = std::make_unique<MethodChannel>(registrar->messenger(), kChannelName);
    auto plugin = std::make_unique<VeltoWindowsAppsPlugin>(registrar);
    channel->setMethodCallHandler(
            [target = plugin.get()](const MethodCall &call, std::unique_ptr<MethodResult> result) {
                target->DispatchCall(call, std::move(result));
            });
    ChannelSlot() = std::move(channel);
    registrar->addPlugin(std::move(plugin));
}

VeltoWindowsAppsPlugin::VeltoWindowsAppsPlugin(PluginRegistrar *registrar,
                                               ThreadStarter startThread)
    : registrar(registrar)
    , done_message(WindowMessages::registerMessage(kDoneMessageName))
    , apps_pool(startThread)
{
    window_proc_id = registrar->registerTopLevelWindowDelegate(
            [this](const WindowMessage &message) { return HandleWindowMessage(message); });
}

VeltoWindowsAppsPlugin::~VeltoWindowsAppsPlugin()
{
    // The registrar destroys the plugin on the UI thread while the engine goes, long before the
    // application object: every worker has ended before anything it could reach is destroyed.
    apps_pool.stop();
    registrar->unregisterTopLevelWindowDelegate(window_proc_id);
}

void VeltoWindowsAppsPlugin::DispatchCall(const MethodCall &call,
                                          std::unique_ptr<MethodResult> result)
{
    DispatchAppsChannelCall(
            call.method, call.arguments, std::move(result),
            [this](std::u16string iconDir, std::unique_ptr<MethodResult> pending) {
                StartApps(std::move(iconDir), std::move(pending));
            },
            LaunchApp);
}

void VeltoWindowsAppsPlugin::StartApps(std::u16string iconDir, std::unique_ptr<MethodResult> result)
{
    const auto *view = registrar->view();
    if (!view) {
        // Without a window nothing could carry the reply back; answer as for an unreadable folder.
        result->success(EncodableValue(EncodableList()));
        return;
    }
    auto *reply = new PendingReply {std::move(result), EncodableValue()};
    auto job = std::make_unique<AppsJob>(
            AppsJob {std::move(iconDir), view->windowHandle(), done_message, reply});
    try {
        apps_pool.submit(job);
    } catch (const std::system_error &) {
        // No thread to list the apps on: the call still gets its one answer, the empty list
        // that also stands for an Applications folder that cannot be read.
        std::unique_ptr<PendingReply> owned(reply);
        owned->call_result->success(EncodableValue(EncodableList()));
    }
}

std::optional<std::int64_t>
VeltoWindowsAppsPlugin::HandleWindowMessage(const WindowMessage &message)
{
    // Only a posted message (no event attached) carries a reply in its lparam.
    if (message.message != done_message || message.event || message.lparam == 0)
        return std::nullopt;
    std::unique_ptr<PendingReply> reply(
            reinterpret_cast<PendingReply *>( // NOLINT(performance-no-int-to-ptr)
                    static_cast<std::intptr_t>(message.lparam)));
    reply->call_result->success(reply->app_list);
    return 0;
}

} // namespace velto_windows_apps
