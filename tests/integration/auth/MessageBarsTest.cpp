#include "core/navigation/MessageBars.h"
#include "support/AwaitTask.h"

#include <QSignalSpy>
#include <QTest>

using TestSupport::awaitTask;

// Bars queue: one at a time, each for its duration or until dismissed; show() completes when
// its bar has gone.
class MessageBarsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void queueInOrder()
    {
        MessageBars bars;
        QCOMPARE(MessageBars::key(), &bars);
        QSignalSpy shown(&bars, &MessageBars::shown);
        bool firstGone = false;
        auto first = [](MessageBars *bars, bool *gone) -> QCoro::Task<> {
            co_await bars->show(QStringLiteral("Incorrect email or password"), MessageBars::Error, 60000);
            *gone = true;
        }(&bars, &firstGone);
        MessageBars::post(QStringLiteral("URL copied to clipboard"), MessageBars::Neutral, 100);

        QCOMPARE(bars.text(), QStringLiteral("Incorrect email or password"));
        QCOMPARE(bars.toneColor(), QColor(0xDC, 0x26, 0x26));
        QCOMPARE(bars.pending(), 1);
        bars.dismiss();
        awaitTask(std::move(first));
        QVERIFY(firstGone);
        QCOMPARE(bars.text(), QStringLiteral("URL copied to clipboard"));
        QVERIFY(!bars.toneColor().isValid());
        // The second goes by itself after its duration.
        QTRY_VERIFY_WITH_TIMEOUT(!bars.showing(), 2000);
        QCOMPARE(shown.count(), 2);
    }

    void successIsGreenAndNothingWithoutHost()
    {
        {
            MessageBars bars;
            bars.enqueue(QStringLiteral("Password changed successfully!"), MessageBars::Success);
            QCOMPARE(bars.toneColor(), QColor(0x16, 0xA3, 0x4A));
        }
        QVERIFY(!MessageBars::key());
        MessageBars::post(QStringLiteral("nobody hears this")); // no root view: no crash, no bar
    }
};

QTEST_GUILESS_MAIN(MessageBarsTest)
#include "MessageBarsTest.moc"
