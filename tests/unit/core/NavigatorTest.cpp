/*
 * Drives Navigator's route stack against a ScreenRegistry filled with test URLs in initTestCase,
 * which every test then shares. It covers open, replace, clearAndShow, pop, popUntilFirst, back
 * handlers and the static key(). PushProbe runs push() as a coroutine and records the value it
 * completes with. Tests can then see whether a pushed route's awaiter resumed when its route was
 * popped, replaced, cleared or the navigator destroyed.
 */
#include "core/navigation/Navigator.h"
#include "core/navigation/ScreenRegistry.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>
#include <optional>

namespace {
// Lists screen names in the order routes() returns them, first route first.
QStringList screens(const Navigator &navigator)
{
    QStringList names;
    for (const auto &route : navigator.routes())
        names << route.screen;
    return names;
}

// Starts push() and records its completion without blocking the test.
struct PushProbe
{
    // Stays empty until the push completes, then holds the value it completed with, such as the 42
    // passed to pop.
    std::optional<QVariant> result;
    // Completions resume their awaiters through the event loop.
    bool completed()
    {
        // Runs pending events first, because a completed push resumes its awaiter through the
        // event loop and would otherwise still read as incomplete.
        QCoreApplication::processEvents();
        return result.has_value();
    }
    void start(Navigator &navigator, const QString &screen)
    {
        // The name is taken by value so it lives as long as the coroutine. The navigator and probe
        // are taken by reference and pointer, so both must outlive the push;
        // awaitersCompleteWhenNavigatorGoes keeps the probe outside the navigator's scope for this
        // reason.
        [](Navigator &nav, QString name, PushProbe *probe) -> QCoro::Task<> {
            probe->result = co_await nav.push(name);
        }(navigator, screen, this);
    }
};

class BackHandler : public QObject
{
    Q_OBJECT
public:
    int asked = 0;
    // Counts back requests handed to the screen instead of a pop.
    Q_INVOKABLE void handleBack() { ++asked; }
};
} // namespace

class NavigatorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Registers every screen name the tests use, so any other name counts as unknown.
        for (const char *name : {"Attempt", "ChangePassword", "Dashboard", "InitialScreen", "LoginScreen",
                                 "Practice", "Result", "StudentDashboardScreen"})
            ScreenRegistry::add(QString::fromLatin1(name), QUrl(QStringLiteral("qrc:/test/") + QLatin1String(name)));
        // Gives showFirst the screen it opens.
        ScreenRegistry::setFirst(QStringLiteral("InitialScreen"));
    }

    // A name outside the screen table is said loudly and changes nothing; its push completes.
    void unknownScreenIsRefused()
    {
        Navigator navigator;
        navigator.showFirst();
        QCOMPARE(screens(navigator), QStringList{QStringLiteral("InitialScreen")});
        QCOMPARE(navigator.viewOf(QStringLiteral("InitialScreen")), QUrl(QStringLiteral("qrc:/test/InitialScreen")));
        const QRegularExpression said(QStringLiteral("no screen named \"Nowhere\""));
        // Each refused call must log the critical message exactly once. QTest fails on an ignored
        // message that never arrives as well as on an unexpected one.
        QTest::ignoreMessage(QtCriticalMsg, said);
        navigator.open(QStringLiteral("Nowhere"));
        QTest::ignoreMessage(QtCriticalMsg, said);
        navigator.replace(QStringLiteral("Nowhere"));
        QTest::ignoreMessage(QtCriticalMsg, said);
        navigator.clearAndShow(QStringLiteral("Nowhere"));
        QTest::ignoreMessage(QtCriticalMsg, said);
        PushProbe probe;
        probe.start(navigator, QStringLiteral("Nowhere"));
        // Pushing an unknown screen completes at once instead of waiting forever.
        QVERIFY(probe.completed());
        QCOMPARE(screens(navigator), QStringList{QStringLiteral("InitialScreen")});
        QVERIFY(!navigator.viewOf(QStringLiteral("Nowhere")).isValid());
    }

    void keyYieldsTheLiveNavigator()
    {
        // key() is null when no navigator lives, points at the live one while it exists, and is
        // null again after it is destroyed.
        QCOMPARE(Navigator::key(), nullptr);
        {
            Navigator navigator;
            QCOMPARE(Navigator::key(), &navigator);
        }
        QCOMPARE(Navigator::key(), nullptr);
    }

    void gateReplacedLeavesTargetAsFirstRoute()
    {
        Navigator navigator;
        navigator.open(QStringLiteral("InitialScreen"), {}, RouteKind::Standard);
        // Replacing the only route leaves the target as the first route, carrying the new route
        // kind.
        navigator.replace(QStringLiteral("StudentDashboardScreen"), {}, RouteKind::FadeThrough);
        QCOMPARE(screens(navigator), QStringList{QStringLiteral("StudentDashboardScreen")});
        QCOMPARE(navigator.routes().front().kind, RouteKind::FadeThrough);
        // The back action on the first route pops nothing.
        navigator.back();
        QCOMPARE(navigator.depth(), 1);
    }

    void pushCompletesWhenPopped()
    {
        Navigator navigator;
        navigator.open(QStringLiteral("Dashboard"));
        PushProbe probe;
        probe.start(navigator, QStringLiteral("ChangePassword"));
        // The pushed screen shows at once while its awaiter keeps waiting.
        QCOMPARE(navigator.currentScreen(), QStringLiteral("ChangePassword"));
        QVERIFY(!probe.completed());
        // The value given to pop becomes the result of the push.
        navigator.pop(42);
        QVERIFY(probe.completed());
        QCOMPARE(probe.result->toInt(), 42);
        QCOMPARE(screens(navigator), QStringList{QStringLiteral("Dashboard")});
    }

    void pushCompletesWhenReplaced()
    {
        Navigator navigator;
        navigator.open(QStringLiteral("Dashboard"));
        PushProbe probe;
        probe.start(navigator, QStringLiteral("Attempt"));
        // Replacing a pushed route also completes that push.
        navigator.replace(QStringLiteral("Result"));
        QVERIFY(probe.completed());
        QCOMPARE(screens(navigator), (QStringList{QStringLiteral("Dashboard"), QStringLiteral("Result")}));
        // Leaving the replacement does not complete anything twice.
        navigator.pop();
        QCOMPARE(navigator.depth(), 1);
    }

    void clearAndShowLeavesExactlyOneRoute()
    {
        Navigator navigator;
        navigator.open(QStringLiteral("Dashboard"));
        PushProbe first, second;
        first.start(navigator, QStringLiteral("Attempt"));
        second.start(navigator, QStringLiteral("Result"));
        // stackReset is emitted once. Its fourth argument carries the route kind, which is
        // Standard when none is given.
        QSignalSpy reset(&navigator, &Navigator::stackReset);
        navigator.clearAndShow(QStringLiteral("LoginScreen"));
        QCOMPARE(screens(navigator), QStringList{QStringLiteral("LoginScreen")});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(reset.first().at(3).toInt(), int(RouteKind::Standard));
        // Every pending push completes when the stack is cleared.
        QVERIFY(first.completed() && second.completed());
    }

    void popUntilFirst()
    {
        Navigator navigator;
        navigator.open(QStringLiteral("Dashboard"));
        PushProbe a, b;
        a.start(navigator, QStringLiteral("Practice"));
        b.start(navigator, QStringLiteral("Result"));
        // Popping back to the first route emits routesPopped once for both routes, with 2 as its
        // first argument.
        QSignalSpy popped(&navigator, &Navigator::routesPopped);
        navigator.popUntilFirst();
        QCOMPARE(screens(navigator), QStringList{QStringLiteral("Dashboard")});
        QCOMPARE(popped.count(), 1);
        QCOMPARE(popped.first().at(0).toInt(), 2);
        QVERIFY(a.completed() && b.completed());
    }

    void screenCanRefuseBack()
    {
        Navigator navigator;
        navigator.open(QStringLiteral("Dashboard"));
        navigator.open(QStringLiteral("Attempt"));
        BackHandler handler;
        // The handler is bound to the current route's id, and back then asks it instead of
        // popping.
        navigator.setBackHandler(navigator.currentRouteId(), &handler);
        navigator.back();
        QCOMPARE(handler.asked, 1);
        QCOMPARE(navigator.currentScreen(), QStringLiteral("Attempt"));
        // The screen decides itself, then pops.
        navigator.pop();
        QCOMPARE(navigator.currentScreen(), QStringLiteral("Dashboard"));
    }

    void backHandlerGoneMeansDefaultBack()
    {
        Navigator navigator;
        navigator.open(QStringLiteral("Dashboard"));
        navigator.open(QStringLiteral("Attempt"));
        {
            BackHandler handler;
            navigator.setBackHandler(navigator.currentRouteId(), &handler);
        }
        navigator.back();
        QCOMPARE(navigator.currentScreen(), QStringLiteral("Dashboard"));
    }

    void awaitersCompleteWhenNavigatorGoes()
    {
        PushProbe probe;
        {
            Navigator navigator;
            navigator.open(QStringLiteral("Dashboard"));
            probe.start(navigator, QStringLiteral("Attempt"));
        }
        // Destroying the navigator completes a push that is still waiting.
        QVERIFY(probe.completed());
    }
};

QTEST_GUILESS_MAIN(NavigatorTest)
#include "NavigatorTest.moc"
