#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// Where crash reports go: https://KEY@HOST[:PORT][/PREFIX]/PROJECT. Only HTTPS addresses parse;
// a secret part, if an old-style address carries one, is dropped and never sent.
class Dsn
{
public:
    static std::optional<Dsn> parse(const QString &text);

    QString publicKey() const { return m_publicKey; }
    QString projectId() const { return m_projectId; }
    QUrl envelopeUrl() const;
    // The address without any secret, as the envelope header carries it.
    QString toString() const;
    QByteArray authHeader(const QString &clientName) const; // X-Sentry-Auth value

private:
    Dsn() = default;
    QString m_publicKey;
    QString m_host;
    int m_port = -1;
    QString m_pathPrefix; // "" or "/prefix"
    QString m_projectId;
};
