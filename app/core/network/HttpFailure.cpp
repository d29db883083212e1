/*
 * Builds the what() text once, at construction, so the pointer what() returns stays valid for as
 * long as the failure lives.
 */
#include "core/network/HttpFailure.h"

HttpFailure::HttpFailure(Kind kind, QString description, std::optional<Reply> reply)
    : m_kind(kind), m_description(std::move(description)), m_reply(std::move(reply))
{
    m_what = (kindName() + QStringLiteral(": ") + m_description).toStdString();
    // Example: a 404 reply gives "badResponse: The server answered with status 404 (status 404)".
    if (m_reply)
        m_what += " (status " + std::to_string(m_reply->status) + ")";
}

QString HttpFailure::kindName(Kind kind)
{
    switch (kind) {
    case Kind::ConnectionTimeout: return QStringLiteral("connectionTimeout");
    case Kind::ReceiveTimeout: return QStringLiteral("receiveTimeout");
    case Kind::BadResponse: return QStringLiteral("badResponse");
    case Kind::Cancel: return QStringLiteral("cancel");
    case Kind::ConnectionError: return QStringLiteral("connectionError");
    // Unknown, and any value outside the enum, ends in "unknown".
    case Kind::Unknown: break;
    }
    return QStringLiteral("unknown");
}
