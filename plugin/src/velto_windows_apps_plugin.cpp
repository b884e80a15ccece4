#include "velto_windows_apps_plugin.h"

#include "common/channel_protocol.h"
#include "common/platform.h"

#include <velto/engine/window_messages.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <system_error>
#include <thread>

#if defined(__linux__)
#include <algorithm>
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

// An unanswered result must die on the UI thread too: its destruction tells the caller that the
// call was abandoned, and the caller's continuation may only run there.
void DisposeOnUiThread(PendingReply *reply)
{
    std::shared_ptr<PendingReply> owned(reply);
    if (auto *app = QCoreApplication::instance()) {
        // The queued functor holds the only reference; it is destroyed on the application's
        // thread, whether it runs or the application discards it at shutdown.
        QMetaObject::invokeMethod(
                app, [owned = std::move(owned)] {}, Qt::QueuedConnection);
    }
}

} // namespace

void RunAppsJob(std::unique_ptr<AppsJob> job)
{
    PendingReply *reply = job->pending_reply;
    try {
        reply->app_list = ListApps(job->icon_dir);
    } catch (...) {
        // Out of memory in the middle of a listing: an empty list is the answer for a folder
        // that cannot be read, and an exception must not end the process from a worker.
        reply->app_list = EncodableValue(EncodableList());
    }
    const bool posted = WindowMessages::post(
            job->root_window, job->done_message, 0,
            static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(reply)), DropPendingReply);
    if (!posted)
        DisposeOnUiThread(reply);
    job.reset();
}

void StartDetachedWorker(std::unique_ptr<AppsJob> &job)
{
    AppsJob *raw = job.get();
    std::thread worker([raw] {
#if defined(__linux__)
        // Exporting icons is background work: many workers at once must not starve the UI
        // thread of its share of the processor. A Linux thread has a nice value of its own.
        const auto self = static_cast<id_t>(syscall(SYS_gettid));
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, self);
        if (errno == 0)
            setpriority(PRIO_PROCESS, self, std::min(nice + 10, 19));
#endif
        RunAppsJob(std::unique_ptr<AppsJob>(raw));
    });
    // The thread exists: it owns the job now.
    static_cast<void>(job.release());
    worker.detach();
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
                                               WorkerStarter startWorker)
    : registrar(registrar)
    , done_message(WindowMessages::registerMessage(kDoneMessageName))
    , start_worker(startWorker)
{
    window_proc_id = registrar->registerTopLevelWindowDelegate(
            [this](const WindowMessage &message) { return HandleWindowMessage(message); });
}

VeltoWindowsAppsPlugin::~VeltoWindowsAppsPlugin()
{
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
        start_worker(job);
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
