/*
 * Sends the sign-in, sign-out and password-change requests and turns each HttpFailure into a
 * ServiceError carrying ErrorText's message. Login decodes the reply and then writes the session
 * to StorageService. Logout empties the store and then discards the data sources of the current
 * DataScope.
 */
#include "features/auth/AuthService.h"

#include "core/data/DataScope.h"
#include "core/network/ApiClient.h"
#include "core/network/ErrorText.h"
#include "core/network/HttpFailure.h"
#include "core/network/ServiceError.h"
#include "core/storage/StorageService.h"

QCoro::Task<LoginResponse> AuthService::login(LoginRequest request)
{
    HttpReply reply;
    try {
        // Only HttpFailure is converted here; a failure in LoginResponse::fromJson below reaches
        // the caller as it was thrown.
        reply = co_await ApiClient::client().post(QStringLiteral("/auth/login"), request.toJson());
    } catch (const HttpFailure &failure) {
        throw ServiceError(ErrorText::failureMessage(failure));
    }
    LoginResponse response = LoginResponse::fromJson(reply.body);
    // If one save throws, the later ones are not written and no response is returned, but values
    // already saved stay in the store.
    co_await StorageService::saveToken(response.accessToken());
    co_await StorageService::saveUserRole(response.role());
    co_await StorageService::saveUserId(response.userId());
    co_return response;
}

QCoro::Task<> AuthService::logout()
{
    // The store is emptied first; if clearAll throws, the cached data sources are not discarded.
    co_await StorageService::clearAll();
    // With no current scope there is nothing cached to discard.
    if (auto *scope = DataScope::current())
        scope->discardAll();
}

QCoro::Task<> AuthService::changePassword(QString currentPassword, QString newPassword)
{
    nlohmann::ordered_json body{{"current_password", currentPassword.toStdString()},
                                {"new_password", newPassword.toStdString()}};
    try {
        co_await ApiClient::client().patch(QStringLiteral("/auth/change-password"), std::move(body));
    } catch (const HttpFailure &failure) {
        throw ServiceError(ErrorText::failureMessage(failure));
    }
}
