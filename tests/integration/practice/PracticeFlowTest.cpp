/*
 * Exercises the practice controllers against a scripted local HTTPS server that records every
 * request it receives, with the app's navigator, dialogs and message bars answered directly by the
 * test. initTestCase configures the API client once with the server's address, its CA and short
 * time-outs. Before each test, init builds a fresh navigator, dialogs, bars and scope rooted at
 * the dashboard and clears the scripted routes and recorded requests; cleanup deletes them.
 * Helpers script a start reply, open the attempt route and start its controller, pick out recorded
 * requests by method and path, and answer questions. The tests cover submission, start and submit
 * failures, the daily limit, app-state warnings, the count picker, the home states and history
 * detail.
 */
#include "core/data/DataScope.h"
#include "core/navigation/Dialogs.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "features/Screens.h"
#include "features/student/practice/PracticeAttemptController.h"
#include "features/student/practice/PracticeCountPicker.h"
#include "features/student/practice/PracticeHistoryController.h"
#include "features/student/practice/PracticeHomeController.h"
#include "shared/models/PracticeResultDetail.h"
#include "shell/AppWiring.h"
#include "support/FakeHttpsServer.h"

#include <QGuiApplication>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace TestSupport;
using namespace std::chrono_literals;
using json = nlohmann::ordered_json;
// Lets ScriptedReply serve as a QTest data column in the failure tables.
Q_DECLARE_METATYPE(TestSupport::ScriptedReply)

namespace {
// A started session of `count` questions q0, q1, … with the options A to D.
QByteArray session(int count)
{
    // ordered_json keeps the key order, e.g. session(2) gives attempt "att-9" with q0 and q1, each
    // offering A to D.
    json questions = json::array();
    for (int i = 0; i < count; ++i)
        questions.push_back({{"mcq_id", "q" + std::to_string(i)}, {"question", "Question " + std::to_string(i)},
                             {"options", {"A", "B", "C", "D"}}});
    return QByteArray::fromStdString(json{{"attempt_id", "att-9"}, {"questions", questions}}.dump());
}

// A marked result of 1 out of 2 at 50 percent that lists a single question; the tests check
// exactly those values.
const QByteArray marked = R"({"attempt_id":"att-9","score":1,"total":2,"score_percentage":50.0,
    "concept_wise_performance":{"Light":{"correct":1,"total":2}},
    "questions":[{"question":"Question 0","options":["A","B"],"selected_answer":"A","correct_answer":"A","is_correct":true}]})";

// NSO, class 8 is what the submitted result's chapter name is built from: "National Science
// Olympiad · Class 8".
QVariantMap attemptArguments(int count = 10)
{
    return {{QStringLiteral("examType"), QStringLiteral("NSO")},
            {QStringLiteral("examLabel"), QStringLiteral("National Science Olympiad")},
            {QStringLiteral("classNum"), 8},
            {QStringLiteral("count"), count}};
}
} // namespace

// The practice controllers against the fake server, with the app's navigator, dialogs and
// message bars (answered the way the views would) and no drawing.
class PracticeFlowTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;
    Navigator *m_navigator = nullptr;
    Dialogs *m_dialogs = nullptr;
    MessageBars *m_bars = nullptr;
    DataScope *m_scope = nullptr;

    // Without a start reply, the test has scripted the start itself.
    PracticeAttemptController *openAttempt(const QByteArray &startReply = session(10))
    {
        // A route answers every matching start request, so retries and resent requests get the
        // same reply.
        if (!startReply.isEmpty())
            m_server.route("GET", "/practice/start", ScriptedReply::json(200, startReply));
        m_navigator->open(Screens::practiceAttempt, attemptArguments());
        // Parented to the navigator, so deleting the navigator in cleanup also deletes the
        // controller.
        auto *controller = new PracticeAttemptController(m_navigator);
        controller->setRouteId(m_navigator->currentRouteId());
        controller->start();
        return controller;
    }
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            // Compares the path without its query, so the start request's parameters do not affect
            // the match.
            if (request.method == method && request.pathWithoutQuery() == path)
                found.append(request);
        }
        return found;
    }
    void answer(PracticeAttemptController *controller, int count)
    {
        for (int i = 0; i < count; ++i) {
            controller->goTo(i);
            // Cycles through options A to D; question i is answered with option i modulo 4.
            controller->selectOptionAt(i % 4);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppWiring::install();
        ApiClientOptions options;
        options.baseUrl = m_server.baseUrl();
        options.extraCaCertificates = QSslCertificate::fromData(m_server.caPem(), QSsl::Pem);
        options.connectTimeout = 2000ms;
        // The receive time-out of 1000 ms is shorter than the 1500 ms delay of the "slow" table
        // rows, so those replies count as failures.
        options.receiveTimeout = 1000ms;
        ApiClient::configure(options);
    }
    void init()
    {
        m_navigator = new Navigator(this);
        m_dialogs = new Dialogs(this);
        m_bars = new MessageBars(this);
        m_scope = new DataScope(this);
        m_navigator->clearAndShow(Screens::studentDashboard);
        // Drops the previous test's routes and requests so no scripted reply or count carries
        // over.
        m_server.setRoutes({});
        m_server.clearRequests();
    }
    void cleanup()
    {
        // Also deletes the attempt controllers parented to the navigator.
        delete m_navigator;
        delete m_dialogs;
        delete m_bars;
        delete m_scope;
    }

    // The question before a submission comes only with unanswered questions, with its exact
    // text; the submission sends what was answered and the result replaces the attempt.
    void submitting_data()
    {
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("question"); // empty: no dialog
        // 10 − 7 = 3 gives the plural wording, 10 − 9 = 1 the singular, and 10 of 10 asks nothing.
        QTest::newRow("7 of 10") << 7 << "3 questions unanswered. Submit anyway?";
        QTest::newRow("9 of 10") << 9 << "1 question unanswered. Submit anyway?";
        QTest::newRow("10 of 10") << 10 << "";
    }
    void submitting()
    {
        QFETCH(int, answered);
        QFETCH(QString, question);
        m_server.route("POST", "/practice/submit", ScriptedReply::json(200, marked));
        auto *controller = openAttempt();
        QTRY_COMPARE(controller->phase(), PracticeAttemptController::Answering);
        answer(controller, answered);
        QCOMPARE(controller->answeredLine(), QStringLiteral("%1 answered of 10").arg(answered));
        QCOMPARE(controller->answeredIndices().size(), answered);

        controller->submit();
        if (!question.isEmpty()) {
            QTRY_VERIFY(m_dialogs->showing());
            QCOMPARE(m_dialogs->request().title, QStringLiteral("Submit Practice?"));
            QCOMPARE(m_dialogs->request().text, question);
            QCOMPARE(m_dialogs->request().confirmText, QStringLiteral("Submit"));
            QCOMPARE(m_dialogs->request().cancelText, QStringLiteral("Cancel"));
            // Confirming the dialog is what lets the submission go out.
            m_dialogs->answer(true);
        } else {
            // With every question answered, submit goes straight to the request.
            QVERIFY(!m_dialogs->showing());
        }
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::practiceResult);
        const auto submits = requestsTo("POST", "/practice/submit");
        // Exactly one submission, whether or not the dialog was shown.
        QCOMPARE(submits.size(), 1);
        const json body = json::parse(submits.first().body.toStdString());
        QCOMPARE(QString::fromStdString(body["attempt_id"].get<std::string>()), QStringLiteral("att-9"));
        // Only answered questions are sent; because they were answered in order from q0, q0 is the
        // first key.
        QCOMPARE(int(body["answers"].size()), answered);
        QCOMPARE(QString::fromStdString(body["answers"].begin().key()), QStringLiteral("q0"));
        const QVariantMap arguments = m_navigator->routes().back().arguments;
        QCOMPARE(arguments.value("fromHistory").toBool(), false);
        const auto result = arguments.value("result").value<PracticeResultDetail>();
        // The chapter name comes from the route's label and class number, joined by a middle dot.
        QCOMPARE(result.chapterName(), QStringLiteral("National Science Olympiad \u00b7 Class 8"));
        QCOMPARE(result.examType(), QStringLiteral("NSO"));
        QCOMPARE(result.scorePercentage(), 50.0);
        QCOMPARE(result.questions().size(), 1);
        // The attempt was replaced, not stacked.
        QCOMPARE(m_navigator->depth(), 2);
    }

    // Cancel or a dismissal sends nothing and leaves the screen as it was.
    void submitDeclined_data()
    {
        QTest::addColumn<bool>("dismiss");
        QTest::newRow("cancel") << false;
        QTest::newRow("tap outside") << true;
    }
    void submitDeclined()
    {
        QFETCH(bool, dismiss);
        auto *controller = openAttempt();
        QTRY_COMPARE(controller->phase(), PracticeAttemptController::Answering);
        answer(controller, 7);
        controller->submit();
        QTRY_VERIFY(m_dialogs->showing());
        // Both a dismissal and a "Cancel" answer take the declined path.
        dismiss ? m_dialogs->dismiss() : m_dialogs->answer(false);
        // Lets the controller handle the dialog's answer before its state is read.
        QCoreApplication::processEvents();
        QVERIFY(!controller->submitting());
        // Index 6 is the last question answer() visited (answered 7 means goTo(0) through
        // goTo(6)), and declining does not move it.
        QCOMPARE(controller->currentIndex(), 6);
        QCOMPARE(m_navigator->currentScreen(), Screens::practiceAttempt);
        // A second press asks again rather than being swallowed.
        controller->submit();
        QTRY_VERIFY(m_dialogs->showing());
        m_dialogs->dismiss();
        // Gives any stray request time to arrive before the count of zero is checked.
        QTest::qWait(50);
        QCOMPARE(requestsTo("POST", "/practice/submit").size(), 0);
    }

    // Answering again replaces the option in place: the first-answered question stays first.
    void reanswering()
    {
        m_server.route("POST", "/practice/submit", ScriptedReply::json(200, marked));
        auto *controller = openAttempt(session(2));
        QTRY_COMPARE(controller->phase(), PracticeAttemptController::Answering);
        QVERIFY(controller->isFirst() && !controller->isLast());
        controller->selectAnswer(QStringLiteral("A"));
        controller->next();
        QVERIFY(!controller->isFirst() && controller->isLast());
        controller->selectAnswer(QStringLiteral("C"));
        // A value that is not among the options is ignored, so q1 keeps "C".
        controller->selectAnswer(QStringLiteral("not an option"));
        controller->previous();
        // Replaces q0's "A" with "B" while q0 keeps its place as the first answer.
        controller->selectAnswer(QStringLiteral("B"));
        QCOMPARE(controller->selectedOption(), QStringLiteral("B"));
        QCOMPARE(controller->answeredLine(), QStringLiteral("2 answered of 2"));
        controller->submit();
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::practiceResult);
        const json body = json::parse(requestsTo("POST", "/practice/submit").first().body.toStdString());
        // The exact dump checks both the values and the key order.
        QCOMPARE(QString::fromStdString(body["answers"].dump()), QStringLiteral(R"({"q0":"B","q1":"C"})"));
    }

    // The strip follows index × 44 − 120 within its range.
    void stripOffsets()
    {
        auto *controller = openAttempt(session(30));
        QTRY_COMPARE(controller->phase(), PracticeAttemptController::Answering);
        controller->strip()->attachView(400, 30 * 42 + 24);
        controller->goTo(10);
        QCOMPARE(controller->progressText(), QStringLiteral("Q11 of 30"));
        // 10 × 44 − 120 = 320; the progress text above counts from 1, so index 10 reads "Q11".
        QTRY_COMPARE(controller->strip()->offset(), 320.0);
        controller->goTo(0);
        // 0 × 44 − 120 = −120, which is clamped to the lower end of the range, 0.
        QTRY_COMPARE(controller->strip()->offset(), 0.0);
        controller->goTo(29);
        // 29 × 44 − 120 = 1156, which is expected to sit at the upper end of the range.
        QTRY_COMPARE(controller->strip()->offset(), controller->strip()->maxOffset());
        controller->goTo(30);
        // An index past the last question is ignored and leaves the current index at 29.
        QCOMPARE(controller->currentIndex(), 29);
    }

    // A start that fails in any way but the daily limit shows the failure; retry asks for a new
    // session.
    void startFailures_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("error");
        // A detail field is shown verbatim, and a 403 with no body falls back to the generic text;
        // the rows with an empty error accept any non-empty message.
        QTest::newRow("server detail") << ScriptedReply::json(500, R"({"detail":"Pool unavailable"})") << "Pool unavailable";
        QTest::newRow("403 without body") << ScriptedReply::text(403, "") << "Failed to start practice";
        QTest::newRow("not an object") << ScriptedReply::json(200, "[1,2]") << "";
        QTest::newRow("wrong type") << ScriptedReply::json(200, R"({"attempt_id":7})") << "";
        QTest::newRow("not json") << ScriptedReply::text(200, "<html>") << "";
        QTest::newRow("dropped") << ScriptedReply::dropped() << "";
        ScriptedReply slow = ScriptedReply::json(200, session(3));
        slow.delay = 1500ms;
        QTest::newRow("slower than the time-out") << slow << "";
    }
    void startFailures()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, error);
        // Every request fails alike (Qt resends a dropped GET) until the retry.
        m_server.route("GET", "/practice/start", reply);
        auto *controller = openAttempt(QByteArray());
        // The 8000 ms wait covers a resent dropped GET and the 1000 ms receive time-out.
        QTRY_COMPARE_WITH_TIMEOUT(controller->phase(), PracticeAttemptController::Failed, 8000);
        QVERIFY(!controller->error().isEmpty());
        // Errors on the attempt screen never keep an "Exception: " prefix, unlike the home list's
        // errorText.
        QVERIFY(!controller->error().contains(QStringLiteral("Exception: ")));
        if (!error.isEmpty())
            QCOMPARE(controller->error(), error);
        QVERIFY(!controller->busy());
        // The count is taken before the retry, so the retry's request shows up as an increase.
        const int before = int(requestsTo("GET", "/practice/start").size());
        m_server.route("GET", "/practice/start", ScriptedReply::json(200, session(3)));
        controller->retry();
        // Retry switches to Loading and clears the error at once, before any reply arrives.
        QCOMPARE(controller->phase(), PracticeAttemptController::Loading);
        QCOMPARE(controller->error(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(controller->phase(), PracticeAttemptController::Answering, 8000);
        QVERIFY(requestsTo("GET", "/practice/start").size() > before);
        QCOMPARE(controller->questionCount(), 3);
    }

    // The daily limit shows its notice; however it closes, the attempt closes with it.
    void dailyLimit_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("gotIt");
        QTest::addColumn<QString>("message");
        QTest::newRow("detail, got it") << QByteArray(R"({"detail":"You have used all 5 sessions for today."})") << true
                                        << "You have used all 5 sessions for today.";
        // A 429 with no body falls back to the fixed limit text.
        QTest::newRow("no body, dismissed") << QByteArray() << false << "Daily practice limit reached. Come back tomorrow!";
    }
    void dailyLimit()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, gotIt);
        QFETCH(QString, message);
        // The queued 429 is what the first start gets, even though openAttempt also routes a
        // session reply.
        m_server.enqueue("GET", "/practice/start", ScriptedReply::json(429, body));
        auto *controller = openAttempt();
        QTRY_VERIFY(m_dialogs->showing());
        QCOMPARE(controller->phase(), PracticeAttemptController::DailyLimit);
        QCOMPARE(controller->limitMessage(), message);
        QCOMPARE(controller->error(), QString());
        // The notice dialog's content model is the attempt controller itself.
        QVERIFY(m_dialogs->request().contentModel == controller);
        // Closing with "Got it" or dismissing the dialog both end back on the dashboard.
        gotIt ? controller->closeLimitNotice() : m_dialogs->dismiss();
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::studentDashboard);
    }

    // A session without questions has nothing to answer or submit.
    void sessionWithoutQuestions()
    {
        // A session with an attempt id but no questions array leads to NoQuestions.
        auto *controller = openAttempt(R"({"attempt_id":"att-0"})");
        QTRY_COMPARE(controller->phase(), PracticeAttemptController::NoQuestions);
        QVERIFY(!controller->question().isValid());
        // Both calls do nothing in this phase: no dialog opens and no request goes out.
        controller->submit();
        controller->selectOptionAt(0);
        QTest::qWait(50);
        QVERIFY(!m_dialogs->showing());
        QCOMPARE(requestsTo("POST", "/practice/submit").size(), 0);
    }

    // A failed submission keeps everything for another try and shows the red bar.
    void submitFailures_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("bar"); // empty: any text
        // A detail field becomes the bar text, and a 502 with no body gets the generic text; the
        // other rows accept any non-empty text.
        QTest::newRow("detail") << ScriptedReply::json(400, R"({"detail":"Attempt already submitted"})") << "Attempt already submitted";
        QTest::newRow("no body") << ScriptedReply::text(502, "") << "Failed to submit practice";
        QTest::newRow("malformed") << ScriptedReply::json(200, R"({"score":"ten"})") << "";
        QTest::newRow("dropped") << ScriptedReply::dropped() << "";
        ScriptedReply slow = ScriptedReply::json(200, marked);
        slow.delay = 1500ms;
        QTest::newRow("slow") << slow << "";
    }
    void submitFailures()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, bar);
        // The failure is queued for the first submission only; the retry below routes a success.
        m_server.enqueue("POST", "/practice/submit", reply);
        auto *controller = openAttempt(session(2));
        QTRY_COMPARE(controller->phase(), PracticeAttemptController::Answering);
        answer(controller, 2);
        controller->submit();
        // submitting and busy are set at once, before the reply arrives.
        QVERIFY(controller->submitting());
        QVERIFY(controller->busy());
        // The 8000 ms wait covers the 1500 ms slow reply cut off by the receive time-out.
        QTRY_VERIFY_WITH_TIMEOUT(m_bars->showing(), 8000);
        QCOMPARE(m_bars->tone(), MessageBars::Error);
        QVERIFY(!m_bars->text().isEmpty() && !m_bars->text().contains(QStringLiteral("Exception: ")));
        if (!bar.isEmpty())
            QCOMPARE(m_bars->text(), bar);
        QVERIFY(!controller->submitting());
        QCOMPARE(controller->phase(), PracticeAttemptController::Answering);
        QCOMPARE(controller->answeredLine(), QStringLiteral("2 answered of 2"));
        // The current question stays on index 1, the last one answered.
        QCOMPARE(controller->currentIndex(), 1);
        QCOMPARE(m_navigator->currentScreen(), Screens::practiceAttempt);

        m_server.releaseStalled();
        m_server.route("POST", "/practice/submit", ScriptedReply::json(200, marked));
        controller->submit();
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->currentScreen(), Screens::practiceResult, 8000);
    }

    // Each entry into inactive or suspended warns once and queues a bar; nothing while the
    // submission runs, and nothing after the screen has closed.
    void appSwitches()
    {
        ScriptedReply slowSubmit = ScriptedReply::json(200, marked);
        // A 600 ms delay keeps the submission running while the app-state change below arrives.
        slowSubmit.delay = 600ms;
        m_server.route("POST", "/practice/submit", slowSubmit);
        m_server.route("POST", "/practice/att-9/warn", ScriptedReply::json(200, "{}"));
        auto *controller = openAttempt(session(1));
        QTRY_COMPARE(controller->phase(), PracticeAttemptController::Answering);

        // Inactive and Suspended each send one warning; returning to Active sends none.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(requestsTo("POST", "/practice/att-9/warn").size(), 2);
        QCOMPARE(m_bars->text(), QStringLiteral("You left the practice session"));
        QCOMPARE(m_bars->tone(), MessageBars::Warning);
        // Two warnings post two bars: one shows and one waits in the queue.
        QCOMPARE(m_bars->pending(), 1);

        controller->selectOptionAt(0);
        controller->submit();
        QVERIFY(controller->submitting());
        // A state change while submitting sends no warning.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::practiceResult);
        // A report posts its bar in the same step as it sends the request: no new bar, no report.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        // Once the result has replaced the attempt, state changes add neither a bar nor a request.
        QCOMPARE(m_bars->pending(), 1);
        QCOMPARE(requestsTo("POST", "/practice/att-9/warn").size(), 2);
    }

    // A warning that fails has no visible effect beyond its bar.
    void warningFailureIsSilent()
    {
        // The warning endpoint fails with a 500.
        m_server.route("POST", "/practice/att-9/warn", ScriptedReply::json(500, R"({"detail":"nope"})"));
        auto *controller = openAttempt(session(1));
        QTRY_COMPARE(controller->phase(), PracticeAttemptController::Answering);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTRY_COMPARE(requestsTo("POST", "/practice/att-9/warn").size(), 1);
        QTest::qWait(50);
        QCOMPARE(m_bars->text(), QStringLiteral("You left the practice session"));
        // Only the warning's own bar appears; the failed request adds no error bar.
        QCOMPARE(m_bars->pending(), 0);
        QCOMPARE(controller->phase(), PracticeAttemptController::Answering);
    }

    // The practice tab: the exam types are fetched once into the shared source; a class opens
    // the picker, and "Start Practice" opens the attempt with the selected count.
    void countPicker_data()
    {
        QTest::addColumn<int>("classIndex");
        QTest::addColumn<int>("choose"); // 0: start at once
        QTest::addColumn<int>("count");
        // Starting at once always requests 10, even for a pool of 7; choosing a chip requests that
        // count.
        QTest::newRow("pool 25, at once") << 0 << 0 << 10;
        QTest::newRow("pool 25, 20") << 0 << 20 << 20;
        QTest::newRow("pool 7, at once") << 1 << 0 << 10;
        QTest::newRow("pool 7, its chip") << 1 << 7 << 7;
    }
    void countPicker()
    {
        QFETCH(int, classIndex);
        QFETCH(int, choose);
        QFETCH(int, count);
        m_server.route("GET", "/practice/exams", ScriptedReply::json(200, R"({"exams":[
            {"exam_type":"NSO","label":"National Science Olympiad","classes":[{"class_num":8,"question_count":25},{"class_num":9,"question_count":7}]},
            {"exam_type":"Physics","label":"Physics","classes":[]}]})"));
        PracticeHomeController home;
        // Physics, with no classes, still counts as a row.
        QTRY_COMPARE(home.model()->count(), 2);
        // A second tab, or the same tab built again, shares the kept list.
        PracticeHomeController again;
        QCOMPARE(again.model()->count(), 2);
        // The second controller reuses the kept list, so the exams are fetched only once.
        QCOMPARE(requestsTo("GET", "/practice/exams").size(), 1);

        // Picking a class of an exam that has none opens nothing; the next call opens the real
        // picker.
        home.pickCount(1, 0); // no classes
        home.pickCount(0, classIndex);
        QTRY_VERIFY(m_dialogs->showing());
        PracticeCountPicker *picker = home.openPicker();
        QVERIFY(picker);
        QVERIFY(m_dialogs->request().contentModel == picker);
        // The picker starts with 10 selected.
        QCOMPARE(picker->selectedCount(), 10);
        if (choose)
            picker->select(choose);
        picker->start();
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::practiceAttempt);
        const QVariantMap arguments = m_navigator->routes().back().arguments;
        QCOMPARE(arguments.value("examType").toString(), QStringLiteral("NSO"));
        QCOMPARE(arguments.value("examLabel").toString(), QStringLiteral("National Science Olympiad"));
        QCOMPARE(arguments.value("classNum").toInt(), classIndex == 0 ? 8 : 9);
        QCOMPARE(arguments.value("count").toInt(), count);
        // The attempt is stacked on the dashboard, not put in its place.
        QCOMPARE(m_navigator->depth(), 2);
    }

    void pickerDismissed()
    {
        m_server.route("GET", "/practice/exams", ScriptedReply::json(200, R"({"exams":[{"exam_type":"IMO","label":"IMO","classes":[{"class_num":6,"question_count":15}]}]})"));
        PracticeHomeController home;
        QTRY_COMPARE(home.model()->count(), 1);
        home.pickCount(0, 0);
        QTRY_VERIFY(m_dialogs->showing());
        m_dialogs->dismiss();
        // Dismissing the picker clears it and opens no screen.
        QTRY_VERIFY(!home.openPicker());
        QCOMPARE(m_navigator->currentScreen(), Screens::studentDashboard);
    }

    // Loading, failure (kept while a reload runs), then the empty list.
    void homeStates()
    {
        // Two queued replies: a 500 after 100 ms, then a null exam list after 300 ms.
        ScriptedReply failure = ScriptedReply::json(500, R"({"detail":"Exams are resting"})");
        failure.delay = 100ms;
        m_server.enqueue("GET", "/practice/exams", failure);
        ScriptedReply empty = ScriptedReply::json(200, R"({"exams":null})");
        empty.delay = 300ms;
        m_server.enqueue("GET", "/practice/exams", empty);
        PracticeHomeController home;
        // Loading begins as soon as the controller is built.
        QVERIFY(home.loading());
        QTRY_VERIFY(home.failed());
        // The home list's error text keeps the "Exception: " prefix.
        QCOMPARE(home.errorText(), QStringLiteral("Exception: Exams are resting"));
        home.refresh();
        // During the reload the failure stays visible and loading stays false.
        QVERIFY(home.failed() && !home.loading());
        // A null exam list counts as empty, and reaching it clears the failure.
        QTRY_VERIFY(home.empty());
        QVERIFY(!home.failed());
    }

    // A history card fetches its result and opens it over the history; a failure stays there
    // with the red bar.
    void historyDetail()
    {
        // Two history entries; the second has no score_percentage.
        m_server.route("GET", "/practice/history", ScriptedReply::json(200, R"({"history":[
            {"attempt_id":"a1","chapter_name":"Light","exam_type":"NSO","score":4,"total":5,"score_percentage":80},
            {"attempt_id":"a2","chapter_name":"Sound","exam_type":"IMO","score":1,"total":5}]})"));
        ScriptedReply result = ScriptedReply::json(200, R"({"chapter_name":"Light","exam_type":"NSO","score":4,"total":5,"score_percentage":80})");
        // The 200 ms delay keeps openingResult observable while a1 loads.
        result.delay = 200ms;
        m_server.route("GET", "/practice/result/a1", result);
        // An empty 500 for a2 leads to the fixed "Failed to load result" bar.
        m_server.route("GET", "/practice/result/a2", ScriptedReply::text(500, ""));
        // The history screen is opened first, so the result opens on top of it.
        m_navigator->open(Screens::practiceHistory);
        PracticeHistoryController history;
        history.setRouteId(m_navigator->currentRouteId());
        QTRY_COMPARE(history.model()->count(), 2);

        history.openDetail(1);
        QVERIFY(history.openingResult());
        QTRY_VERIFY(m_bars->showing());
        QCOMPARE(m_bars->text(), QStringLiteral("Failed to load result"));
        QCOMPARE(m_bars->tone(), MessageBars::Error);
        QVERIFY(!history.openingResult());
        QCOMPARE(m_navigator->currentScreen(), Screens::practiceHistory);

        history.openDetail(0);
        QVERIFY(history.openingResult());
        QTRY_COMPARE(m_navigator->currentScreen(), Screens::practiceResult);
        QVERIFY(!history.openingResult());
        const QVariantMap arguments = m_navigator->routes().back().arguments;
        QCOMPARE(arguments.value("fromHistory").toBool(), true);
        QCOMPARE(arguments.value("result").value<PracticeResultDetail>().chapterName(), QStringLiteral("Light"));
        // Opening the details does not fetch the history again.
        QCOMPARE(requestsTo("GET", "/practice/history").size(), 1);
    }
};

QTEST_MAIN(PracticeFlowTest)
#include "PracticeFlowTest.moc"
