/*
 * Drives the practice feature end to end against a started reference service, logged in as its
 * demo student, with the real navigator, dialogs and message bars but no views. initTestCase
 * starts the service with a daily limit of 3, points the API client at it and logs in, leaving the
 * dashboard as the only route. sessionToResultAndHistory then runs its stages in order on that one
 * navigator. The history stage looks for the session the first stage submitted, and the limit
 * stage counts on the sessions already started, so the stages cannot be reordered or run alone.
 */
#include "core/data/DataScope.h"
#include "core/navigation/Dialogs.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "features/Screens.h"
#include "features/auth/AuthService.h"
#include "features/student/practice/PracticeAttemptController.h"
#include "features/student/practice/PracticeCountPicker.h"
#include "features/student/practice/PracticeHistoryController.h"
#include "features/student/practice/PracticeHomeController.h"
#include "features/student/practice/PracticeResultController.h"
#include "shared/models/LoginRequest.h"
#include "shared/models/PracticeResultDetail.h"
#include "shell/AppWiring.h"
#include "support/AwaitTask.h"
#include "support/ReferenceService.h"

#include <QTest>

using namespace std::chrono_literals;

// The demo student of the reference service takes a practice session to its result and finds
// it in the history; the demo's small and empty pools behave as the tab promises.
class PracticeDemoTest : public QObject
{
    Q_OBJECT
    TestSupport::ReferenceService m_server{QStringLiteral(KESTROVA_SERVER_PATH)};
    Navigator *m_navigator = nullptr;
    Dialogs *m_dialogs = nullptr;
    MessageBars *m_bars = nullptr;
    DataScope *m_scope = nullptr;

    // Opens the attempt the way "Start Practice" does and lets the controller start it.
    PracticeAttemptController *start(const PracticeExam &exam, int classIndex, int count)
    {
        // Passes the same four route arguments the picker's "Start Practice" passes, taking the
        // class number from the chosen class of the exam.
        m_navigator->open(Screens::practiceAttempt, {{"examType", exam.examType()}, {"examLabel", exam.label()},
                                                     {"classNum", exam.classes().at(classIndex).classNum()}, {"count", count}});
        // Parented to the navigator, so the attempt lives as long as the navigator does; the test
        // never deletes it.
        auto *attempt = new PracticeAttemptController(m_navigator);
        // Ties the controller to the route just opened before start runs.
        attempt->setRouteId(m_navigator->currentRouteId());
        attempt->start();
        return attempt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppWiring::install();
        // With a limit of 3 and the sessions the earlier stages start, the final loop of up to
        // four starts reaches a refusal.
        QVERIFY(m_server.start({"--daily-practice-limit", "3"}));
        m_server.useForApiClient();
        m_navigator = new Navigator(this);
        m_dialogs = new Dialogs(this);
        m_bars = new MessageBars(this);
        m_scope = new DataScope(this);
        // The login is awaited so every later request runs as the logged-in student.
        TestSupport::awaitTask(AuthService().login(LoginRequest(QStringLiteral("ananya.rao@example.com"), QStringLiteral("demo-Ananya-2468"))));
        // The dashboard becomes the single root route, so depth 1 below means back at home.
        m_navigator->clearAndShow(Screens::studentDashboard);
    }
    void cleanupTestCase()
    {
        TestSupport::awaitTask(AuthService().logout());
    }

    void sessionToResultAndHistory()
    {
        PracticeHomeController home;
        // The home controller fetches the exam list itself on construction; the test only waits
        // for rows.
        QTRY_VERIFY_WITH_TIMEOUT(home.model()->count() > 0, 10000);
        // The demo offers a pool under 10 and an empty one.
        std::optional<PracticeExam> full, small, empty;
        int fullClass = 0, smallClass = 0, emptyClass = 0;
        // Scans every class of every exam; the negated guards keep only the first match for each
        // kind of pool.
        for (int row = 0; row < home.model()->count(); ++row) {
            const auto exam = home.model()->at(row).value<PracticeExam>();
            for (int i = 0; i < exam.classes().size(); ++i) {
                const int pool = exam.classes().at(i).questionCount();
                if (pool >= 10 && !full) { full = exam; fullClass = i; }
                if (pool > 0 && pool < 10 && !small) { small = exam; smallClass = i; }
                if (pool == 0 && !empty) { empty = exam; emptyClass = i; }
            }
        }
        QVERIFY(full && small && empty);
        // A pool under 10 is offered only its own size, e.g. a pool of 7 gives the list {7}.
        QCOMPARE(PracticeCountPicker::offeredFor(small->classes().at(smallClass).questionCount()),
                 QList<int>{small->classes().at(smallClass).questionCount()});
        // An empty pool is offered just 5.
        QCOMPARE(PracticeCountPicker::offeredFor(0), QList<int>{5});

        // A whole session: answer every question, submit, read the result.
        auto *attempt = start(*full, fullClass, 10);
        QTRY_COMPARE_WITH_TIMEOUT(attempt->phase(), PracticeAttemptController::Answering, 10000);
        QCOMPARE(attempt->questionCount(), 10);
        for (int i = 0; i < attempt->questionCount(); ++i) {
            attempt->goTo(i);
            attempt->selectOptionAt(0);
        }
        // Read before submit, because the submission replaces the attempt screen with the result.
        const QString attemptId = attempt->session()->attemptId();
        attempt->submit();
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->currentScreen(), Screens::practiceResult, 10000);
        PracticeResultController result;
        result.setRouteId(m_navigator->currentRouteId());
        QCOMPARE(result.result().total(), 10);
        QCOMPARE(result.result().questions().size(), 10);
        QCOMPARE(result.fromHistory(), false);
        QVERIFY(!result.verdict().isEmpty());
        result.backToPractice();
        // Back to practice unwinds to the dashboard.
        QCOMPARE(m_navigator->depth(), 1);

        // A pool under 10 at once asks for 10 and gets the whole pool.
        attempt = start(*small, smallClass, PracticeCountPicker::initialCount);
        QTRY_COMPARE_WITH_TIMEOUT(attempt->phase(), PracticeAttemptController::Answering, 10000);
        QCOMPARE(attempt->questionCount(), small->classes().at(smallClass).questionCount());
        attempt->back();
        QCOMPARE(m_navigator->depth(), 1);

        // The empty pool: the failed state with the service's text and a retry.
        attempt = start(*empty, emptyClass, 5);
        QTRY_COMPARE_WITH_TIMEOUT(attempt->phase(), PracticeAttemptController::Failed, 10000);
        QVERIFY(!attempt->error().isEmpty());
        attempt->back();

        // The session is in the history and opens in the result screen.
        PracticeHistoryController history;
        QTRY_VERIFY_WITH_TIMEOUT(history.model()->count() > 0, 10000);
        // The row whose attempt id matches the submitted session is kept; the id is printed if
        // none matches.
        int row = -1;
        for (int i = 0; i < history.model()->count(); ++i) {
            if (history.model()->at(i).value<PracticeHistoryItem>().attemptId() == attemptId)
                row = i;
        }
        QVERIFY2(row >= 0, qPrintable(attemptId));
        QCOMPARE(history.model()->at(row).value<PracticeHistoryItem>().total(), 10);
        QVERIFY(!PracticeHistoryController::cardOf(history.model()->at(row).value<PracticeHistoryItem>()).value("dateText").toString().isEmpty());
        history.openDetail(row);
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->currentScreen(), Screens::practiceResult, 10000);
        QCOMPARE(m_navigator->routes().back().arguments.value("fromHistory").toBool(), true);
        QCOMPARE(m_navigator->routes().back().arguments.value("result").value<PracticeResultDetail>().questions().size(), 10);
        // Returns to the dashboard so the limit stage opens its attempts from depth 1.
        m_navigator->popUntilFirst();

        // The daily limit (3 sessions here): starts go on until the service refuses one.
        for (int tries = 0; tries < 4; ++tries) {
            attempt = start(*full, fullClass, 10);
            QTRY_VERIFY_WITH_TIMEOUT(attempt->phase() != PracticeAttemptController::Loading, 10000);
            if (attempt->phase() != PracticeAttemptController::Answering)
                break;
            attempt->back();
        }
        // The limit notice appears as a dialog, not as a failed screen.
        QTRY_VERIFY(m_dialogs->showing());
        QCOMPARE(attempt->phase(), PracticeAttemptController::DailyLimit);
        QVERIFY(!attempt->limitMessage().isEmpty());
        attempt->closeLimitNotice();
        // Closing the notice closes the attempt as well, leaving only the dashboard.
        QTRY_COMPARE(m_navigator->depth(), 1);
    }
};

QTEST_MAIN(PracticeDemoTest)
#include "PracticeDemoTest.moc"
