#pragma once

// Runs the event loop until a task ends and hands back its value, or throws its error.
// (QCoro::waitFor never returns from a task that throws.)

#include <QCoreApplication>
#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace detail {

template<typename T> struct TaskOutcome {
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
};

template<typename T> QCoro::Task<> settle(QCoro::Task<T> task, TaskOutcome<T> *outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value = true;
        } else {
            outcome->value.emplace(co_await task);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

} // namespace detail

template<typename T> T waitTask(QCoro::Task<T> task)
{
    detail::TaskOutcome<T> outcome;
    auto running = detail::settle(std::move(task), &outcome);
    while (!outcome.done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}
