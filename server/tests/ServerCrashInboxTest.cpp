// The crash inbox takes data without a sign-in: it refuses what is too large or not an
// envelope, holds back a flood from one address, and still takes reports from others.
#include "HttpsProbe.h"
#include "ServerProcess.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {
// Every post in this file goes to this one path; the same number appears in the dsn inside the
// header that envelope() builds.
const std::string kPath = "/api/42/envelope/";

// Builds a three-line body: an envelope header, an item header whose length is the payload's byte
// count, then the payload, each ending in a newline. For a 10-byte payload the item header reads
// "length":10, so declared and actual sizes agree.
std::string envelope(const std::string &payload)
{
    return R"({"event_id":"0123456789abcdef0123456789abcdef","dsn":"https://key@127.0.0.1/42"})" "\n"
           R"({"type":"event","length":)" + std::to_string(payload.size()) + R"(,"content_type":"application/json"})" "\n"
        + payload + "\n";
}

// Every accepted post below sends envelope(kEvent), so each kept report comes from the same small
// event.
const std::string kEvent = R"({"level":"error","message":"crash in the practice screen"})";
} // namespace

class ServerCrashInboxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // One server serves every slot in this class, and QtTest runs them in declaration order,
        // so the flood test sees the files and rate state left by the refusal test.
        server_ = std::make_unique<ServerProcess>();
        QString error;
        QVERIFY2(server_->start(&error), qPrintable(error));
    }

    // Each row pairs a body with the status it must get: 413 for a well-formed but oversized
    // envelope, 400 for each malformed shape.
    void refusedEnvelopesAreNotKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // 300 KiB of 'x' inside a JSON string pushes the body past the 256 KiB the row name gives
        // while keeping the envelope well formed, so size is the only reason left to refuse it.
        const std::string big(300 * 1024, 'x');
        QTest::newRow("over 256 KiB") << QByteArray::fromStdString(envelope(R"({"m":")" + big + R"("})")) << 413;
        QTest::newRow("empty") << QByteArray() << 400;
        QTest::newRow("a lone brace") << QByteArray("{") << 400;
        QTest::newRow("header only") << QByteArray(R"({"event_id":"x"})" "\n") << 400;
        QTest::newRow("header is an array") << QByteArray("[]\n{\"type\":\"event\"}\n{}") << 400;
        QTest::newRow("item without type") << QByteArray("{}\n{\"length\":2}\n{}\n") << 400;
        // A declared length of 500 points past the two-byte payload; the next rows make the
        // declared length disagree with the bytes in the other directions.
        QTest::newRow("length past the end") << QByteArray("{}\n{\"type\":\"event\",\"length\":500}\n{}\n") << 400;
        QTest::newRow("negative length") << QByteArray("{}\n{\"type\":\"event\",\"length\":-1}\n{}\n") << 400;
        QTest::newRow("payload longer than its length") << QByteArray("{}\n{\"type\":\"event\",\"length\":2}\n{}garbage\n") << 400;
        QTest::newRow("binary after the header") << QByteArray("{}\n\x01\x02\x03\xff") << 400;
    }

    void refusedEnvelopesAreNotKept()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        HttpsProbe probe(server_->port(), server_->caFile());
        // Five times each: refusals do not use up the sender's rate either.
        for (int i = 0; i < 5; ++i) {
            const Reply r = probe.post(kPath, body.toStdString());
            QCOMPARE(r.status, status);
            // Each refusal must still carry a JSON body with a string detail.
            QVERIFY(r.json()["detail"].is_string());
        }
        // A refused envelope must leave no file in the crash-reports folder.
        QCOMPARE(keptReports(), 0);
    }

    void floodFromOneAddressIsHeldBack()
    {
        HttpsProbe flooder(server_->port(), server_->caFile());
        int accepted = 0;
        Reply last;
        // 30 tries bound the loop; the limit is expected within the first 10, so a server with no
        // limit fails on the status check instead of looping forever.
        for (int i = 0; i < 30; ++i) {
            last = flooder.post(kPath, envelope(kEvent));
            // Stopping at the first non-200 leaves the refusal in last and counts only stored
            // reports in accepted.
            if (last.status != 200)
                break;
            ++accepted;
        }
        QCOMPARE(last.status, 429);
        // The number accepted is printed when it falls outside 1 to 10.
        QVERIFY2(accepted >= 1 && accepted <= 10, qPrintable(QString::number(accepted)));
        // std::stoi throws on an empty or non-numeric Retry-After, which also fails the test.
        QVERIFY(std::stoi(last.retryAfter) >= 1);
        QVERIFY(last.json()["detail"].is_string());
        // Each accepted envelope is one file and the refused one adds none; this also needs the
        // refusal slot to have kept zero.
        QCOMPARE(keptReports(), accepted);

        // A genuine report from another address is still taken.
        HttpsProbe other(server_->port(), server_->caFile(), "127.0.0.2");
        // The second loopback address has its own allowance, so this report is taken and one more
        // file is written.
        const Reply r = other.post(kPath, envelope(kEvent));
        QCOMPARE(r.status, 200);
        QVERIFY(r.json()["id"].is_string());
        QCOMPARE(keptReports(), accepted + 1);
    }

private:
    int keptReports() const
    {
        // Counts only regular files ending in .envelope; a folder that does not exist yet gives
        // zero entries.
        return QDir(server_->dataDir() + QStringLiteral("/crash-reports")).entryList({QStringLiteral("*.envelope")}, QDir::Files).size();
    }

    std::unique_ptr<ServerProcess> server_;
};

QTEST_GUILESS_MAIN(ServerCrashInboxTest)
#include "ServerCrashInboxTest.moc"
