#pragma once
#include <QMetaType>
#include <QString>
#include <nlohmann/json.hpp>

// What sign-in returns. The token is readable from C++ only; views get the role and user id.
class LoginResponse
{
    Q_GADGET
    Q_PROPERTY(QString role READ role CONSTANT)
    Q_PROPERTY(QString userId READ userId CONSTANT)

public:
    LoginResponse(QString accessToken, QString role, QString userId);
    // Every field is required; "school_id" inside "user" must be text although it is not kept.
    static LoginResponse fromJson(const nlohmann::ordered_json &json);

    const QString &accessToken() const { return m_accessToken; }
    const QString &role() const { return m_role; }
    const QString &userId() const { return m_userId; }

    // Teachers are sent to the web portal; the role is compared in lower case.
    static bool isTeacherRole(const QString &role) { return role.toLower() == QLatin1String("teacher"); }
    bool isTeacher() const { return isTeacherRole(m_role); }

private:
    QString m_accessToken;
    QString m_role;
    QString m_userId;
};
