#pragma once
#include "core/network/HttpFailure.h"
#include "core/network/HttpReply.h"
#include "core/network/ServiceError.h"
#include "core/json/AsyncDecode.h"
#include "core/json/JsonObjectReader.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <type_traits>

// The service error of a failed call: the server's message, else `fallback`.
ServiceError serviceErrorFor(const HttpFailure &failure, const QString &fallback);

// GET `path` with its body left unparsed; an HTTP failure becomes serviceErrorFor(failure,
// fallback).
QCoro::Task<HttpReply> getOrServiceError(QString path, QString fallback);

// The records of a reply that getOrServiceError fetched: parsed and built in one go, on the
// thread pool when the body is large (decodeReply). A DecodeError reaches the caller unchanged.
template<class Fn>
QCoro::Task<DecodedReply<Fn>> decodeBody(const HttpReply &reply, Fn decode)
{
    if (reply.raw.trimmed().isEmpty())
        co_return decode(nlohmann::ordered_json());
    std::string text = reply.raw.toStdString();
    co_return co_await decodeReply(std::move(text), std::move(decode));
}

// The list of records under `key` of such a reply, element by element (decodeListReply).
// (`key` is a plain pointer so that callers pass no temporary into co_await, which g++ 12
// destroys twice.)
template<class T>
QCoro::Task<QList<T>> decodeRecordList(const HttpReply &reply, const char *key)
{
    if (reply.raw.trimmed().isEmpty()) {
        auto rows = [key](const nlohmann::ordered_json &body) { return JsonObjectReader(body).records<T>(key); };
        co_return co_await decodeBody(reply, std::move(rows));
    }
    std::string text = reply.raw.toStdString();
    std::string name(key);
    co_return co_await decodeListReply<T>(std::move(text), std::move(name));
}

// Records from a reply the client has parsed already (POST replies): built on the thread pool
// when the body was large, at once otherwise.
template<class Fn>
QCoro::Task<DecodedReply<Fn>> decodeParsed(HttpReply reply, Fn decode)
{
    const std::size_t bytes = std::size_t(reply.raw.size());
    auto work = [body = std::move(reply.body), decode = std::move(decode)]() mutable { return decode(body); };
    co_return co_await runDecode(bytes, std::move(work));
}
