#pragma once
#include "core/crash/Dsn.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <QCoro/QCoroTask>

class QNetworkReply;

// Posts envelopes to the report service over HTTPS, with our own network manager
// (certificate checks on, no redirects followed, HSTS on).
class EnvelopeTransport : public QObject
{
    Q_OBJECT

public:
    EnvelopeTransport(const Dsn &dsn, QList<QSslCertificate> extraCaCertificates,
                      const QString &extraCaFile, QObject *parent = nullptr);
    ~EnvelopeTransport() override;

    struct Result {
        int status = 0;         // 0: no HTTP reply at all
        bool transportError = false;
        QByteArray retryAfter;  // header values, empty if absent
        QByteArray rateLimits;
        bool delivered() const { return !transportError && status >= 200 && status < 300; }
    };
    QCoro::Task<Result> send(QByteArray envelope);

    // Ends every request in flight; their send() calls complete as transport errors.
    void abortAll();

    static constexpr int timeoutMs = 30000;

private:
    QNetworkAccessManager m_manager;
    QSslConfiguration m_tls;
    QUrl m_url;
    QByteArray m_auth;
    QList<QPointer<QNetworkReply>> m_inFlight;
};
