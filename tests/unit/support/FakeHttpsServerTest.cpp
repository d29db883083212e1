/*
 * Exercises the test HTTPS server through a real QNetworkAccessManager: replies scripted by method
 * and path, the record kept of each request, the 404 fallback, one-shot queued replies,
 * certificate trust, and dropped, stalled and delayed replies. A client completes the handshake
 * only when its request carries the server's trustingConfiguration. Each reply is owned and
 * awaited through finish, so every check runs after the reply has ended.
 */
#include "support/FakeHttpsServer.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

#include <memory>

using namespace TestSupport;
using namespace std::chrono_literals;

namespace {
// Takes ownership at once so the reply is freed even when a check fails early; on time-out it only
// warns and returns the unfinished reply, leaving the following checks to fail with their own
// message.
std::unique_ptr<QNetworkReply> finish(QNetworkReply *reply, int timeoutMs = 10000)
{
    std::unique_ptr<QNetworkReply> owned(reply);
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, timeoutMs))
        qWarning("reply did not finish in time");
    return owned;
}
} // namespace

class FakeHttpsServerTest : public QObject
{
    Q_OBJECT

private slots:
    void trustedClientGetsScriptedReplyAndRequestIsRecorded()
    {
        // Routes given to the constructor and routes added with route() are active together.
        FakeHttpsServer server({{"POST", "/v1/echo", ScriptedReply::json(201, R"({"ok":true})")}});
        server.route("GET", "/v1/ping", ScriptedReply::text(200, "pong"));
        QNetworkAccessManager nam;
        QNetworkRequest request(server.url("/v1/echo?x=1&y=a%20b"));
        request.setSslConfiguration(server.trustingConfiguration());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("X-Probe", "42");

        auto reply = finish(nam.post(request, R"({"answer":"seven"})"));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(reply->rawHeader("Content-Type"), QByteArray("application/json"));
        QCOMPARE(reply->readAll(), QByteArray(R"({"ok":true})"));

        // The server records requests on its own side, so wait for the first one before reading
        // requests().
        QVERIFY(server.waitForRequests(1));
        const RecordedRequest got = server.requests().at(0);
        QCOMPARE(got.method, QByteArray("POST"));
        // The recorded path keeps the query exactly as sent, percent escapes included, while
        // pathWithoutQuery drops it.
        QCOMPARE(got.path, QByteArray("/v1/echo?x=1&y=a%20b"));
        QCOMPARE(got.pathWithoutQuery(), QByteArray("/v1/echo"));
        // Header lookup ignores case: X-Probe was sent and x-probe is asked for.
        QCOMPARE(got.header("x-probe"), QByteArray("42"));
        QVERIFY(!got.hasHeader("REMOTE_ADDR"));
        QCOMPARE(got.body, QByteArray(R"({"answer":"seven"})"));

        // An unscripted path gets the 404 fallback; a queued reply goes once, before the route.
        request.setUrl(server.url("/nowhere"));
        auto missing = finish(nam.get(request));
        QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

        server.enqueue("GET", "/v1/ping", ScriptedReply::text(503, "busy"));
        request.setUrl(server.url("/v1/ping"));
        // The queued 503 answers the first GET only; the second falls back to the route's pong.
        auto first = finish(nam.get(request));
        auto second = finish(nam.get(request));
        QCOMPARE(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
        QCOMPARE(second->readAll(), QByteArray("pong"));
        // Four requests in all: the echo, the 404 and the two pings.
        QCOMPARE(server.requestCount(), 4);
    }

    void untrustedClientFailsHandshake()
    {
        // The request keeps the default SSL configuration, so the handshake fails and no HTTP
        // request reaches the server.
        FakeHttpsServer server({{"GET", "/v1/ping", ScriptedReply::text(200, "pong")}});
        QNetworkAccessManager nam;
        QNetworkRequest request(server.url("/v1/ping"));
        auto reply = finish(nam.get(request));
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(server.requestCount(), 0);
    }

    // mode picks the reply in failureModes (0 dropped, 1 stalled, 2 delayed), and minElapsedMs is
    // the least time the reply must take.
    void failureModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expectedError");
        QTest::addColumn<int>("minElapsedMs");
        QTest::newRow("dropped connection") << 0 << int(QNetworkReply::RemoteHostClosedError) << 0;
        // Stalled body: Qt's transfer time-out (an idle timer) cancels the reply.
        QTest::newRow("stalled body") << 1 << int(QNetworkReply::OperationCanceledError) << 300;
        QTest::newRow("delayed reply") << 2 << int(QNetworkReply::NoError) << 400;
    }

    void failureModes()
    {
        QFETCH(int, mode);
        QFETCH(int, expectedError);
        QFETCH(int, minElapsedMs);
        FakeHttpsServer server;
        // The stalled reply has already sent its 200 status when the body stops, as the status
        // check below expects.
        ScriptedReply reply = mode == 0   ? ScriptedReply::dropped()
                              : mode == 1 ? ScriptedReply::stalled(QByteArray(4000, 'x'))
                                          : ScriptedReply::text(200, "late");
        if (mode == 2)
            reply.delay = 400ms;
        server.route("GET", "/v1/slow", reply);

        QNetworkAccessManager nam;
        QNetworkRequest request(server.url("/v1/slow"));
        request.setSslConfiguration(server.trustingConfiguration());
        // The 300 ms idle limit ends the stalled case; the delayed case raises it to 5000 so its
        // 400 ms wait is not cut short.
        request.setTransferTimeout(300);
        if (mode == 2)
            request.setTransferTimeout(5000);
        QElapsedTimer clock;
        clock.start();
        auto got = finish(nam.get(request));
        QCOMPARE(int(got->error()), expectedError);
        QVERIFY2(clock.elapsed() >= minElapsedMs, qPrintable(QString::number(clock.elapsed())));
        // A dropped connection ends before any status line, so no status attribute is set.
        if (mode == 0)
            QVERIFY(!got->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        if (mode == 1)
            QCOMPARE(got->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // Qt resends an idempotent request whose connection dropped, so count only the others.
        if (mode == 0)
            QVERIFY(server.requestCount() >= 1);
        else
            QCOMPARE(server.requestCount(), 1);
    }
};

QTEST_GUILESS_MAIN(FakeHttpsServerTest)
#include "FakeHttpsServerTest.moc"
