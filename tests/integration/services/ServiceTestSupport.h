#pragma once
#include "core/network/ApiClient.h"
#include "core/network/HttpFailure.h"
#include "core/network/ServiceError.h"
#include "features/student/PracticeLimitError.h"
#include "core/json/DecodeError.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"
#include "support/ServerClient.h"

#include <QHostAddress>
#include <QTcpServer>
#include <nlohmann/json.hpp>

#include <chrono>

// Shared by the service tests: the client pointed at the fake server (or at a port where nothing
// listens), and every way a call can end, as one comparable text.
namespace ServiceTest {

inline void useServer(const TestSupport::FakeHttpsServer &server, QUrl base = {})
{
    using namespace std::chrono_literals;
    ApiClientOptions options = TestSupport::clientOptionsFor(server);
    if (!base.isEmpty())
        options.baseUrl = base;
    options.connectTimeout = 2000ms;
    options.receiveTimeout = 2000ms;
    ApiClient::configure(options);
}

// An address where nothing listens: the device is offline as far as the client can tell.
inline QUrl offlineUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
}

// "ok", "service: <message>", "limit: <message>", "decode: <text>" or "http: <status>".
template<class T>
QString outcome(QCoro::Task<T> task)
{
    try {
        TestSupport::awaitTask(std::move(task));
        return QStringLiteral("ok");
    } catch (const PracticeLimitError &error) {
        return QStringLiteral("limit: ") + error.message();
    } catch (const ServiceError &error) {
        if (error.toString() != QStringLiteral("Exception: ") + error.message())
            return QStringLiteral("<wrong text form: %1>").arg(error.toString());
        return QStringLiteral("service: ") + error.message();
    } catch (const DecodeError &error) {
        return QStringLiteral("decode: ") + error.message();
    } catch (const HttpFailure &failure) {
        return QStringLiteral("http: %1").arg(failure.status());
    }
}

// What decoding `body` directly gives, to show that a service passes the DecodeError on as is.
template<class Decode>
QString decodeOutcome(const char *body, Decode decode)
{
    try {
        decode(nlohmann::ordered_json::parse(body));
    } catch (const DecodeError &error) {
        return QStringLiteral("decode: ") + error.message();
    }
    return QStringLiteral("<decoded>");
}

} // namespace ServiceTest
