#pragma once
#include "core/utils/AsyncMutex.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// One entry store over the operating system's secure store (QtKeychain: Secret Service on
// Linux, Credential Manager on Windows). It keeps an index of every key it wrote, because the
// platform stores cannot list entries, so removeAll() really removes everything. Values longer
// than the platform's per-entry limit are split into chunks. Operations run one at a time.
// The index is itself an entry of the store, re-read by every operation that changes it.
// Failures of the store itself throw StoreError; a missing entry is std::nullopt.
class SecureStore
{
public:
    // chunkLimit: the longest value (UTF-8 bytes) kept in one platform entry; 0 means no limit.
    // answerTimeout: how long one platform call may take before it fails as a store error, so a
    // store that does not answer (a hung Secret Service, an unanswered prompt) cannot hang the app.
    explicit SecureStore(QString service, qsizetype chunkLimit = platformChunkLimit(),
                         std::chrono::milliseconds answerTimeout = std::chrono::seconds(15));

    static SecureStore &instance();
    static qsizetype platformChunkLimit();

    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<> write(QString key, QString value);
    QCoro::Task<> remove(QString key);
    // Removes every entry this store ever wrote, the index itself, and alsoRemove (keys that
    // must go even if an older index lost track of them).
    QCoro::Task<> removeAll(QStringList alsoRemove = {});

private:
    QCoro::Task<std::optional<QByteArray>> rawRead(const QString &key);
    QCoro::Task<> rawWrite(const QString &key, const QByteArray &value);
    QCoro::Task<> rawRemove(const QString &key);

    QCoro::Task<> loadIndex();
    QCoro::Task<> saveIndex();
    QCoro::Task<> removeLocked(const QString &key);
    QCoro::Task<int> chunkCount(const QString &key);

    QString m_service;
    qsizetype m_chunkLimit;
    std::chrono::milliseconds m_answerTimeout;
    AsyncMutex m_mutex;
    std::optional<QSet<QString>> m_index;
};
