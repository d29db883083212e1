#include "features/student/attempt/StripScrollController.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class StripScrollControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void doesNothingWithoutAStrip()
    {
        StripScrollController controller;
        controller.animateTo(300, 200);
        QVERIFY(!controller.animating());
        QCOMPARE(controller.offset(), 0.0);
    }

    void animatesWithAnEaseOutAndClamps_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("reached");
        QTest::newRow("inside") << 320.0 << 320.0;
        QTest::newRow("past the end") << 5000.0 << 1700.0;
        QTest::newRow("before the start") << -50.0 << 0.0;
    }
    void animatesWithAnEaseOutAndClamps()
    {
        QFETCH(double, target);
        QFETCH(double, reached);
        StripScrollController controller;
        // 50 circles: 24 + 50 * 42 = 2124 wide in a 424 wide strip.
        controller.attachView(424, 2124);
        QVERIFY(controller.attached());
        QCOMPARE(controller.maxOffset(), 1700.0);
        controller.jumpTo(100);
        const double start = controller.offset();

        QList<double> seen;
        connect(&controller, &StripScrollController::offsetChanged, this,
                [&] { seen.append(controller.offset()); });
        QElapsedTimer clock;
        clock.start();
        controller.animateTo(target, 200);
        QTRY_COMPARE(controller.offset(), reached);
        QVERIFY(!controller.animating());
        QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(seen.size() >= 3);
        // Every step lies between start and end, moving one way.
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY((seen[i] - seen[i - 1]) * (reached - start) >= 0);
    }

    void easesOut()
    {
        StripScrollController controller;
        controller.attachView(400, 10400);
        controller.animateTo(1000, 400);
        // Time, not state: a quarter of the 400 ms has to pass on the clock.
        QTest::qWait(100);
        // A quarter of the time in, an ease-out curve is well past a quarter of the way.
        QVERIFY2(controller.offset() > 300, qPrintable(QString::number(controller.offset())));
        QTRY_COMPARE(controller.offset(), 1000.0);
    }

    void studentScrollingStopsTheAnimation()
    {
        StripScrollController controller;
        controller.attachView(400, 4000);
        controller.animateTo(2000, 400);
        QTRY_VERIFY(controller.offset() > 0);
        controller.viewScrolled(50);
        QVERIFY(!controller.animating());
        QCOMPARE(controller.offset(), 50.0);
        // Time, not state: proves that the offset no longer moves.
        QTest::qWait(100);
        QCOMPARE(controller.offset(), 50.0);
        // The strip echoing the offset it was given is not a scroll of the student's.
        controller.animateTo(500, 300);
        QTRY_VERIFY(controller.offset() > 50);
        controller.viewScrolled(controller.offset() + 0.001);
        QVERIFY(controller.animating());
        QTRY_COMPARE(controller.offset(), 500.0);
    }

    void shrinkingStripPullsTheOffsetBack()
    {
        StripScrollController controller;
        controller.attachView(400, 4000);
        controller.jumpTo(3600);
        QCOMPARE(controller.offset(), 3600.0);
        QSignalSpy metrics(&controller, &StripScrollController::metricsChanged);
        controller.attachView(800, 4000);
        QCOMPARE(metrics.size(), 1);
        QCOMPARE(controller.offset(), 3200.0);
        controller.attachView(800, 500);
        QCOMPARE(controller.maxOffset(), 0.0);
        QCOMPARE(controller.offset(), 0.0);

        controller.detachView();
        QVERIFY(!controller.attached());
        controller.animateTo(10, 100);
        QCOMPARE(controller.offset(), 0.0);
    }
};

QTEST_MAIN(StripScrollControllerTest)
#include "StripScrollControllerTest.moc"
