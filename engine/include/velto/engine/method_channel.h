#pragma once

#include "velto/engine/binary_messenger.h"
#include "velto/engine/export.h"
#include "velto/engine/standard_codec.h"

#include <functional>
#include <memory>
#include <string>

namespace velto::engine {

// One answer to one call. Completing twice is a caller bug: it is logged and ignored.
class VELTO_ENGINE_EXPORT MethodResult {
public:
    virtual ~MethodResult();
    void success(const EncodableValue &result = EncodableValue());
    void error(const std::string &code, const std::string &message = std::string(),
               const EncodableValue &details = EncodableValue());
    void notImplemented();
    bool completed() const { return m_completed; }

protected:
    virtual void onSuccess(const EncodableValue &result) = 0;
    virtual void onError(const MethodError &error) = 0;
    virtual void onNotImplemented() = 0;

private:
    bool claim(const char *what);
    bool m_completed = false;
};

// A result that forwards to callbacks; missing callbacks drop that outcome.
class VELTO_ENGINE_EXPORT MethodResultFunctions : public MethodResult {
public:
    using Success = std::function<void(const EncodableValue &)>;
    using Error = std::function<void(const MethodError &)>;
    using NotImplemented = std::function<void()>;
    MethodResultFunctions(Success success, Error error, NotImplemented notImplemented);

protected:
    void onSuccess(const EncodableValue &result) override;
    void onError(const MethodError &error) override;
    void onNotImplemented() override;

private:
    Success m_success;
    Error m_error;
    NotImplemented m_notImplemented;
};

using MethodCallHandler
        = std::function<void(const MethodCall &call, std::unique_ptr<MethodResult> result)>;

// A named channel of method calls over a messenger, encoded with StandardCodec.
class VELTO_ENGINE_EXPORT MethodChannel {
public:
    MethodChannel(BinaryMessenger *messenger, std::string name);

    const std::string &name() const { return m_name; }
    BinaryMessenger *messenger() const { return m_messenger; }

    // A call with no handler on the other side ends in error() with the code kMissingPlugin
    // and the message "No implementation found for method M on channel C".
    void invokeMethod(const std::string &method, const EncodableValue &arguments,
                      std::unique_ptr<MethodResult> result = nullptr);
    // An empty handler uninstalls it.
    void setMethodCallHandler(MethodCallHandler handler);

    static constexpr const char *kMissingPlugin = "missing_plugin";

private:
    BinaryMessenger *m_messenger;
    std::string m_name;
};

} // namespace velto::engine
