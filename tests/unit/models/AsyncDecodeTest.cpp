/*
 * Tests decodeReply and decodeListReply. A body no larger than kOffThreadDecodeBytes is decoded at
 * once on the calling thread. A larger one is decoded on another thread, and the caller's
 * coroutine then resumes on its own thread. historyBody builds practice-history replies of a
 * chosen size, readHistory is the reference decode, and finish drives a QCoro task to its end in a
 * local event loop, rethrowing any error. The tests compare which thread decoded, the records
 * produced and the error messages across both paths.
 */
#include "DecodeTestHelpers.h"

#include "core/json/AsyncDecode.h"
#include "core/json/JsonObjectReader.h"
#include "shared/models/PracticeHistoryItem.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <QThread>
#include <QEventLoop>
#include <QTimer>
#include <atomic>

namespace {

// A history reply of about `bytes` bytes; `badRow` (if >= 0) gets a number as "started_at".
std::string historyBody(std::size_t bytes, int badRow = -1)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    std::size_t size = 0;
    // The loop stops once the running total reaches the target. The body is therefore at least
    // that long plus the wrapper, and a target of 0 gives an empty history list.
    for (int i = 0; size < bytes; ++i) {
        nlohmann::ordered_json row = {{"attempt_id", "attempt-" + std::to_string(i)},
                                      {"chapter_name", "Chapter " + std::to_string(i % 40)},
                                      {"exam_type", "NSO"},
                                      {"score", i % 10},
                                      {"total", 10},
                                      {"score_percentage", (i % 10) * 10.0},
                                      {"concept_wise_performance", {{"Optics", {{"correct", 1}, {"total", 2}}}}},
                                      {"started_at", "2026-01-01T09:00:00Z"},
                                      {"submitted_at", "2026-01-01T09:30:00Z"}};
        // badRow counts from 0 while failure texts count from 1, so badRow 2 is reported as item
        // 3.
        if (i == badRow)
            row["started_at"] = 1767258000;
        // Each row adds its own dump length plus one for the separating comma, an estimate of its
        // share of the final body.
        size += row.dump().size() + 1;
        rows.push_back(std::move(row));
    }
    return nlohmann::ordered_json{{"history", rows}}.dump();
}

QList<PracticeHistoryItem> readHistory(const nlohmann::ordered_json &reply)
{
    return JsonObjectReader(reply).records<PracticeHistoryItem>("history");
}

// QCoro's waitFor never returns when the task throws, so errors are carried out by hand.
template<class T>
T finish(QCoro::Task<T> task)
{
    // result stays empty until the task yields a value. That is how the check after the loop tells
    // a timeout apart from success.
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    // The runner coroutine catches whatever the awaited task throws and keeps it in error, so it
    // can be rethrown after the loop ends.
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    // A task that finished synchronously has already set done, so the event loop only runs for a
    // task that is still pending.
    if (!done) {
        // The single-shot timer bounds the wait at 60000 ms. An unfinished task leaves result
        // empty, which turns into the exception below.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (error)
        std::rethrow_exception(error);
    if (!result)
        throw std::runtime_error("the decode did not finish within a minute");
    return std::move(*result);
}

} // namespace

class AsyncDecodeTest : public QObject
{
    Q_OBJECT

private slots:
    void threshold_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("offThread");

        QTest::newRow("small reply") << 2 * 1024 << false;
        // The row sits 600 bytes below the threshold because historyBody overshoots its target by
        // part of a row plus the wrapper. The size check in threshold confirms the body lands on
        // the intended side.
        QTest::newRow("just under the threshold") << int(kOffThreadDecodeBytes) - 600 << false;
        QTest::newRow("just over the threshold") << int(kOffThreadDecodeBytes) + 1 << true;
        QTest::newRow("large reply") << 3 * 1024 * 1024 << true;
    }

    // Small bodies complete at once on the caller's thread; large ones are decoded elsewhere and the
    // caller resumes on its own thread with the same records.
    void threshold()
    {
        QFETCH(int, bytes);
        QFETCH(bool, offThread);
        const std::string body = historyBody(std::size_t(bytes));
        QCOMPARE(body.size() > kOffThreadDecodeBytes, offThread);

        // decodedOn is atomic because the decode callback may write it from another thread while
        // this thread reads it afterwards.
        std::atomic<QThread *> decodedOn = nullptr;
        QThread *resumedOn = nullptr;
        auto run = [&]() -> QCoro::Task<QList<PracticeHistoryItem>> {
            auto rows = co_await decodeReply(body, [&](const nlohmann::ordered_json &reply) {
                decodedOn = QThread::currentThread();
                return readHistory(reply);
            });
            resumedOn = QThread::currentThread();
            co_return rows;
        };
        auto task = run();
        // A small body is decoded during the first co_await, so the task is already ready before
        // any event loop runs. A large one is still pending at this point.
        QCOMPARE(task.isReady(), !offThread);
        const QList<PracticeHistoryItem> rows = finish(std::move(task));

        QCOMPARE(decodedOn.load() != QThread::currentThread(), offThread);
        QCOMPARE(resumedOn, QThread::currentThread());
        // Both paths must give records equal to a plain synchronous parse followed by readHistory.
        QCOMPARE(rows, readHistory(nlohmann::ordered_json::parse(body)));
        // The element-by-element path for list replies hands back the same records.
        QCOMPARE(finish(decodeListReply<PracticeHistoryItem>(body, "history")), rows);
    }

    // While a large reply decodes, the UI thread keeps running its event loop.
    void largeReplyLeavesTheEventLoopFree()
    {
        const std::string body = historyBody(8 * 1024 * 1024);
        // ticks counts timeouts on this thread, and they can only fire while finish's event loop
        // runs as the decode works elsewhere.
        int ticks = 0;
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start();
        const auto rows = finish(decodeReply(body, readHistory));
        QVERIFY(!rows.isEmpty());
        QVERIFY2(ticks > 0, "the event loop did not run while decoding");
    }

    void errorsArriveUnchanged_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        // %1 takes the 1-based row position, which is one more than the badRow passed to
        // historyBody.
        const QString startedAt = "Unexpected reply from the server: \"started_at\" in item %1 of \"history\" should "
                                  "be text, but it is a whole number.";
        QTest::newRow("small, wrong type") << QByteArray::fromStdString(historyBody(1024, 2)) << startedAt.arg(3);
        QTest::newRow("large, wrong type") << QByteArray::fromStdString(historyBody(1024 * 1024, 2000))
                                           << startedAt.arg(2001);
        // Dropping the last 10 bytes leaves unterminated JSON, so parsing fails before any record
        // is read.
        QTest::newRow("large, cut short") << QByteArray::fromStdString(historyBody(1024 * 1024)).chopped(10)
                                          << "Unexpected reply from the server: the reply should be JSON, but it is "
                                             "something else.";
    }

    void errorsArriveUnchanged()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QString caught, caughtStreamed;
        // Each path catches DecodeError separately, and both texts must equal the same message.
        // Moving to another thread must therefore leave the exception's text unchanged.
        try {
            finish(decodeReply(body.toStdString(), readHistory));
        } catch (const DecodeError &error) {
            caught = error.message();
        }
        try {
            finish(decodeListReply<PracticeHistoryItem>(body.toStdString(), "history"));
        } catch (const DecodeError &error) {
            caughtStreamed = error.message();
        }
        QCOMPARE(caught, message);
        QCOMPARE(caughtStreamed, message);
    }
};

QTEST_GUILESS_MAIN(AsyncDecodeTest)
#include "AsyncDecodeTest.moc"
