#pragma once
#include "core/json/ReplyParser.h"
#include "core/json/StreamedList.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QList>
#include <QPromise>
#include <QThreadPool>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

// Bodies larger than this are decoded on the thread pool. Below it the decode takes about as
// long as the hop to another thread and back (a 100 KB reply decodes in 1.5 to 2.5 ms here).
inline constexpr std::size_t kOffThreadDecodeBytes = 100 * 1024;

// Runs `work` at once for a small body; for a large one on the global thread pool, handing the
// result, or the DecodeError, back to the awaiting thread. The caller sees the same either way.
// `work` may run on another thread, so it must not touch shared state.
template<class Work>
QCoro::Task<std::invoke_result_t<Work &>> runDecode(std::size_t bodyBytes, Work work)
{
    using T = std::invoke_result_t<Work &>;
    if (bodyBytes <= kOffThreadDecodeBytes)
        co_return work();

    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->start();
        try {
            promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}

template<class Fn>
using DecodedReply = std::invoke_result_t<Fn &, const nlohmann::ordered_json &>;

// Parses `body` and decodes it with `decode` (a function of the parsed JSON, e.g. a record's
// fromJson).
template<class Fn>
QCoro::Task<DecodedReply<Fn>> decodeReply(std::string body, Fn decode)
{
    // Named, not a temporary inside co_await: g++ 12 destroys such temporaries twice.
    const std::size_t bytes = body.size();
    auto work = [body = std::move(body), decode = std::move(decode)]() mutable { return decode(parseReply(body)); };
    co_return co_await runDecode(bytes, std::move(work));
}

// The list of records under `key` of a reply (missing or null: empty), decoded element by
// element without building the whole document: the path for list replies that can be large.
template<class T>
QCoro::Task<QList<T>> decodeListReply(std::string body, std::string key)
{
    const std::size_t bytes = body.size();
    auto work = [body = std::move(body), key = std::move(key)]() { return decodeListBody<T>(body, key); };
    co_return co_await runDecode(bytes, std::move(work));
}
