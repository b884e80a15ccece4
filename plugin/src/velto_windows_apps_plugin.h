#pragma once

#include <velto/engine/method_channel.h>
#include <velto/engine/plugin_registrar.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace velto_windows_apps {

inline constexpr const char *kChannelName = "veltosuite/windows_apps";
inline constexpr const char *kDoneMessageName = "VeltoWindowsAppsDone";

// One deferred "apps" answer. The worker only stores the list, before posting; from then on the
// UI thread alone touches it, completes the result and frees it.
struct PendingReply {
    std::unique_ptr<velto::engine::MethodResult> call_result;
    velto::engine::EncodableValue app_list;
};

// The input of one worker thread; the worker owns it from its start and frees it at its end.
struct AppsJob {
    std::u16string icon_dir;
    velto::engine::WindowHandle root_window = 0;
    std::uint32_t done_message = 0;
    PendingReply *pending_reply = nullptr;
};

// The body of one worker: lists the apps and posts the reply to the job's window. A reply that
// cannot be posted, or that no delegate takes any more, is freed unanswered.
void RunAppsJob(std::unique_ptr<AppsJob> job);

// Starts the worker of a job. On success it has taken the job; when no thread can be started
// it throws std::system_error and the job is still the caller's.
using WorkerStarter = void (*)(std::unique_ptr<AppsJob> &job);
void StartDetachedWorker(std::unique_ptr<AppsJob> &job);

class VeltoWindowsAppsPlugin : public velto::engine::Plugin {
public:
    // Creates the channel and the plugin and hands the plugin to the registrar.
    static void RegisterWithRegistrar(velto::engine::PluginRegistrar *registrar);

    explicit VeltoWindowsAppsPlugin(velto::engine::PluginRegistrar *registrar,
                                    WorkerStarter startWorker = StartDetachedWorker);
    ~VeltoWindowsAppsPlugin() override;
    VeltoWindowsAppsPlugin(const VeltoWindowsAppsPlugin &) = delete;
    VeltoWindowsAppsPlugin &operator=(const VeltoWindowsAppsPlugin &) = delete;

    void DispatchCall(const velto::engine::MethodCall &call,
                      std::unique_ptr<velto::engine::MethodResult> result);

    std::uint32_t doneMessage() const { return done_message; }

private:
    void StartApps(std::u16string iconDir, std::unique_ptr<velto::engine::MethodResult> result);
    std::optional<std::int64_t> HandleWindowMessage(const velto::engine::WindowMessage &message);

    velto::engine::PluginRegistrar *registrar;
    std::uint32_t done_message;
    std::int32_t window_proc_id = 0;
    WorkerStarter start_worker;
};

} // namespace velto_windows_apps
