#include "ManualTicks.h"

#include <QTest>

// The countdown, ticked by hand.
class TimerServiceTest : public QObject
{
    Q_OBJECT
    QList<int> m_ticks;
    int m_completions = 0;

    std::unique_ptr<TimerService> make(int total)
    {
        return std::make_unique<TimerService>(total, [this](int left) { m_ticks.append(left); },
                                              [this] { ++m_completions; });
    }

private Q_SLOTS:
    void initTestCase() { ManualTicks::install(); }
    void init()
    {
        m_ticks.clear();
        m_completions = 0;
    }

    // 30 minutes: 1800 at once, 1 after 1799 ticks, and the 1800th completes without a 0.
    void countsDownAndCompletesOnce()
    {
        auto timer = make(1800);
        timer->start();
        QCOMPARE(m_ticks, QList<int>{1800});
        auto ticks = ManualTicks::latest();
        for (int i = 0; i < 1799; ++i)
            ticks->tick();
        QCOMPARE(m_ticks.size(), 1800);
        QCOMPARE(m_ticks.last(), 1);
        QCOMPARE(m_completions, 0);
        QVERIFY(timer->isRunning());

        ticks->tick();
        QCOMPARE(m_completions, 1);
        QVERIFY(!m_ticks.contains(0));
        QVERIFY(!timer->isRunning());
        if (ticks) // a stopped source ticks no more into the service
            ticks->tick();
        QCOMPARE(m_completions, 1);
    }

    // A second start while running changes nothing: no second tick source, no extra report.
    void startWhileRunningDoesNothing()
    {
        auto timer = make(60);
        timer->start();
        auto first = ManualTicks::latest();
        first->tick();
        timer->start();
        QCOMPARE(ManualTicks::latest().data(), first.data());
        QCOMPARE(m_ticks, (QList<int>{60, 59}));
    }

    // Stopping twice is harmless; a restart reports the total again and goes on counting from
    // where it stopped (the elapsed count is the service's).
    void stopAndRestart()
    {
        auto timer = make(10);
        timer->start();
        ManualTicks::latest()->tick();
        ManualTicks::latest()->tick();
        timer->stop();
        timer->stop();
        QVERIFY(!timer->isRunning());
        timer->start();
        ManualTicks::latest()->tick();
        QCOMPARE(m_ticks, (QList<int>{10, 9, 8, 10, 7}));
        QCOMPARE(timer->elapsedSeconds(), 3);
    }

    // Completion may destroy the service (the screen goes away): nothing touches it afterwards.
    void completionMayDestroyTheService()
    {
        std::unique_ptr<TimerService> timer;
        timer = std::make_unique<TimerService>(1, [](int) {}, [&timer] { timer.reset(); });
        timer->start();
        ManualTicks::latest()->tick();
        QVERIFY(!timer);
    }
};

QTEST_GUILESS_MAIN(TimerServiceTest)
#include "TimerServiceTest.moc"
