#pragma once

#include <velto/engine/async_call.h>
#include <velto/engine/binary_messenger.h>
#include <velto/engine/method_channel.h>

#include <QCoroTask>

#include <memory>
#include <string>

// The channel "velto_home" to the native host. No native part of this program answers it, so
// every call fails; each caller takes its documented fallback. Tests install a handler on the
// same messenger to exercise the answered paths.
class HostChannel {
public:
    static constexpr const char *kName = "velto_home";

    // Set once by the app's entry (or a test) before the first call.
    static void setMessenger(velto::engine::BinaryMessenger *messenger);
    static velto::engine::BinaryMessenger *messenger();
    static velto::engine::MethodChannel &channel();

    // An awaited call: yields the answer, throws the failure (PlatformException or
    // MissingPluginException) to the caller.
    static QCoro::Task<velto::engine::EncodableValue>
    call(std::string method, velto::engine::EncodableValue arguments = {});

    // A call that is only sent: its failure goes to the log of unhandled failures.
    static void send(std::string method, velto::engine::EncodableValue arguments = {});
};
