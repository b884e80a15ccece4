/*
 * Carries calls between the app and its native host. setMessenger comes first, since it builds the
 * one channel that call and send share and routes the host's own messages to the incoming
 * messenger. Outgoing calls either await their answer through call or report failure through
 * callbacks in send. Failures meant for the user end in HostNotices, whose signal the views listen
 * to.
 */
#include "common/host_channel.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcUnhandled, "velto.home.unhandled")

using namespace velto::engine;

namespace {
BinaryMessenger *g_messenger = nullptr;
std::unique_ptr<MethodChannel> g_channel;
} // namespace

// Null drops the channel; from then on call throws, send logs and gives notice, and channel() must
// not be used.
void HostChannel::setMessenger(BinaryMessenger *messenger)
{
    // The previous messenger is not touched: a test's may be gone already.
    g_messenger = messenger;
    g_channel = messenger ? std::make_unique<MethodChannel>(messenger, kName) : nullptr;
    if (messenger) {
        messenger->setMessageHandler(kFromHostName,
                                     [](const EncodableBytes &message, BinaryReply reply) {
                                         // The message changes its channel name here, and the
                                         // reply moves along with it, so the app's handler answers
                                         // the host directly.
                                         incoming().send(kName, message, std::move(reply));
                                     });
    }
}

BinaryMessenger &HostChannel::incoming()
{
    // Built on first use and kept until exit, so the app can register its handler before or after
    // setMessenger.
    static BinaryMessenger messenger;
    return messenger;
}

BinaryMessenger *HostChannel::messenger()
{
    return g_messenger;
}

MethodChannel &HostChannel::channel()
{
    Q_ASSERT(g_channel);
    return *g_channel;
}

// Text and arguments are taken by value because the coroutine may suspend and outlive the caller's
// own variables.
QCoro::Task<EncodableValue> HostChannel::call(std::string method, EncodableValue arguments,
                                              Failure failure)
{
    try {
        if (!g_channel)
            throw MissingPluginException("No implementation found for method " + method
                                         + " on channel " + kName);
        // The await has to stand inside the try: handing the task on unawaited would let its
        // failure bypass the notice below.
        co_return co_await invoke(*g_channel, std::move(method), std::move(arguments));
    } catch (...) {
        // The notice is extra; the exception still reaches the caller, which must handle it even
        // with Say.
        if (failure == Failure::Say)
            HostNotices::instance()->sayUnavailable();
        throw;
    }
}

// Returns at once and does not throw for a missing channel, unlike call. A successful answer is
// dropped, as the first callback is null. The failure callbacks run later, so they hold their own
// copy of the method name.
void HostChannel::send(std::string method, EncodableValue arguments)
{
    if (!g_channel) {
        qCWarning(lcUnhandled,
                  "Unhandled failure: MissingPluginException(No implementation found for method %s "
                  "on channel %s)",
                  method.c_str(), kName);
        HostNotices::instance()->sayUnavailable();
        return;
    }
    g_channel->invokeMethod(
            method, arguments,
            std::make_unique<MethodResultFunctions>(
                    nullptr,
                    [method](const MethodError &e) {
                        // A missing plugin can also arrive as an error with its own code, so the
                        // code decides which exception name is logged.
                        qCWarning(lcUnhandled, "Unhandled failure: %s(%s, %s)",
                                  e.code == MethodChannel::kMissingPlugin ? "MissingPluginException"
                                                                          : "PlatformException",
                                  e.code.c_str(), e.message.value_or("").c_str());
                        HostNotices::instance()->sayUnavailable();
                    },
                    [method] {
                        qCWarning(lcUnhandled,
                                  "Unhandled failure: MissingPluginException(No implementation "
                                  "found for method %s on channel velto_home)",
                                  method.c_str());
                        HostNotices::instance()->sayUnavailable();
                    }));
}

HostNotices *HostNotices::instance()
{
    // Never deleted, so a callback that arrives late in shutdown still finds the object.
    static HostNotices *notices = new HostNotices;
    return notices;
}

HostNotices *HostNotices::create(QQmlEngine *, QJSEngine *)
{
    HostNotices *notices = instance();
    // Without this the QML engine could delete an object that C++ code goes on using through
    // instance().
    QJSEngine::setObjectOwnership(notices, QJSEngine::CppOwnership);
    return notices;
}

void HostNotices::sayUnavailable()
{
    Q_EMIT unavailable(unavailableText());
}
