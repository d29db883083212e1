/*
 * Posts envelopes to the address from a Dsn with one shared TLS setup and auth header, tracking
 * replies in flight so the destructor can abort them. send() awaits the reply and sorts the
 * outcome into a status, a transport-failure flag and the raw rate-limit headers for the caller.
 */
#include "core/crash/EnvelopeTransport.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoro/QCoroNetworkReply>

EnvelopeTransport::EnvelopeTransport(const Dsn &dsn, QList<QSslCertificate> extraCaCertificates,
                                     const QString &extraCaFile, QObject *parent)
    : QObject(parent)
    , m_tls(QSslConfiguration::defaultConfiguration())
    , m_url(dsn.envelopeUrl())
    , m_auth(dsn.authHeader(QStringLiteral("kestrova.crash/1.0.0")))
{
    // One TLS configuration for everything this manager sends.
    if (!extraCaFile.isEmpty())
        extraCaCertificates += QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
    if (!extraCaCertificates.isEmpty())
        m_tls.addCaCertificates(extraCaCertificates);
    m_tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Redirects are not followed, so an envelope only goes to the configured address.
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_manager.setStrictTransportSecurityEnabled(true);
}

EnvelopeTransport::~EnvelopeTransport()
{
    abortAll();
}

void EnvelopeTransport::abortAll()
{
    // Walks a copy: an aborted reply may finish at once and let its send() remove it from the
    // list.
    const auto replies = m_inFlight;
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply)
            reply->abort();
    }
}

QCoro::Task<EnvelopeTransport::Result> EnvelopeTransport::send(QByteArray envelope)
{
    QNetworkRequest request(m_url);
    request.setSslConfiguration(m_tls);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-sentry-envelope"));
    request.setRawHeader("X-Sentry-Auth", m_auth);
    request.setTransferTimeout(timeoutMs);

    QNetworkReply *reply = m_manager.post(request, envelope);
    m_inFlight.append(reply);
    co_await reply;

    Result result;
    // Connection and proxy errors sit below ContentAccessDenied; HTTP error replies such as 404
    // count as answers, not transport errors.
    result.transportError = reply->error() != QNetworkReply::NoError
                            && reply->error() < QNetworkReply::ContentAccessDenied;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.status = status.isValid() ? status.toInt() : 0;
    if (result.status == 0)
        result.transportError = true;
    result.retryAfter = reply->rawHeader("Retry-After");
    result.rateLimits = reply->rawHeader("X-Sentry-Rate-Limits");
    m_inFlight.removeAll(reply);
    // Also drops entries whose replies were already destroyed.
    m_inFlight.removeAll(nullptr);
    reply->deleteLater();
    co_return result;
}
