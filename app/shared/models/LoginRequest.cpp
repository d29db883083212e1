/*
 * Builds the sign-in body; inserting email before password into an ordered_json keeps that key
 * order when it is serialized.
 */
#include "shared/models/LoginRequest.h"

LoginRequest::LoginRequest(QString email, QString password)
    : m_email(std::move(email))
    , m_password(std::move(password))
{
}

nlohmann::ordered_json LoginRequest::toJson() const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["email"] = m_email.toStdString();
    body["password"] = m_password.toStdString();
    return body;
}
