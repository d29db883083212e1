/*
 * Runs InitialScreenController::checkAuth over a table of stored token and role combinations. It
 * checks which single screen replaces the gate, that its route kind is FadeThrough, and whether
 * the rest of the store survives. token() builds tokens from a chosen payload so that expiry can
 * be set relative to the current time. A further case deletes the gate before its check completes
 * and expects the navigator to stay untouched.
 */
#include "core/navigation/Navigator.h"
#include "shell/AppWiring.h"
#include "core/storage/StorageService.h"
#include "shell/InitialScreenController.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTest>
#include "support/AwaitTask.h"

using TestSupport::awaitTask;

// The session gate's decision table against the real Secret Service.
namespace {
// Builds three dot-separated parts. Only the middle one varies: the payload encoded as base64url
// without padding. The first and last parts are fixed.
QString token(const QByteArray &payload)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.")
           + QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
           + QStringLiteral(".sig");
}
} // namespace

class SessionGateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppWiring::install(); }

    void decides_data()
    {
        QTest::addColumn<QString>("storedToken");
        QTest::addColumn<QString>("storedRole"); // null: no role stored
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("storeKept");

        // The valid token expires an hour from now; the expired one ran out 60 seconds ago.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString valid = token(QStringLiteral(R"({"exp":%1})").arg(now + 3600).toUtf8());
        const QString expired = token(QStringLiteral(R"({"exp":%1})").arg(now - 60).toUtf8());

        // The rows give the table. A missing, expired or roleless token leads to login and clears
        // the store. "TEACHER" and "teacher" both lead to the teacher screen. Any other role,
        // principal included, leads to the dashboard. A token without exp counts as valid.
        QTest::newRow("no token") << QString() << QStringLiteral("student") << "LoginScreen" << false;
        QTest::newRow("expired") << expired << QStringLiteral("student") << "LoginScreen" << false;
        QTest::newRow("valid, no role") << valid << QString() << "LoginScreen" << false;
        QTest::newRow("TEACHER") << valid << QStringLiteral("TEACHER") << "TeacherRedirectScreen" << true;
        QTest::newRow("teacher") << valid << QStringLiteral("teacher") << "TeacherRedirectScreen" << true;
        QTest::newRow("student") << valid << QStringLiteral("student") << "StudentDashboardScreen" << true;
        QTest::newRow("principal") << valid << QStringLiteral("principal") << "StudentDashboardScreen" << true;
        QTest::newRow("no exp claim") << token(R"({"sub":"1"})") << QStringLiteral("student")
                                      << "StudentDashboardScreen" << true;
    }
    void decides()
    {
        QFETCH(QString, storedToken);
        QFETCH(QString, storedRole);
        QFETCH(QString, screen);
        QFETCH(bool, storeKept);

        // The user id and an autosave entry are stored in every row, so storeKept shows whether
        // the gate cleared the whole store or left it.
        awaitTask(StorageService::clearAll());
        if (!storedToken.isNull())
            awaitTask(StorageService::saveToken(storedToken));
        if (!storedRole.isNull())
            awaitTask(StorageService::saveUserRole(storedRole));
        awaitTask(StorageService::saveUserId(QStringLiteral("s-1")));
        awaitTask(StorageService::write(QStringLiteral("autosave_a1"), QStringLiteral(R"({"q1":"A"})")));

        Navigator navigator;
        navigator.open(QStringLiteral("InitialScreen"), {}, RouteKind::Standard);
        InitialScreenController gate;
        awaitTask(gate.checkAuth());

        QCOMPARE(navigator.depth(), 1); // the gate replaced itself
        QCOMPARE(navigator.currentScreen(), screen);
        // Every decision, login included, opens its screen with FadeThrough.
        QCOMPARE(navigator.routes().front().kind, RouteKind::FadeThrough);
        QCOMPARE(awaitTask(StorageService::getUserId()).has_value(), storeKept);
        QCOMPARE(awaitTask(StorageService::read(QStringLiteral("autosave_a1"))).has_value(), storeKept);
    }

    void gateGoneDoesNothing()
    {
        awaitTask(StorageService::clearAll());
        Navigator navigator;
        navigator.open(QStringLiteral("InitialScreen"), {}, RouteKind::Standard);
        auto *gate = new InitialScreenController;
        auto task = gate->checkAuth();
        delete gate; // the gate is no longer shown before the store answers
        awaitTask(std::move(task));
        // checkAuth finished with no gate left, so no navigation happened.
        QCOMPARE(navigator.currentScreen(), QStringLiteral("InitialScreen"));
    }
};

QTEST_GUILESS_MAIN(SessionGateTest)
#include "SessionGateTest.moc"
