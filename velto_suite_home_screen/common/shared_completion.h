#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

// The completion of one started operation that any number of coroutines may wait for, before or
// after it ended; each waiter gets its outcome, the error included. The outcome lives in shared
// state, so the operation completes even when the object that started it is gone.
class SharedCompletion {
public:
    SharedCompletion() = default;

    // Starts waiting for the task (which already runs).
    static SharedCompletion of(QCoro::Task<> task)
    {
        SharedCompletion completion;
        completion.m_state = std::make_shared<State>();
        watch(std::move(task), completion.m_state);
        return completion;
    }

    bool isSet() const { return bool(m_state); }
    bool isDone() const { return m_state && m_state->done; }

    struct State {
        bool done = false;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
        void await_resume() const
        {
            if (state->error)
                std::rethrow_exception(state->error);
        }
    };
    // Waiting for an unset completion is a caller bug.
    Awaiter operator co_await() const { return Awaiter {m_state}; }

private:
    static QCoro::Task<> watch(QCoro::Task<> task, std::shared_ptr<State> state)
    {
        try {
            co_await task;
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
        const auto waiters = std::exchange(state->waiters, {});
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

    std::shared_ptr<State> m_state;
};
