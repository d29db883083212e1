#pragma once
#include <QString>
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>

// A failed HTTP call: its kind, the reply when there was one, and the client's own description.
// Its text never holds a header, a request body or a reply body.
class HttpFailure : public std::exception
{
public:
    enum class Kind { ConnectionTimeout, ReceiveTimeout, BadResponse, Cancel, ConnectionError, Unknown };

    // What came back: the status and the body, as JSON when it parses, else as text.
    struct Reply
    {
        int status = 0;
        std::optional<nlohmann::ordered_json> json;
        QString text;
    };

    HttpFailure(Kind kind, QString description, std::optional<Reply> reply = std::nullopt);

    Kind kind() const { return m_kind; }
    // "connectionTimeout", "receiveTimeout", "badResponse", "cancel", "connectionError", "unknown".
    static QString kindName(Kind kind);
    QString kindName() const { return kindName(m_kind); }
    // Empty when the client has nothing to say (e.g. a cancelled call).
    const QString &description() const { return m_description; }
    const std::optional<Reply> &reply() const { return m_reply; }
    // 0 without a reply.
    int status() const { return m_reply ? m_reply->status : 0; }

    // "kind: description", for logs and crash reports.
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    QString m_description;
    std::optional<Reply> m_reply;
    std::string m_what;
};
