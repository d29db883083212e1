#pragma once
#include <QQmlNetworkAccessManagerFactory>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

// Makes the network managers of a QML engine (network pictures). Each one is set up like the
// app's API client: same-origin redirects only, HSTS on, and one TLS configuration for every
// request it sends. Install it on the engine before anything loads:
//   engine.setNetworkAccessManagerFactory(&factory);
// The engine may call create() from its image-loading thread, so the factory holds only
// values that it copies.
class QmlNetworkAccessFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit QmlNetworkAccessFactory(QSslConfiguration tls = QSslConfiguration::defaultConfiguration());
    // The system store plus these CAs, as the API client builds its own configuration.
    explicit QmlNetworkAccessFactory(const QList<QSslCertificate> &extraCaCertificates);

    QNetworkAccessManager *create(QObject *parent) override;

private:
    const QSslConfiguration m_tls;
};
