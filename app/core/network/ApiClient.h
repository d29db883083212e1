#pragma once
#include "core/network/ApiClientOptions.h"
#include "core/network/HttpReply.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// The one HTTP client of the app. Every call carries the stored bearer token (none when no
// token or an empty one is stored), JSON in and out; a 2xx reply is decoded with ordered_json
// (a body that is not JSON fails with DecodeError). Any other outcome fails with HttpFailure;
// a 401 first runs the unauthorised handler (the app ends the session there) and then fails
// the same way.
class ApiClient : public QObject
{
    Q_OBJECT
public:
    // Created on first use, from the build settings, and kept for the life of the app.
    static ApiClient &client();
    // Replaces the client with one built from these options (tests: their own server, CA and
    // short waits). Call while no request is under way.
    static void configure(ApiClientOptions options);

    // path: from ApiConfig or a literal, starting with "/"; may hold an encoded query.
    QCoro::Task<HttpReply> get(QString path);
    // GET whose successful body is left unparsed in `raw` (`body` stays null), for callers that
    // decode it themselves, off the UI thread when it is large. Failures are as for get().
    QCoro::Task<HttpReply> getRaw(QString path);
    QCoro::Task<HttpReply> post(QString path, nlohmann::ordered_json body);
    // A POST without a body (notifications).
    QCoro::Task<HttpReply> post(QString path);
    QCoro::Task<HttpReply> patch(QString path, nlohmann::ordered_json body);

    const ApiClientOptions &options() const { return m_options; }

    // What a 401 reply does before its call fails; set once by the app's wiring (the network
    // layer knows nothing of screens or cached data).
    using UnauthorizedHandler = std::function<QCoro::Task<>()>;
    static void setUnauthorizedHandler(UnauthorizedHandler handler);

private:
    explicit ApiClient(ApiClientOptions options, QObject *parent);
    QCoro::Task<HttpReply> send(QByteArray verb, QString path, std::optional<QByteArray> body,
                                bool parseBody = true);
    QUrl urlFor(const QString &path) const;

    ApiClientOptions m_options;
    std::optional<QSslConfiguration> m_tls;
    QNetworkAccessManager m_manager;
};
