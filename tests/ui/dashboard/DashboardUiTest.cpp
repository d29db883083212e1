/*
 * Drives the student dashboard inside the full root view against the fake server. Each test gets a
 * fresh DataScope for session data and an emptied store, routes and request log. openDashboard
 * seeds a token, role and user id before loading, so the gate goes straight to
 * StudentDashboardScreen. Tests script the two list endpoints with the assignments() builder or
 * literal JSON, then check rendered rows and texts by object name, layout by width class,
 * navigation, dialogs and the store. Reload behaviour is measured by taking request counts per
 * path with requestsTo before an action and comparing them after the UI settles.
 */
#include "core/data/DataScope.h"
#include "core/navigation/Dialogs.h"
#include "core/navigation/Navigator.h"
#include "features/Screens.h"
#include "core/network/ApiClient.h"
#include "core/storage/StorageService.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"
#include "support/ServerClient.h"
#include "ui/support/QuickHarness.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace TestSupport;

namespace {
// A token without an expiry counts as valid, so the gate opens the dashboard.
const QString kToken = QStringLiteral("a.eyJzdWIiOiIxIn0.c");

// Builds {"assignments":[…]} with ids a0 … a(n-1), chapter "Chapter i" and the same status on
// every entry; count 0 gives an empty array. Some tests rewrite the a1 entry by exact text match,
// so its field order and values must stay as written here.
QByteArray assignments(int count, const char *status = "pending")
{
    QByteArray list;
    for (int i = 0; i < count; ++i) {
        // The comma goes before every element except the first, which keeps the array valid.
        if (i)
            list += ',';
        list += QStringLiteral(R"({"assignment_id":"a%1","chapter":"Chapter %1","total_questions":10,"duration_minutes":30,"status":"%2"})")
                    .arg(i).arg(QLatin1String(status)).toUtf8();
    }
    return "{\"assignments\":[" + list + "]}";
}
} // namespace

// The dashboard in the whole root view against the fake server, with the real store.
class DashboardUiTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;
    // The cached data of the session, as the app holds it.
    std::unique_ptr<DataScope> m_scope;

    // Compares paths without their query string and ignores the method, so every request to the
    // path counts.
    int requestsTo(const QByteArray &path) const
    {
        int count = 0;
        for (const auto &request : m_server.requests())
            count += request.pathWithoutQuery() == path ? 1 : 0;
        return count;
    }

    // The store is filled before loading, because the gate reads the session when the view starts.
    bool openDashboard(QuickHarness &ui, QSize size)
    {
        awaitTask(StorageService::saveToken(kToken));
        awaitTask(StorageService::saveUserRole(QStringLiteral("student")));
        awaitTask(StorageService::saveUserId(QStringLiteral("s-1")));
        if (!ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size))
            return false;
        if (!QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == QStringLiteral("StudentDashboardScreen"); }))
            return false;
        return ui.waitUntilSettled();
    }

    // Depth-first, including `item` itself, over visual children only.
    static void collect(QQuickItem *item, QList<QQuickItem *> &out)
    {
        out << item;
        for (QQuickItem *child : item->childItems())
            collect(child, out);
    }


private Q_SLOTS:
    void initTestCase()
    {
        ApiClient::configure(TestSupport::clientOptionsFor(m_server));
    }
    void init()
    {
        // Replacing the pointer destroys the previous test's scope, so no cached data carries
        // over.
        m_scope = std::make_unique<DataScope>();
        qputenv("KESTROVA_THEME", "light");
        awaitTask(StorageService::clearAll());
        m_server.setRoutes({});
        m_server.clearRequests();
    }

    // No assignments: the empty view while the mock tests have not come; the section alone
    // once they have, even as an empty list.
    void emptyStates_data()
    {
        // A failing mock-test load leaves the assignments empty view showing. An empty but
        // successful list shows the mock section with its own notice instead.
        QTest::addColumn<int>("mockStatus");
        QTest::addColumn<bool>("emptyView");
        QTest::newRow("mock tests failed") << 500 << true;
        QTest::newRow("mock tests empty") << 200 << false;
    }
    void emptyStates()
    {
        QFETCH(int, mockStatus);
        QFETCH(bool, emptyView);
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, assignments(0)));
        m_server.route("GET", "/assignments/student/mock-tests",
                       ScriptedReply::json(mockStatus, mockStatus == 200 ? R"({"mock_tests":[]})" : R"({"detail":"down"})"));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, {1000, 700}), qPrintable(ui.error()));
        // Waits for the mock-test request, so the checks below run only after that reply can have
        // arrived.
        QTRY_VERIFY(requestsTo("/assignments/student/mock-tests") >= 1);
        if (emptyView) {
            QTRY_VERIFY(ui.shown(QStringLiteral("assignmentsEmpty")));
            QCOMPARE(ui.text(QStringLiteral("emptyTitle")), QStringLiteral("No assignments yet"));
            QVERIFY(!ui.shown(QStringLiteral("noMockTests")));
        } else {
            QTRY_VERIFY(ui.shown(QStringLiteral("noMockTests")));
            QCOMPARE(ui.text(QStringLiteral("noMockTests")), QStringLiteral("No mock tests assigned"));
            QVERIFY(!ui.shown(QStringLiteral("assignmentsEmpty")));
        }
    }

    // 720 is narrow: bottom bar, a list of single cards and the logout in the app bar; 721 is
    // wide: the rail and two cards to a row. Switching tabs fetches nothing.
    void layoutsAndTabs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("theme");
        QTest::newRow("720 light") << QSize(720, 760) << QByteArray("light");
        QTest::newRow("721 light") << QSize(721, 760) << QByteArray("light");
        QTest::newRow("720 dark") << QSize(720, 760) << QByteArray("dark");
        QTest::newRow("721 dark") << QSize(721, 760) << QByteArray("dark");
        QTest::newRow("1100 dark") << QSize(1100, 760) << QByteArray("dark");
        QTest::newRow("400 dark") << QSize(400, 760) << QByteArray("dark");
    }
    void layoutsAndTabs()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, theme);
        qputenv("KESTROVA_THEME", theme);
        const bool wide = size.width() > 720;
        QByteArray three = assignments(3);
        // Turns a1 into a completed mock paper scored 79.96. If the text built by assignments()
        // changes, this replace silently matches nothing.
        three.replace(R"("a1","chapter":"Chapter 1","total_questions":10,"duration_minutes":30,"status":"pending")",
                      R"("a1","chapter":"Chapter 1","total_questions":10,"duration_minutes":30,"status":"completed","score_percentage":79.96,"assignment_type":"mock_paper")");
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, three));
        // Three tests: a full one with a due date, a completed one scored 69.96, and one with only
        // a title.
        m_server.route("GET", "/assignments/student/mock-tests",
                       ScriptedReply::json(200, R"({"mock_tests":[{"assignment_id":"t1","title":"Term test","subject":"Maths","chapters":["a","b"],"total_questions":20,"duration_minutes":45,"due_date":"2025-03-05"},{"assignment_id":"t2","title":"Done test","status":"completed","score_percentage":69.96},{"title":"No id"}]})"));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, size), qPrintable(ui.error()));
        QTRY_VERIFY(ui.shown(QStringLiteral("mockTestsHeading")));
        QCOMPARE(ui.shown(QStringLiteral("dashboardRail")), wide);
        QCOMPARE(ui.shown(QStringLiteral("dashboardBottomBar")), !wide);
        QCOMPARE(ui.shown(QStringLiteral("logoutAction")), !wide);
        QQuickItem *list = ui.find(QStringLiteral("assignmentsList"));
        QVERIFY(list);
        // Rows: assignments (2+1 or 1+1+1), the heading, mock tests (2+1 or 1+1+1).
        QTRY_COMPARE(list->property("count").toInt(), wide ? 5 : 7);
        // Scores are shown to one decimal, so 79.96 becomes "80.0%" and 69.96 becomes "70.0%".
        // Only one entry in each list is completed.
        QTRY_COMPARE(ui.shownTexts(QStringLiteral("assignmentScore")), QStringList{QStringLiteral("80.0%")});
        QTRY_COMPARE(ui.shownTexts(QStringLiteral("mockScore")), QStringList{QStringLiteral("70.0%")});
        // Only the first mock test has a due date, and it is shown with the day before the month.
        QTRY_COMPARE(ui.shownTexts(QStringLiteral("mockDue")), QStringList{QStringLiteral("Due 5/3/2025")});
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("dashboard-%1-%2").arg(QString::fromLatin1(theme)).arg(size.width()));

        // Both tabs load when the dashboard first shows; switching adds nothing.
        QTRY_VERIFY(requestsTo("/practice/exams") >= 1);
        const int before = m_server.requestCount();
        QVERIFY(ui.click(wide ? QStringLiteral("railPractice") : QStringLiteral("barPractice")));
        QTRY_VERIFY(ui.shown(QStringLiteral("practiceTab")));
        QVERIFY(!ui.find(QStringLiteral("assignmentsTab"))->isVisible());
        QVERIFY(ui.click(wide ? QStringLiteral("railAssignments") : QStringLiteral("barAssignments")));
        QTRY_VERIFY(ui.find(QStringLiteral("assignmentsTab"))->isVisible());
        // The assignments list keeps its rows after the tab switch, without another fetch.
        QCOMPARE(list->property("count").toInt(), wide ? 5 : 7);
        QCOMPARE(m_server.requestCount(), before);
    }

    // The logout asks first: Cancel or a click outside keeps the session; "Logout" empties the
    // store before the login screen shows.
    void logout_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("outside") << "outside";
        QTest::newRow("logout") << "logout";
    }
    void logout()
    {
        QFETCH(QString, answer);
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, assignments(1)));
        m_server.route("GET", "/assignments/student/mock-tests", ScriptedReply::json(200, R"({"mock_tests":[]})"));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, {1000, 700}), qPrintable(ui.error()));
        // An autosave entry that a confirmed logout must also remove.
        awaitTask(StorageService::write(QStringLiteral("autosave_a0"), QStringLiteral(R"({"1":"B"})")));
        QVERIFY(ui.click(QStringLiteral("railLogout")));
        QTRY_VERIFY(Dialogs::key() && Dialogs::key()->showing());
        QTRY_VERIFY(ui.shown(QStringLiteral("dialogConfirm")));
        QCOMPARE(ui.text(QStringLiteral("dialogText")), QStringLiteral("Are you sure you want to logout?"));
        if (answer == QLatin1String("cancel"))
            QVERIFY(ui.click(QStringLiteral("dialogCancel")));
        else if (answer == QLatin1String("outside"))
            QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else
            QVERIFY(ui.click(QStringLiteral("dialogConfirm")));
        // Every answer closes the dialog. Only the confirm continues to the login screen.
        QTRY_VERIFY(!Dialogs::key()->showing());
        if (answer != QLatin1String("logout")) {
            QVERIFY(ui.waitUntilSettled());
            QCOMPARE(Navigator::key()->currentScreen(), QStringLiteral("StudentDashboardScreen"));
            QCOMPARE(awaitTask(StorageService::getToken()), std::optional<QString>(kToken));
            return;
        }
        QTRY_COMPARE(Navigator::key()->currentScreen(), QStringLiteral("LoginScreen"));
        QCOMPARE(Navigator::key()->depth(), 1);
        QCOMPARE(awaitTask(StorageService::getToken()), std::nullopt);
        // Logout clears more than the session keys: the autosave entry is gone too.
        QCOMPARE(awaitTask(StorageService::read(QStringLiteral("autosave_a0"))), std::nullopt);
    }

    // Staggered entrance: each card 60 ms after the one before.
    void entranceStagger()
    {
        // The mock list fails, so the list holds only the three assignments, one per row at 400
        // wide.
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, assignments(3)));
        m_server.route("GET", "/assignments/student/mock-tests", ScriptedReply::json(500, R"({"detail":"x"})"));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, {400, 760}), qPrintable(ui.error()));
        QTRY_COMPARE(ui.find(QStringLiteral("assignmentsList"))->property("count").toInt(), 3);
        QList<int> delays;
        QList<QQuickItem *> cards;
        collect(ui.window()->contentItem(), cards);
        for (QQuickItem *item : cards) {
            // Only visible items that have an entranceDelay property count. Sorting makes the
            // result independent of traversal order.
            if (item->property("entranceDelay").isValid() && item->isVisible())
                delays << item->property("entranceDelay").toInt();
        }
        std::sort(delays.begin(), delays.end());
        QCOMPARE(delays, (QList<int>{0, 60, 120}));
    }

    // What each way out of the dashboard reloads on its return: an assignment the assignments
    // only, a mock test both lists, a result, progress and password change nothing.
    void returnReloads_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("assignmentLoads");
        QTest::addColumn<int>("mockLoads");
        // Each row names the button to press, the screen it must open, and how many extra loads of
        // each list the return to the dashboard must cause.
        QTest::newRow("start assignment") << "startAssignment" << Screens::attemptAssignment << 1 << 0;
        QTest::newRow("start mock test") << "startMockTest" << Screens::attemptAssignment << 1 << 1;
        QTest::newRow("view results") << "viewResults" << Screens::studentResultDetail << 0 << 0;
        QTest::newRow("progress") << "progressAction" << Screens::studentProgress << 0 << 0;
        QTest::newRow("change password") << "changePasswordAction" << Screens::changePassword << 0 << 0;
    }
    void returnReloads()
    {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        QFETCH(int, assignmentLoads);
        QFETCH(int, mockLoads);
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, assignments(1)));
        m_server.route("GET", "/assignments/student/mock-tests",
                       ScriptedReply::json(200, R"({"mock_tests":[{"assignment_id":"t1","title":"Term test"},{"assignment_id":"t2","status":"completed","score_percentage":50}]})"));
        // The attempt fails to load, so it can be left at once.
        m_server.route("GET", "/assignments/a0/student", ScriptedReply::json(500, R"({"detail":"x"})"));
        m_server.route("GET", "/assignments/t1/student", ScriptedReply::json(500, R"({"detail":"x"})"));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, {1000, 700}), qPrintable(ui.error()));
        QTRY_VERIFY(ui.shown(QStringLiteral("startMockTest")));
        QTRY_VERIFY(ui.shown(QStringLiteral("startAssignment")));
        QVERIFY(ui.waitUntilSettled());
        // Baselines are taken after settling, so the first load's requests are already counted.
        const int assignmentsBefore = requestsTo("/assignments/student");
        const int mockBefore = requestsTo("/assignments/student/mock-tests");

        QVERIFY(ui.click(button));
        QTRY_COMPARE(Navigator::key()->currentScreen(), screen);
        QVERIFY(ui.waitUntilSettled());
        // Returns by popping the navigator directly rather than through a back control.
        Navigator::key()->pop();
        QTRY_COMPARE(Navigator::key()->currentScreen(), QStringLiteral("StudentDashboardScreen"));
        QVERIFY(ui.waitUntilSettled());
        // The waiting compare first lets the expected reloads arrive. The plain compare after
        // settling then proves that no further request followed.
        QTRY_COMPARE(requestsTo("/assignments/student"), assignmentsBefore + assignmentLoads);
        QTRY_COMPARE(requestsTo("/assignments/student/mock-tests"), mockBefore + mockLoads);
        // Nothing more arrives later either.
        QVERIFY(ui.waitUntilSettled());
        QCOMPARE(requestsTo("/assignments/student"), assignmentsBefore + assignmentLoads);
        QCOMPARE(requestsTo("/assignments/student/mock-tests"), mockBefore + mockLoads);
    }

    // A mock test taken to its end: the attempt gives way to its result, and the dashboard
    // beneath reloads both lists while the result is still on top.
    void mockSubmissionReloadsUnderTheResult()
    {
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, assignments(1)));
        m_server.route("GET", "/assignments/student/mock-tests",
                       ScriptedReply::json(200, R"({"mock_tests":[{"assignment_id":"t1","title":"Term test"}]})"));
        // Zero minutes and a single question, so the attempt can be answered and submitted at
        // once.
        m_server.route("GET", "/assignments/t1/student",
                       ScriptedReply::json(200, R"({"assignment_id":"t1","duration_minutes":0,"questions":[{"question_id":1,"question":"One?","options":["A","B"]}]})"));
        m_server.route("POST", "/assignments/t1/start", ScriptedReply::json(200, "{}"));
        m_server.route("POST", "/assignments/submit",
                       ScriptedReply::json(200, R"({"total_questions":1,"correct":1,"score_percentage":100.0,"concept_wise_performance":{}})"));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, {1000, 700}), qPrintable(ui.error()));
        QTRY_VERIFY(ui.shown(QStringLiteral("startMockTest")));
        QVERIFY(ui.waitUntilSettled());
        const int assignmentsBefore = requestsTo("/assignments/student");
        const int mockBefore = requestsTo("/assignments/student/mock-tests");

        QVERIFY(ui.click(QStringLiteral("startMockTest")));
        // Opening the attempt involves more than one request, so the wait is longer than the
        // default.
        QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("optionTile0")), 8000);
        QVERIFY(ui.waitUntilSettled());
        QVERIFY(ui.click(QStringLiteral("optionTile0")));
        QVERIFY(ui.click(QStringLiteral("attemptSubmitButton")));
        // The result replaces the attempt, and the dashboard underneath must fetch each list once
        // more while the result is still on top.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::key()->currentScreen(), Screens::result, 8000);
        QTRY_COMPARE(requestsTo("/assignments/student"), assignmentsBefore + 1);
        QTRY_COMPARE(requestsTo("/assignments/student/mock-tests"), mockBefore + 1);
        QCOMPARE(Navigator::key()->currentScreen(), Screens::result);
        QCOMPARE(ui.text(QStringLiteral("resultTitle")), QStringLiteral("Term test"));
    }

    // A hostile mock-tests reply: elements of every wrong type, a 5 MB title and 10,000 tests.
    // The tab draws it, keeps its rows lazy and the window keeps answering.
    void hostileMockTests()
    {
        // Six malformed entries, then a title of 5 MiB, then 10,000 well-formed completed tests:
        // 10,007 in all.
        nlohmann::ordered_json tests = nlohmann::ordered_json::parse(
            "[1, \"x\", null, true, [], {\"assignment_id\": 7, \"title\": [\"t\"], \"total_questions\": \"many\","
            " \"duration_minutes\": {}, \"chapters\": \"c\", \"due_date\": 5}]");
        tests.push_back({{"assignment_id", "big"}, {"title", std::string(5 * 1024 * 1024, 'W')}});
        for (int i = 0; i < 10000; ++i)
            tests.push_back({{"assignment_id", "m" + std::to_string(i)}, {"title", "Mock " + std::to_string(i)},
                             {"status", "completed"}, {"score_percentage", i % 101}});
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, assignments(2)));
        m_server.route("GET", "/assignments/student/mock-tests", ScriptedReply::json(200, QByteArray::fromStdString(nlohmann::ordered_json{{"mock_tests", tests}}.dump())));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, {1000, 700}), qPrintable(ui.error()));
        QQuickItem *list = ui.find(QStringLiteral("assignmentsList"));
        QVERIFY(list);
        // Two assignments in one row, the heading, 10,007 tests two to a row.
        QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 1 + 1 + 5004, 20000);
        QVERIFY(ui.waitUntilSettled());
        int delegates = 0;
        QList<QQuickItem *> items;
        collect(ui.window()->contentItem(), items);
        for (QQuickItem *item : items)
            delegates += item->objectName() == QLatin1String("mockTitle") ? 1 : 0;
        // Fewer than 100 title items among 10,007 tests shows that the delegates are created
        // lazily.
        QVERIFY2(delegates < 100, qPrintable(QString::number(delegates)));
        // Still answering: a frame follows a scroll to the end at once.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(ui.waitForFrame());
        // The last well-formed test, "Mock 9999", appears after the jump to the end.
        QTRY_VERIFY(ui.shownTexts(QStringLiteral("mockTitle")).contains(QStringLiteral("Mock 9999")));
        // Switching tabs still works after the large list.
        QVERIFY(ui.click(QStringLiteral("railPractice")));
        QTRY_VERIFY(ui.shown(QStringLiteral("practiceTab")));
    }

    // Keyboard alone: Tab reaches the rail, the app-bar actions, the completed card and every
    // start button; Enter on the completed card opens its result, where F5 reloads the result
    // and nothing underneath.
    void keyboardAlone()
    {
        // a0 stays pending and a1 becomes completed with 60 %, so there is exactly one completed
        // card.
        QByteArray two = assignments(2);
        two.replace(R"("a1","chapter":"Chapter 1","total_questions":10,"duration_minutes":30,"status":"pending")",
                    R"("a1","chapter":"Chapter 1","total_questions":10,"duration_minutes":30,"status":"completed","score_percentage":60)");
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, two));
        m_server.route("GET", "/assignments/student/mock-tests",
                       ScriptedReply::json(200, R"({"mock_tests":[{"assignment_id":"t1","title":"Term test"}]})"));
        // The result that Enter on the completed card loads.
        m_server.route("GET", "/assignments/a1/my-result",
                       ScriptedReply::json(200, R"({"assignment_id":"a1","total_questions":1,"score_percentage":60,"submitted_at":"x","concept_wise_performance":{},"question_results":[]})"));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, {1100, 760}), qPrintable(ui.error()));
        QTRY_VERIFY(ui.shown(QStringLiteral("startMockTest")));
        QVERIFY(ui.waitUntilSettled());

        QStringList reached;
        QQuickItem *completedCard = nullptr;
        // Tabs up to 40 times. The first focused item that has both an info and an entranceDelay
        // property is taken as the card.
        for (int i = 0; i < 40 && !completedCard; ++i) {
            ui.key(Qt::Key_Tab);
            QQuickItem *focused = ui.window()->activeFocusItem();
            QVERIFY(focused);
            reached << focused->objectName();
            const QVariant info = focused->property("info");
            if (info.isValid() && focused->property("entranceDelay").isValid())
                completedCard = focused;
        }
        // Keeps tabbing until both start buttons have been reached, with the same bound of 40.
        for (int i = 0; i < 40 && !(reached.contains(QStringLiteral("startAssignment")) && reached.contains(QStringLiteral("startMockTest"))); ++i) {
            ui.key(Qt::Key_Tab);
            reached << ui.window()->activeFocusItem()->objectName();
        }
        for (const char *name : {"railAssignments", "railPractice", "progressAction", "changePasswordAction", "startAssignment", "startMockTest"})
            QVERIFY2(reached.contains(QLatin1String(name)), qPrintable(reached.join(u',') + QStringLiteral(" lacks ") + QLatin1String(name)));
        QVERIFY2(completedCard, qPrintable(reached.join(u',')));

        // Focus is put back on the card because the second loop moved it on.
        completedCard->forceActiveFocus(Qt::TabFocusReason);
        ui.key(Qt::Key_Return);
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentResultDetail);
        QTRY_VERIFY(ui.shown(QStringLiteral("resultList")));
        QVERIFY(ui.waitUntilSettled());
        const int assignmentLoads = requestsTo("/assignments/student");
        const int resultLoads = requestsTo("/assignments/a1/my-result");
        // F5 must reload the result on top. The check below confirms that the dashboard underneath
        // fetched nothing.
        ui.key(Qt::Key_F5);
        QTRY_COMPARE(requestsTo("/assignments/a1/my-result"), resultLoads + 1);
        QVERIFY(ui.waitUntilSettled());
        QCOMPARE(requestsTo("/assignments/student"), assignmentLoads);
    }

    // A failed load shows the error view; its retry loads again and the list replaces it.
    void errorAndRetry()
    {
        // Both lists fail. Only the assignments route is changed before the retry, so mock tests
        // keep failing.
        m_server.route("GET", "/assignments/student", ScriptedReply::json(500, R"({"detail":"Server is resting"})"));
        m_server.route("GET", "/assignments/student/mock-tests", ScriptedReply::json(500, R"({"detail":"x"})"));
        QuickHarness ui;
        QVERIFY2(openDashboard(ui, {1000, 700}), qPrintable(ui.error()));
        QTRY_VERIFY(ui.shown(QStringLiteral("assignmentsError")));
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, assignments(2)));
        QVERIFY(ui.click(QStringLiteral("errorRetryButton")));
        QTRY_VERIFY(!ui.shown(QStringLiteral("assignmentsError")));
        // Two assignments make one row at 1000 wide, and the failed mock list adds no heading row,
        // so the count is 1.
        QTRY_COMPARE(ui.find(QStringLiteral("assignmentsList"))->property("count").toInt(), 1);
    }
};

// Same test entry point as the auth suite, with the moc include for the in-file Q_OBJECT class.
QTEST_MAIN(DashboardUiTest)
#include "DashboardUiTest.moc"
