/*
 * Runs the auth service's sign-in, sign-out and password-change calls against a local fake HTTPS
 * server and the real secure store, and drives the login, change-password and teacher-redirect
 * controllers directly. Before each test, init empties the store, drops the server's routes and
 * recorded requests, and points the client back at the fake server. serviceMessage runs a call and
 * turns a thrown ServiceError into the text a screen would get, checking its "Exception: " form as
 * it goes. The cases cover which message an error body yields, the order of store writes on login,
 * replies that fail to decode, logout clean-up, and screens that are gone or whose route a 401
 * removes.
 */
#include "core/data/DataScope.h"
#include "shell/AppWiring.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "core/network/ErrorText.h"
#include "core/network/ServiceError.h"
#include "core/storage/StorageService.h"
#include "features/auth/AuthService.h"
#include "features/auth/ChangePasswordController.h"
#include "features/auth/LoginController.h"
#include "features/auth/TeacherRedirectController.h"
#include "core/json/DecodeError.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTest>

using namespace TestSupport;
using namespace std::chrono_literals;
// Registered so ScriptedReply can be a QTest data column; addColumn and QFETCH need a known
// metatype.
Q_DECLARE_METATYPE(TestSupport::ScriptedReply)

namespace {
// A login reply whose token "tok-abc", role "Teacher" and id "u-7" are what
// loginStoresSessionInOrder reads back. The line break inside the raw string is only JSON
// whitespace.
const QByteArray goodLogin = R"({"access_token":"tok-abc","token_type":"bearer",
    "user":{"user_id":"u-7","role":"Teacher","school_id":"sch-1"}})";
}

// Sign-in, sign-out and password change against the fake server and the real store, and the
// screens' controllers without QML.
class AuthServiceTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;

    // An empty base means the fake server's own URL. Its CA is added to the trusted certificates
    // so the TLS handshake with its certificate succeeds.
    void useServer(QUrl base = {})
    {
        ApiClientOptions options;
        options.baseUrl = base.isEmpty() ? m_server.baseUrl() : base;
        options.extraCaCertificates = QSslCertificate::fromData(m_server.caPem(), QSsl::Pem);
        // Half a second, so the "receive time-out" row with its 2000 ms delay fails quickly
        // instead of waiting.
        options.receiveTimeout = 500ms;
        ApiClient::configure(options);
    }

    // Returns the ServiceError's message. If its toString() is not "Exception: " followed by the
    // message, it returns a "<wrong text form>" marker. If the call completes, it returns "<no
    // ServiceError>". Either marker fails the caller's comparison. Other exception types are not
    // caught here.
    QString serviceMessage(QCoro::Task<> task)
    {
        try {
            awaitTask(std::move(task));
        } catch (const ServiceError &error) {
            if (error.toString() != QStringLiteral("Exception: ") + error.message())
                return QStringLiteral("<wrong text form: %1>").arg(error.toString());
            return error.message();
        }
        return QStringLiteral("<no ServiceError>");
    }

private Q_SLOTS:
    // Done once, before init touches the store for the first time.
    void initTestCase() { AppWiring::install(); }

    void init()
    {
        awaitTask(StorageService::clearAll());
        m_server.setRoutes({});
        m_server.clearRequests();
        // Needed because messageRuleWithoutReply points the client at a closed port, and later
        // tests must reach the fake server again.
        useServer();
    }

    // The one message a failed call gives the screen.
    void messageRule_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("exact"); // else: the message starts with it

        // The rows give the rule. "detail" wins over "message". A null detail falls back to
        // "message". A detail that is not text comes back as its JSON dump. With neither key, the
        // text is the kind name plus the status line.
        QTest::newRow("detail") << ScriptedReply::json(400, R"({"detail":"Current password is incorrect"})")
                                << "Current password is incorrect" << true;
        QTest::newRow("detail and message") << ScriptedReply::json(400, R"({"message":"m","detail":"d"})") << "d" << true;
        QTest::newRow("message only") << ScriptedReply::json(422, R"({"message":"Too short"})") << "Too short" << true;
        QTest::newRow("detail null") << ScriptedReply::json(400, R"({"detail":null,"message":"From message"})")
                                     << "From message" << true;
        QTest::newRow("detail not text") << ScriptedReply::json(422, R"({"detail":[{"loc":"body","n":2}]})")
                                         << R"([{"loc":"body","n":2}])" << true;
        QTest::newRow("neither key") << ScriptedReply::json(500, R"({"error":"x"})")
                                     << "badResponse: The server answered with status 500" << true;
        // Rows with exact false only require the kind prefix and some text after it, because the
        // description that follows is not fixed here.
        QTest::newRow("JSON that is not an object") << ScriptedReply::json(400, R"(["detail"])") << "badResponse: " << false;
        QTest::newRow("HTML page") << ScriptedReply::text(502, "<html><h1>Bad gateway</h1></html>")
                                   << "badResponse: The server answered with status 502" << true;
        ScriptedReply slow = ScriptedReply::json(200, "{}");
        // 2000 ms is longer than the 500 ms receive timeout set in useServer, so this reply
        // arrives too late.
        slow.delay = 2000ms;
        QTest::newRow("receive time-out") << slow << "receiveTimeout: " << false;
        QTest::newRow("dropped") << ScriptedReply::dropped() << "connectionError: " << false;
    }
    void messageRule()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, message);
        QFETCH(bool, exact);
        // changePassword sends a PATCH to this path, so every row's reply is served to it.
        m_server.route("PATCH", "/auth/change-password", reply);
        const QString got = serviceMessage(AuthService().changePassword(QStringLiteral("a"), QStringLiteral("b")));
        if (exact)
            QCOMPARE(got, message);
        else
            QVERIFY2(got.startsWith(message) && got.size() > message.size(), qPrintable(got));
    }

    void messageRuleWithoutReply()
    {
        // Listens to obtain a free local port, then closes it, so the connection to that port is
        // refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        useServer(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port)));
        // The login call is wrapped in a Task<> coroutine because serviceMessage takes Task<> and
        // login returns a response value.
        const QString refused = serviceMessage([]() -> QCoro::Task<> {
            co_await AuthService().login(LoginRequest(QStringLiteral("a@b.c"), QStringLiteral("pw")));
        }());
        // 17 is the length of "connectionError: ", so the size check demands a description after
        // it.
        QVERIFY2(refused.startsWith(QStringLiteral("connectionError: ")) && refused.size() > 17, qPrintable(refused));

        // A failure without a description of its own.
        QCOMPARE(ErrorText::failureMessage(HttpFailure(HttpFailure::Kind::Cancel, QString())),
                 QStringLiteral("cancel: No response from server"));
    }

    void loginStoresSessionInOrder()
    {
        m_server.route("POST", "/auth/login", ScriptedReply::json(200, goodLogin));
        // A reader that looks at the entries in the reverse order while they are written sees
        // the id only after the role, and the role only after the token.
        bool sawOutOfOrder = false;
        // The reader runs concurrently with login. Each of its store reads is awaited, so its
        // passes interleave with the login's writes until stop is set.
        bool stop = false;
        auto reader = [&]() -> QCoro::Task<> {
            while (!stop) {
                const bool id = (co_await StorageService::getUserId()).has_value();
                const bool role = (co_await StorageService::getUserRole()).has_value();
                const bool token = (co_await StorageService::getToken()).has_value();
                // The reads go id, role, token, the reverse of the write order. Seeing a later
                // entry without an earlier one means the writes happened out of order.
                if ((id && !role) || (role && !token))
                    sawOutOfOrder = true;
            }
        };
        auto watching = reader();
        const LoginResponse response = awaitTask(
            AuthService().login(LoginRequest(QStringLiteral("  t@school.test "), QStringLiteral(" pass word "))));
        // Set only after login has finished. The reader then ends at its next loop check, and
        // awaiting it lets that last pass complete before the flag is checked.
        stop = true;
        awaitTask(std::move(watching));
        QVERIFY(!sawOutOfOrder);

        QCOMPARE(response.role(), QStringLiteral("Teacher"));
        QCOMPARE(awaitTask(StorageService::getToken()), std::optional<QString>(QStringLiteral("tok-abc")));
        QCOMPARE(awaitTask(StorageService::getUserRole()), std::optional<QString>(QStringLiteral("Teacher")));
        QCOMPARE(awaitTask(StorageService::getUserId()), std::optional<QString>(QStringLiteral("u-7")));
        // The service sends what it is given; trimming is the screen's business.
        QCOMPARE(m_server.requests().constFirst().body,
                 QByteArray(R"({"email":"  t@school.test ","password":" pass word "})"));
    }

    void badLoginRepliesFailToDecode_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Each row breaks a required part of the user object: a missing school_id, a numeric
        // user_id where text is expected, or no user at all.
        QTest::newRow("no school_id") << QByteArray(R"({"access_token":"t","user":{"user_id":"u","role":"student"}})");
        QTest::newRow("numeric user_id")
            << QByteArray(R"({"access_token":"t","user":{"user_id":7,"role":"student","school_id":"s"}})");
        QTest::newRow("no user") << QByteArray(R"({"access_token":"t"})");
    }
    void badLoginRepliesFailToDecode()
    {
        QFETCH(QByteArray, body);
        m_server.route("POST", "/auth/login", ScriptedReply::json(200, body));
        QVERIFY_THROWS_EXCEPTION(DecodeError, awaitTask(AuthService().login(LoginRequest(QStringLiteral("a"), QStringLiteral("b")))));
        // A reply that fails to decode leaves no token stored.
        QVERIFY(!awaitTask(StorageService::getToken()));

        // The login screen shows the decoding failure's own text in the red bar.
        MessageBars bars;
        LoginController login;
        login.setEmail(QStringLiteral("a@b.c"));
        login.setPassword(QStringLiteral("pw"));
        // signIn reports through the MessageBars instance created above.
        awaitTask(login.signIn());
        QVERIFY(bars.showing());
        QCOMPARE(bars.tone(), MessageBars::Error);
        // Every row's fault lies in the user object, so the decoding text names "user". Unlike
        // ServiceError::toString() it carries no "Exception" prefix.
        QVERIFY2(bars.text().contains(QStringLiteral("user")), qPrintable(bars.text()));
        QVERIFY(!bars.text().contains(QStringLiteral("Exception")));
    }

    void logoutClearsEverything()
    {
        // With nothing stored, logout completes normally.
        awaitTask(AuthService().logout()); // nothing stored: completes normally
        awaitTask(StorageService::saveToken(QStringLiteral("t")));
        // An autosave entry and a data source, so the test can show that logout removes both, not
        // only the token.
        awaitTask(StorageService::write(QStringLiteral("autosave_a9"), QStringLiteral("{}")));
        DataScope scope;
        scope.source<int>(QStringLiteral("history"), []() -> QCoro::Task<int> { co_return 1; });
        awaitTask(AuthService().logout());
        QVERIFY(!awaitTask(StorageService::getToken()));
        QVERIFY(!awaitTask(StorageService::read(QStringLiteral("autosave_a9"))));
        QCOMPARE(scope.sourceCount(), 0);
        // Logout never contacts the server: the request count stays at 0.
        QCOMPARE(m_server.requestCount(), 0);
    }

    void changePasswordSendsFieldsAsGiven()
    {
        m_server.route("PATCH", "/auth/change-password", ScriptedReply::json(200, R"({"detail":"ok"})"));
        // Equal current and new passwords with spaces go out untouched: the service neither
        // compares nor trims them.
        awaitTask(AuthService().changePassword(QStringLiteral(" same "), QStringLiteral(" same ")));
        QCOMPARE(m_server.requests().constFirst().body,
                 QByteArray(R"({"current_password":" same ","new_password":" same "})"));
    }

    // A screen gone before the reply shows nothing and navigates nowhere.
    void goneScreenDoesNothing()
    {
        ScriptedReply slow = ScriptedReply::json(400, R"({"detail":"Incorrect email or password"})");
        // The delay leaves time to delete the controller while its request is still in flight.
        slow.delay = 200ms;
        m_server.route("POST", "/auth/login", slow);
        MessageBars bars;
        Navigator navigator;
        navigator.open(QStringLiteral("LoginScreen"));
        auto *login = new LoginController;
        login->setEmail(QStringLiteral("a@b.c"));
        login->setPassword(QStringLiteral("pw"));
        // The task is kept and awaited after the controller is deleted, so the reply arrives with
        // no controller left.
        auto task = login->signIn();
        delete login;
        awaitTask(std::move(task));
        QVERIFY(!bars.showing());
        QCOMPARE(navigator.currentScreen(), QStringLiteral("LoginScreen"));
    }

    // A 401 removes the calling screen's route before the failure reaches it: its page may
    // still be fading out, but it shows nothing.
    void unauthorizedCallerShowsNothing()
    {
        awaitTask(StorageService::saveToken(QStringLiteral("t")));
        m_server.route("PATCH", "/auth/change-password", ScriptedReply::json(401, R"({"detail":"Token expired"})"));
        m_server.route("POST", "/auth/login", ScriptedReply::json(401, R"({"detail":"Not allowed"})"));
        MessageBars bars;
        Navigator navigator;
        // The stack is the dashboard with the change-password screen above it. The 401 must cut it
        // down to a single login screen.
        navigator.open(QStringLiteral("StudentDashboardScreen"), {}, RouteKind::FadeThrough);
        navigator.open(QStringLiteral("ChangePasswordScreen"));

        ChangePasswordController change;
        // Records which route the controller belongs to. That route is the one the 401 removes.
        change.setProperty("routeId", navigator.currentRouteId());
        change.setProperty("currentPassword", QStringLiteral("old-pass"));
        change.setProperty("newPassword", QStringLiteral("new-pass"));
        change.setProperty("confirmPassword", QStringLiteral("new-pass"));
        awaitTask(change.changePassword());
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.currentScreen(), QStringLiteral("LoginScreen"));
        // No inline error either: the controller shows nothing at all once its route is gone.
        QCOMPARE(change.error(), QString());
        QVERIFY(!bars.showing());
        QVERIFY(!awaitTask(StorageService::getToken()));

        LoginController login;
        // The login screen that replaced the stack also gets a 401. The stack stays one deep, and
        // its route id changes.
        login.setProperty("routeId", navigator.currentRouteId());
        login.setEmail(QStringLiteral("a@b.c"));
        login.setPassword(QStringLiteral("pw"));
        awaitTask(login.signIn());
        QCOMPARE(navigator.depth(), 1);
        QVERIFY(navigator.currentRouteId() != login.property("routeId").toInt()); // a fresh one
        QVERIFY(!bars.showing());
    }

    void teacherLogoutAndCopy()
    {
        awaitTask(StorageService::saveToken(QStringLiteral("t")));
        MessageBars bars;
        Navigator navigator;
        navigator.open(QStringLiteral("TeacherRedirectScreen"), {}, RouteKind::FadeThrough);
        TeacherRedirectController teacher;
        // Copying puts portalUrl() on the clipboard and posts a neutral bar with fixed text.
        teacher.copyPortalAddress();
        QCOMPARE(QGuiApplication::clipboard()->text(), TeacherRedirectController::portalUrl());
        QVERIFY(TeacherRedirectController::portalUrl().startsWith(QStringLiteral("https://")));
        QVERIFY(TeacherRedirectController::portalUrl().contains(TeacherRedirectController::portalHost()));
        QCOMPARE(bars.text(), QStringLiteral("URL copied to clipboard"));

        // Signing out clears the token and leaves one login screen whose route kind is
        // FadeThrough.
        awaitTask(teacher.signOut());
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.currentScreen(), QStringLiteral("LoginScreen"));
        QCOMPARE(navigator.routes().front().kind, RouteKind::FadeThrough);
        QVERIFY(!awaitTask(StorageService::getToken()));
    }
};

// QTEST_MAIN rather than the guiless form, because teacherLogoutAndCopy uses the clipboard, which
// needs a QGuiApplication.
QTEST_MAIN(AuthServiceTest)
#include "AuthServiceTest.moc"
