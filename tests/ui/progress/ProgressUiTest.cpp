/*
 * Qt Quick tests for the student "My Progress" screen, run against a fake HTTPS server that
 * answers two GET routes with scripted JSON. Each test loads the screen through QuickHarness and
 * waits with QTRY_ macros for items found by object name. It then checks texts, colours, geometry,
 * accessible names and keyboard focus, and ties each UI action to the server's request log and to
 * the providers' fetch counts. init() gives every test a fresh DataScope and the two default
 * success routes, and tests that need other replies re-route after it. demoStudent points
 * ApiClient at a reference service for its run and points it back at the fake server when it
 * leaves.
 */
#include "core/data/DataScope.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "core/storage/StorageService.h"
#include "core/theme/AppTheme.h"
#include "features/auth/AuthService.h"
#include "features/Screens.h"
#include "features/student/progress/ProgressSources.h"
#include "features/student/progress/StudentProgressController.h"
#include "support/AwaitTask.h"
#include "support/ReferenceService.h"
#include "support/FakeHttpsServer.h"
#include "support/ServerClient.h"
#include "ui/support/QuickHarness.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

using namespace TestSupport;

namespace {
// Both paths are compared with each recorded request's path without its query, so query strings
// never affect the counts.
const QByteArray progressPath = "/assignments/student/progress";
const QByteArray conceptsPath = "/assignments/student/concept-strength";

// Two submissions: an unscored one first, then 79.5 %.
const QByteArray twoEntries = R"({"progress":[
  {"assignment_id":"a-1","chapter":"Cells","subject":"Science","score":3,"total_questions":10},
  {"assignment_id":"a-2","chapter":"Algebra","subject":"Maths","score":8,"total_questions":10,"score_percentage":79.5}]})";

// Two Maths/Algebra concepts, one Science/Cells concept and one concept with no subject or chapter
// whose strength is the capitalised "Strong"; conceptsTab expects them grouped in that order, with
// 66.5 shown as 67.
const QByteArray fourConcepts = R"({"concepts":[
  {"concept":"Linear equations","subject":"Maths","chapter":"Algebra","accuracy_percentage":66.5,"correct":2,"total":3,"strength":"average"},
  {"concept":"Cell parts","subject":"Science","chapter":"Cells","accuracy_percentage":90,"correct":9,"total":10,"strength":"strong"},
  {"concept":"Quadratics","subject":"Maths","chapter":"Algebra","accuracy_percentage":30,"correct":3,"total":10,"strength":"weak"},
  {"concept":"Loose ends","accuracy_percentage":80,"correct":4,"total":5,"strength":"Strong"}]})";

// Builds a progress reply with count entries and no assignment_id; entry i has chapter "Chapter
// i", score i % 11 and percentage (i % 11) * 10, so entry 13 has score 2 and 20.
QByteArray manyEntries(int count)
{
    QByteArray body = R"({"progress":[)";
    for (int i = 0; i < count; ++i) {
        // A comma goes before every entry but the first, which keeps the array valid JSON.
        if (i)
            body += ',';
        body += QStringLiteral(R"({"chapter":"Chapter %1","subject":"Maths","score":%2,"total_questions":10,"score_percentage":%3})")
                    .arg(i).arg(i % 11).arg((i % 11) * 10).toUtf8();
    }
    return body + "]}";
}

// Returns an empty string for a null item or an item without an accessible interface, so a missing
// item fails the comparison instead of crashing.
QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Reads the item's "color" property; a null item gives an invalid QColor, which fails any colour
// comparison.
QColor colorOf(QQuickItem *item) { return item ? item->property("color").value<QColor>() : QColor(); }
} // namespace

// "My Progress" against the fake server over TLS: what each tab shows, when each source is
// fetched and what each reload action fetches.
class ProgressUiTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;
    // Held by pointer so init() can replace it with a fresh scope and cleanup() can drop it
    // between tests.
    std::unique_ptr<DataScope> m_scope;

    // Each match adds the bool as 0 or 1, so the result is the number of recorded requests to that
    // path.
    int requestsTo(const QByteArray &path) const
    {
        int count = 0;
        for (const RecordedRequest &request : m_server.requests())
            count += request.pathWithoutQuery() == path;
        return count;
    }
    // Paths in the order the server recorded them; the reload tests use this to check which
    // sources an action fetched and in which sequence.
    QList<QByteArray> requestOrder() const
    {
        QList<QByteArray> paths;
        for (const RecordedRequest &request : m_server.requests())
            paths << request.pathWithoutQuery();
        return paths;
    }

    // The default 1000x760 is also the widest size used in bothTabs.
    bool openScreen(QuickHarness &ui, QSize size = {1000, 760})
    {
        return ui.load(QStringLiteral("features/student/progress/StudentProgressScreen.qml"), {}, size);
    }
    // Returns the first StudentProgressController found under the loaded root, or null if none is
    // there.
    StudentProgressController *controllerOf(QuickHarness &ui)
    {
        return ui.root()->findChild<StudentProgressController *>();
    }
    // Tolerates a null parent, so chained lookups like inItem(inItem(...), ...) return null rather
    // than dereference it.
    QQuickItem *inItem(QQuickItem *parent, const QString &name)
    {
        if (!parent)
            return nullptr;
        return parent->findChild<QQuickItem *>(name);
    }
    // Sends one wheel event per notch with an angle delta of +120 on y, which scrolls up, at the
    // item's horizontal centre 60 px below its top; at the start of a list this pulls past the
    // top.
    void wheelUp(QuickHarness &ui, QQuickItem *over, int notches)
    {
        const QPointF at = over->mapToScene(QPointF(over->width() / 2, 60));
        for (int i = 0; i < notches; ++i) {
            // The event goes to the window, not to the item, so normal delivery picks whichever
            // item is under the point.
            QWheelEvent event(at, ui.window()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(ui.window(), &event);
        }
    }

    // Called once in initTestCase and again by demoStudent's scope guard, so every other test
    // talks to m_server.
    void useFakeServer()
    {
        ApiClient::configure(TestSupport::clientOptionsFor(m_server));
    }

private Q_SLOTS:
    void initTestCase() { useFakeServer(); }
    void init()
    {
        // bothTabs and demoStudent set other themes, so the light theme is restored before every
        // test.
        qputenv("KESTROVA_THEME", "light");
        // Every test starts with no kept values, as after a sign-in.
        m_scope = std::make_unique<DataScope>();
        // Clearing the routes first means any replies a test scripted are gone and only the two
        // default success routes remain.
        m_server.setRoutes({});
        // Counts and orders in each test start from an empty request log.
        m_server.clearRequests();
        m_server.route("GET", progressPath, ScriptedReply::json(200, twoEntries));
        m_server.route("GET", conceptsPath, ScriptedReply::json(200, fourConcepts));
    }
    void cleanup() { m_scope.reset(); }

    // Two themes times four widths give eight rows named like "dark 720"; 721 and 720 are one
    // pixel apart.
    void bothTabs_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        for (const QByteArray theme : {QByteArray("light"), QByteArray("dark")}) {
            for (const QSize size : {QSize(1000, 760), QSize(721, 760), QSize(720, 760), QSize(400, 760)})
                QTest::addRow("%s %d", theme.constData(), size.width()) << theme << size;
        }
    }
    void bothTabs()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        qputenv("KESTROVA_THEME", theme);
        QuickHarness ui;
        QVERIFY2(openScreen(ui, size), qPrintable(ui.error()));

        // The second card is awaited because the first can exist before the whole list has been
        // filled.
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard1")));
        const QColor amber = AppTheme::warning();
        const QColor red = AppTheme::error();
        QQuickItem *completed = ui.find(QStringLiteral("statCompleted"));
        QQuickItem *average = ui.find(QStringLiteral("statAverage"));
        QQuickItem *latest = ui.find(QStringLiteral("statLatest"));
        QCOMPARE(completed->property("value").toString(), QStringLiteral("2"));
        // (0 + 79.5) / 2 = 39.75: red; the latest is the last entry of the reply.
        QCOMPARE(average->property("value").toString(), QStringLiteral("40%"));
        QCOMPARE(average->property("color").value<QColor>(), red);
        // The latest figure is 79.5 rounded to a whole percent.
        QCOMPARE(latest->property("value").toString(), QStringLiteral("80%"));
        QCOMPARE(latest->property("color").value<QColor>(), amber);
        // Three cards of equal width, 10 apart, inside the page padding.
        const qreal pad = AppTheme::pagePadding(size.width());
        QCOMPARE(completed->mapToScene({0, 0}).x(), pad);
        // Two 10 px gaps and both paddings come off the width before it is split in three; at 1000
        // px with padding p each card is (980 - 2p) / 3 wide.
        QCOMPARE(completed->width(), (size.width() - 2 * pad - 20) / 3);
        // The right edge of the last card meets the right padding exactly.
        QCOMPARE(latest->mapToScene({latest->width(), 0}).x(), size.width() - pad);

        // The last entry of the reply comes first.
        QQuickItem *first = ui.find(QStringLiteral("scoreCard0"));
        QQuickItem *second = ui.find(QStringLiteral("scoreCard1"));
        QCOMPARE(first->x(), pad);
        QCOMPARE(inItem(first, "cardTitle")->property("text").toString(), QStringLiteral("Algebra"));
        QCOMPARE(inItem(first, "cardPercent")->property("text").toString(), QStringLiteral("79.5%"));
        QCOMPARE(colorOf(inItem(first, "cardPercent")), amber);
        QCOMPARE(inItem(first, "cardVerdict")->property("label").toString(), QStringLiteral("Good"));
        // The entry without score_percentage shows 0.0% even though its score line reads 3 out of
        // 10, so the percentage is not worked out from score and total.
        QCOMPARE(inItem(second, "cardPercent")->property("text").toString(), QStringLiteral("0.0%"));
        QCOMPARE(colorOf(inItem(second, "cardPercent")), red);
        QCOMPARE(inItem(second, "cardVerdict")->property("label").toString(), QStringLiteral("Needs Work"));
        // At 0% the fill bar has no width at all.
        QCOMPARE(inItem(inItem(second, "cardBar"), "barFill")->width(), 0.0);
        QCOMPARE(inItem(second, "cardScore")->property("text").toString(), QStringLiteral("3 out of 10 correct"));
        // Waits for the card's fade-in so the screenshot shows it fully drawn.
        QTRY_COMPARE(second->opacity(), 1.0);
        ui.screenshot(QStringLiteral("progress-history-%1-%2").arg(QString::fromLatin1(theme)).arg(size.width()));

        QVERIFY(ui.click(QStringLiteral("conceptsTabButton")));
        // Slot 8 is the "Unknown Chapter" header of the last group, so every earlier slot has been
        // built by the time it appears.
        QTRY_VERIFY(ui.find(QStringLiteral("conceptSlot8")));
        QQuickItem *legend = ui.find(QStringLiteral("conceptLegend"));
        // The page index is checked separately because the tab button changes before the swipe
        // view finishes moving.
        QTRY_COMPARE(ui.find(QStringLiteral("progressPages"))->property("currentIndex").toInt(), 1);
        // Let the swipe settle before the picture.
        QTRY_COMPARE(legend->mapToScene({0, 0}).x(), pad);
        ui.screenshot(QStringLiteral("progress-concepts-%1-%2").arg(QString::fromLatin1(theme)).arg(size.width()));
    }

    void conceptsTab()
    {
        QuickHarness ui;
        QVERIFY2(openScreen(ui), qPrintable(ui.error()));
        // The tab is switched through the controller here, without a click, to check that the page
        // follows the controller.
        controllerOf(ui)->setCurrentTab(StudentProgressController::ConceptsTab);
        QTRY_VERIFY(ui.find(QStringLiteral("conceptSlot8")));

        QStringList legend;
        // The three legend entries are the bands below 50, 50 to 74 and 75 or more, written with
        // an en dash and a greater-or-equal sign.
        for (int i = 0; i < 3; ++i)
            legend << ui.find(QStringLiteral("legendItem%1").arg(i))->property("text").toString();
        QCOMPARE(legend, QStringList({QStringLiteral("< 50%\nNeeds Practice"), QStringLiteral("50\u201374%\nGetting There"),
                                      QStringLiteral("\u2265 75%\nStrong")}));

        // Maths with both of its concepts, then Science, then the concept without subject or
        // chapter.
        QStringList shown;
        // The first nine slots interleave subject headers, chapter headers and concept rows; each
        // is read through its accessible name.
        for (int i = 0; i < 9; ++i) {
            QQuickItem *slot = ui.find(QStringLiteral("conceptSlot%1").arg(i));
            QVERIFY(slot);
            shown << accessibleName(slot);
        }
        QCOMPARE(shown, QStringList({"Maths", "Algebra",
                                     "Linear equations, 67 percent, 2 out of 3 correct, Getting There",
                                     "Quadratics, 30 percent, 3 out of 10 correct, Needs Practice",
                                     "Science", "Cells", "Cell parts, 90 percent, 9 out of 10 correct, Strong",
                                     "General", "Unknown Chapter"}));
        // "Strong" with a capital S is not the strong band.
        QQuickItem *loose = ui.find(QStringLiteral("conceptSlot9"));
        // At 760 px the tenth slot may not be built yet, so the list is moved to its end to build
        // it.
        if (!loose) {
            QQuickItem *list = ui.find(QStringLiteral("conceptsList"));
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            QTRY_VERIFY((loose = ui.find(QStringLiteral("conceptSlot9"))));
        }
        // Its accuracy of 80 would fall in the 75% band, yet it takes the error colour, so the
        // colour follows the strength field rather than the accuracy.
        QCOMPARE(colorOf(inItem(loose, "conceptPercent")), AppTheme::error());
        QCOMPARE(inItem(loose, "conceptPercent")->property("text").toString(), QStringLiteral("80%"));
        // Slot 2 is "Linear equations", whose strength "average" gives the warning colour.
        QCOMPARE(colorOf(inItem(ui.find(QStringLiteral("conceptSlot2")), "conceptPercent")), AppTheme::warning());
        // The first subjectHeader found is the Maths group's.
        QCOMPARE(inItem(ui.find(QStringLiteral("subjectHeader")), "subjectName")->property("text").toString(), QStringLiteral("Maths"));
    }

    void figuresReadAloud()
    {
        // With one entry, the average and the latest are both 79.5, read aloud as whole percents
        // while the card keeps one decimal.
        m_server.route("GET", progressPath, ScriptedReply::json(200, R"({"progress":[{"chapter":"Algebra","subject":"Maths","score":8,"total_questions":10,"score_percentage":79.5}]})"));
        QuickHarness ui;
        QVERIFY2(openScreen(ui), qPrintable(ui.error()));
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard0")));
        QCOMPARE(accessibleName(ui.find(QStringLiteral("statCompleted"))), QStringLiteral("Completed 1"));
        QCOMPARE(accessibleName(ui.find(QStringLiteral("statAverage"))), QStringLiteral("Average 80 percent"));
        QCOMPARE(accessibleName(ui.find(QStringLiteral("statLatest"))), QStringLiteral("Latest 80 percent"));
        QCOMPARE(accessibleName(ui.find(QStringLiteral("scoreCard0"))),
                 QStringLiteral("Algebra, Maths, 79.5 percent, Good, 8 out of 10 correct"));
        QCOMPARE(accessibleName(ui.find(QStringLiteral("refreshButton"))), QStringLiteral("Refresh"));
        QCOMPARE(accessibleName(ui.find(QStringLiteral("conceptsTabButton"))), QStringLiteral("Concepts"));
    }

    // Tab walks the app bar, the tabs and the list in reading order; arrows move through the
    // cards with a visible ring; Space on a tab shows it.
    void keyboardOnly()
    {
        QuickHarness ui;
        QVERIFY2(openScreen(ui), qPrintable(ui.error()));
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard1")));
        QStringList order;
        // Six Tab presses: the sixth wraps back to the first stop.
        for (int i = 0; i < 6; ++i) {
            ui.key(Qt::Key_Tab);
            QQuickItem *focused = ui.window()->activeFocusItem();
            order << (focused ? focused->objectName() : QString());
        }
        // In the list, focus sits on its current card; past it, the walk starts over.
        QCOMPARE(order, QStringList({"appBarBack", "refreshButton", "scoreHistoryTabButton", "conceptsTabButton",
                                     "scoreCard0", "appBarBack"}));
        // Shift+Backtab from the first stop goes back into the list, landing on the card that is
        // current.
        ui.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(ui.find(QStringLiteral("scoreCard0"))->property("current").toBool());
        // Down moves the current card; exactly one card is current at a time.
        ui.key(Qt::Key_Down);
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard1"))->property("current").toBool());
        QVERIFY(!ui.find(QStringLiteral("scoreCard0"))->property("current").toBool());
        QTRY_COMPARE(ui.find(QStringLiteral("scoreCard1"))->opacity(), 1.0);
        ui.screenshot(QStringLiteral("progress-keyboard-light-1000"));

        // Back from the list lands on the Concepts tab button, and Space activates it.
        ui.key(Qt::Key_Backtab, Qt::ShiftModifier);
        ui.key(Qt::Key_Space);
        QCOMPARE(controllerOf(ui)->currentTab(), 1);
        // The fetch this started ends here, not in the next test's request log.
        QTRY_VERIFY(controllerOf(ui)->concepts()->hasRows());
    }

    // Each source is fetched when its tab is first shown; switching back and forth fetches
    // nothing more.
    void tabsFetchWhenFirstShown()
    {
        QuickHarness ui;
        QVERIFY2(openScreen(ui), qPrintable(ui.error()));
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard0")));
        // The concepts source has not been fetched while only the history tab has been shown.
        QCOMPARE(requestsTo(conceptsPath), 0);
        StudentProgressController *controller = controllerOf(ui);

        // Ctrl+Tab moves to the next tab and Ctrl+Shift+Backtab to the previous one.
        ui.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(controller->currentTab(), 1);
        QTRY_COMPARE(requestsTo(conceptsPath), 1);
        QTRY_VERIFY(ui.find(QStringLiteral("conceptSlot0")));
        ui.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(controller->currentTab(), 0);
        QTRY_COMPARE(ui.find(QStringLiteral("progressPages"))->property("currentIndex").toInt(), 0);
        QVERIFY(ui.click(QStringLiteral("conceptsTabButton")));
        QCOMPARE(controller->currentTab(), 1);
        QVERIFY(ui.click(QStringLiteral("scoreHistoryTabButton")));
        QCOMPARE(controller->currentTab(), 0);
        // A fetch is counted when it starts, in the step that switched the tab.
        QCOMPARE(ProgressSources::studentProgressProvider()->fetchCount(), 1);
        QCOMPARE(ProgressSources::studentConceptStrengthProvider()->fetchCount(), 1);
        // Exactly two requests, history first, in spite of four tab switches.
        QCOMPARE(requestOrder(), QList<QByteArray>({progressPath, conceptsPath}));

        // Reopened, the screen shows the kept lists at once and fetches nothing.
        QuickHarness again;
        QVERIFY2(openScreen(again), qPrintable(again.error()));
        // Checked without waiting: the kept history is on screen as soon as the screen loads.
        QVERIFY(again.find(QStringLiteral("scoreCard0")));
        controllerOf(again)->nextTab();
        // The concepts have rows right after the switch, before any reply could arrive.
        QVERIFY(controllerOf(again)->concepts()->hasRows());
        QTRY_VERIFY(again.find(QStringLiteral("conceptSlot0")));
        // Still the two requests from the first screen.
        QCOMPARE(m_server.requestCount(), 2);
    }

    // Retry, pull to refresh and F5 reload their own tab's source; the app bar's refresh
    // reloads the score history, then the concepts.
    void reloadActions()
    {
        // Only the failing history route and the concepts route are served in this test.
        m_server.setRoutes({});
        // The reply's "detail" text is what the error view shows as its message.
        m_server.route("GET", progressPath, ScriptedReply::json(500, R"({"detail":"Progress is resting"})"));
        m_server.route("GET", conceptsPath, ScriptedReply::json(200, fourConcepts));
        QuickHarness ui;
        QVERIFY2(openScreen(ui), qPrintable(ui.error()));
        QTRY_VERIFY(ui.find(QStringLiteral("scoreHistoryError")));
        QCOMPARE(ui.text(QStringLiteral("errorMessage")), QStringLiteral("Progress is resting"));

        // Re-routing before the retry makes the second history request succeed.
        m_server.route("GET", progressPath, ScriptedReply::json(200, twoEntries));
        QVERIFY(ui.click(QStringLiteral("errorRetryButton")));
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard0")));
        QVERIFY(!ui.find(QStringLiteral("scoreHistoryError")));
        // Two history requests and no concepts request yet, since the concepts tab has not been
        // shown.
        QCOMPARE(requestOrder(), QList<QByteArray>({progressPath, progressPath}));

        // Wheel pulls past the top of the list.
        wheelUp(ui, ui.find(QStringLiteral("scoreHistoryList")), 3);
        // The pull adds a third history request.
        QTRY_COMPARE(requestsTo(progressPath), 3);

        // The first showing of the concepts tab makes its first fetch.
        controllerOf(ui)->nextTab();
        QTRY_COMPARE(requestsTo(conceptsPath), 1);
        QTRY_VERIFY(ui.find(QStringLiteral("conceptSlot0")));
        // Clearing the log leaves only the requests F5 causes.
        m_server.clearRequests();
        ui.key(Qt::Key_F5);
        // F5 on the concepts tab reloads only the concepts.
        QTRY_COMPARE(m_server.requestCount(), 1);
        QCOMPARE(requestOrder(), QList<QByteArray>({conceptsPath}));

        m_server.clearRequests();
        // The app bar's refresh reloads both sources, history first.
        QVERIFY(ui.click(QStringLiteral("refreshButton")));
        QTRY_COMPARE(m_server.requestCount(), 2);
        QCOMPARE(requestOrder(), QList<QByteArray>({progressPath, conceptsPath}));

        // A failed reload replaces the list with the error view; the list stays until then.
        m_server.route("GET", conceptsPath, ScriptedReply::json(500, R"({"detail":"Concepts are resting"})"));
        m_server.clearRequests();
        wheelUp(ui, ui.find(QStringLiteral("conceptsList")), 3);
        // Checked right after the pull: the list is still shown while the failing reload is
        // pending.
        QVERIFY(ui.find(QStringLiteral("conceptsList"))->isVisible());
        QTRY_VERIFY(ui.find(QStringLiteral("conceptsError")));
        QCOMPARE(requestOrder(), QList<QByteArray>({conceptsPath}));
    }

    void emptyViews()
    {
        m_server.route("GET", progressPath, ScriptedReply::json(200, R"({"progress":[]})"));
        // A null concepts array counts as no data, like the empty progress array.
        m_server.route("GET", conceptsPath, ScriptedReply::json(200, R"({"concepts":null})"));
        QuickHarness ui;
        QVERIFY2(openScreen(ui), qPrintable(ui.error()));
        QTRY_VERIFY(ui.find(QStringLiteral("scoreHistoryEmpty")));
        QQuickItem *history = ui.find(QStringLiteral("scoreHistoryEmpty"));
        QCOMPARE(inItem(history, "emptyTitle")->property("text").toString(), QStringLiteral("No completed assignments"));
        QCOMPARE(inItem(history, "emptyMessage")->property("text").toString(),
                 QStringLiteral("Your scores will appear here once you submit an assignment."));
        controllerOf(ui)->nextTab();
        QTRY_VERIFY(ui.find(QStringLiteral("conceptsEmpty")));
        QQuickItem *concepts = ui.find(QStringLiteral("conceptsEmpty"));
        QCOMPARE(inItem(concepts, "emptyTitle")->property("text").toString(), QStringLiteral("No concept data yet"));
        QCOMPARE(inItem(concepts, "emptyMessage")->property("text").toString(),
                 QStringLiteral("Complete an assignment to see your concept strengths."));
    }

    // Cards fade in 50 ms per place after they are built, with no upper bound.
    void fortiethCardWaits()
    {
        // Forty entries put the last card 39 places after the first.
        m_server.route("GET", progressPath, ScriptedReply::json(200, manyEntries(40)));
        QuickHarness ui;
        QVERIFY2(openScreen(ui), qPrintable(ui.error()));
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard0")));
        QQuickItem *list = ui.find(QStringLiteral("scoreHistoryList"));
        // Card 39 is not built while the list shows its top.
        QVERIFY(!ui.find(QStringLiteral("scoreCard39")));
        // Moving to the end builds the last card at once, so the timer starts from its build.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem *last = ui.find(QStringLiteral("scoreCard39"));
        QVERIFY(last);
        QElapsedTimer built;
        built.start();
        QCOMPARE(last->opacity(), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(last->opacity() > 0, 5000);
        // 39 places at 50 ms each is 1950 ms before the fade starts; 1900 leaves slack for timer
        // granularity.
        QVERIFY2(built.elapsed() >= 1900, qPrintable(QString::number(built.elapsed())));
        QTRY_COMPARE(last->opacity(), 1.0);
    }

    // Only the cards in view are built; the last of 2,000 is built when scrolled to.
    void longHistoryIsLazy()
    {
        m_server.route("GET", progressPath, ScriptedReply::json(200, manyEntries(2000)));
        QuickHarness ui;
        QVERIFY2(openScreen(ui), qPrintable(ui.error()));
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard0")));
        auto *list = qobject_cast<QQuickItem *>(ui.find(QStringLiteral("scoreHistoryList")));
        // The model holds all 2,000 entries even though few cards are built.
        QCOMPARE(list->property("count").toInt(), 2000);
        // Counts visible children of the list's content item named scoreCard*, the cards that are
        // actually built and shown.
        auto builtCards = [list] {
            int cards = 0;
            for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
                cards += child->objectName().startsWith(QStringLiteral("scoreCard")) && child->isVisible();
            return cards;
        };
        QVERIFY2(builtCards() < 30, qPrintable(QString::number(builtCards())));
        // Sixty steps of two view heights each check that scrolling through the list does not
        // leave built cards behind.
        const qreal step = list->height() * 2;
        for (int i = 0; i < 60; ++i)
            list->setProperty("contentY", list->property("contentY").toReal() + step);
        QVERIFY2(builtCards() < 30, qPrintable(QString::number(builtCards())));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(ui.find(QStringLiteral("scoreCard1999")));
        // Cards show the reply in reverse, so card 1999 shows entry 0, "Chapter 0".
        QCOMPARE(inItem(ui.find(QStringLiteral("scoreCard1999")), "cardTitle")->property("text").toString(), QStringLiteral("Chapter 0"));
    }

    // The dashboard opens the screen by its name; the back action closes it.
    void openedByNameAndClosedByBack()
    {
        // With storage cleared, the shell starts on the login screen, which the test waits for.
        awaitTask(StorageService::clearAll());
        QuickHarness ui;
        QVERIFY2(ui.load(QStringLiteral("shell/KestrovaApp.qml")), qPrintable(ui.error()));
        // Navigator::key() can be null until the shell has loaded, hence the guard inside the
        // wait.
        QTRY_COMPARE(Navigator::key() ? Navigator::key()->currentScreen() : QString(), Screens::login);
        Navigator::key()->open(Screens::studentProgress);
        QTRY_VERIFY(ui.find(QStringLiteral("scoreCard0")));
        // Clicks reach the screen once its transition has ended.
        QTRY_COMPARE(ui.find(QStringLiteral("routeStack"))->property("busy").toBool(), false);
        // On top of the route stack, its keys work.
        auto *controller = ui.find(QStringLiteral("StudentProgressScreen"))->findChild<StudentProgressController *>();
        QVERIFY(controller);
        ui.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(controller->currentTab(), 1);
        QTRY_VERIFY(controller->concepts()->hasRows());
        // Back pops the progress screen and returns to the login screen beneath it.
        QVERIFY(ui.click(QStringLiteral("appBarBack")));
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::login);
    }

    // The demo student of the reference service: real figures on both tabs, in both themes
    // and both width classes (the pictures are for review).
    void demoStudent()
    {
#ifndef KESTROVA_SERVER_BINARY
        // Without the server binary the test is skipped, not failed.
        QSKIP("the reference service is not built");
#else
        TestSupport::ReferenceService server{QStringLiteral(KESTROVA_SERVER_BINARY)};
        QVERIFY(server.start());
        server.useForApiClient();
        // A failed QVERIFY returns early, so the guard points ApiClient back at the fake server on
        // every exit.
        auto restore = qScopeGuard([this] { useFakeServer(); });

        QProcess accounts;
        // The binary is run a second time with the same data directory, only to print its demo
        // accounts.
        accounts.start(QStringLiteral(KESTROVA_SERVER_BINARY), {"--data-dir", server.dataPath(), "--print-demo-accounts"});
        QVERIFY(accounts.waitForFinished());
        // Captures the e-mail-like account and the password from the line that marks a student
        // with submitted work.
        const QRegularExpressionMatch student = QRegularExpression(QStringLiteral("(\\S+@\\S+)\\s+password: (\\S+)\\s+\\(student with submitted"))
                                                    .match(QString::fromUtf8(accounts.readAllStandardOutput()));
        QVERIFY(student.hasMatch());
        awaitTask(AuthService().login(LoginRequest(student.captured(1), student.captured(2))));

        // Two themes and two widths give four screens, each shown with both tabs.
        for (const QByteArray theme : {QByteArray("light"), QByteArray("dark")}) {
            for (const QSize size : {QSize(1000, 760), QSize(400, 760)}) {
                qputenv("KESTROVA_THEME", theme);
                QuickHarness ui;
                QVERIFY2(openScreen(ui, size), qPrintable(ui.error()));
                QTRY_VERIFY_WITH_TIMEOUT(ui.find(QStringLiteral("scoreCard0")), 10000);
                // The demo data must have at least one completed assignment.
                QVERIFY(ui.find(QStringLiteral("statCompleted"))->property("value").toInt() > 0);
                QTRY_COMPARE(ui.find(QStringLiteral("scoreCard0"))->opacity(), 1.0);
                const QString name = QStringLiteral("-demo-%1-%2").arg(QString::fromLatin1(theme)).arg(size.width());
                ui.screenshot(QStringLiteral("progress-history") + name);
                controllerOf(ui)->nextTab();
                // Waits up to ten seconds because the reference service is slower to answer than
                // the fake server.
                QTRY_VERIFY_WITH_TIMEOUT(ui.find(QStringLiteral("conceptRow")), 10000);
                QQuickItem *legend = ui.find(QStringLiteral("conceptLegend"));
                QTRY_COMPARE(legend->mapToScene({0, 0}).x(), AppTheme::pagePadding(size.width()));
                ui.screenshot(QStringLiteral("progress-concepts") + name);
            }
        }
        // Each source was fetched once for all eight views: the values were kept.
        QCOMPARE(ProgressSources::studentProgressProvider()->fetchCount(), 1);
        QCOMPARE(ProgressSources::studentConceptStrengthProvider()->fetchCount(), 1);
#endif
    }
};

// QTEST_MAIN creates the application object and runs the private slots as test functions, with
// init and cleanup around each.
QTEST_MAIN(ProgressUiTest)
#include "ProgressUiTest.moc"
