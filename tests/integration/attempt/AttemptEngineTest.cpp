#include "AttemptFixture.h"
#include "ManualTicks.h"
#include "integration/services/ServiceTestSupport.h"
#include "shell/AppWiring.h"

#include <QGuiApplication>

using namespace TestSupport;
using namespace AttemptFixture;
using Phase = AttemptAssignmentController::Phase;
using Json = nlohmann::ordered_json;
Q_DECLARE_METATYPE(TestSupport::ScriptedReply)

// The timed attempt against the fake server with the real secure store: start-up, restore,
// autosave, countdown, warnings, leaving and submission, through the controller alone.
class AttemptEngineTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<Dialogs> m_dialogs;

    Screen openLoaded(int questions = 10, int minutes = 30)
    {
        scriptServer(m_server, questions, minutes);
        Screen screen = open(*m_navigator);
        [&] { QVERIFY(waitForPhase(*screen.controller, Phase::Answering)); }();
        return screen;
    }
    Json lastSubmissionBody()
    {
        const auto sent = submissions(m_server);
        return sent.isEmpty() ? Json() : Json::parse(sent.last().body.toStdString());
    }
    static void answerAndWait(AttemptAssignmentController &controller, int questionId, const QString &option)
    {
        QSignalSpy written(&controller, &AttemptAssignmentController::autosaveWritten);
        controller.selectAnswer(questionId, option);
        QVERIFY(written.wait(10000));
        QCOMPARE(written.first().first().toBool(), true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppWiring::install();
        ServiceTest::useServer(m_server);
        ManualTicks::install();
    }
    void init()
    {
        m_navigator = std::make_unique<Navigator>();
        m_dialogs = std::make_unique<Dialogs>();
        awaitTask(StorageService::clearAll());
        awaitTask(StorageService::saveToken(QStringLiteral("token")));
    }
    void cleanup()
    {
        m_dialogs.reset();
        m_navigator.reset();
        QCoreApplication::processEvents();
    }

    // Server start, autosave read, first question, countdown, then the start notice; the
    // countdown reports the full time at once.
    void startsInOrder()
    {
        scriptServer(m_server, 3, 30);
        Screen screen = open(*m_navigator);
        QCOMPARE(screen.controller->phase(), Phase::Loading);
        QVERIFY(waitForPhase(*screen.controller, Phase::Answering));
        QCOMPARE(screen.controller->remainingSeconds(), 1800);
        QCOMPARE(screen.controller->countdownText(), QStringLiteral("30:00"));
        QCOMPARE(screen.controller->titleText(), QStringLiteral("Question 1 of 3"));
        QCOMPARE(screen.controller->answeredText(), QStringLiteral("0 answered"));
        QVERIFY(m_server.waitForRequests(2));
        const auto requests = m_server.requests();
        QCOMPARE(requests.at(0).path, QByteArray("/assignments/A1/student"));
        QCOMPARE(requests.at(1).method, QByteArray("POST"));
        QCOMPARE(requests.at(1).path, QByteArray("/assignments/A1/start"));
    }

    // 1800 at the start, 1 after 1799 ticks, and the 1800th submits once without showing 0.
    void countdownEndSubmits()
    {
        Screen screen = openLoaded(3, 30);
        auto ticks = ManualTicks::latest();
        QVERIFY(ticks);
        QList<int> seen;
        connect(screen.controller.get(), &AttemptAssignmentController::remainingSecondsChanged, this,
                [&] { seen << screen.controller->remainingSeconds(); });
        for (int i = 0; i < 1799; ++i)
            ticks->tick();
        QCOMPARE(screen.controller->remainingSeconds(), 1);
        QCOMPARE(screen.controller->countdownText(), QStringLiteral("00:01"));
        QVERIFY(submissions(m_server).isEmpty());
        ticks->tick();
        QCOMPARE(screen.controller->phase(), Phase::Submitting);
        QVERIFY(!seen.contains(0));
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::result);
        QCOMPARE(submissions(m_server).size(), 1);
    }

    // No time limit: no countdown, empty text, only Submit ends it.
    void noTimeLimit()
    {
        Screen screen = openLoaded(2, 0);
        QVERIFY(!screen.controller->countdownRunning());
        QCOMPARE(screen.controller->countdownText(), QString());
        QCOMPARE(screen.controller->remainingSeconds(), 0);
    }

    // Every answer rewrites the whole entry: ids as decimal names, in first-answered order, a
    // changed answer keeping its place; what is submitted follows the same order.
    void autosaveFormatAndOrder()
    {
        Screen screen = openLoaded(10, 30);
        answerAndWait(*screen.controller, 7, QStringLiteral("B"));
        answerAndWait(*screen.controller, 3, QStringLiteral("A"));
        answerAndWait(*screen.controller, 7, QStringLiteral("D \"quoted\" é"));
        QCOMPARE(storedEntry(), std::optional<QString>(QStringLiteral("{\"7\":\"D \\\"quoted\\\" é\",\"3\":\"A\"}")));
        QCOMPARE(screen.controller->answeredCount(), 2);
        QCOMPARE(screen.controller->answeredIndices(), (QList<int>{2, 6}));

        screen.controller->goToQuestion(9);
        QVERIFY(screen.controller->isLastQuestion());
        screen.controller->submit();
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::result);
        const Json body = lastSubmissionBody();
        QCOMPARE(QByteArray::fromStdString(body.dump()),
                 QByteArray("{\"assignment_id\":\"A1\",\"student_id\":\"s-7\",\"responses\":[{\"question_id\":7,\"selected_answer\":\"D \\\"quoted\\\" é\"},{\"question_id\":3,\"selected_answer\":\"A\"}]}"));
        QCOMPARE(storedEntry(), std::nullopt);
    }

    // Two quick answers start two writes without waiting; the later one is what stays.
    void laterOfTwoQuickAnswersIsStored()
    {
        Screen screen = openLoaded(10, 30);
        QSignalSpy written(screen.controller.get(), &AttemptAssignmentController::autosaveWritten);
        for (const char *option : {"A", "B", "C", "D", "A", "C"})
            screen.controller->selectAnswer(1, QString::fromLatin1(option));
        QTRY_COMPARE_WITH_TIMEOUT(written.size(), 6, 10000);
        QCOMPARE(storedEntry(), std::optional<QString>(QStringLiteral(R"({"1":"C"})")));
    }

    // Reopening restores questions 5 and 9 (and one this attempt does not hold): counted,
    // marked, and submitted though never touched again.
    void restoresAndSubmitsSavedAnswers()
    {
        awaitTask(StorageService::write(autosaveKey, QStringLiteral(R"({"5":"C","9":"A","404":"B"})")));
        Screen screen = openLoaded(10, 30);
        QCOMPARE(screen.controller->answeredCount(), 3);
        QCOMPARE(screen.controller->answeredIndices(), (QList<int>{4, 8}));
        screen.controller->goToQuestion(4);
        QCOMPARE(screen.controller->currentAnswer(), QStringLiteral("C"));
        screen.controller->goToQuestion(9);
        screen.controller->submit();
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::result);
        const Json responses = lastSubmissionBody()["responses"];
        QCOMPARE(QByteArray::fromStdString(responses.dump()),
                 QByteArray(R"([{"question_id":5,"selected_answer":"C"},{"question_id":9,"selected_answer":"A"},{"question_id":404,"selected_answer":"B"}])"));
    }

    // A bad member ends the restore: those before it stay, the attempt starts normally, and the
    // entry is left as it was until the next answer.
    void restoreStopsAtBadMember_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("restored");
        QTest::newRow("name not a number") << R"({"2":"A","x7":"B","3":"C"})" << 1;
        QTest::newRow("value not a string") << R"({"2":"A","4":"B","5":6,"6":"D"})" << 2;
        QTest::newRow("not an object") << R"(["2","A"])" << 0;
        QTest::newRow("not JSON") << R"({"2":"A",)" << 0;
    }
    void restoreStopsAtBadMember()
    {
        QFETCH(QString, entry);
        QFETCH(int, restored);
        awaitTask(StorageService::write(autosaveKey, entry));
        Screen screen = openLoaded(10, 30);
        QCOMPARE(screen.controller->answeredCount(), restored);
        QCOMPARE(storedEntry(), std::optional<QString>(entry));
    }

    // Inactive, then suspended: two reports, the last reply's count shown; hidden and active
    // report nothing; staying in one state is one report.
    void appSwitchesReportEachEntry()
    {
        Screen screen = openLoaded(3, 30);
        m_server.clearRequests();
        m_server.enqueue("POST", "/assignments/A1/warn", ScriptedReply::json(200, R"({"warning_count":1})"));
        m_server.enqueue("POST", "/assignments/A1/warn", ScriptedReply::json(200, R"({"warning_count":2})"));
        QSignalSpy reported(screen.controller.get(), &AttemptAssignmentController::warningReported);
        screen.controller->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(reported.wait());
        screen.controller->applicationStateChanged(Qt::ApplicationSuspended);
        QVERIFY(reported.wait());
        screen.controller->applicationStateChanged(Qt::ApplicationSuspended);
        screen.controller->applicationStateChanged(Qt::ApplicationHidden);
        screen.controller->applicationStateChanged(Qt::ApplicationActive);
        QTest::qWait(300);
        QCOMPARE(countRequests(m_server, "POST", "/assignments/A1/warn"), 2);
        QCOMPARE(screen.controller->warningCount(), 2);
        QVERIFY(screen.controller->showWarningBanner());
        QCOMPARE(screen.controller->warningBannerText(),
                 QStringLiteral("Warning 2: Leaving the app during an assignment is recorded."));
        // The banner closes; the count stays for the badge.
        screen.controller->closeWarningBanner();
        QVERIFY(!screen.controller->showWarningBanner());
        QCOMPARE(screen.controller->warningCount(), 2);
        // The countdown did not pause.
        QVERIFY(screen.controller->countdownRunning());
    }

    // A report that fails (or answers nonsense) shows the count 0, so no badge.
    void failedReportShowsZero_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::newRow("server error") << ScriptedReply::json(500, R"({"detail":"boom"})");
        QTest::newRow("malformed") << ScriptedReply::json(200, R"({"warning_count":"3"})");
        QTest::newRow("dropped") << ScriptedReply::dropped();
    }
    void failedReportShowsZero()
    {
        QFETCH(ScriptedReply, reply);
        Screen screen = openLoaded(3, 30);
        m_server.enqueue("POST", "/assignments/A1/warn", ScriptedReply::json(200, R"({"warning_count":4})"));
        // Every later report fails (Qt may resend a POST whose connection dropped).
        m_server.setRoutes({{"POST", "/assignments/A1/warn", reply}});
        QSignalSpy reported(screen.controller.get(), &AttemptAssignmentController::warningReported);
        screen.controller->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(reported.wait());
        QCOMPARE(screen.controller->warningCount(), 4);
        screen.controller->applicationStateChanged(Qt::ApplicationActive);
        screen.controller->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(reported.wait(10000));
        QCOMPARE(screen.controller->warningCount(), 0);
        QCOMPARE(screen.controller->warningBannerText(),
                 QStringLiteral("Warning 0: Leaving the app during an assignment is recorded."));
    }

    // Nothing is reported while loading or while submitting.
    void noReportsWhileLoadingOrSubmitting()
    {
        scriptServer(m_server, 3, 30);
        m_server.enqueue("GET", "/assignments/A1/student", [] {
            auto reply = ScriptedReply::json(200, attemptJson(3, 30));
            reply.delay = std::chrono::milliseconds(400);
            return reply;
        }());
        auto submitReply = ScriptedReply::json(200, resultJson());
        submitReply.delay = std::chrono::milliseconds(400);
        m_server.enqueue("POST", "/assignments/submit", submitReply);

        Screen screen = open(*m_navigator);
        screen.controller->applicationStateChanged(Qt::ApplicationInactive);
        screen.controller->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(waitForPhase(*screen.controller, Phase::Answering));
        screen.controller->submit();
        QCOMPARE(screen.controller->phase(), Phase::Submitting);
        screen.controller->applicationStateChanged(Qt::ApplicationInactive);
        screen.controller->applicationStateChanged(Qt::ApplicationSuspended);
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::result);
        QCOMPARE(countRequests(m_server, "POST", "/assignments/A1/warn"), 0);
    }

    // The countdown running out while a manual submission is in flight sends nothing more.
    void countdownEndDuringSubmissionSubmitsOnce()
    {
        Screen screen = openLoaded(3, 1);
        auto ticks = ManualTicks::latest();
        for (int i = 0; i < 59; ++i)
            ticks->tick();
        auto slow = ScriptedReply::json(200, resultJson());
        slow.delay = std::chrono::milliseconds(300);
        m_server.enqueue("POST", "/assignments/submit", slow);
        screen.controller->submit();
        screen.controller->submit();
        if (ticks)
            ticks->tick();
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::result);
        QTest::qWait(200);
        QCOMPARE(submissions(m_server).size(), 1);
    }

    // A failed submission (refused, malformed, dropped, cut short): the countdown freezes at its
    // last value, the banner shows, answers and entry stay and may still change; a later Submit
    // opens the result and deletes the entry.
    void failedSubmissionKeepsEverything_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::newRow("refused") << ScriptedReply::json(500, R"({"detail":"down"})");
        QTest::newRow("malformed") << ScriptedReply::json(200, R"([1,2])");
        QTest::newRow("dropped") << ScriptedReply::dropped();
        QTest::newRow("cut short") << ScriptedReply::stalled(resultJson());
    }
    void failedSubmissionKeepsEverything()
    {
        Screen screen = openLoaded(3, 30);
        auto ticks = ManualTicks::latest();
        answerAndWait(*screen.controller, 2, QStringLiteral("B"));
        for (int i = 0; i < 5; ++i)
            ticks->tick();
        screen.controller->goToQuestion(2);
        QFETCH(ScriptedReply, reply);
        m_server.setRoutes({{"POST", "/assignments/submit", reply}});
        screen.controller->submit();
        QTRY_VERIFY_WITH_TIMEOUT(screen.controller->submitFailed(), 10000);
        m_server.releaseStalled();
        scriptServer(m_server, 3, 30);
        QCOMPARE(screen.controller->phase(), Phase::Answering);
        QCOMPARE(screen.controller->remainingSeconds(), 1795);
        QVERIFY(!screen.controller->countdownRunning());
        QVERIFY(!ticks || !ticks->isActive());
        QCOMPARE(screen.controller->currentIndex(), 2);
        QCOMPARE(storedEntry(), std::optional<QString>(QStringLiteral(R"({"2":"B"})")));

        answerAndWait(*screen.controller, 3, QStringLiteral("C"));
        QCOMPARE(storedEntry(), std::optional<QString>(QStringLiteral(R"({"2":"B","3":"C"})")));
        screen.controller->closeSubmitFailedBanner();
        QVERIFY(!screen.controller->submitFailed());

        screen.controller->submit();
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::result);
        QCOMPARE(submissions(m_server).size(), 1);
        QCOMPARE(storedEntry(), std::nullopt);
        const auto route = m_navigator->routes().back();
        QCOMPARE(route.arguments.value("result").value<AssignmentResult>().correct(), 7);
        QVERIFY(!route.arguments.contains("title"));
        // The attempt was replaced: one step back is the dashboard.
        QCOMPARE(m_navigator->depth(), 2);
    }

    // Start-up failures end on the error page with the text to show; retry starts over.
    void startFailures_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("detail") << ScriptedReply::json(404, R"({"detail":"Assignment not found"})")
                                << "Exception: Assignment not found";
        QTest::newRow("plain 500") << ScriptedReply::text(500, "oops") << "Exception: Failed to start assignment";
        QTest::newRow("no questions") << ScriptedReply::json(200, R"({"assignment_id":"A1","questions":[]})")
                                      << "Exception: No questions found for this assignment";
        QTest::newRow("malformed") << ScriptedReply::json(200, R"({"questions":[]})") << "";
        QTest::newRow("dropped") << ScriptedReply::dropped() << "";
        QTest::newRow("cut short") << ScriptedReply::stalled(attemptJson(2, 5)) << "";
    }
    void startFailures()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, error);
        m_server.setRoutes({{"GET", "/assignments/A1/student", reply}});
        Screen screen = open(*m_navigator);
        QVERIFY(waitForPhase(*screen.controller, Phase::Error, 15000));
        m_server.releaseStalled();
        scriptServer(m_server, 2, 5);
        QVERIFY(!screen.controller->error().isEmpty());
        if (!error.isEmpty())
            QCOMPARE(screen.controller->error(), error);
        QVERIFY(!screen.controller->countdownRunning());
        QCOMPARE(countRequests(m_server, "POST", "/assignments/A1/start"), 0);

        screen.controller->retry();
        QCOMPARE(screen.controller->phase(), Phase::Loading);
        QVERIFY(waitForPhase(*screen.controller, Phase::Answering));
        QCOMPARE(screen.controller->error(), QString());
        QCOMPARE(screen.controller->remainingSeconds(), 300);
    }

    // Back while loading or on the error page leaves at once, without a question.
    void backWithoutQuestionBeforeLoaded()
    {
        scriptServer(m_server, 2, 5);
        m_server.enqueue("GET", "/assignments/A1/student", ScriptedReply::json(404, R"({"detail":"gone"})"));
        Screen screen = open(*m_navigator);
        QVERIFY(waitForPhase(*screen.controller, Phase::Error));
        m_navigator->back();
        QVERIFY(!m_dialogs->showing());
        QCOMPARE(m_navigator->currentScreen(), Screens::studentDashboard);

        auto slow = ScriptedReply::json(200, attemptJson(2, 5));
        slow.delay = std::chrono::milliseconds(300);
        m_server.enqueue("GET", "/assignments/A1/student", slow);
        Screen loading = open(*m_navigator);
        m_navigator->back();
        QCOMPARE(m_navigator->currentScreen(), Screens::studentDashboard);
        // The late reply starts nothing for the closed screen.
        QTest::qWait(600);
        QCOMPARE(loading.controller->phase(), Phase::Loading);
        QVERIFY(!loading.controller->countdownRunning());
        QCOMPARE(countRequests(m_server, "POST", "/assignments/A1/start"), 0);
    }

    // The leave question: Stay and a click outside keep the student on the question; Exit
    // closes the screen, reports nothing and keeps the entry.
    void leaveQuestion_data()
    {
        QTest::addColumn<int>("answer"); // 0 stay, 1 exit, 2 dismissed
        QTest::newRow("stay") << 0;
        QTest::newRow("exit") << 1;
        QTest::newRow("click outside") << 2;
    }
    void leaveQuestion()
    {
        QFETCH(int, answer);
        Screen screen = openLoaded(3, 30);
        answerAndWait(*screen.controller, 1, QStringLiteral("A"));
        m_server.clearRequests();
        m_navigator->back();
        QVERIFY(m_dialogs->showing());
        const DialogRequest request = m_dialogs->request();
        QCOMPARE(request.title, QStringLiteral("Leave Assignment?"));
        QCOMPARE(request.text, QStringLiteral("Leaving will count as a warning and your progress will NOT be saved. Are you sure you want to exit?"));
        QCOMPARE(request.cancelText, QStringLiteral("Stay"));
        QCOMPARE(request.confirmText, QStringLiteral("Exit"));
        QVERIFY(request.destructive);
        // A second back action while asking asks nothing more.
        m_navigator->back();
        if (answer == 2)
            m_dialogs->dismiss();
        else
            m_dialogs->answer(answer == 1);
        QTest::qWait(100);
        QVERIFY(!m_dialogs->showing());
        QCOMPARE(m_navigator->currentScreen(), answer == 1 ? Screens::studentDashboard : Screens::attemptAssignment);
        QCOMPARE(m_server.requestCount(), 0);
        QCOMPARE(storedEntry(), std::optional<QString>(QStringLiteral(R"({"1":"A"})")));
    }

    // Exit while the submission is in flight: the submission still counts, so its entry goes;
    // nothing navigates for the closed screen.
    void exitDuringSubmissionStillDeletesEntry()
    {
        Screen screen = openLoaded(3, 30);
        answerAndWait(*screen.controller, 1, QStringLiteral("A"));
        auto slow = ScriptedReply::json(200, resultJson());
        slow.delay = std::chrono::milliseconds(500);
        m_server.enqueue("POST", "/assignments/submit", slow);
        screen.controller->submit();
        m_navigator->back();
        QVERIFY(m_dialogs->showing());
        m_dialogs->answer(true);
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::studentDashboard);
        screen.controller.reset(); // the page goes, and its controller with it
        QTRY_COMPARE_WITH_TIMEOUT(storedEntry(), std::nullopt, 5000);
        QCOMPARE(m_navigator->currentScreen(), Screens::studentDashboard);
        QCOMPARE(submissions(m_server).size(), 1);
    }

    // A 401 during the attempt ends on the login screen with the entry gone with the session.
    void unauthorizedEndsOnLogin()
    {
        Screen screen = openLoaded(3, 30);
        answerAndWait(*screen.controller, 1, QStringLiteral("A"));
        m_server.enqueue("POST", "/assignments/submit", ScriptedReply::json(401, R"({"detail":"expired"})"));
        screen.controller->goToQuestion(2);
        screen.controller->submit();
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->currentScreen(), Screens::login, 8000);
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(storedEntry(), std::nullopt);
        QVERIFY(!screen.controller->submitFailed());
    }

    // An answer given while a 401 clears the store is written after the clear-all; it must not
    // stay behind for the next student on this device.
    void answerDuringSessionEndDoesNotSurvive()
    {
        Screen screen = openLoaded(3, 30);
        QSignalSpy written(screen.controller.get(), &AttemptAssignmentController::autosaveWritten);
        auto clearing = StorageService::clearAll(); // the 401 reset has begun
        screen.controller->selectAnswer(1, QStringLiteral("A"));
        m_navigator->clearAndShow(Screens::login); // and ends on the login screen
        QVERIFY(written.wait(10000));
        awaitTask(std::move(clearing));
        QCOMPARE(storedEntry(), std::nullopt);
    }

    // Leaving while a write is in flight keeps that write: the session goes on.
    void answerThenLeaveKeepsEntry()
    {
        Screen screen = openLoaded(3, 30);
        QSignalSpy written(screen.controller.get(), &AttemptAssignmentController::autosaveWritten);
        screen.controller->selectAnswer(2, QStringLiteral("D"));
        m_navigator->pop();
        QVERIFY(written.wait(10000));
        QCOMPARE(storedEntry(), std::optional<QString>(QStringLiteral(R"({"2":"D"})")));
    }

    // Keys: 1-9 pick an option, Left/Right move; only while answering, never with a dialog open,
    // never past the ends.
    void keyboardAnswering()
    {
        Screen screen = openLoaded(2, 30);
        auto &c = *screen.controller;
        QVERIFY(!c.handleKey(Qt::Key_Left));
        QVERIFY(c.handleKey(Qt::Key_3));
        QCOMPARE(c.currentAnswer(), QStringLiteral("C"));
        QVERIFY(!c.handleKey(Qt::Key_5)); // four options only
        QCOMPARE(c.currentAnswer(), QStringLiteral("C"));
        QVERIFY(c.handleKey(Qt::Key_Right));
        QCOMPARE(c.currentIndex(), 1);
        QVERIFY(!c.handleKey(Qt::Key_Right));
        m_navigator->back();
        QVERIFY(m_dialogs->showing());
        QVERIFY(!c.handleKey(Qt::Key_Left));
        QVERIFY(!c.handleKey(Qt::Key_1));
        m_dialogs->answer(false);
        QTRY_VERIFY(!m_dialogs->showing());
        QVERIFY(c.handleKey(Qt::Key_Left));
        QCOMPARE(c.currentIndex(), 0);
    }

    // Seconds as MM:SS, at least two minute digits; red from 60 down; spoken at most every 10 s.
    void countdownTexts_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("120 minutes") << 7200 << "120:00";
        QTest::newRow("5 minutes") << 300 << "05:00";
        QTest::newRow("61") << 61 << "01:01";
        QTest::newRow("60") << 60 << "01:00";
        QTest::newRow("1") << 1 << "00:01";
        QTest::newRow("0") << 0 << "";
    }
    void countdownTexts()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(AttemptAssignmentController::countdownText(seconds), text);
    }
    void countdownSpokenRarely()
    {
        Screen screen = openLoaded(2, 2);
        QSignalSpy spoken(screen.controller.get(), &AttemptAssignmentController::countdownAccessibleTextChanged);
        auto ticks = ManualTicks::latest();
        QCOMPARE(screen.controller->countdownAccessibleText(), QStringLiteral("Time left: 2 minutes"));
        for (int i = 0; i < 59; ++i) // 119 … 61: 110, 100, 90, 80, 70
            ticks->tick();
        QCOMPARE(spoken.size(), 5);
        QCOMPARE(screen.controller->countdownAccessibleText(), QStringLiteral("Time left: 1 minute 10 seconds"));
        QVERIFY(!screen.controller->countdownUrgent());
        ticks->tick();
        QCOMPARE(screen.controller->countdownAccessibleText(), QStringLiteral("Time left: 60 seconds"));
        QVERIFY(screen.controller->countdownUrgent());
        for (int i = 0; i < 10; ++i) // every second in the last minute
            ticks->tick();
        QCOMPARE(spoken.size(), 16);
    }
};

QTEST_MAIN(AttemptEngineTest)
#include "AttemptEngineTest.moc"
