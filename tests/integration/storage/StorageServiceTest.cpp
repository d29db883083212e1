/*
 * Tests the app's secure storage against the real Secret Service of the test run's D-Bus session:
 * session values, token expiry, removal, chunking of long values and clearing everything. The key
 * index that SecureStore keeps lets clearAll find entries written by other store objects or
 * earlier starts, and several tests check exactly that. rawEntry goes past SecureStore to read or
 * overwrite that index directly, so the tests can damage it on purpose. Every test begins from an
 * empty store because init clears it before each one.
 */
#include "core/storage/SecureStore.h"
#include "core/storage/StorageService.h"
#include "core/storage/StoreError.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <qt6keychain/keychain.h>
#include "support/AwaitTask.h"

using TestSupport::awaitTask;

// Runs against the real Secret Service of the private D-Bus session of the test run.
namespace {
// Builds a three-part dot-separated token whose middle part is the JSON payload in unpadded
// base64url, so the expiry is readable. For exp 100 the payload is {"sub":"s1","exp":100}.
QString tokenWithExp(qint64 exp)
{
    const QByteArray payload = QStringLiteral(R"({"sub":"s1","exp":%1})").arg(exp).toUtf8();
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.")
           + QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
           + QStringLiteral(".sig");
}

// Where SecureStore keeps its list of written keys: an entry of the store like any other.
const QString indexKey = QStringLiteral("kestrova_key_index");

// Reads (value nullopt) or writes an entry of the app's store directly, past SecureStore.
std::optional<QByteArray> rawEntry(const QString &key, const std::optional<QByteArray> &value = std::nullopt)
{
    // Only the job's type differs between the two paths; the key, the options, the wait and the
    // error handling are shared.
    std::unique_ptr<QKeychain::Job> job;
    if (value) {
        auto write = std::make_unique<QKeychain::WritePasswordJob>(QStringLiteral("Kestrova"));
        write->setBinaryData(*value);
        job = std::move(write);
    } else {
        job = std::make_unique<QKeychain::ReadPasswordJob>(QStringLiteral("Kestrova"));
    }
    // The unique_ptr stays the job's only owner, so error() and binaryData() can still be read
    // after it has finished.
    job->setAutoDelete(false);
    // Without the insecure fallback, a missing keyring shows up as an error instead of the entry
    // being kept somewhere else.
    job->setInsecureFallback(false);
    job->setKey(key);
    // The spy is attached before start() so that a finish during start() is still recorded; the
    // isEmpty() check below covers that case.
    QSignalSpy finished(job.get(), &QKeychain::Job::finished);
    job->start();
    if (finished.isEmpty() && !finished.wait(10000))
        throw std::runtime_error("the secure store did not answer");
    // A missing entry gives nullopt, while an existing empty entry gives an empty array, so the
    // caller can tell the two apart.
    if (job->error() == QKeychain::EntryNotFound)
        return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw std::runtime_error(job->errorString().toStdString());
    // A write reports success by returning the bytes it wrote.
    if (value)
        return value;
    return static_cast<QKeychain::ReadPasswordJob *>(job.get())->binaryData();
}
} // namespace

class StorageServiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function, so no test sees entries left behind by an earlier one, even
    // one that failed.
    void init() { awaitTask(StorageService::clearAll()); }

    void sessionRoundTrip()
    {
        QCOMPARE(awaitTask(StorageService::getToken()), std::nullopt);
        awaitTask(StorageService::saveToken(QStringLiteral("t.o.k")));
        awaitTask(StorageService::saveUserRole(QStringLiteral("TEACHER")));
        awaitTask(StorageService::saveUserId(QStringLiteral("42")));
        QCOMPARE(awaitTask(StorageService::getToken()), QStringLiteral("t.o.k"));
        QCOMPARE(awaitTask(StorageService::getUserRole()), QStringLiteral("TEACHER"));
        QCOMPARE(awaitTask(StorageService::getUserId()), QStringLiteral("42"));
        // A fresh store object (a new start of the app) reads the same entries.
        SecureStore other(QStringLiteral("Kestrova"));
        QCOMPARE(awaitTask(other.read(QStringLiteral("user_id"))), QStringLiteral("42"));
    }

    void isTokenValidReadsTheStore()
    {
        QVERIFY(!awaitTask(StorageService::isTokenValid()));
        // An empty token has no readable expiry and must count as invalid.
        awaitTask(StorageService::saveToken(QString()));
        QVERIFY(!awaitTask(StorageService::isTokenValid()));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // An expiry one hour ahead is valid, and one second in the past is not, so the check
        // compares against the current time.
        awaitTask(StorageService::saveToken(tokenWithExp(now + 3600)));
        QVERIFY(awaitTask(StorageService::isTokenValid()));
        awaitTask(StorageService::saveToken(tokenWithExp(now - 1)));
        QVERIFY(!awaitTask(StorageService::isTokenValid()));
    }

    void clearAllRemovesSessionAndAutosaves()
    {
        awaitTask(StorageService::saveToken(QStringLiteral("a.b.c")));
        awaitTask(StorageService::saveUserRole(QStringLiteral("student")));
        awaitTask(StorageService::saveUserId(QStringLiteral("7")));
        awaitTask(StorageService::write(QStringLiteral("autosave_a1"), QStringLiteral(R"({"q1":"B"})")));
        awaitTask(StorageService::write(QStringLiteral("autosave_a2"), QStringLiteral(R"({"q9":"x"})")));

        awaitTask(StorageService::clearAll());

        // QVERIFY2 puts the key in the failure message, which shows which entry survived.
        for (const auto &key : {StorageService::tokenKey, StorageService::roleKey, StorageService::userIdKey,
                                QStringLiteral("autosave_a1"), QStringLiteral("autosave_a2")})
            QVERIFY2(!awaitTask(StorageService::read(key)), qPrintable(key));
        // Also for a store object that never saw those writes (the index is persistent).
        SecureStore later(QStringLiteral("Kestrova"));
        // This object never saw the writes, so the entry can only be missing here because clearAll
        // removed it from the persistent store.
        QVERIFY(!awaitTask(later.read(QStringLiteral("autosave_a2"))));
    }

    // The index is an entry like any other and may be lost in part or damaged (another
    // version of the app, a half-finished write); the session must still go.
    void clearAllSurvivesADamagedIndex_data()
    {
        // In each row, only the index entry is overwritten; the session entries themselves stay
        // intact until clearAll.
        QTest::addColumn<QByteArray>("index");
        QTest::newRow("lost the user id") << QByteArray(R"(["auth_token","user_role"])");
        QTest::newRow("cut short") << QByteArray("[\"auth_tok");
        QTest::newRow("not a list") << QByteArray(R"({"user_id":true})");
    }
    void clearAllSurvivesADamagedIndex()
    {
        QFETCH(QByteArray, index);
        awaitTask(StorageService::saveToken(QStringLiteral("a.b.c")));
        awaitTask(StorageService::saveUserRole(QStringLiteral("student")));
        awaitTask(StorageService::saveUserId(QStringLiteral("7")));
        // The damage lands on the entry SecureStore really keeps its index in.
        QVERIFY(rawEntry(indexKey).value_or(QByteArray()).contains("\"user_id\""));
        // The row's bytes replace the real index, so clearAll has to remove the session keys
        // without relying on the index.
        rawEntry(indexKey, index);

        awaitTask(StorageService::clearAll());

        QCOMPARE(awaitTask(StorageService::getToken()), std::nullopt);
        QCOMPARE(awaitTask(StorageService::getUserRole()), std::nullopt);
        QCOMPARE(awaitTask(StorageService::getUserId()), std::nullopt);
        // The index entry itself must be gone too, not just the entries it lists.
        QCOMPARE(rawEntry(indexKey), std::nullopt);
    }

    void clearAllFindsEntriesWrittenByAnEarlierStart()
    {
        {
            // This store is destroyed before clearAll runs, so only the persistent index connects
            // its entry to StorageService.
            SecureStore earlier(QStringLiteral("Kestrova"));
            awaitTask(earlier.write(QStringLiteral("autosave_old"), QStringLiteral("{}")));
        }
        awaitTask(StorageService::clearAll());
        SecureStore check(QStringLiteral("Kestrova"));
        QVERIFY(!awaitTask(check.read(QStringLiteral("autosave_old"))));
    }

    void removeDeletesOneEntry()
    {
        awaitTask(StorageService::write(QStringLiteral("autosave_x"), QStringLiteral("{}")));
        awaitTask(StorageService::saveUserId(QStringLiteral("9")));
        awaitTask(StorageService::remove(QStringLiteral("autosave_x")));
        QVERIFY(!awaitTask(StorageService::read(QStringLiteral("autosave_x"))));
        QCOMPARE(awaitTask(StorageService::getUserId()), QStringLiteral("9"));
        // Removing a key that was never written must not fail; awaitTask would rethrow any
        // StoreError.
        awaitTask(StorageService::remove(QStringLiteral("never_written"))); // no error
    }

    void longValuesAreChunked_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("fits") << QStringLiteral("short");
        // Exactly 64 characters, equal to the store's second constructor argument, so this row
        // sits on the boundary.
        QTest::newRow("exactly the limit") << QString(64, u'a');
        // Five hundred non-ASCII characters, several times the limit.
        QTest::newRow("several chunks, multibyte") << QString(500, QChar(0x00E9));
        // A value that looks like a chunk header must still read back as the plain string.
        QTest::newRow("looks like a chunk header") << QStringLiteral("kestrova-chunks:3");
        QTest::newRow("empty") << QString();
    }
    void longValuesAreChunked()
    {
        QFETCH(QString, value);
        // A store of its own with a limit of 64, so short test values already span several chunks.
        SecureStore store(QStringLiteral("KestrovaChunkTest"), 64);
        // Writing a long value first forces the shorter value to replace all of the earlier
        // value's chunks.
        awaitTask(store.write(QStringLiteral("autosave_big"), QString(1000, u'z'))); // a longer old value
        awaitTask(store.write(QStringLiteral("autosave_big"), value));
        QCOMPARE(awaitTask(store.read(QStringLiteral("autosave_big"))), value);
        awaitTask(store.removeAll());
        QVERIFY(!awaitTask(store.read(QStringLiteral("autosave_big"))));
        // No chunk of either value is left behind.
        SecureStore raw(QStringLiteral("KestrovaChunkTest"));
        // Probes the first 20 chunk keys through a store with no chunk limit set, so any leftover
        // piece would be found directly.
        for (int i = 0; i < 20; ++i)
            QVERIFY(!awaitTask(raw.read(QStringLiteral("autosave_big.chunk.%1").arg(i))));
    }

    void concurrentWritesAllReachTheIndex()
    {
        // Fired without awaiting each other, as autosaves may be.
        std::vector<QCoro::Task<>> writes;
        // All twelve tasks are created before the first one is awaited, so their updates to the
        // index can overlap.
        for (int i = 0; i < 12; ++i)
            writes.push_back(StorageService::write(QStringLiteral("autosave_c%1").arg(i), QString::number(i)));
        for (auto &write : writes)
            awaitTask(std::move(write));
        // If any write had dropped out of the index, clearAll would miss its entry, and the loop
        // below would find it.
        awaitTask(StorageService::clearAll());
        SecureStore check(QStringLiteral("Kestrova"));
        for (int i = 0; i < 12; ++i)
            QVERIFY(!awaitTask(check.read(QStringLiteral("autosave_c%1").arg(i))));
    }
};

QTEST_GUILESS_MAIN(StorageServiceTest)
#include "StorageServiceTest.moc"
