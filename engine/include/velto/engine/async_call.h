#pragma once

#include "velto/engine/export.h"
#include "velto/engine/method_channel.h"

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <optional>
#include <string>

namespace velto::engine {

// The error reply of a call, as the awaiting caller sees it.
class VELTO_ENGINE_EXPORT PlatformException : public std::exception {
public:
    explicit PlatformException(MethodError error);
    const char *what() const noexcept override { return m_text.c_str(); }
    const MethodError &error() const { return m_error; }

private:
    MethodError m_error;
    std::string m_text;
};

// No handler on the channel, or the handler does not implement the method.
class VELTO_ENGINE_EXPORT MissingPluginException : public std::exception {
public:
    explicit MissingPluginException(std::string message);
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

// Calls a method and resumes the awaiting coroutine with the success value, or throws
// PlatformException / MissingPluginException. A result that is dropped unanswered by the other
// side throws PlatformException with the code "abandoned", so no caller waits forever. With a
// budget, a call still unanswered when it runs out throws PlatformException with the code
// "timeout", and a later answer is dropped.
VELTO_ENGINE_EXPORT QCoro::Task<EncodableValue>
invoke(MethodChannel &channel, std::string method, EncodableValue arguments = {},
       std::optional<std::chrono::milliseconds> budget = std::nullopt);

} // namespace velto::engine
