#pragma once
#include "core/network/HttpFailure.h"
#include "core/network/HttpReply.h"
#include "core/network/ServiceError.h"
#include "shared/models/AsyncDecode.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <type_traits>

// The server's own message: the "detail" of an error reply whose body is a JSON object, as
// text (a non-text value as its JSON text). Nothing when there was no reply, the body is not an
// object, or "detail" is missing or null.
std::optional<QString> serverDetail(const HttpFailure &failure);

// The service error of a failed call: the server's message, else `fallback`.
ServiceError serviceErrorFor(const HttpFailure &failure, const QString &fallback);

// GET `path`; an HTTP failure becomes serviceErrorFor(failure, fallback).
QCoro::Task<HttpReply> getOrServiceError(QString path, QString fallback);

// Builds records from a reply that can be large (history, attempts, results) on the thread
// pool, so the UI thread stays free; a DecodeError reaches the caller unchanged. ApiClient
// hands over the parsed body, not its size, so these calls always take the pool.
template<class Fn>
QCoro::Task<DecodedReply<Fn>> decodeOnPool(nlohmann::ordered_json body, Fn decode)
{
    auto work = [body = std::move(body), decode = std::move(decode)]() mutable { return decode(body); };
    co_return co_await runDecode(std::numeric_limits<std::size_t>::max(), std::move(work));
}
