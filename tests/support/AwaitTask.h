#pragma once
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <optional>
#include <stdexcept>

// Runs a task to its end in a nested event loop and returns its value or rethrows its failure.
// (QCoro 0.8's waitFor never returns when the task throws.) A task still running after
// timeoutMs is a test failure, not a hang.
namespace TestSupport {

template<typename T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = 30000)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto runner = [](QCoro::Task<T> inner, QEventLoop *loop, bool *done, std::exception_ptr *failure,
                     decltype(result) *out) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(inner);
                out->emplace(true);
            } else {
                out->emplace(co_await std::move(inner));
            }
        } catch (...) {
            *failure = std::current_exception();
        }
        *done = true;
        loop->quit();
    };
    auto running = runner(std::move(task), &loop, &done, &failure, &result);
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.quit(); });
        loop.exec();
    }
    if (!done)
        throw std::runtime_error("task did not finish in time");
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace TestSupport
