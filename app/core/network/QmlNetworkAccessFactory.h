#pragma once
#include "core/network/ApiClientOptions.h"

#include <QQmlNetworkAccessManagerFactory>
#include <QList>
#include <QMutex>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <optional>

// Makes the network managers of a QML engine (network pictures). Each one is set up like the
// app's API client: same-origin redirects only, HSTS on, and one TLS configuration for every
// request it sends. Install it on the engine before anything loads:
//   engine.setNetworkAccessManagerFactory(&factory);
// The engine may call create() from its image-loading thread, so the factory holds only
// values that it copies (under its own lock).
class QmlNetworkAccessFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit QmlNetworkAccessFactory(QSslConfiguration tls = QSslConfiguration::defaultConfiguration());
    // The system store plus these CAs, as the API client builds its own configuration.
    explicit QmlNetworkAccessFactory(const QList<QSslCertificate> &extraCaCertificates);
    // The API client's own trust, made when the first manager is (the app: no TLS at start-up).
    explicit QmlNetworkAccessFactory(ApiClientOptions options);

    QNetworkAccessManager *create(QObject *parent) override;

private:
    QMutex m_mutex;
    std::optional<ApiClientOptions> m_options;
    std::optional<QSslConfiguration> m_tls;
};
