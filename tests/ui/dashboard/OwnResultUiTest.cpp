/*
 * Drives the whole app shell against a fake HTTPS server to check the student's own-result screen
 * for one finished assignment, r1. Before each test, init points the API client at the fake
 * server, creates a fresh DataScope, clears storage and answers the dashboard's two list requests
 * with empty lists, so each test only adds its own my-result route. openResult saves a token, the
 * student role and a user id, loads the root QML and waits for the student dashboard. It then
 * pushes the result detail screen for r1 and waits until the list is shown and settled. It returns
 * false instead of failing, so callers can report ui.error(). result builds the reply body, and
 * the score and concept map vary per case.
 */
#include "core/data/DataScope.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "core/storage/StorageService.h"
#include "features/Screens.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"
#include "support/ServerClient.h"
#include "ui/support/QuickHarness.h"

#include <QTest>

using namespace TestSupport;

namespace {
// Saved before the shell loads. Together with the student role, the tests expect the shell to land
// on the student dashboard rather than elsewhere.
const QString kToken = QStringLiteral("a.eyJzdWIiOiIxIn0.c");

// The newlines are JSON escapes, so the decoded question has five lines. longQuestionOpensOnClick
// expects two of them while the card is closed and all five once it is open.
const QByteArray kFiveLines = "First line of a long question.\\nSecond line.\\nThird line.\\nFourth line.\\nFifth line.";

// The reply has 3 of 4 correct and two questions. An empty score leaves the score_percentage key
// out entirely: result("", "{}") has no percentage, while result("75", ...) inserts
// "score_percentage":75,. concepts is spliced in raw, so it must be valid JSON. The first
// question's selected answer " B " has spaces around it and carries a concept name; the second
// question has neither.
QByteArray result(const QByteArray &score, const QByteArray &concepts)
{
    return R"({"assignment_id":"r1","chapter":"Fractions","subject":"Maths","score":3,"total_questions":4,)"
           + (score.isEmpty() ? QByteArray() : R"("score_percentage":)" + score + ",")
           + R"("submitted_at":"2025-03-05T09:07:00","concept_wise_performance":)" + concepts + R"(,"question_results":[)"
           R"({"question_id":1,"question":")" + kFiveLines + R"(","options":["A","B","C"],"concept_name":"Halves","selected_answer":" B ","correct_answer":"B","is_correct":true},)"
           R"({"question_id":2,"question":"Two?","options":["A","B"],"selected_answer":"A","correct_answer":"B","is_correct":false}]})";
}
} // namespace

// The own result of a finished assignment in the whole root view against the fake server.
class OwnResultUiTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;
    // Replaced in init for every test, which destroys the previous test's scope before the next
    // one starts.
    std::unique_ptr<DataScope> m_scope;

    // Each step that fails or times out returns false, so the caller's QVERIFY2 can print the
    // harness error.
    bool openResult(QuickHarness &ui, QSize size)
    {
        // Token, role and id are written and awaited before load, so the shell finds them when it
        // starts.
        awaitTask(StorageService::saveToken(kToken));
        awaitTask(StorageService::saveUserRole(QStringLiteral("student")));
        awaitTask(StorageService::saveUserId(QStringLiteral("s-1")));
        // The root view at the requested size, with no initial properties.
        if (!ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size))
            return false;
        // Navigator::key() stays null until the shell has created it, so the null check sits
        // inside the wait.
        if (!QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == Screens::studentDashboard; }))
            return false;
        // Opening the screen with assignmentId r1 makes the request to /assignments/r1/my-result
        // that the test routed beforehand.
        Navigator::key()->open(Screens::studentResultDetail, {{QStringLiteral("assignmentId"), QStringLiteral("r1")}});
        // resultList appears only once the reply is drawn, and 8 s is allowed for that.
        // waitUntilSettled lets transitions finish before the caller reads properties or takes a
        // screenshot.
        return QTest::qWaitFor([&] { return ui.shown(QStringLiteral("resultList")); }, 8000) && ui.waitUntilSettled();
    }
    // The first question card's title.
    static QQuickItem *firstTitle(QuickHarness &ui) { return ui.find(QStringLiteral("questionTitle")); }

private Q_SLOTS:
    // Runs before every test function, so each test starts from empty storage and only the routes
    // set here.
    void init()
    {
        // Every request from the app goes to the fake server.
        ApiClient::configure(TestSupport::clientOptionsFor(m_server));
        m_scope = std::make_unique<DataScope>();
        // The default theme; scoreCard overrides it for each row.
        qputenv("KESTROVA_THEME", "light");
        awaitTask(StorageService::clearAll());
        // Clearing the routes drops the previous test's my-result route before the dashboard
        // routes are set again.
        m_server.setRoutes({});
        // The dashboard requests both lists on load; empty replies let it settle without other
        // content.
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, R"({"assignments":[]})"));
        m_server.route("GET", "/assignments/student/mock-tests", ScriptedReply::json(200, R"({"mock_tests":[]})"));
    }

    // The score card: no percentage reads as 0 on the gauge with its band's verdict; an empty
    // concept map hides its section. Wide and narrow, light and dark.
    void scoreCard_data()
    {
        // The raw score_percentage value; an empty value omits the key.
        QTest::addColumn<QByteArray>("score");
        QTest::addColumn<QByteArray>("concepts");
        // The expected gauge reading.
        QTest::addColumn<double>("gauge");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("conceptSection");
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        // With no percentage, the gauge reads 0 and shows the lowest band's verdict. The empty
        // concept map hides the concept section.
        QTest::newRow("no percentage, no concepts") << QByteArray() << QByteArray("{}") << 0.0 << "Need More Practice" << false
                                                    << QByteArray("light") << QSize(1100, 760);
        // 75 lands in the "Good Effort" band, drawn dark and wide.
        QTest::newRow("75 with concepts, dark wide") << QByteArray("75") << QByteArray(R"({"Halves":{"correct":3,"total":4}})") << 75.0
                                                     << "Good Effort" << true << QByteArray("dark") << QSize(1100, 760);
        // 80 already reads "Excellent!", checked here at the narrow 400 px width.
        QTest::newRow("80 narrow light") << QByteArray("80") << QByteArray(R"({"Halves":{"correct":3,"total":4}})") << 80.0
                                         << "Excellent!" << true << QByteArray("light") << QSize(400, 760);
        // A map whose only concept has zero questions still shows the section, because the map
        // itself is not empty.
        QTest::newRow("80 narrow dark") << QByteArray("80") << QByteArray(R"({"Halves":{"correct":0,"total":0}})") << 80.0
                                        << "Excellent!" << true << QByteArray("dark") << QSize(400, 760);
    }
    void scoreCard()
    {
        QFETCH(QByteArray, score);
        QFETCH(QByteArray, concepts);
        QFETCH(double, gauge);
        QFETCH(QString, verdict);
        QFETCH(bool, conceptSection);
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        // Set before openResult loads the shell, overriding init's light theme.
        qputenv("KESTROVA_THEME", theme);
        // Added on top of init's routes; the reply carries this row's score and concepts.
        m_server.route("GET", "/assignments/r1/my-result", ScriptedReply::json(200, result(score, concepts)));
        QuickHarness ui;
        // The score, verdict and concept section below are read only after openResult has settled
        // the screen.
        QVERIFY2(openResult(ui, size), qPrintable(ui.error()));
        QCOMPARE(ui.find(QStringLiteral("resultGauge"))->property("score").toDouble(), gauge);
        QCOMPARE(ui.find(QStringLiteral("resultVerdict"))->property("label").toString(), verdict);
        // Checks the section's visibility, not just that the item exists.
        QCOMPARE(ui.shown(QStringLiteral("conceptSection")), conceptSection);
        // The name joins theme, width and raw score. The no-percentage row ends in an empty part:
        // "own-result-light-1100-".
        ui.screenshot(QStringLiteral("own-result-%1-%2-%3").arg(QString::fromLatin1(theme)).arg(size.width()).arg(QString::fromLatin1(score)));
    }

    // A long question shows two lines until its card is opened; opened, it shows all five and
    // its options, the chosen " B " matching "B".
    void longQuestionOpensOnClick()
    {
        // The empty concept map keeps the list to the two question cards.
        m_server.route("GET", "/assignments/r1/my-result", ScriptedReply::json(200, result("75", "{}")));
        QuickHarness ui;
        QVERIFY2(openResult(ui, {1100, 760}), qPrintable(ui.error()));
        QQuickItem *title = firstTitle(ui);
        QVERIFY(title);
        // Closed, the five-line title is cut to two lines and reports itself truncated.
        QCOMPARE(title->property("lineCount").toInt(), 2);
        QVERIFY(title->property("truncated").toBool());
        // The options of a closed card are not shown.
        QVERIFY(!ui.shown(QStringLiteral("optionRow")));

        // The click goes through the window at the title's centre in scene coordinates, the way a
        // real click is delivered.
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                          title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint());
        // Opening is animated, so the wait is for the full five lines.
        QTRY_COMPARE(title->property("lineCount").toInt(), 5);
        QVERIFY(!title->property("truncated").toBool());
        QTRY_VERIFY(ui.shown(QStringLiteral("optionRow")));
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("own-result-opened"));
        // A second click closes it again.
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                          title->mapToScene(QPointF(title->width() / 2, 5)).toPoint());
        QTRY_COMPARE(title->property("lineCount").toInt(), 2);
    }

    // A failed load shows the error with its retry, which loads again.
    void errorAndRetry()
    {
        // The error view shows the server's detail text.
        m_server.route("GET", "/assignments/r1/my-result", ScriptedReply::json(404, R"({"detail":"Result not found"})"));
        // Not openResult: it waits for resultList, which never appears on a 404.
        awaitTask(StorageService::saveToken(kToken));
        awaitTask(StorageService::saveUserRole(QStringLiteral("student")));
        QuickHarness ui;
        QVERIFY2(ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, {1000, 700}), qPrintable(ui.error()));
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentDashboard);
        Navigator::key()->open(Screens::studentResultDetail, {{QStringLiteral("assignmentId"), QStringLiteral("r1")}});
        // Waits until the failed load shows the error view.
        QTRY_VERIFY(ui.shown(QStringLiteral("resultError")));
        QCOMPARE(ui.find("resultError")->findChild<QQuickItem *>(QStringLiteral("errorMessage"))->property("text").toString(),
                 QStringLiteral("Result not found"));
        // This replaces the 404 route, so the retry receives a normal result.
        m_server.route("GET", "/assignments/r1/my-result", ScriptedReply::json(200, result("50", "{}")));
        QVERIFY(ui.waitUntilSettled()); // past the push transition
        QVERIFY(ui.click(QStringLiteral("errorRetryButton")));
        // Success swaps the error view for the list.
        QTRY_VERIFY(ui.shown(QStringLiteral("resultList")));
        QVERIFY(!ui.shown(QStringLiteral("resultError")));
    }
};

// One test binary per file; the moc include supplies the Q_OBJECT code.
QTEST_MAIN(OwnResultUiTest)
#include "OwnResultUiTest.moc"
