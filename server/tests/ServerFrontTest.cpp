// The HTTPS front under clients that misbehave: slow senders, silent sockets, endless
// headers, and many connections from one address must not keep others from being served.
#include "HttpsProbe.h"
#include "RawTlsConnection.h"
#include "ServerProcess.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {
// Passed to the server as --header-timeout and also paces the slow clients' header lines and the
// length of the probing loop.
constexpr int kHeaderTimeoutSeconds = 4;
}

class ServerFrontTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        server_ = std::make_unique<ServerProcess>(QStringList{QStringLiteral("--header-timeout"),
                                                              QString::number(kHeaderTimeoutSeconds)});
        QString error;
        QVERIFY2(server_->start(&error), qPrintable(error));
        HttpsProbe probe(server_->port(), server_->caFile());
        // One sign-in serves every slot; each later probe is a new connection carrying this token.
        token_ = probe.login("kabir.shah@example.com", "demo-Kabir-1357")["access_token"];
        QVERIFY(!token_.empty());
    }

    // 30 TLS clients sending one header line every 2 s, and 100 that connect and never
    // start TLS: a normal request is answered within 2 s all the while, and the slow ones
    // are cut off when their request has taken longer than the header deadline.
    void slowClientsDoNotStarveOthers()
    {
        // Both vectors keep their connections alive for the whole probing loop, so the server has
        // to carry all 130 while answering probes.
        std::vector<std::unique_ptr<RawTlsConnection>> slow, silent;
        for (int i = 0; i < 30; ++i) {
            slow.push_back(std::make_unique<RawTlsConnection>());
            QVERIFY2(slow.back()->open(server_->port(), server_->caFile()), "handshake of a slow client failed");
            // The request line and Host are sent without the blank line that ends the headers, so
            // each request stays unfinished.
            QVERIFY(slow.back()->write("GET /practice/exams HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        }
        for (int i = 0; i < 100; ++i) {
            silent.push_back(std::make_unique<RawTlsConnection>());
            QVERIFY(silent.back()->open(server_->port(), {}));
        }
        QElapsedTimer sinceStart;
        sinceStart.start();

        int probes = 0, line = 0;
        qint64 slowest = 0;
        // With a 4 s deadline only one extra line is sent: at 2000 ms the line goes out and
        // nextLineAt becomes 4000, and from then on elapsed is no longer below 4000.
        qint64 nextLineAt = 2000;
        // Probing runs 3 s past the deadline, 7 s here, so it continues after the slow clients
        // should have been cut.
        while (sinceStart.elapsed() < (kHeaderTimeoutSeconds + 3) * 1000) {
            if (sinceStart.elapsed() >= nextLineAt && sinceStart.elapsed() < kHeaderTimeoutSeconds * 1000) {
                for (auto &c : slow)
                    QVERIFY(c->write("X-Slow-" + std::to_string(line) + ": 1\r\n"));
                ++line;
                nextLineAt += 2000;
            }
            HttpsProbe probe(server_->port(), server_->caFile()); // a new connection each time
            probe.setToken(token_);
            QElapsedTimer took;
            took.start();
            const Reply r = probe.get("/practice/exams");
            QCOMPARE(r.status, 200);
            // Each probe must be answered in under 2 s while the slow and silent connections are
            // held.
            QVERIFY2(took.elapsed() < 2000, qPrintable(QStringLiteral("answered after %1 ms").arg(took.elapsed())));
            slowest = std::max(slowest, took.elapsed());
            ++probes;
            // The 250 ms pause caps the loop at roughly 28 probes in 7 s; at least 10 are
            // required.
            QThread::msleep(250);
        }
        qInfo("%d probes among the slow clients, the slowest answered in %lld ms", probes, slowest);
        QVERIFY(probes >= 10);
        // Shows the slow clients did send a line within the deadline, so they were trickling
        // rather than idle when cut.
        QVERIFY(line >= 1);
        for (auto &c : slow)
            QVERIFY2(c->closedByPeer(1000), "a slow client outlived the header deadline");
        for (auto &c : silent)
            QVERIFY2(c->closedByPeer(1000), "a silent connection outlived the header deadline");
    }

    // Rows test the header count alone (10,000 or 150 short headers) and a single header's size
    // alone (one 40 KiB value).
    void oversizedHeadersAreRefused_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("valueBytes");
        QTest::newRow("10,000 headers") << 10000 << 8;
        QTest::newRow("150 small headers") << 150 << 8;
        QTest::newRow("one 40 KiB header") << 1 << 40 * 1024;
    }

    void oversizedHeadersAreRefused()
    {
        QFETCH(int, count);
        QFETCH(int, valueBytes);
        RawTlsConnection c;
        QVERIFY(c.open(server_->port(), server_->caFile()));
        std::string request = "GET /practice/exams HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token_ + "\r\n";
        for (int i = 0; i < count; ++i)
            request += "X-Filler-" + std::to_string(i) + ": " + std::string(static_cast<size_t>(valueBytes), 'v') + "\r\n";
        request += "\r\n";
        const int status = statusOf(c.sendUntilAnswered(request, 5000));
        // Either 431 or 400 passes, so the server may use either status for oversized headers.
        QVERIFY2(status == 431 || status == 400, qPrintable(QStringLiteral("status %1").arg(status)));
        // Still serving.
        HttpsProbe probe(server_->port(), server_->caFile());
        probe.setToken(token_);
        // A fresh connection confirms that refusing the request did not stop the server.
        QCOMPARE(probe.get("/practice/exams").status, 200);
    }

    void ordinaryHeadersPass()
    {
        RawTlsConnection c;
        QVERIFY(c.open(server_->port(), server_->caFile()));
        // 40 short headers, well under the 150 of the refused row, must still get a normal answer.
        std::string request = "GET /practice/exams HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nAuthorization: Bearer " + token_ + "\r\n";
        for (int i = 0; i < 40; ++i)
            request += "X-Filler-" + std::to_string(i) + ": value\r\n";
        QCOMPARE(statusOf(c.sendUntilAnswered(request + "\r\n", 5000)), 200);
    }

    // One address cannot hold every connection: past its share, its new connections are
    // closed at once while another address is still served.
    void connectionsPerAddressAreBounded()
    {
        std::vector<std::unique_ptr<RawTlsConnection>> hogs;
        for (int i = 0; i < 300; ++i) {
            hogs.push_back(std::make_unique<RawTlsConnection>());
            QVERIFY(hogs.back()->open(server_->port(), {}, "127.0.0.2"));
        }
        // Gives the server time to close the excess, since closedByPeer(0) below does not wait.
        QThread::msleep(300);
        int refused = 0;
        for (auto &c : hogs)
            refused += c->closedByPeer(0) ? 1 : 0;
        // 300 opened minus the 256 kept gives 44 closed.
        QCOMPARE(refused, 300 - 256);
        // A further client from the full address must get status 0 rather than any HTTP status,
        // while the default address below is still served.
        QCOMPARE(HttpsProbe(server_->port(), server_->caFile(), "127.0.0.2").get("/practice/exams").status, 0);
        HttpsProbe other(server_->port(), server_->caFile());
        other.setToken(token_);
        QCOMPARE(other.get("/practice/exams").status, 200);
    }

    // Runs last of the slots; a " 500 " anywhere in the server's stderr means some earlier abuse
    // led to a server error.
    void serverSurvived()
    {
        QVERIFY(server_->isRunning());
        QVERIFY(!server_->log().contains(QStringLiteral(" 500 ")));
    }

private:
    std::unique_ptr<ServerProcess> server_;
    std::string token_;
};

QTEST_GUILESS_MAIN(ServerFrontTest)
#include "ServerFrontTest.moc"
