/*
 * Produces network managers for a QML engine, each of which copies one shared TLS configuration
 * into every HTTPS request. The configuration is given at construction, or, with ApiClientOptions,
 * made by the first create() call under the mutex. Each manager gets its own copy of it.
 */
#include "core/network/QmlNetworkAccessFactory.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
// Gives every request of the manager the same TLS configuration, whoever builds the request.
class ConfiguredNetworkAccessManager : public QNetworkAccessManager
{
public:
    ConfiguredNetworkAccessManager(QSslConfiguration tls, QObject *parent)
        : QNetworkAccessManager(parent), m_tls(std::move(tls))
    {
        setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        setStrictTransportSecurityEnabled(true);
    }

protected:
    // Copies the request because the original is passed as const; plain http requests keep their
    // own settings.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original, QIODevice *body) override
    {
        QNetworkRequest request(original);
        if (request.url().scheme() == QLatin1String("https"))
            request.setSslConfiguration(m_tls);
        return QNetworkAccessManager::createRequest(op, request, body);
    }

private:
    const QSslConfiguration m_tls;
};
} // namespace

QmlNetworkAccessFactory::QmlNetworkAccessFactory(QSslConfiguration tls) : m_tls(std::move(tls)) {}

namespace {
QSslConfiguration withExtraCas(const QList<QSslCertificate> &extraCaCertificates)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!extraCaCertificates.isEmpty())
        tls.addCaCertificates(extraCaCertificates);
    return tls;
}
} // namespace

QmlNetworkAccessFactory::QmlNetworkAccessFactory(const QList<QSslCertificate> &extraCaCertificates)
    : m_tls(withExtraCas(extraCaCertificates))
{
}

QmlNetworkAccessFactory::QmlNetworkAccessFactory(ApiClientOptions options) : m_options(std::move(options)) {}

QNetworkAccessManager *QmlNetworkAccessFactory::create(QObject *parent)
{
    QSslConfiguration tls;
    {
        QMutexLocker lock(&m_mutex);
        // Only the ApiClientOptions constructor leaves m_tls empty, so m_options is set whenever
        // it is read here; the lock keeps concurrent first calls from building it twice.
        if (!m_tls)
            m_tls = m_options->tlsConfiguration();
        tls = *m_tls;
    }
    return new ConfiguredNetworkAccessManager(std::move(tls), parent);
}
