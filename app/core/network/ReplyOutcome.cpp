/*
 * Decides from a finished reply's Qt error, HTTP status and our own time-out record whether a call
 * succeeded, and otherwise which HttpFailure it becomes. Time-outs are checked first, then the
 * error code, then the status. Error replies keep their body as JSON when it parses, else as text.
 */
#include "core/network/ReplyOutcome.h"

#include "core/json/DecodeError.h"
#include "core/json/ReplyParser.h"

namespace {
using Kind = HttpFailure::Kind;

QString seconds(std::chrono::milliseconds wait)
{
    // Three significant digits: 30000 ms gives "30", 1500 ms gives "1.5" and 12345 ms gives
    // "12.3".
    return QString::number(double(wait.count()) / 1000.0, 'g', 3);
}

HttpFailure::Reply replyOf(int status, const QByteArray &body)
{
    HttpFailure::Reply reply;
    reply.status = status;
    try {
        reply.json = parseReply(std::string_view(body.constData(), std::size_t(body.size())));
    } catch (const DecodeError &) {
        // Not JSON (or absurdly deep): kept as text.
        reply.text = QString::fromUtf8(body);
    }
    return reply;
}

QString connectionDescription(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("The server refused the connection");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("The server closed the connection");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("The server could not be found");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("A secure connection to the server could not be made");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return QStringLiteral("The network is not available");
    default: return QStringLiteral("The connection to the server failed");
    }
}
} // namespace

std::optional<HttpFailure> classifyReply(QNetworkReply::NetworkError error, int status,
                                         const QByteArray &body, ReplyExpiry expiry,
                                         std::chrono::milliseconds connectTimeout,
                                         std::chrono::milliseconds receiveTimeout)
{
    // Our timer aborts the reply, which Qt reports as a cancel, so the expiry must be checked
    // before the error code or a time-out would read as "cancel".
    if (expiry == ReplyExpiry::Connect)
        return HttpFailure(Kind::ConnectionTimeout,
                           QStringLiteral("No connection to the server within %1 s").arg(seconds(connectTimeout)));
    if (expiry == ReplyExpiry::Receive)
        return HttpFailure(Kind::ReceiveTimeout,
                           QStringLiteral("No reply from the server within %1 s").arg(seconds(receiveTimeout)));

    // With no Qt error, any status outside 200 to 299 still fails as a bad response that carries
    // the body.
    if (error == QNetworkReply::NoError) {
        if (status >= 200 && status < 300)
            return std::nullopt;
        return HttpFailure(Kind::BadResponse, QStringLiteral("The server answered with status %1").arg(status),
                           replyOf(status, body));
    }
    // A cancel carries no description, so its text is only the kind name.
    if (error == QNetworkReply::OperationCanceledError)
        return HttpFailure(Kind::Cancel, QString());
    if (error == QNetworkReply::TimeoutError)
        return HttpFailure(Kind::ConnectionTimeout, QStringLiteral("The connection to the server timed out"));

    // Content, protocol and server errors (and refused redirects) come with the server's answer.
    const bool answered = error >= QNetworkReply::ContentAccessDenied || error == QNetworkReply::TooManyRedirectsError
                          || error == QNetworkReply::InsecureRedirectError;
    // Example: a 404 usually arrives as ContentNotFoundError with status 404 and becomes a bad
    // response with its body. Without a status, a content, protocol or server error ends as
    // Unknown, while a refused redirect ends as a connection error.
    if (answered && status > 0)
        return HttpFailure(Kind::BadResponse, QStringLiteral("The server answered with status %1").arg(status),
                           replyOf(status, body));
    // Transport and proxy failures: whatever arrived is not a whole reply.
    if (error < QNetworkReply::ContentAccessDenied)
        return HttpFailure(Kind::ConnectionError, connectionDescription(error));
    return HttpFailure(Kind::Unknown, QStringLiteral("The server's reply could not be read"));
}
