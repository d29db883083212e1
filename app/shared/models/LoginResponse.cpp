/*
 * Decodes the sign-in reply, reading the token from the top level and the role and user id from
 * the nested user object.
 */
#include "shared/models/LoginResponse.h"

#include "core/json/JsonObjectReader.h"

LoginResponse::LoginResponse(QString accessToken, QString role, QString userId)
    : m_accessToken(std::move(accessToken))
    , m_role(std::move(role))
    , m_userId(std::move(userId))
{
}

LoginResponse LoginResponse::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    QString accessToken = read.requiredText("access_token");
    const JsonObjectReader user = read.requiredObject("user");
    QString role = user.requiredText("role");
    QString userId = user.requiredText("user_id");
    user.requiredText("school_id"); // validated, not kept
    // All three kept values are read before the constructor runs, so no partly filled
    // LoginResponse is built.
    return LoginResponse(std::move(accessToken), std::move(role), std::move(userId));
}
