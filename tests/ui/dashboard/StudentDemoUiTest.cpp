/*
 * Runs the full app against a real reference service, started from KESTROVA_SERVER_PATH, logged in
 * once for the whole test case as its demo student. initTestCase starts the service, points the
 * API client at it and awaits the login; cleanupTestCase logs out. screens walks the dashboard's
 * screens for each theme and width, checks that live data reached each one and saves a screenshot
 * of each. takeAnAssignment completes one assignment and expects one more scored card. Both test
 * functions share the service's state, so data written by one is seen by any later run. Waits run
 * up to 10 s because replies come from a real process.
 */
#include "core/data/DataScope.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "features/Screens.h"
#include "features/auth/AuthService.h"
#include "shared/models/LoginRequest.h"
#include "support/AwaitTask.h"
#include "support/ReferenceService.h"
#include "ui/support/QuickHarness.h"

#include <QTest>

// The demo student of the reference service on every screen of the dashboard, wide and
// narrow, light and dark: real data reaches each one (and each is saved for review).
class StudentDemoUiTest : public QObject
{
    Q_OBJECT
    TestSupport::ReferenceService m_server{QStringLiteral(KESTROVA_SERVER_PATH)};

    // Depth-first search that checks item itself before its visual children. It returns the first
    // match in that order, or nullptr when there is none.
    static QQuickItem *findIn(QQuickItem *item, const QString &name)
    {
        // The start item can itself be the match.
        if (item->objectName() == name)
            return item;
        // Visual children only, so Repeater delegates are included.
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findIn(child, name))
                return found;
        return nullptr;
    }
    // Sends the press and release to the window at the item's scene centre, as a real click would
    // arrive.
    static void click(QuickHarness &ui, QQuickItem *item)
    {
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The test case stops here if the service does not start.
        QVERIFY(m_server.start());
        m_server.useForApiClient();
        // Awaited so the session is stored before any test loads the shell, letting the shell open
        // on the student dashboard.
        TestSupport::awaitTask(AuthService().login(LoginRequest(QStringLiteral("ananya.rao@example.com"), QStringLiteral("demo-Ananya-2468"))));
    }
    void cleanupTestCase()
    {
        // Ends the demo session once every test function has run.
        TestSupport::awaitTask(AuthService().logout());
    }

    void screens_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        // Four rows: light and dark, each wide at 1200 px and narrow at 420 px.
        for (const QByteArray theme : {QByteArray("light"), QByteArray("dark")}) {
            QTest::addRow("%s wide", theme.constData()) << theme << QSize(1200, 800);
            QTest::addRow("%s narrow", theme.constData()) << theme << QSize(420, 820);
        }
    }
    void screens()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        qputenv("KESTROVA_THEME", theme);
        // For example "dark-420", appended to every screenshot name in the row.
        const QString tag = QStringLiteral("%1-%2").arg(QString::fromLatin1(theme)).arg(size.width());
        // A new scope for each row, destroyed when the row ends.
        DataScope scope;
        QuickHarness ui;
        QVERIFY2(ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size), qPrintable(ui.error()));
        // With the session from initTestCase, the shell should open on the student dashboard.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::key()->currentScreen(), Screens::studentDashboard, 10000);

        // Assignments: the seeded chapters and mock tests, the completed ones with their scores.
        QTRY_VERIFY_WITH_TIMEOUT(ui.shownTexts(QStringLiteral("assignmentChapter")).contains(QStringLiteral("Fractions")), 10000);
        // Seven assignments and three mock tests: rows of two and the heading, or one card a row.
        QTRY_COMPARE_WITH_TIMEOUT(ui.find(QStringLiteral("assignmentsList"))->property("count").toInt(),
                                  size.width() > 720 ? 4 + 1 + 2 : 7 + 1 + 3, 10000);
        // At least one completed card shows its score.
        QVERIFY(!ui.shownTexts(QStringLiteral("assignmentScore")).isEmpty());
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("demo-assignments-") + tag);

        // The own result of the first completed card.
        QVERIFY(ui.click(QStringLiteral("assignmentScore")));
        // Clicking the first shown score opens that assignment's own result.
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentResultDetail);
        QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("resultList")), 10000);
        // A positive gauge and a non-empty list show that real data arrived, not empty defaults.
        QVERIFY(ui.find(QStringLiteral("resultGauge"))->property("score").toDouble() > 0);
        QVERIFY(ui.find(QStringLiteral("resultList"))->property("count").toInt() > 0);
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("demo-own-result-") + tag);
        // Back to the dashboard, so the next section starts from the same place.
        Navigator::key()->pop();
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentDashboard);

        // Progress: both tabs with the student's figures.
        QVERIFY(ui.waitUntilSettled());
        // The progress action is on the dashboard.
        QVERIFY(ui.click(QStringLiteral("progressAction")));
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentProgress);
        // The score-history tab is the first one shown.
        QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("scoreHistoryList")), 10000);
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("demo-progress-history-") + tag);
        // Switching tabs should show the concepts list.
        QVERIFY(ui.click(QStringLiteral("conceptsTabButton")));
        QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("conceptsList")), 10000);
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("demo-progress-concepts-") + tag);
        Navigator::key()->pop();
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentDashboard);

        // Practice: the exam types of the demo bank.
        QVERIFY(ui.waitUntilSettled());
        // Wider than 720 px the practice tab is in the navigation rail, otherwise in the bottom
        // bar; the same threshold sets the assignment layout above.
        QVERIFY(ui.click(size.width() > 720 ? QStringLiteral("railPractice") : QStringLiteral("barPractice")));
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("demo-practice-") + tag);
        // At least one exam card label from the demo bank.
        QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("examCardLabel")), 10000);

        // The practice history, whatever the student has taken so far.
        QVERIFY(ui.click(QStringLiteral("practiceHistoryButton")));
        // The history button pushes its own screen.
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::practiceHistory);
        // Either the list or its empty state passes, because the history depends on what the
        // student has taken.
        QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("historyList")) || ui.shown(QStringLiteral("historyEmpty")), 10000);
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("demo-practice-history-") + tag);
    }
    // The demo student takes the one-question assignment from its card to its result; back on
    // the dashboard the card shows its score.
    void takeAnAssignment()
    {
        // One theme and one size; this test only follows the flow.
        qputenv("KESTROVA_THEME", "light");
        DataScope scope;
        QuickHarness ui;
        QVERIFY2(ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, {1200, 800}), qPrintable(ui.error()));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::key()->currentScreen(), Screens::studentDashboard, 10000);
        // This chapter names the one-question assignment; waiting for it also means the list has
        // loaded.
        QTRY_VERIFY_WITH_TIMEOUT(ui.shownTexts(QStringLiteral("assignmentChapter")).contains(QStringLiteral("Force and Pressure")), 10000);
        QVERIFY(ui.waitUntilSettled());
        // Completing the assignment should add exactly one to this count.
        const int scoresBefore = ui.shownTexts(QStringLiteral("assignmentScore")).size();

        QQuickItem *start = nullptr;
        for (QQuickItem *item : ui.findAllShown(QStringLiteral("assignmentChapter"))) {
            // Skips every chapter label except the target one.
            if (item->property("text").toString() != QLatin1String("Force and Pressure"))
                continue;
            // Walks up from the label through its ancestors until one holds a startAssignment
            // item; the !start test ends the walk at the first hit.
            for (QQuickItem *card = item->parentItem(); card && !start; card = card->parentItem())
                start = findIn(card, QStringLiteral("startAssignment"));
        }
        QVERIFY(start);
        click(ui, start);
        // The start button opens the attempt screen.
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::attemptAssignment);
        QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("optionTile0")), 10000);
        QVERIFY(ui.waitUntilSettled());
        // One question, so submitting follows right after choosing.
        QCOMPARE(ui.text(QStringLiteral("attemptTitle")), QStringLiteral("Question 1 of 1"));
        // Chooses the first option.
        QVERIFY(ui.click(QStringLiteral("optionTile0")));
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("demo-attempt-question-light-1200"));
        // The answer is sent to the reference service.
        QVERIFY(ui.click(QStringLiteral("attemptSubmitButton")));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::key()->currentScreen(), Screens::result, 10000);
        QTRY_VERIFY(ui.shown(QStringLiteral("correctCount")));
        // Only the total is checked, so a wrong or right answer both pass.
        QVERIFY(ui.text(QStringLiteral("correctCount")).endsWith(QStringLiteral(" / 1 correct")));
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("demo-attempt-result-light-1200"));

        // Returns to the dashboard from the result screen.
        QVERIFY(ui.click(QStringLiteral("backToDashboardButton")));
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentDashboard);
        // The dashboard reloads and shows one more scored card than before.
        QTRY_COMPARE_WITH_TIMEOUT(ui.shownTexts(QStringLiteral("assignmentScore")).size(), scoresBefore + 1, 10000);
    }
};

QTEST_MAIN(StudentDemoUiTest)
#include "StudentDemoUiTest.moc"
