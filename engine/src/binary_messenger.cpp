/*
 * Carries byte messages to handlers registered by channel name. send() only queues a delivery on
 * the messenger's context object; the handler is looked up when the event loop runs it, so one
 * installed after send() still gets the message.
 */
#include "velto/engine/binary_messenger.h"

#include <QMetaObject>
#include <QObject>

namespace velto::engine {

struct BinaryMessenger::Private {
    // Pending deliveries are queued on this object, so they die with the messenger.
    QObject context;
    std::map<std::string, std::shared_ptr<BinaryMessageHandler>> handlers;
};

BinaryMessenger::BinaryMessenger() : d(std::make_shared<Private>())
{
}

BinaryMessenger::~BinaryMessenger() = default;

void BinaryMessenger::send(const std::string &channel, EncodableBytes message, BinaryReply reply)
{
    // A queued delivery does not keep the messenger's state alive, but a running one holds it
    // through self until the handler returns.
    std::weak_ptr<Private> weak = d;
    QMetaObject::invokeMethod(
            &d->context,
            [weak, channel, message = std::move(message), reply = std::move(reply)]() mutable {
                auto self = weak.lock();
                if (!self)
                    return;
                auto it = self->handlers.find(channel);
                if (it == self->handlers.end()) {
                    // No bytes at all means that no handler exists, which MethodChannel tells
                    // apart from an empty reply.
                    if (reply)
                        reply(std::nullopt);
                    return;
                }
                // Keep the handler alive even if it uninstalls itself while running.
                auto handler = it->second;
                (*handler)(message, reply ? std::move(reply) : BinaryReply([](auto) {}));
            },
            Qt::QueuedConnection);
}

void BinaryMessenger::setMessageHandler(const std::string &channel, BinaryMessageHandler handler)
{
    // An empty handler uninstalls the channel's current one.
    if (handler)
        d->handlers[channel] = std::make_shared<BinaryMessageHandler>(std::move(handler));
    else
        d->handlers.erase(channel);
}

bool BinaryMessenger::hasHandler(const std::string &channel) const
{
    return d->handlers.count(channel) != 0;
}

} // namespace velto::engine
