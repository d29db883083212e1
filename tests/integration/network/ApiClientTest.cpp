/*
 * Drives ApiClient over TLS against two fake HTTPS servers. One is the configured base; the other
 * stands for a foreign origin that a redirect may point to. The real store supplies the token.
 * useServer trusts both servers' CAs and sets short connect and receive timeouts. init empties the
 * store, routes and recorded requests before each test. The cases cover the Authorization header,
 * JSON bodies, which HttpFailure kind each outcome becomes, path escaping in ApiConfig, and
 * redirects. They also show a 401 ending the session (store emptied, data scope dropped, navigator
 * reset once to a login screen) while other statuses leave it alone.
 */
#include "core/config/ApiConfig.h"
#include "shell/AppWiring.h"
#include "core/data/DataScope.h"
#include "core/navigation/Navigator.h"
#include "core/navigation/ScreenRegistry.h"
#include "core/network/ApiClient.h"
#include "core/network/HttpFailure.h"
#include "shell/SessionExpiry.h"
#include "core/storage/StorageService.h"
#include "core/json/DecodeError.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace TestSupport;
// Registered so ScriptedReply can be a QTest data column.
Q_DECLARE_METATYPE(TestSupport::ScriptedReply)
using namespace std::chrono_literals;

// The shared client over real TLS against the fake server on 127.0.0.1, with the real store.
class ApiClientTest : public QObject
{
    Q_OBJECT

    FakeHttpsServer m_server;
    // Its CA is trusted too, so a redirect to it would not fail at TLS. Its request count is what
    // shows whether anything was sent there.
    FakeHttpsServer m_otherOrigin;

    void useServer(QUrl base = {})
    {
        ApiClientOptions options;
        options.baseUrl = base.isEmpty() ? m_server.baseUrl() : base;
        options.extraCaCertificates = QSslCertificate::fromData(m_server.caPem(), QSsl::Pem)
                                      + QSslCertificate::fromData(m_otherOrigin.caPem(), QSsl::Pem);
        options.connectTimeout = 2s;
        // 500 ms is shorter than the 3000 ms delay in the "no reply in time" row and the stall in
        // "body stalls", so both end as receive timeouts.
        options.receiveTimeout = 500ms;
        ApiClient::configure(options);
    }

    // Returns the HttpFailure that the call throws. If the call succeeds, it throws runtime_error
    // so that the test fails. Other exception types are not caught here.
    HttpFailure failureOf(QCoro::Task<HttpReply> task)
    {
        try {
            awaitTask(std::move(task));
        } catch (const HttpFailure &failure) {
            return failure;
        }
        throw std::runtime_error("the call did not fail with HttpFailure");
    }

    // Stores a token, role, user id and autosave entry, so tests that end the session can check
    // that each one is gone.
    void signIn()
    {
        awaitTask(StorageService::saveToken(QStringLiteral("tok-123")));
        awaitTask(StorageService::saveUserRole(QStringLiteral("student")));
        awaitTask(StorageService::saveUserId(QStringLiteral("s-1")));
        awaitTask(StorageService::write(QStringLiteral("autosave_a1"), QStringLiteral(R"({"q1":"A"})")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppWiring::install();
        // Screens deep in the stack that these tests stand in for.
        for (const char *name : {"AttemptAssignmentScreen", "ResultScreen", "StudentProgressScreen", "PracticeAttemptScreen"}) {
            // Added only when absent, so the registry holds each name once; the qrc:/test/ URLs
            // are not loaded by these tests.
            if (!ScreenRegistry::contains(QLatin1String(name)))
                ScreenRegistry::add(QLatin1String(name), QUrl(QStringLiteral("qrc:/test/") + QLatin1String(name)));
        }
    }

    void init()
    {
        awaitTask(StorageService::clearAll());
        m_server.setRoutes({});
        m_server.clearRequests();
        m_otherOrigin.clearRequests();
        useServer();
    }

    void authorizationHeader_data()
    {
        QTest::addColumn<QString>("token"); // null: nothing stored
        QTest::addColumn<QByteArray>("header"); // empty: no header at all
        QTest::newRow("token") << QStringLiteral("tok-123") << QByteArray("Bearer tok-123");
        QTest::newRow("no token") << QString() << QByteArray();
        // An empty stored token sends no header, the same as storing nothing.
        QTest::newRow("empty token") << QStringLiteral("") << QByteArray();
    }
    void authorizationHeader()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, header);
        if (!token.isNull())
            awaitTask(StorageService::saveToken(token));
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, R"([{"id":"a1"}])"));

        const HttpReply reply = awaitTask(ApiClient::client().get(QStringLiteral("/assignments/student")));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body[0]["id"].get<std::string>(), std::string("a1"));
        const RecordedRequest sent = m_server.requests().constLast();
        QCOMPARE(sent.hasHeader("Authorization"), !header.isEmpty());
        QCOMPARE(sent.header("Authorization"), header);
        // The JSON content type is sent even on a GET without a body.
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
    }

    void bodiesGoOutAsJson()
    {
        m_server.route("PATCH", "/auth/change-password", ScriptedReply::json(200, R"({"detail":"ok"})"));
        // A 204 with nothing else set: no body for the client to parse.
        m_server.route("POST", "/assignments/a1/warn", ScriptedReply{204, {}, {}, {}, false, false});
        awaitTask(ApiClient::client().patch(QStringLiteral("/auth/change-password"),
                                            {{"current_password", "a"}, {"new_password", "b"}}));
        // A POST without a body sends an empty body, and a bodiless reply gives a null JSON value
        // instead of a decode failure.
        const HttpReply empty = awaitTask(ApiClient::client().post(QStringLiteral("/assignments/a1/warn")));
        QCOMPARE(empty.status, 204);
        QVERIFY(empty.body.is_null());
        const auto requests = m_server.requests();
        QCOMPARE(requests.at(0).method, QByteArray("PATCH"));
        QCOMPARE(requests.at(0).body, QByteArray(R"({"current_password":"a","new_password":"b"})"));
        QCOMPARE(requests.at(1).method, QByteArray("POST"));
        QVERIFY(requests.at(1).body.isEmpty());
    }

    // What each outcome becomes: the kind, and the reply when there was one.
    void failures_data()
    {
        QTest::addColumn<ScriptedReply>("script");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("jsonBody");

        // Any non-2xx reply is BadResponse and keeps its status and reply. The body is parsed only
        // when it is JSON, so the HTML page is kept as text. With no reply at all the status is 0.
        QTest::newRow("500 with JSON") << ScriptedReply::json(500, R"({"detail":"boom"})")
                                       << int(HttpFailure::Kind::BadResponse) << 500 << true;
        QTest::newRow("404 with a page") << ScriptedReply::text(404, "<html><body>Not here</body></html>")
                                         << int(HttpFailure::Kind::BadResponse) << 404 << false;
        QTest::newRow("connection dropped") << ScriptedReply::dropped()
                                            << int(HttpFailure::Kind::ConnectionError) << 0 << false;
        ScriptedReply slow = ScriptedReply::json(200, "{}");
        slow.delay = 3000ms;
        QTest::newRow("no reply in time") << slow << int(HttpFailure::Kind::ReceiveTimeout) << 0 << false;
        // The headers arrive but the body stops partway. The receive timeout still fires, so it
        // covers the body and not only the first byte.
        QTest::newRow("body stalls") << ScriptedReply::stalled(R"({"items":[1,2,3,4,5,6,7,8]})")
                                     << int(HttpFailure::Kind::ReceiveTimeout) << 0 << false;
    }
    void failures()
    {
        QFETCH(ScriptedReply, script);
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(bool, jsonBody);
        m_server.route("GET", "/practice/exams", script);

        const HttpFailure failure = failureOf(ApiClient::client().get(QStringLiteral("/practice/exams")));
        // Lets go of the stalled connection, so the next test does not find it still open.
        m_server.releaseStalled();
        QCOMPARE(int(failure.kind()), kind);
        QCOMPARE(failure.status(), status);
        // A reply is attached exactly when a status was received.
        QCOMPARE(failure.reply().has_value(), status != 0);
        if (failure.reply()) {
            QCOMPARE(failure.reply()->json.has_value(), jsonBody);
            if (!jsonBody)
                QVERIFY(failure.reply()->text.contains(QStringLiteral("Not here")));
        }
        QVERIFY(!failure.description().isEmpty());
    }

    // A reply cut short says 200 but is not a success.
    void cutShortReplyFails()
    {
        m_server.route("GET", "/practice/history", ScriptedReply::stalled(R"({"items":[1,2,3,4,5,6,7,8]})"));
        ApiClientOptions options = ApiClient::client().options();
        // Five seconds, so the timeout cannot fire before the server cuts the body short.
        options.receiveTimeout = 5s;
        ApiClient::configure(options);
        auto task = ApiClient::client().get(QStringLiteral("/practice/history"));
        // Waits until the request has reached the server; releasing any earlier would find nothing
        // stalled.
        QVERIFY(m_server.waitForRequests(1));
        m_server.releaseStalled(); // the server closes the connection mid-body
        const HttpFailure failure = failureOf(std::move(task));
        // The connection closes mid-body, which gives ConnectionError with no reply even though
        // the status line said 200.
        QCOMPARE(failure.kind(), HttpFailure::Kind::ConnectionError);
        QVERIFY(!failure.reply());
    }

    void refusedConnection()
    {
        // A free port that is then closed, so the connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        useServer(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port)));
        const HttpFailure failure = failureOf(ApiClient::client().get(QStringLiteral("/practice/exams")));
        QCOMPARE(failure.kind(), HttpFailure::Kind::ConnectionError);
        QCOMPARE(failure.kindName(), QStringLiteral("connectionError"));
    }

    // Small and large (parsed on the thread pool) replies alike.
    // A peer that takes the connection but never completes the TLS handshake.
    void connectTimeout()
    {
        // Accepts TCP but never speaks TLS, so the handshake never completes.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        useServer(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort())));
        ApiClientOptions options = ApiClient::client().options();
        options.connectTimeout = 300ms;
        // The connect timeout is short and the receive timeout long, so the connect timeout is the
        // one that fires.
        options.receiveTimeout = 10s;
        ApiClient::configure(options);
        const HttpFailure failure = failureOf(ApiClient::client().get(QStringLiteral("/practice/exams")));
        QCOMPARE(failure.kind(), HttpFailure::Kind::ConnectionTimeout);
        QCOMPARE(failure.kindName(), QStringLiteral("connectionTimeout"));
        QVERIFY(!failure.reply());
    }

    void successMustBeJson()
    {
        // A 200 whose body is not JSON is a DecodeError, not a success.
        m_server.route("GET", "/practice/exams", ScriptedReply::text(200, "<html>maintenance</html>"));
        QVERIFY_THROWS_EXCEPTION(DecodeError, awaitTask(ApiClient::client().get(QStringLiteral("/practice/exams"))));
        // An array of 20000 identical strings plus "end", which makes 20001 elements and about 260
        // KB.
        QByteArray big = "[" + QByteArray("\"0123456789\",").repeated(20000) + "\"end\"]";
        m_server.route("GET", "/practice/history", ScriptedReply::json(200, big));
        const HttpReply reply = awaitTask(ApiClient::client().get(QStringLiteral("/practice/history")));
        QCOMPARE(reply.body.size(), std::size_t(20001));
        // The raw bytes are kept exactly as received, alongside the parsed body.
        QCOMPARE(reply.raw, big);
        // Removing the closing bracket leaves invalid JSON, so this reply also fails to decode.
        big.chop(1);
        m_server.route("GET", "/practice/history", ScriptedReply::json(200, big));
        QVERIFY_THROWS_EXCEPTION(DecodeError, awaitTask(ApiClient::client().get(QStringLiteral("/practice/history"))));
    }

    void paths()
    {
        QCOMPARE(ApiConfig::practiceStart(QStringLiteral("NSO"), 8, 10),
                 QStringLiteral("/practice/start?exam_type=NSO&class_num=8&count=10"));
        QCOMPARE(ApiConfig::getAssignment(QStringLiteral("a-17")), QStringLiteral("/assignments/a-17/student"));
        QCOMPARE(ApiConfig::studentOwnResult(QStringLiteral("a-17")), QStringLiteral("/assignments/a-17/my-result"));

        // The fallback answers any path with 200, so each case only tests what reaches the wire.
        // It is set back to 404 afterwards.
        m_server.setFallback(ScriptedReply::json(200, "{}"));
        // Ids and query values are percent-encoded: "/" as %2F, "?" as %3F, "#" as %23, "&" as %26
        // and "=" as %3D. "a..b" is not a dot segment, so it stays as it is.
        const QList<std::pair<QString, QByteArray>> cases = {
            {ApiConfig::practiceStart(QStringLiteral("NSO"), 8, 10), "/practice/start?exam_type=NSO&class_num=8&count=10"},
            {ApiConfig::getAssignment(QStringLiteral("a/../b?c")), "/assignments/a%2F..%2Fb%3Fc/student"},
            {ApiConfig::studentOwnResult(QStringLiteral("a..b")), "/assignments/a..b/my-result"},
            {ApiConfig::getAssignment(QStringLiteral("x#y")), "/assignments/x%23y/student"},
            {ApiConfig::practiceStart(QStringLiteral("A&B=C"), 8, 10), "/practice/start?exam_type=A%26B%3DC&class_num=8&count=10"},
        };
        for (const auto &[path, onTheWire] : cases) {
            m_server.clearRequests();
            awaitTask(ApiClient::client().get(path));
            // The server records the path exactly as escaped, so the client sends it unchanged.
            QCOMPARE(m_server.requests().constFirst().path, onTheWire);
        }
        m_server.setFallback(ScriptedReply::json(404, R"({"error":"not_found"})"));

        // A dot segment would climb out of its place even when escaped: refused, not sent.
        QVERIFY_THROWS_EXCEPTION(DecodeError, ApiConfig::getAssignment(QStringLiteral("..")));
        // These throw while the path is being built, so no request is made.
        QVERIFY_THROWS_EXCEPTION(DecodeError, ApiConfig::studentOwnResult(QStringLiteral(".")));
    }

    void redirectsStayOnTheirOrigin()
    {
        awaitTask(StorageService::saveToken(QStringLiteral("tok-123")));
        // A redirect within the same origin is followed, and the token goes along to the new path.
        m_server.route("GET", "/old", ScriptedReply{302, {{"Location", "/practice/exams"}}, {}, {}, false, false});
        m_server.route("GET", "/practice/exams", ScriptedReply::json(200, "[]"));
        awaitTask(ApiClient::client().get(QStringLiteral("/old")));
        QCOMPARE(m_server.requests().constLast().header("Authorization"), QByteArray("Bearer tok-123"));

        const QByteArray elsewhere = m_otherOrigin.url(QStringLiteral("/steal")).toEncoded();
        m_server.route("GET", "/away", ScriptedReply{302, {{"Location", elsewhere}}, {}, {}, false, false});
        m_otherOrigin.setFallback(ScriptedReply::json(200, "{}"));
        // Whether the cross-origin redirect ends in a failure or a reply is not checked; only the
        // other server's request count matters.
        try {
            awaitTask(ApiClient::client().get(QStringLiteral("/away")));
        } catch (const HttpFailure &) {
        }
        // Time, not state: proves that no request reaches the other origin meanwhile.
        QTest::qWait(100);
        QCOMPARE(m_otherOrigin.requestCount(), 0);
    }

    // A 401 deep in the app: one fresh login screen, an empty store, no cached data.
    void unauthorizedEndsSession()
    {
        signIn();
        DataScope scope;
        // A cached source, so the test can show that ending the session drops it.
        auto *source = scope.source<int>(QStringLiteral("assignments"), []() -> QCoro::Task<int> { co_return 1; });
        QVERIFY(source);
        Navigator navigator;
        navigator.open(QStringLiteral("StudentDashboardScreen"), {}, RouteKind::FadeThrough);
        navigator.open(QStringLiteral("AttemptAssignmentScreen"));
        // The awaitable for the pushed route. It is awaited at the end to show that it completes
        // once the route is removed.
        auto below = navigator.push(QStringLiteral("ResultScreen"));
        QSignalSpy resets(&navigator, &Navigator::stackReset);
        m_server.route("GET", "/assignments/a1/my-result", ScriptedReply::json(401, R"({"detail":"Token expired"})"));

        const HttpFailure failure = failureOf(ApiClient::client().get(ApiConfig::studentOwnResult(QStringLiteral("a1"))));
        QCOMPARE(failure.status(), 401);
        // A 401 is still reported to the caller as BadResponse with its status.
        QCOMPARE(failure.kind(), HttpFailure::Kind::BadResponse);
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.currentScreen(), QStringLiteral("LoginScreen"));
        // The fresh login route is Standard, unlike the FadeThrough dashboard it replaced, and the
        // stack was reset exactly once.
        QCOMPARE(navigator.routes().front().kind, RouteKind::Standard);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(scope.sourceCount(), 0);
        QVERIFY(!awaitTask(StorageService::getToken()));
        QVERIFY(!awaitTask(StorageService::getUserId()));
        QVERIFY(!awaitTask(StorageService::read(QStringLiteral("autosave_a1"))));
        awaitTask(std::move(below)); // the route's awaiter learnt it is gone
    }

    void otherStatusesKeepSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("403") << 403;
        QTest::newRow("500") << 500;
    }
    // 403 and 500 leave the stack two deep and keep the token: only 401 ends the session.
    void otherStatusesKeepSession()
    {
        QFETCH(int, status);
        signIn();
        Navigator navigator;
        navigator.open(QStringLiteral("StudentDashboardScreen"));
        navigator.open(QStringLiteral("StudentProgressScreen"));
        m_server.route("GET", "/assignments/student/progress", ScriptedReply::json(status, R"({"detail":"no"})"));
        QCOMPARE(failureOf(ApiClient::client().get(QStringLiteral("/assignments/student/progress"))).status(), status);
        QCOMPARE(navigator.depth(), 2);
        QCOMPARE(awaitTask(StorageService::getToken()), std::optional<QString>(QStringLiteral("tok-123")));
    }

    void simultaneousUnauthorizedGiveOneLoginScreen()
    {
        signIn();
        Navigator navigator;
        navigator.open(QStringLiteral("StudentDashboardScreen"));
        navigator.open(QStringLiteral("PracticeAttemptScreen"));
        QSignalSpy resets(&navigator, &Navigator::stackReset);
        m_server.route("*", "/practice/exams", ScriptedReply::json(401, R"({"detail":"expired"})"));
        m_server.route("*", "/practice/history", ScriptedReply::json(401, R"({"detail":"expired"})"));

        // Both requests start before either is awaited, so their 401s overlap.
        auto first = ApiClient::client().get(QStringLiteral("/practice/exams"));
        auto second = ApiClient::client().get(QStringLiteral("/practice/history"));
        QCOMPARE(failureOf(std::move(first)).status(), 401);
        QCOMPARE(failureOf(std::move(second)).status(), 401);
        // Two 401s still leave a single login screen.
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.currentScreen(), QStringLiteral("LoginScreen"));

        // Resets that overlap are joined into one.
        resets.clear();
        // Two calls started before either finishes give one reset, and no reset remains running
        // afterwards.
        auto a = SessionExpiry::endSession();
        auto b = SessionExpiry::endSession();
        awaitTask(std::move(a));
        awaitTask(std::move(b));
        QCOMPARE(resets.count(), 1);
        QVERIFY(!SessionExpiry::running());
    }

    // With no navigator, a 401 still clears the token, and no navigator is created.
    void unauthorizedWithoutNavigator()
    {
        signIn();
        QVERIFY(!Navigator::key());
        m_server.route("POST", "/auth/login", ScriptedReply::json(401, R"({"detail":"no"})"));
        QCOMPARE(failureOf(ApiClient::client().post(QStringLiteral("/auth/login"), {{"email", "e"}})).status(), 401);
        QVERIFY(!awaitTask(StorageService::getToken()));
        QVERIFY(!Navigator::key());
    }

    void noSecretsInFailureText()
    {
        // A token, a password in the body, a secret in the server's detail and one in the query
        // string. The failure's what() text must contain none of them.
        awaitTask(StorageService::saveToken(QStringLiteral("tok-secret-987")));
        m_server.route("POST", "/auth/login", ScriptedReply::json(500, R"({"detail":"db password hunter2"})"));
        const HttpFailure failure = failureOf(ApiClient::client().post(
            QStringLiteral("/auth/login?x=query-secret"), {{"password", "pw-secret-555"}}));
        const QString text = QString::fromUtf8(failure.what());
        for (const char *secret : {"tok-secret-987", "pw-secret-555", "hunter2", "query-secret"})
            QVERIFY2(!text.contains(QLatin1String(secret)), qPrintable(text));
    }
};

// Guiless, because nothing in these tests needs a GUI application.
QTEST_GUILESS_MAIN(ApiClientTest)
#include "ApiClientTest.moc"
