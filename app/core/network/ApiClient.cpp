#include "core/network/ApiClient.h"

#include "core/crash/CrashReporting.h"
#include "core/network/ReplyOutcome.h"
#include "core/storage/StorageService.h"
#include "core/json/AsyncDecode.h"
#include "core/json/ReplyParser.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

namespace {
QPointer<ApiClient> s_client;

ApiClient::UnauthorizedHandler &unauthorizedHandler()
{
    static ApiClient::UnauthorizedHandler handler;
    return handler;
}

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};
} // namespace

ApiClient &ApiClient::client()
{
    if (!s_client)
        s_client = new ApiClient(ApiClientOptions::fromBuildSettings(), QCoreApplication::instance());
    return *s_client;
}

void ApiClient::setUnauthorizedHandler(UnauthorizedHandler handler)
{
    unauthorizedHandler() = std::move(handler);
}

void ApiClient::configure(ApiClientOptions options)
{
    delete s_client.data();
    s_client = new ApiClient(std::move(options), QCoreApplication::instance());
}

ApiClient::ApiClient(ApiClientOptions options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    // The bearer token never follows a redirect to another origin.
    m_manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    m_manager.setStrictTransportSecurityEnabled(true);
}

QCoro::Task<HttpReply> ApiClient::get(QString path)
{
    return send(QByteArrayLiteral("GET"), std::move(path), std::nullopt);
}

QCoro::Task<HttpReply> ApiClient::getRaw(QString path)
{
    return send(QByteArrayLiteral("GET"), std::move(path), std::nullopt, false);
}

QCoro::Task<HttpReply> ApiClient::post(QString path, nlohmann::ordered_json body)
{
    return send(QByteArrayLiteral("POST"), std::move(path), QByteArray::fromStdString(body.dump()));
}

QCoro::Task<HttpReply> ApiClient::post(QString path)
{
    return send(QByteArrayLiteral("POST"), std::move(path), QByteArray());
}

QCoro::Task<HttpReply> ApiClient::patch(QString path, nlohmann::ordered_json body)
{
    return send(QByteArrayLiteral("PATCH"), std::move(path), QByteArray::fromStdString(body.dump()));
}

QUrl ApiClient::urlFor(const QString &path) const
{
    QString base = m_options.baseUrl.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl::fromEncoded((base + path).toUtf8(), QUrl::StrictMode);
}

QCoro::Task<HttpReply> ApiClient::send(QByteArray verb, QString path, std::optional<QByteArray> body,
                                       bool parseBody)
{
    QNetworkRequest request(urlFor(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    // One TLS configuration for every request of this manager, so no request can ride on a
    // connection opened with a different set of trusted CAs. Made for the first request: it
    // loads the TLS library, which start-up does not need.
    if (!m_tls)
        m_tls = m_options.tlsConfiguration();
    request.setSslConfiguration(*m_tls);

    // The token is read afresh for every request, so a new sign-in takes effect at once.
    const std::optional<QString> token = co_await StorageService::getToken();
    if (token && !token->isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    }

    QElapsedTimer elapsed;
    elapsed.start();
    std::unique_ptr<QNetworkReply, DeleteLater> reply;
    if (verb == "GET")
        reply.reset(m_manager.get(request));
    else
        reply.reset(m_manager.sendCustomRequest(request, verb, body.value_or(QByteArray())));

    // Connect time-out until the request is out, then an idle receive time-out that every
    // arriving piece of the reply restarts. Our own timer, so a stall is told apart from a cancel.
    auto expiry = std::make_shared<ReplyExpiry>(ReplyExpiry::None);
    auto phase = std::make_shared<ReplyExpiry>(ReplyExpiry::Connect);
    auto *timer = new QTimer(reply.get());
    timer->setSingleShot(true);
    QNetworkReply *raw = reply.get();
    connect(timer, &QTimer::timeout, raw, [raw, expiry, phase] {
        *expiry = *phase;
        raw->abort();
    });
    const auto receiveTimeout = m_options.receiveTimeout;
    auto receiving = [timer, phase, receiveTimeout] {
        *phase = ReplyExpiry::Receive;
        timer->start(receiveTimeout);
    };
    connect(raw, &QNetworkReply::requestSent, timer, receiving);
    connect(raw, &QNetworkReply::metaDataChanged, timer, receiving);
    connect(raw, &QNetworkReply::downloadProgress, timer, receiving);
    connect(raw, &QNetworkReply::uploadProgress, timer, receiving);
    timer->start(m_options.connectTimeout);

    co_await raw;
    timer->stop();

    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray data = raw->isOpen() ? raw->readAll() : QByteArray();
    std::optional<HttpFailure> failure = classifyReply(raw->error(), status, data, *expiry,
                                                       m_options.connectTimeout, receiveTimeout);

    // Method, path and status only: never the query, headers or bodies.
    const QString pathWithoutQuery = path.section(QLatin1Char('?'), 0, 0);
    const int spanStatus = failure ? failure->status() : status;
    CrashReporting::httpSpan(QString::fromLatin1(verb), pathWithoutQuery, spanStatus, elapsed.elapsed());

    if (!failure) {
        // A success without a body (e.g. 204) is null; anything else must be JSON.
        HttpReply result{status, nullptr, data};
        if (parseBody && !data.trimmed().isEmpty()) {
            // Large replies are parsed on the thread pool; DecodeError comes back the same way.
            std::string text = data.toStdString();
            const std::size_t bytes = text.size();
            auto work = [text = std::move(text)] { return parseReply(text); };
            result.body = co_await runDecode(bytes, std::move(work));
        }
        co_return result;
    }
    if (failure->status() == 401 && unauthorizedHandler())
        co_await unauthorizedHandler()();
    throw *failure;
}
