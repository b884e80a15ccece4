#pragma once

#include "velto/engine/encodable_value.h"
#include "velto/engine/export.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace velto::engine {

// The answer to one message: nullopt when no handler is installed on the channel; an empty
// buffer when the handler did not implement the method; otherwise an encoded envelope.
using BinaryReply = std::function<void(std::optional<EncodableBytes>)>;
using BinaryMessageHandler = std::function<void(const EncodableBytes &message, BinaryReply reply)>;

// In-process messenger between the app and native code. All of it runs on the UI thread: a
// message is delivered from the event loop (never inside send), and a handler may answer at
// once or later, exactly once.
class VELTO_ENGINE_EXPORT BinaryMessenger {
public:
    BinaryMessenger();
    ~BinaryMessenger();
    BinaryMessenger(const BinaryMessenger &) = delete;
    BinaryMessenger &operator=(const BinaryMessenger &) = delete;

    void send(const std::string &channel, EncodableBytes message, BinaryReply reply = {});
    // An empty handler removes the channel's handler.
    void setMessageHandler(const std::string &channel, BinaryMessageHandler handler);
    bool hasHandler(const std::string &channel) const;

private:
    struct Private;
    std::shared_ptr<Private> d;
};

} // namespace velto::engine
