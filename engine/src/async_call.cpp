/*
 * Turns the callback answer of a method channel into a coroutine that returns a value or throws.
 * invoke() hands the channel an AwaitingResult that shares one CallState with the awaiter and,
 * when a budget is given, a timer. Whoever settles that state first stores a value or an exception
 * and calls finish(), which resumes the caller. The state has no lock, so the answer, the timer
 * and the caller belong on one thread with an event loop.
 */
#include "velto/engine/async_call.h"

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace velto::engine {

PlatformException::PlatformException(MethodError error) : m_error(std::move(error))
{
    // Reads m_error because the parameter has been moved from. With code "bad", no message and
    // null details the text is "PlatformException(bad, null, null)".
    m_text = "PlatformException(" + m_error.code + ", " + m_error.message.value_or("null") + ", "
            + m_error.details.toDebugString() + ")";
}

MissingPluginException::MissingPluginException(std::string message)
    : m_text("MissingPluginException(" + std::move(message) + ")")
{
}

namespace {

// Whichever comes first, the answer or the end of a budget, settles the call and resumes the
// caller; what comes later finds it settled and changes nothing.
struct CallState {
    std::coroutine_handle<> waiter;
    bool done = false;
    EncodableValue value;
    std::exception_ptr error;
    QTimer *timer = nullptr;

    // `inTimer`: called from the timer's own signal, which must not delete it there.
    void finish(bool inTimer = false)
    {
        // Set before the caller resumes, because the resumed code may run far ahead and late
        // answers test this flag.
        done = true;
        if (auto *ended = std::exchange(timer, nullptr)) {
            if (inTimer)
                ended->deleteLater();
            else
                delete ended;
        }
        // Empty when the answer came before the caller suspended; await_ready() then sees done and
        // skips the wait. The handle is cleared before resuming, so it cannot be resumed twice.
        if (waiter)
            std::exchange(waiter, {}).resume();
    }
};

class AwaitingResult : public MethodResult {
public:
    AwaitingResult(std::shared_ptr<CallState> state, std::string method, std::string channel)
        : m_state(std::move(state)), m_method(std::move(method)), m_channel(std::move(channel))
    {
    }
    ~AwaitingResult() override
    {
        // Without this a caller whose result was destroyed unanswered would wait forever.
        // completed() covers an answered call, done one that has already timed out.
        if (!completed() && !m_state->done) {
            m_state->error = std::make_exception_ptr(PlatformException(
                    MethodError {"abandoned", "the reply was dropped unanswered", {}}));
            m_state->finish();
        }
    }

protected:
    void onSuccess(const EncodableValue &result) override
    {
        if (m_state->done)
            return;
        m_state->value = result;
        m_state->finish();
    }
    void onError(const MethodError &error) override
    {
        if (m_state->done)
            return;
        // No handler on the channel and a handler that lacks the method both reach the caller as
        // MissingPluginException.
        if (error.code == MethodChannel::kMissingPlugin)
            m_state->error = std::make_exception_ptr(
                    MissingPluginException(error.message.value_or(std::string())));
        else
            m_state->error = std::make_exception_ptr(PlatformException(error));
        m_state->finish();
    }
    void onNotImplemented() override
    {
        if (m_state->done)
            return;
        m_state->error = std::make_exception_ptr(MissingPluginException(
                "No implementation found for method " + m_method + " on channel " + m_channel));
        m_state->finish();
    }

private:
    std::shared_ptr<CallState> m_state;
    std::string m_method;
    std::string m_channel;
};

struct CallAwaiter {
    std::shared_ptr<CallState> state;

    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    EncodableValue await_resume()
    {
        if (state->error)
            std::rethrow_exception(state->error);
        return std::move(state->value);
    }
};

} // namespace

// The arguments are taken by value, so they live in the coroutine's frame. The channel is touched
// only before the wait.
QCoro::Task<EncodableValue> invoke(MethodChannel &channel, std::string method,
                                   EncodableValue arguments,
                                   std::optional<std::chrono::milliseconds> budget)
{
    auto state = std::make_shared<CallState>();
    channel.invokeMethod(method, arguments,
                         std::make_unique<AwaitingResult>(state, method, channel.name()));
    // No timer is made when the call was settled during invokeMethod() or when no budget was
    // given; without a budget the wait has no time limit.
    if (!state->done && budget) {
        // The state owns the timer and ends it when the call is settled either way; the timer
        // holds the state, not the caller.
        state->timer = new QTimer();
        state->timer->setSingleShot(true);
        // The timer is its own context object, so deleting it also drops this function and its
        // hold on the state.
        QObject::connect(state->timer, &QTimer::timeout, state->timer,
                         [state, method, ms = budget->count()] {
                             state->error = std::make_exception_ptr(PlatformException(
                                     MethodError {"timeout",
                                                  "\"" + method + "\" did not answer within "
                                                          + std::to_string(ms) + " ms",
                                                  {}}));
                             state->finish(true);
                         });
        state->timer->start(*budget);
    }
    // A named awaiter: g++ 12 mishandles the lifetime of an aggregate temporary awaited inline.
    CallAwaiter awaiter {state};
    EncodableValue value = co_await awaiter;
    co_return value;
}

} // namespace velto::engine
