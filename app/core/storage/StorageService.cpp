/*
 * Routes every session value and other entry through the one SecureStore instance, so all of them
 * share its lock, index and chunking. The token is registered with log redaction and crash
 * reporting whenever it is saved or read back. Token validity reads the stored token and judges
 * its expiry against the wall clock. clearAll hands the three session keys to removeAll, so they
 * go even when the index does not list them.
 */
#include "core/storage/StorageService.h"

#include "core/storage/SecureStore.h"
#include "core/storage/TokenValidity.h"
#include "core/crash/CrashReporting.h"
#include "core/utils/LogRedactor.h"

#include <QDateTime>

namespace {
// The token must never reach a log line or a crash report.
void rememberSecret(const QString &token)
{
    LogRedactor::addSecret(token);
    CrashReporting::addSecret(token);
}
} // namespace

QCoro::Task<> StorageService::saveToken(QString token)
{
    // Registered before the write, so the token is already redacted even if the store then throws.
    rememberSecret(token);
    co_await SecureStore::instance().write(tokenKey, std::move(token));
}

QCoro::Task<std::optional<QString>> StorageService::getToken()
{
    auto token = co_await SecureStore::instance().read(tokenKey);
    // A token written by an earlier run becomes a known secret when it is first read here.
    if (token)
        rememberSecret(*token);
    co_return token;
}

QCoro::Task<> StorageService::saveUserRole(QString role)
{
    co_await SecureStore::instance().write(roleKey, std::move(role));
}

QCoro::Task<std::optional<QString>> StorageService::getUserRole()
{
    co_return co_await SecureStore::instance().read(roleKey);
}

QCoro::Task<> StorageService::saveUserId(QString id)
{
    co_await SecureStore::instance().write(userIdKey, std::move(id));
}

QCoro::Task<std::optional<QString>> StorageService::getUserId()
{
    co_return co_await SecureStore::instance().read(userIdKey);
}

QCoro::Task<bool> StorageService::isTokenValid()
{
    const auto token = co_await getToken();
    // With no stored token the answer is false and nothing is decoded; a store failure propagates
    // as StoreError instead.
    if (!token)
        co_return false;
    // Passes current epoch milliseconds, which isTokenValidAt compares with "exp" times 1000.
    co_return isTokenValidAt(*token, QDateTime::currentMSecsSinceEpoch());
}

QCoro::Task<> StorageService::clearAll()
{
    // The session keys go even if an older index lost track of them.
    QStringList sessionKeys;
    // These keys are added to whatever the stored index lists, and duplicates collapse in its set.
    sessionKeys << tokenKey << roleKey << userIdKey;
    co_await SecureStore::instance().removeAll(std::move(sessionKeys));
}

QCoro::Task<> StorageService::write(QString key, QString value)
{
    co_await SecureStore::instance().write(std::move(key), std::move(value));
}

QCoro::Task<std::optional<QString>> StorageService::read(QString key)
{
    co_return co_await SecureStore::instance().read(std::move(key));
}

QCoro::Task<> StorageService::remove(QString key)
{
    co_await SecureStore::instance().remove(std::move(key));
}
