/*
 * Parses a crash-report address into its key, host, port, path prefix and project, and rebuilds
 * the upload address, the secret-free form and the auth header from those parts.
 */
#include "core/crash/Dsn.h"

std::optional<Dsn> Dsn::parse(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()
        || url.userName().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // Example: path /sub/42/ loses its trailing slash, giving prefix /sub and project 42; path /42
    // gives an empty prefix; a bare / leaves no slash and fails.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt;
    const QString project = path.mid(slash + 1);
    if (project.isEmpty())
        return std::nullopt;

    Dsn dsn;
    dsn.m_publicKey = url.userName();
    dsn.m_host = url.host();
    dsn.m_port = url.port();
    dsn.m_pathPrefix = path.left(slash);
    dsn.m_projectId = project;
    return dsn;
}

QUrl Dsn::envelopeUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(m_host);
    // Port -1 (none given) leaves the default HTTPS port.
    url.setPort(m_port);
    url.setPath(m_pathPrefix + QStringLiteral("/api/") + m_projectId + QStringLiteral("/envelope/"));
    return url;
}

QString Dsn::toString() const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setUserName(m_publicKey);
    url.setHost(m_host);
    url.setPort(m_port);
    url.setPath(m_pathPrefix + QLatin1Char('/') + m_projectId);
    return url.toString();
}

QByteArray Dsn::authHeader(const QString &clientName) const
{
    return QStringLiteral("Sentry sentry_version=7, sentry_client=%1, sentry_key=%2")
        .arg(clientName, m_publicKey)
        .toUtf8();
}
