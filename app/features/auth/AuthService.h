#pragma once
#include "shared/models/LoginRequest.h"
#include "shared/models/LoginResponse.h"

#include <QCoro/QCoroTask>
#include <QString>

// Sign-in, sign-out and password change. Stateless: create one where it is needed.
// A failed HTTP call becomes a ServiceError with the message of ErrorText::failureMessage(); a reply of the
// wrong shape (DecodeError) and a failing store (StoreError) reach the caller unchanged.
class AuthService
{
public:
    // Stores token, then role, then user id, each awaited in turn, and completes with the reply.
    QCoro::Task<LoginResponse> login(LoginRequest request);
    // Empties the store (autosaves included) and discards every cached data source.
    QCoro::Task<> logout();
    // Both passwords are sent exactly as given; the reply body is not read.
    QCoro::Task<> changePassword(QString currentPassword, QString newPassword);
};
