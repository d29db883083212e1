#pragma once
#include "core/network/ApiClient.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

namespace TestSupport {

// The reference service in a child process on a free port with its own throw-away data
// (fresh demo accounts and their seeded work); stopped when this goes.
class ReferenceService
{
public:
    explicit ReferenceService(QString program) : m_program(std::move(program)) {}
    ~ReferenceService()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    // Starts it and waits for its banner; false when it does not come up.
    bool start(const QStringList &extraArguments = {})
    {
        if (!m_data.isValid())
            return false;
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(m_program, QStringList{"--port", "0", "--data-dir", m_data.path()} + extraArguments);
        if (!m_process.waitForStarted())
            return false;
        QByteArray banner;
        if (!QTest::qWaitFor([&] { return (banner += m_process.readAllStandardOutput()).contains("listening on"); }, 30000))
            return false;
        m_baseUrl = QUrl(QRegularExpression(QStringLiteral("listening on (\\S+)")).match(QString::fromUtf8(banner)).captured(1));
        QFile ca(m_data.filePath(QStringLiteral("ca.pem")));
        if (!ca.open(QIODevice::ReadOnly))
            return false;
        m_ca = QSslCertificate::fromData(ca.readAll(), QSsl::Pem);
        return m_baseUrl.isValid() && !m_ca.isEmpty();
    }

    // Points the app's client at it, trusting its CA.
    void useForApiClient() const
    {
        ApiClientOptions options;
        options.baseUrl = m_baseUrl;
        options.extraCaCertificates = m_ca;
        ApiClient::configure(options);
    }

    QUrl baseUrl() const { return m_baseUrl; }
    QString dataPath() const { return m_data.path(); }

private:
    QString m_program;
    QTemporaryDir m_data;
    QProcess m_process;
    QUrl m_baseUrl;
    QList<QSslCertificate> m_ca;
};

} // namespace TestSupport
