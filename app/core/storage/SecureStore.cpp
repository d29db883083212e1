#include "core/storage/SecureStore.h"

#include "core/storage/StoreError.h"

#include <QCoro/QCoroSignal>
#include <nlohmann/json.hpp>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString indexKey = QStringLiteral("kestrova_key_index");
// A value that starts with this marker is a chunk header ("<marker><count>"). Values that
// themselves start with it are always chunked, so a plain value is never mistaken for one.
const QByteArray chunkMarker = QByteArrayLiteral("kestrova-chunks:");

QString chunkKey(const QString &key, int index)
{
    return key + QStringLiteral(".chunk.") + QString::number(index);
}

template<typename Job>
QCoro::Task<std::unique_ptr<Job>> runJob(std::unique_ptr<Job> job, const QString &operation,
                                         std::chrono::milliseconds answerTimeout)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Some backends finish inside start(); listen before starting. The flag lives in this frame,
    // which may end before the job does, so the connection goes once start() returns.
    bool finished = false;
    const auto early = QObject::connect(job.get(), &QKeychain::Job::finished, job.get(), [&finished] { finished = true; });
    job->start();
    QObject::disconnect(early);
    if (!finished) {
        const auto result = co_await qCoro(job.get(), &QKeychain::Job::finished, answerTimeout);
        if (!result) {
            // The backend still holds the job and calls it when it does answer (a password
            // prompt dismissed later, say): the job must outlive us and delete itself then.
            const QString key = job->key();
            job.release()->setAutoDelete(true);
            throw StoreError(operation, key, QStringLiteral("the secure store did not answer"));
        }
    }
    co_return job;
}

} // namespace

SecureStore::SecureStore(QString service, qsizetype chunkLimit, std::chrono::milliseconds answerTimeout)
    : m_service(std::move(service)), m_chunkLimit(chunkLimit), m_answerTimeout(answerTimeout)
{}

SecureStore &SecureStore::instance()
{
    static SecureStore store(QStringLiteral("Kestrova"));
    return store;
}

qsizetype SecureStore::platformChunkLimit()
{
#ifdef Q_OS_WIN
    // A Windows credential blob holds 2560 bytes; QtKeychain 0.13 stores text as UTF-16 there.
    return 1200;
#else
    return 0;
#endif
}

QCoro::Task<std::optional<QByteArray>> SecureStore::rawRead(const QString &key)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setKey(key);
    job = co_await runJob(std::move(job), QStringLiteral("read"), m_answerTimeout);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw StoreError(QStringLiteral("read"), key, job->errorString());
    co_return job->binaryData();
}

QCoro::Task<> SecureStore::rawWrite(const QString &key, const QByteArray &value)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(key);
    job->setBinaryData(value);
    job = co_await runJob(std::move(job), QStringLiteral("write"), m_answerTimeout);
    if (job->error() != QKeychain::NoError)
        throw StoreError(QStringLiteral("write"), key, job->errorString());
}

QCoro::Task<> SecureStore::rawRemove(const QString &key)
{
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
    job->setKey(key);
    job = co_await runJob(std::move(job), QStringLiteral("delete"), m_answerTimeout);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw StoreError(QStringLiteral("delete"), key, job->errorString());
}

QCoro::Task<> SecureStore::loadIndex()
{
    // Read afresh under the lock every time: another instance of the app may have written it.
    QSet<QString> keys;
    if (const auto raw = co_await rawRead(indexKey)) {
        const auto json = nlohmann::json::parse(raw->cbegin(), raw->cend(), nullptr, false);
        // A damaged index is rebuilt from what we write from now on; removeAll() also clears
        // the well-known keys, so nothing of a session survives it.
        if (json.is_array()) {
            for (const auto &item : json)
                if (item.is_string())
                    keys.insert(QString::fromStdString(item.get<std::string>()));
        }
    }
    m_index = std::move(keys);
}

QCoro::Task<> SecureStore::saveIndex()
{
    auto json = nlohmann::json::array();
    QStringList sorted(m_index->cbegin(), m_index->cend());
    sorted.sort();
    for (const auto &key : sorted)
        json.push_back(key.toStdString());
    co_await rawWrite(indexKey, QByteArray::fromStdString(json.dump()));
}

QCoro::Task<int> SecureStore::chunkCount(const QString &key)
{
    const auto raw = co_await rawRead(key);
    if (!raw || !raw->startsWith(chunkMarker))
        co_return 0;
    bool ok = false;
    const int count = raw->mid(chunkMarker.size()).toInt(&ok);
    co_return ok && count > 0 ? count : 0;
}

QCoro::Task<std::optional<QString>> SecureStore::read(QString key)
{
    auto guard = co_await m_mutex.scopedLock();
    const auto raw = co_await rawRead(key);
    if (!raw)
        co_return std::nullopt;
    if (!raw->startsWith(chunkMarker))
        co_return QString::fromUtf8(*raw);

    bool ok = false;
    const int count = raw->mid(chunkMarker.size()).toInt(&ok);
    if (!ok || count <= 0)
        throw StoreError(QStringLiteral("read"), key, QStringLiteral("damaged chunk header"));
    QByteArray value;
    for (int i = 0; i < count; ++i) {
        const auto chunk = co_await rawRead(chunkKey(key, i));
        if (!chunk)
            throw StoreError(QStringLiteral("read"), key, QStringLiteral("a chunk is missing"));
        value += *chunk;
    }
    co_return QString::fromUtf8(value);
}

QCoro::Task<> SecureStore::write(QString key, QString value)
{
    auto guard = co_await m_mutex.scopedLock();
    co_await loadIndex();
    // Index first: an entry that exists is always listed, so removeAll() can find it.
    if (!m_index->contains(key)) {
        m_index->insert(key);
        co_await saveIndex();
    }

    const QByteArray bytes = value.toUtf8();
    const int oldChunks = m_chunkLimit > 0 ? co_await chunkCount(key) : 0;
    const bool chunked = (m_chunkLimit > 0 && bytes.size() > m_chunkLimit) || bytes.startsWith(chunkMarker);
    int newChunks = 0;
    if (chunked) {
        const qsizetype size = m_chunkLimit > 0 ? m_chunkLimit : bytes.size();
        for (qsizetype offset = 0; offset < bytes.size(); offset += size)
            co_await rawWrite(chunkKey(key, newChunks++), bytes.mid(offset, size));
        // The header goes last, so it never points at chunks that are not there yet.
        co_await rawWrite(key, chunkMarker + QByteArray::number(newChunks));
    } else {
        co_await rawWrite(key, bytes);
    }
    for (int i = newChunks; i < oldChunks; ++i)
        co_await rawRemove(chunkKey(key, i));
}

QCoro::Task<> SecureStore::removeLocked(const QString &key)
{
    const int chunks = co_await chunkCount(key);
    co_await rawRemove(key);
    for (int i = 0; i < chunks; ++i)
        co_await rawRemove(chunkKey(key, i));
}

QCoro::Task<> SecureStore::remove(QString key)
{
    auto guard = co_await m_mutex.scopedLock();
    co_await loadIndex();
    co_await removeLocked(key);
    if (m_index->remove(key))
        co_await saveIndex();
}

QCoro::Task<> SecureStore::removeAll(QStringList alsoRemove)
{
    auto guard = co_await m_mutex.scopedLock();
    co_await loadIndex();
    QSet<QString> keys = *m_index;
    for (const auto &key : std::as_const(alsoRemove))
        keys.insert(key);
    std::exception_ptr failure;
    try {
        for (const auto &key : std::as_const(keys))
            co_await removeLocked(key);
        co_await rawRemove(indexKey);
        m_index = QSet<QString>();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The stored index still lists what may be left; read it afresh next time.
        m_index.reset();
        std::rethrow_exception(failure);
    }
}
