// The crash inbox's disk quota with small limits: an address over its share loses only its
// own oldest reports, and a full inbox refuses new ones instead of removing anyone else's.
#include "ApiError.h"
#include "CrashReportInbox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using kestrova::server::ApiError;
using kestrova::server::CrashReportInbox;

namespace {
const std::string kEnvelope = "{}\n{\"type\":\"event\",\"length\":2}\n{}\n";

int statusOf(CrashReportInbox &inbox, const std::string &address)
{
    try {
        inbox.store("42", kEnvelope, address);
        return 200;
    } catch (const ApiError &e) {
        return e.status();
    }
}
} // namespace

class CrashReportInboxTest : public QObject
{
    Q_OBJECT

private slots:
    void quotaNeverEvictsOtherAddresses()
    {
        QTemporaryDir dir;
        CrashReportInbox::Limits limits;
        limits.maxFiles = 6;
        limits.maxFilesPerAddress = 3;
        limits.burst = 100;
        CrashReportInbox inbox(dir.path().toStdString(), limits);
        const auto kept = [&] { return QDir(dir.path()).entryList({QStringLiteral("*.envelope")}, QDir::Files); };

        QCOMPARE(statusOf(inbox, "192.0.2.2"), 200);
        QCOMPARE(statusOf(inbox, "192.0.2.2"), 200);
        const QStringList fromB = kept();
        QCOMPARE(fromB.size(), 2);
        QThread::msleep(1100); // names sort by the second they were kept

        // A keeps sending: past its share of three, its own oldest make room.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(statusOf(inbox, "192.0.2.1"), 200);
        QCOMPARE(kept().size(), 5);
        for (const QString &name : fromB)
            QVERIFY(kept().contains(name));

        // C fills the last place; then the inbox is full for a newcomer, and B's reports stay.
        QCOMPARE(statusOf(inbox, "192.0.2.3"), 200);
        QCOMPARE(statusOf(inbox, "192.0.2.4"), 507);
        QCOMPARE(kept().size(), 6);
        for (const QString &name : fromB)
            QVERIFY(kept().contains(name));
    }

    void floodIsHeldBackPerAddress()
    {
        QTemporaryDir dir;
        CrashReportInbox::Limits limits;
        limits.burst = 3;
        CrashReportInbox inbox(dir.path().toStdString(), limits);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(statusOf(inbox, "192.0.2.1"), 200);
        try {
            inbox.store("42", kEnvelope, "192.0.2.1");
            QFAIL("a fourth envelope at once was taken");
        } catch (const ApiError &e) {
            QCOMPARE(e.status(), 429);
            QVERIFY(e.retryAfterSeconds() >= 1 && e.retryAfterSeconds() <= 6);
        }
        QCOMPARE(statusOf(inbox, "192.0.2.9"), 200);
    }
};

QTEST_GUILESS_MAIN(CrashReportInboxTest)
#include "CrashReportInboxTest.moc"
