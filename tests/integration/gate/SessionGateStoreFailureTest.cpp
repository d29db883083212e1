/*
 * Checks that when the secure store cannot be reached, store calls throw StoreError to their
 * caller instead of returning empty. It also checks that the initial-screen gate still ends on a
 * single login screen whose arguments carry storeUnavailable set to true.
 */
#include "core/navigation/Navigator.h"
#include "shell/AppWiring.h"
#include "core/storage/StorageService.h"
#include "core/storage/StoreError.h"
#include "shell/InitialScreenController.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include "support/AwaitTask.h"

using TestSupport::awaitTask;

// Runs with a session bus address that leads nowhere, so the secure store itself fails.
class SessionGateStoreFailureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppWiring::install(); }

    void storeFailureReachesCaller()
    {
        // Reads, the validity check and clearing all throw; none of them pretends that the store
        // is empty.
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(StorageService::getToken()));
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(StorageService::isTokenValid()));
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(StorageService::clearAll()));
    }

    void gateEndsOnLoginScreen()
    {
        Navigator navigator;
        // The gate must replace this route, leaving a depth of 1.
        navigator.open(QStringLiteral("InitialScreen"), {}, RouteKind::Standard);
        InitialScreenController gate;
        awaitTask(gate.checkAuth());
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.currentScreen(), QStringLiteral("LoginScreen"));
        // The login route is told that the store was unavailable through its arguments.
        QCOMPARE(navigator.routes().front().arguments.value(QStringLiteral("storeUnavailable")).toBool(), true);
    }
};

QTEST_GUILESS_MAIN(SessionGateStoreFailureTest)
#include "SessionGateStoreFailureTest.moc"
