/*
 * Keeps one process-wide method channel and offers two ways to use it. Installing a messenger
 * builds the channel, and both kinds of call test for it first. An awaited call hands failure to
 * its caller, while a sent one turns it into a log warning.
 */
#include "host_channel.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUnhandled, "velto.home.unhandled")

using namespace velto::engine;

namespace {
BinaryMessenger *g_messenger = nullptr;
std::unique_ptr<MethodChannel> g_channel;
} // namespace

// Null drops the channel, so later calls fail as unimplemented. A new messenger replaces the
// channel, ending references obtained from channel(). The messenger stays owned by the caller.
void HostChannel::setMessenger(BinaryMessenger *messenger)
{
    g_messenger = messenger;
    g_channel = messenger ? std::make_unique<MethodChannel>(messenger, kName) : nullptr;
}

BinaryMessenger *HostChannel::messenger()
{
    return g_messenger;
}

// Needs a prior setMessenger with a non-null pointer.
MethodChannel &HostChannel::channel()
{
    Q_ASSERT(g_channel);
    return *g_channel;
}

QCoro::Task<EncodableValue> HostChannel::call(std::string method, EncodableValue arguments)
{
    // Inside a coroutine, this throw surfaces when the task is awaited, not at the call.
    if (!g_channel)
        throw MissingPluginException("No implementation found for method " + method + " on channel "
                                     + kName);
    co_return co_await invoke(*g_channel, std::move(method), std::move(arguments));
}

void HostChannel::send(std::string method, EncodableValue arguments)
{
    if (!g_channel) {
        qCWarning(lcUnhandled,
                  "Unhandled failure: MissingPluginException(No implementation found for method %s "
                  "on channel %s)",
                  method.c_str(), kName);
        return;
    }
    // A successful answer is ignored. The handlers copy the method name because they may run after
    // send returns.
    g_channel->invokeMethod(
            method, arguments,
            std::make_unique<MethodResultFunctions>(
                    nullptr,
                    [method](const MethodError &e) {
                        // Code "denied" without a message logs "PlatformException(denied, )".
                        qCWarning(lcUnhandled, "Unhandled failure: %s(%s, %s)",
                                  e.code == MethodChannel::kMissingPlugin ? "MissingPluginException"
                                                                          : "PlatformException",
                                  e.code.c_str(), e.message.value_or("").c_str());
                    },
                    [method] {
                        qCWarning(lcUnhandled,
                                  "Unhandled failure: MissingPluginException(No implementation "
                                  "found for method %s on channel velto_home)",
                                  method.c_str());
                    }));
}
