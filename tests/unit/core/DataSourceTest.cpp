/*
 * Exercises DataSource<int> objects obtained from a DataScope. Replies stands in for the network,
 * so each test chooses when a pending fetch answers or fails. Sources are shared by name, or by
 * name plus key, and fetch only once watched. They keep their value after watchers go and refetch
 * on invalidate or reload while holding the old value. discardAll drops them. Replies::calls
 * counts started fetches, which shows how many fetches each step begins.
 */
#include "core/data/DataScope.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

namespace {
// Lets a test decide when each pending fetch answers, and with what.
class Replies : public QObject
{
    Q_OBJECT
public:
    // Incremented before the coroutine's first co_await, so it rises as soon as a source starts a
    // fetch, before any answer arrives.
    int calls = 0;
    // Awaiting coroutines resume through queued connections: let them run.
    void answer(int value) { Q_EMIT answered(value, QString()); settle(); }
    // Sends a zero value with a non-empty message, which makes every waiting fetch throw instead
    // of returning.
    void fail(const QString &message) { Q_EMIT answered(0, message); settle(); }
    static void settle() { QCoreApplication::processEvents(); }

    // Every fetch built here awaits the same answered signal, so one answer() resumes all fetches
    // pending at that moment. latestReloadWins relies on this.
    DataSource<int>::Fetcher fetcher()
    {
        return [this]() -> QCoro::Task<int> {
            ++calls;
            const auto [value, error] = co_await qCoro(this, &Replies::answered);
            // A non-empty error is thrown as std::runtime_error. failureThenSuccess expects its
            // text to come back unchanged through errorText().
            if (!error.isEmpty())
                throw std::runtime_error(error.toStdString());
            co_return value;
        };
    }
Q_SIGNALS:
    void answered(int value, const QString &error);
};
} // namespace

class DataSourceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneFetchForTwoWatchers()
    {
        DataScope scope;
        Replies replies;
        QObject screenA, screenB;
        // Asking the scope for the same name again returns this same source. The fetcher passed on
        // the second request is not used, which is why calls stays at 1.
        auto *source = scope.source<int>(QStringLiteral("assignments"), replies.fetcher());
        QCOMPARE(replies.calls, 0); // nothing before the first watch
        source->watch(&screenA);
        scope.source<int>(QStringLiteral("assignments"), replies.fetcher())->watch(&screenB);
        QCOMPARE(replies.calls, 1);
        // firstLoad is true while the source has no value yet and its first fetch is running.
        QVERIFY(source->firstLoad());
        replies.answer(7);
        QVERIFY(!source->loading());
        QCOMPARE(source->value(), 7);
    }

    void valueKeptAfterUnwatch()
    {
        DataScope scope;
        Replies replies;
        auto *source = scope.source<int>(QStringLiteral("history"), replies.fetcher());
        {
            QObject screen;
            source->watch(&screen);
            replies.answer(3);
        } // the screen closes
        // Destroying the watching QObject alone drops the count to 0, so watchers are tracked by
        // object lifetime.
        QCOMPARE(source->watcherCount(), 0);
        QObject again;
        source->watch(&again);
        // Watching again while a value is held starts no new fetch.
        QCOMPARE(replies.calls, 1);
        QCOMPARE(source->value(), 3);
        QVERIFY(source->hasValue());
    }

    void invalidateKeepsOldValueUntilNewArrives()
    {
        DataScope scope;
        Replies replies;
        QObject screen;
        auto *source = scope.source<int>(QStringLiteral("assignments"), replies.fetcher());
        source->watch(&screen);
        replies.answer(1);
        // With a watcher present, invalidate starts a fetch at once.
        source->invalidate();
        QCOMPARE(replies.calls, 2);
        QVERIFY(source->loading());
        QVERIFY(!source->firstLoad()); // no placeholders on a reload
        QVERIFY(source->hasValue());
        QCOMPARE(source->value(), 1);
        replies.answer(2);
        QCOMPARE(source->value(), 2);
    }

    void invalidateWhileUnwatchedFetchesOnNextWatch()
    {
        DataScope scope;
        Replies replies;
        auto *source = scope.source<int>(QStringLiteral("exams"), replies.fetcher());
        {
            QObject screen;
            source->watch(&screen);
            replies.answer(1);
        }
        // With no watcher, invalidate starts nothing. The fetch waits for the next watch, which
        // brings calls from 1 to 2.
        source->invalidate();
        QCOMPARE(replies.calls, 1);
        QObject screen;
        source->watch(&screen);
        QCOMPARE(replies.calls, 2);
    }

    void failureThenSuccess()
    {
        DataScope scope;
        Replies replies;
        QObject screen;
        auto *source = scope.source<int>(QStringLiteral("progress"), replies.fetcher());
        source->watch(&screen);
        replies.fail(QStringLiteral("Exception: Failed to load progress"));
        QVERIFY(source->hasError());
        QCOMPARE(source->errorText(), QStringLiteral("Exception: Failed to load progress"));
        source->reload();
        QVERIFY(source->hasError()); // the error stays while the retry runs
        QVERIFY(!source->firstLoad());
        replies.answer(5);
        QVERIFY(!source->hasError());
        QCOMPARE(source->value(), 5);
    }

    void keyedSourcesAreIndependent()
    {
        DataScope scope;
        Replies first, second;
        QObject screen;
        // Same name with different keys gives distinct sources. Same name and same key returns the
        // existing one and ignores the new fetcher.
        auto *a = scope.keyed<int>(QStringLiteral("result"), QStringLiteral("a1"), first.fetcher());
        auto *b = scope.keyed<int>(QStringLiteral("result"), QStringLiteral("b2"), second.fetcher());
        QVERIFY(a != b);
        QCOMPARE(scope.keyed<int>(QStringLiteral("result"), QStringLiteral("a1"), second.fetcher()), a);
        a->watch(&screen);
        b->watch(&screen);
        // Each Replies has its own signal, so answering first resumes only a's fetch and leaves b
        // loading.
        first.answer(10);
        QVERIFY(a->hasValue());
        QVERIFY(b->loading());
        second.fail(QStringLiteral("gone"));
        QCOMPARE(a->value(), 10);
        QVERIFY(b->hasError());
    }

    void latestReloadWins()
    {
        DataScope scope;
        QObject screen;
        Replies replies;
        auto *source = scope.source<int>(QStringLiteral("assignments"), replies.fetcher());
        source->watch(&screen);
        source->reload(); // a second fetch while the first runs
        QCOMPARE(replies.calls, 2);
        replies.answer(9); // answers both; only the latest may store its value
        QCOMPARE(source->value(), 9);
    }

    void discardOnSessionEndDropsLateReply()
    {
        DataScope scope;
        Replies replies;
        QObject screen;
        QPointer<DataSource<int>> source = scope.source<int>(QStringLiteral("assignments"), replies.fetcher());
        source->watch(&screen);
        QSignalSpy changed(source.data(), &DataSourceBase::changed);
        // discardAll empties the scope at once (sourceCount 0), but the object itself is only
        // deleted later by the event loop.
        scope.discardAll();
        QCOMPARE(scope.sourceCount(), 0);
        // The late reply must neither emit changed nor store its value on the discarded source.
        replies.answer(99); // the late reply
        QCOMPARE(changed.count(), 0);
        // answer() runs the event loop, so the source may already be gone; it is checked for null
        // first.
        QVERIFY(!source || !source->hasValue());
        QTRY_VERIFY(source.isNull()); // deleted once the event loop runs
        replies.answer(100); // a reply after deletion touches nothing

        // The next student fetches afresh.
        auto *fresh = scope.source<int>(QStringLiteral("assignments"), replies.fetcher());
        fresh->watch(&screen);
        // The count goes from 1 to 2 because the fresh source starts its own fetch rather than
        // reusing anything from the discarded one.
        QCOMPARE(replies.calls, 2);
    }
};

QTEST_GUILESS_MAIN(DataSourceTest)
#include "DataSourceTest.moc"
