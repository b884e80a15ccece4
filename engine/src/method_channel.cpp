/*
 * Puts method calls on top of the byte messenger. invokeMethod() encodes a call and turns the
 * reply bytes into one of the three outcomes of a MethodResult; setMethodCallHandler() does the
 * reverse, decoding a call and giving the handler a ReplyResult that encodes its answer. A missing
 * reply, an empty reply and an envelope mean no handler, not implemented and an actual outcome,
 * and both directions must keep to this.
 */
#include "velto/engine/method_channel.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcChannel, "velto.engine.channel")

namespace velto::engine {

MethodResult::~MethodResult() = default;

// Lets the first answer through and logs later ones. The flag is set before the outcome is
// delivered, so an answer given from inside that delivery is ignored too.
bool MethodResult::claim(const char *what)
{
    if (m_completed) {
        qCWarning(lcChannel, "a method result was completed twice (%s ignored)", what);
        return false;
    }
    m_completed = true;
    return true;
}

void MethodResult::success(const EncodableValue &result)
{
    if (claim("success"))
        onSuccess(result);
}

void MethodResult::error(const std::string &code, const std::string &message,
                         const EncodableValue &details)
{
    // An empty message is stored as absent, so receivers cannot tell the two apart.
    if (claim("error"))
        onError(MethodError {code, message.empty() ? std::nullopt : std::optional(message),
                             details});
}

void MethodResult::notImplemented()
{
    if (claim("notImplemented"))
        onNotImplemented();
}

MethodResultFunctions::MethodResultFunctions(Success success, Error error,
                                             NotImplemented notImplemented)
    : m_success(std::move(success))
    , m_error(std::move(error))
    , m_notImplemented(std::move(notImplemented))
{
}

void MethodResultFunctions::onSuccess(const EncodableValue &result)
{
    // Each of the three functions may be empty, and that outcome is then ignored.
    if (m_success)
        m_success(result);
}

void MethodResultFunctions::onError(const MethodError &error)
{
    if (m_error)
        m_error(error);
}

void MethodResultFunctions::onNotImplemented()
{
    if (m_notImplemented)
        m_notImplemented();
}

namespace {

// Encodes what a handler's result says into the reply envelope.
class ReplyResult : public MethodResult {
public:
    explicit ReplyResult(BinaryReply reply) : m_reply(std::move(reply)) { }

protected:
    void onSuccess(const EncodableValue &result) override
    {
        m_reply(StandardCodec::encodeSuccessEnvelope(result));
    }
    void onError(const MethodError &error) override
    {
        m_reply(StandardCodec::encodeErrorEnvelope(error));
    }
    // Empty bytes are the agreed sign for an unknown method; invokeMethod() tests for them before
    // decoding.
    void onNotImplemented() override { m_reply(EncodableBytes()); }

private:
    BinaryReply m_reply;
};

} // namespace

MethodChannel::MethodChannel(BinaryMessenger *messenger, std::string name)
    : m_messenger(messenger), m_name(std::move(name))
{
}

// The arguments are encoded before this returns, so the caller may change them afterwards. A null
// result sends the call without asking for a reply.
void MethodChannel::invokeMethod(const std::string &method, const EncodableValue &arguments,
                                 std::unique_ptr<MethodResult> result)
{
    auto bytes = StandardCodec::encodeMethodCall(MethodCall {method, arguments});
    if (!result) {
        m_messenger->send(m_name, std::move(bytes));
        return;
    }
    // Shared so that copies of the reply function answer the same result. When the last copy goes
    // unused the result is destroyed with it, which is how AwaitingResult notices an abandoned
    // call.
    std::shared_ptr<MethodResult> shared(std::move(result));
    m_messenger->send(m_name, std::move(bytes),
                      [shared, method, channel = m_name](std::optional<EncodableBytes> reply) {
                          // No handler was installed when the message was delivered. The special
                          // code lets invoke() raise MissingPluginException instead of a general
                          // error.
                          if (!reply) {
                              shared->error(kMissingPlugin,
                                            "No implementation found for method " + method
                                                    + " on channel " + channel);
                              return;
                          }
                          if (reply->empty()) {
                              shared->notImplemented();
                              return;
                          }
                          auto decoded = StandardCodec::decodeEnvelope(*reply);
                          // A reply that cannot be decoded still completes the result, so the
                          // caller is not left waiting.
                          if (const auto *err = std::get_if<DecodeError>(&decoded)) {
                              shared->error("bad_reply",
                                            "Undecodable reply on channel " + channel + ": "
                                                    + err->what);
                              return;
                          }
                          auto &outcome = std::get<MethodReply>(decoded);
                          if (auto *value = std::get_if<EncodableValue>(&outcome))
                              shared->success(*value);
                          else {
                              const auto &e = std::get<MethodError>(outcome);
                              // Goes through the public error(), which takes plain text, so an
                              // absent message becomes empty here and absent again there.
                              shared->error(e.code, e.message.value_or(std::string()), e.details);
                          }
                      });
}

// Replaces the channel's earlier handler; an empty one removes it.
void MethodChannel::setMethodCallHandler(MethodCallHandler handler)
{
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    // Captures the name and the handler but not this, so the installed handler does not depend on
    // the MethodChannel object. It stays until it is replaced or removed.
    m_messenger->setMessageHandler(m_name,
                                   [handler = std::move(handler), channel = m_name](
                                           const EncodableBytes &message, BinaryReply reply) {
                                       auto decoded = StandardCodec::decodeMethodCall(message);
                                       if (const auto *err = std::get_if<DecodeError>(&decoded)) {
                                           qCWarning(lcChannel, "undecodable call on %s: %s",
                                                     channel.c_str(), err->what.c_str());
                                           // The handler never sees such a call; the caller gets
                                           // an error with the code bad_call.
                                           reply(StandardCodec::encodeErrorEnvelope(MethodError {
                                                   "bad_call", err->what, EncodableValue()}));
                                           return;
                                       }
                                       // The handler owns the result and may keep it to answer
                                       // after it has returned.
                                       handler(std::get<MethodCall>(decoded),
                                               std::make_unique<ReplyResult>(std::move(reply)));
                                   });
}

} // namespace velto::engine
