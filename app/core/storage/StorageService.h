#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The signed-in session (token, role, user id) and the attempt autosaves, all in the
// operating system's secure store. Static and asynchronous; store failures throw StoreError.
class StorageService
{
public:
    static QCoro::Task<> saveToken(QString token);
    static QCoro::Task<std::optional<QString>> getToken();
    static QCoro::Task<> saveUserRole(QString role);
    static QCoro::Task<std::optional<QString>> getUserRole();
    static QCoro::Task<> saveUserId(QString id);
    static QCoro::Task<std::optional<QString>> getUserId();

    // Only the "exp" claim is judged; decoding problems give false, a store failure throws.
    static QCoro::Task<bool> isTokenValid();

    // Deletes every entry the app ever wrote: the session and every autosave.
    static QCoro::Task<> clearAll();

    // The same store for other entries (the attempt autosaves: "autosave_" + assignment id).
    static QCoro::Task<> write(QString key, QString value);
    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<> remove(QString key);

    static inline const QString tokenKey = QStringLiteral("auth_token");
    static inline const QString roleKey = QStringLiteral("user_role");
    static inline const QString userIdKey = QStringLiteral("user_id");
    static inline const QString autosavePrefix = QStringLiteral("autosave_");
};
