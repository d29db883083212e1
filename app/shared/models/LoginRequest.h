#pragma once
#include <QString>
#include <nlohmann/json.hpp>

// What the login screen sends. Not a gadget: the password has no business in QML.
class LoginRequest
{
public:
    LoginRequest(QString email, QString password);

    const QString &email() const { return m_email; }
    const QString &password() const { return m_password; }

    // Exactly {"email", "password"}, in that order.
    nlohmann::ordered_json toJson() const;

private:
    QString m_email;
    QString m_password;
};
