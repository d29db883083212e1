// The sign-in throttle on its own: what it holds back, and that its bounded table keeps the
// counts that matter when a spray of guesses fills it.
#include "SignInThrottle.h"

#include <QTest>

using kestrova::server::SignInThrottle;

class SignInThrottleTest : public QObject
{
    Q_OBJECT

private slots:
    // One failure short of kMaxFailuresPerAccount gives no wait; the last one brings a wait, but
    // only for that account from that address.
    void tenFailuresHoldBackThatAddressForThatAccountOnly()
    {
        SignInThrottle throttle;
        for (int i = 0; i < SignInThrottle::kMaxFailuresPerAccount - 1; ++i)
            throttle.recordFailure("owner@example.com", "10.0.0.9");
        QCOMPARE(throttle.retryAfter("owner@example.com", "10.0.0.9"), 0);
        throttle.recordFailure("owner@example.com", "10.0.0.9");
        const int64_t wait = throttle.retryAfter("owner@example.com", "10.0.0.9");
        // The wait is in seconds: between 840 and 900 leaves room for time passing between the
        // failure and the check.
        QVERIFY2(wait > 14 * 60 && wait <= 15 * 60, qPrintable(QString::number(wait)));
        QCOMPARE(throttle.retryAfter("owner@example.com", "192.0.2.1"), 0);
        QCOMPARE(throttle.retryAfter("other@example.com", "10.0.0.9"), 0);
    }

    // A success between failures resets the pair's count, so one further failure gives no wait.
    void successClearsThePair()
    {
        SignInThrottle throttle;
        for (int i = 0; i < SignInThrottle::kMaxFailuresPerAccount - 1; ++i)
            throttle.recordFailure("owner@example.com", "10.0.0.9");
        throttle.recordSuccess("owner@example.com", "10.0.0.9");
        throttle.recordFailure("owner@example.com", "10.0.0.9");
        QCOMPARE(throttle.retryAfter("owner@example.com", "10.0.0.9"), 0);
    }

    // kMaxFailuresPerAddress failures spread over distinct accounts hold back the address even for
    // an account never tried, but not a neighbouring address.
    void sprayOverManyAccountsHoldsBackTheAddress()
    {
        SignInThrottle throttle;
        for (int i = 0; i < SignInThrottle::kMaxFailuresPerAddress; ++i)
            throttle.recordFailure("user" + std::to_string(i) + "@example.com", "10.0.0.9");
        QVERIFY(throttle.retryAfter("fresh@example.com", "10.0.0.9") > 0);
        QCOMPARE(throttle.retryAfter("fresh@example.com", "10.0.0.10"), 0);
    }

    // With the table capped at 100 entries and 1000 new pairs pushed in, the owner pair one short
    // of the limit must survive, so one more failure holds it back.
    void fullTableKeepsCountsNearTheLimit()
    {
        SignInThrottle throttle(100);
        for (int i = 0; i < SignInThrottle::kMaxFailuresPerAccount - 1; ++i)
            throttle.recordFailure("owner@example.com", "10.0.0.9");
        // Single guesses from a thousand other addresses, after the attack started.
        for (int i = 0; i < 1000; ++i)
            throttle.recordFailure("user" + std::to_string(i) + "@example.com", "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250));
        QVERIFY(throttle.size() <= 100);
        throttle.recordFailure("owner@example.com", "10.0.0.9");
        QVERIFY(throttle.retryAfter("owner@example.com", "10.0.0.9") > 0);
    }
};

QTEST_GUILESS_MAIN(SignInThrottleTest)
#include "SignInThrottleTest.moc"
