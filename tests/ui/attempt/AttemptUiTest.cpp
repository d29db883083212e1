/*
 * Drives the attempt and result screens through the full app against the fake HTTPS server, with a
 * hand-driven clock so the countdown moves only when a test ticks it. openAttempt loads the app,
 * waits for the login screen and optionally stores an autosave entry. It then puts the student
 * dashboard at the root and opens the attempt on top. controller digs the screen's controller out
 * of the item tree, and waitAnswering waits until questions are drawn and the push transition has
 * ended. Each test then reads texts, colours, widths and accessible names by object name, and
 * follows the screen's way out back to the dashboard.
 */
#include "AttemptFixture.h"
#include "ManualTicks.h"
#include "integration/services/ServiceTestSupport.h"
#include "core/theme/AppTheme.h"
#include "shell/AppWiring.h"
#include "ui/support/QuickHarness.h"

#include <QAccessible>
#include <QQuickItem>

using namespace TestSupport;
using namespace AttemptFixture;
using Phase = AttemptAssignmentController::Phase;

// The attempt and result screens in the whole root view against the fake server: what each
// state draws, both widths and both themes, and the way out of each.
class AttemptUiTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;

    // The app on the dashboard, then the attempt opened on top as the dashboard will open it.
    // `saved`: the autosave entry of an earlier visit (written once the gate has cleared the
    // store of the session it found invalid).
    bool openAttempt(QuickHarness &ui, QSize size, QVariantMap extra = {}, QString saved = {})
    {
        if (!ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size))
            return false;
        if (!QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == Screens::login; }))
            return false;
        if (!saved.isEmpty())
            awaitTask(StorageService::write(autosaveKey, saved));
        // The dashboard becomes the only route, so the attempt sits at depth 2, just as when the
        // dashboard opens it.
        Navigator::key()->clearAndShow(Screens::studentDashboard);
        QVariantMap arguments{{"assignmentId", assignmentId}, {"studentId", studentId}};
        arguments.insert(extra);
        Navigator::key()->open(Screens::attemptAssignment, arguments);
        // The controller appearing marks the attempt page as built, though it may still be
        // loading.
        return QTest::qWaitFor([&] { return controller(ui) != nullptr; });
    }
    static AttemptAssignmentController *controller(QuickHarness &ui)
    {
        // Returns null while the attempt screen is absent or gone, for example after the result
        // has replaced it.
        QQuickItem *page = ui.find(QStringLiteral("AttemptAssignmentScreen"));
        return page ? page->findChild<AttemptAssignmentController *>() : nullptr;
    }
    bool waitAnswering(QuickHarness &ui)
    {
        // The Answering phase alone is not enough: the first option tile must also be visible,
        // waited for up to 8 s, before the harness waits for settling.
        return QTest::qWaitFor([&] {
            auto *c = controller(ui);
            auto *tile = ui.find(QStringLiteral("optionTile0"));
            return c && c->phase() == Phase::Answering && tile && tile->isVisible();
        }, 8000) && ui.waitUntilSettled(); // past the push transition
    }
    static bool shown(QuickHarness &ui, const char *name)
    {
        QQuickItem *item = ui.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    static QString accessibleName(QQuickItem *item)
    {
        // Returns an empty string when the item is null or has no accessible interface.
        QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Wiring, the server and manual ticks are installed once for the whole run.
        AppWiring::install();
        ServiceTest::useServer(m_server);
        ManualTicks::install();
    }
    void init()
    {
        // Light is the default theme; data-driven rows set their own theme before loading.
        qputenv("KESTROVA_THEME", "light");
        awaitTask(StorageService::clearAll());
        // The tests read this as 12 questions with a countdown starting at 02:00. singleQuestion
        // rescripts the server with 1 and 0, which shows no countdown chip.
        scriptServer(m_server, 12, 2);
    }

    // The question page with both banners, the badge and the red countdown, wide and narrow,
    // light and dark: the band spans the window, the content is centred at most 800 wide.
    void questionPage_data()
    {
        // The 720 and 721 rows sit either side of the wide layout's threshold: 720 is laid out
        // narrow and 721 wide.
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        for (const QByteArray theme : {QByteArray("light"), QByteArray("dark")}) {
            QTest::addRow("%s wide", theme.constData()) << theme << QSize(1100, 760) << true;
            QTest::addRow("%s narrow", theme.constData()) << theme << QSize(400, 760) << false;
            QTest::addRow("%s 720", theme.constData()) << theme << QSize(720, 700) << false;
            QTest::addRow("%s 721", theme.constData()) << theme << QSize(721, 700) << true;
        }
    }
    void questionPage()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        QFETCH(bool, wide);
        qputenv("KESTROVA_THEME", theme);
        // The submission fails with 503, and the warning call returns a count of 2 for the badge.
        m_server.enqueue("POST", "/assignments/submit", ScriptedReply::json(503, "{}"));
        m_server.enqueue("POST", "/assignments/A1/warn", ScriptedReply::json(200, R"({"warning_count":2})"));
        QuickHarness ui;
        // The autosave keys are 1-based: this answers questions 2 and 5, so "2 answered" shows
        // before anything is touched.
        QVERIFY(openAttempt(ui, size, {}, QStringLiteral(R"({"2":"B","5":"A"})")));
        QVERIFY(waitAnswering(ui));
        auto *c = controller(ui);

        QCOMPARE(ui.text("attemptTitle"), QStringLiteral("Question 1 of 12"));
        QCOMPARE(ui.text("attemptAnswered"), QStringLiteral("2 answered"));
        QCOMPARE(ui.text("countdownText"), QStringLiteral("02:00"));
        QCOMPARE(ui.find("countdownText")->property("color").value<QColor>(), QColor(Qt::white));
        // Starting from 120 seconds, 59 ticks leave 61 (01:01), still white. The 60th tick reaches
        // 60 seconds and turns the text the error colour, so red starts at exactly one minute
        // left.
        for (int i = 0; i < 59; ++i)
            ManualTicks::latest()->tick();
        QCOMPARE(ui.text("countdownText"), QStringLiteral("01:01"));
        QCOMPARE(ui.find("countdownText")->property("color").value<QColor>(), QColor(Qt::white));
        ManualTicks::latest()->tick();
        QCOMPARE(ui.text("countdownText"), QStringLiteral("01:00"));
        QCOMPARE(ui.find("countdownText")->property("color").value<QColor>(), AppTheme::error());
        QVERIFY(ui.find("countdownChip")->property("color").value<QColor>().alpha() > 0);
        QCOMPARE(accessibleName(ui.find("countdownChip")), QStringLiteral("Time left: 60 seconds"));

        // A switch away, then a failed submission from the last question.
        c->applicationStateChanged(Qt::ApplicationInactive);
        c->applicationStateChanged(Qt::ApplicationActive);
        QTRY_VERIFY(shown(ui, "warningBanner"));
        QVERIFY(shown(ui, "warningsBadge"));
        QCOMPARE(ui.text("warningsBadgeCount"), QStringLiteral("2"));
        // Index 11 is the last of the 12 questions, where the Submit button appears.
        c->goToQuestion(11);
        QTRY_VERIFY(shown(ui, "attemptSubmitButton"));
        QVERIFY(ui.click("attemptSubmitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(ui, "submitFailedBanner"), 8000);
        // The failed submit leaves the clock where it was, because only ticks move it.
        QCOMPARE(ui.text("countdownText"), QStringLiteral("01:00"));
        // Question 5 holds the restored "A", so option tile 0 is chosen and circle 4 is the
        // current one.
        c->goToQuestion(4);
        QVERIFY(ui.waitUntilSettled());

        // The band spans the window; strip, question and buttons are centred at most 800.
        QCOMPARE(ui.find("attemptAppBar")->width(), qreal(size.width()));
        const qreal stripWidth = ui.find("questionStrip")->width();
        // At 1100 wide the strip is 800 wide and starts at x 150, since (1100 - 800) / 2 = 150. At
        // 721 it is 721 wide at x 0. Narrow rows use the full width.
        QCOMPARE(stripWidth, wide ? std::min<qreal>(800, size.width()) : qreal(size.width()));
        QQuickItem *strip = ui.find("questionStrip");
        QCOMPARE(strip->mapToScene(QPointF(0, 0)).x(), (size.width() - stripWidth) / 2);
        QCOMPARE(ui.find("submitFailedBanner")->width(), qreal(size.width()));
        // Restored answers are green before anything is touched; the current one is blue.
        QCOMPARE(ui.find("questionCircle1")->property("color").value<QColor>(), AppTheme::success());
        // The current question shows the brand colour even though it is also answered.
        QCOMPARE(ui.find("questionCircle4")->property("color").value<QColor>(), AppTheme::brand());
        QCOMPARE(accessibleName(ui.find("questionCircle1")), QStringLiteral("Question 2 of 12, answered"));
        QVERIFY(ui.find("optionTile0")->property("isSelected").toBool());
        QCOMPARE(accessibleName(ui.find("optionTile0")), QStringLiteral("Option 1: A"));

        ui.screenshot(QStringLiteral("attempt-question-%1-%2x%3").arg(QString::fromLatin1(theme)).arg(size.width()).arg(size.height()));
        // Closing the banner leaves the badge in place, still showing its count.
        QVERIFY(ui.click("warningBannerClose"));
        QTRY_VERIFY(!shown(ui, "warningBanner"));
        QVERIFY(shown(ui, "warningsBadge"));
    }

    // One question: Question 1 of 1, Back disabled, Submit from the start (no confirmation).
    void singleQuestion()
    {
        // One question with no countdown.
        scriptServer(m_server, 1, 0);
        QuickHarness ui;
        // The title passed here is the one the result screen shows later.
        QVERIFY(openAttempt(ui, {1000, 700}, {{"title", "Mock Paper 1"}}));
        QVERIFY(waitAnswering(ui));
        QCOMPARE(ui.text("attemptTitle"), QStringLiteral("Question 1 of 1"));
        QVERIFY(!ui.find("attemptBackButton")->isEnabled());
        QVERIFY(shown(ui, "attemptSubmitButton"));
        QVERIFY(!shown(ui, "countdownChip"));
        // Keys answer: 2 picks the second option.
        ui.key(Qt::Key_2);
        QTRY_VERIFY(ui.find("optionTile1")->property("isSelected").toBool());
        QVERIFY(ui.click("attemptSubmitButton"));
        // After the submit, either the controller is gone or it has left Answering.
        QTRY_VERIFY_WITH_TIMEOUT(controller(ui) == nullptr || controller(ui)->phase() != Phase::Answering, 8000);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::key()->currentScreen(), Screens::result, 8000);
        QTRY_COMPARE(ui.text("resultTitle"), QStringLiteral("Mock Paper 1"));
        // Depth 2 means dashboard plus result: the result replaces the attempt rather than
        // stacking on top of it.
        QCOMPARE(Navigator::key()->depth(), 2);
    }

    // Loading and error pages have no title bar, and back leaves them at once; the error text
    // shows without its "Exception: ".
    void loadingAndErrorPages()
    {
        // The 600 ms delay keeps the loading page up long enough to be checked. The empty question
        // list then turns into the error page.
        auto slow = ScriptedReply::json(200, R"({"assignment_id":"A1","questions":[]})");
        slow.delay = std::chrono::milliseconds(600);
        m_server.enqueue("GET", "/assignments/A1/student", slow);
        QuickHarness ui;
        QVERIFY(openAttempt(ui, {1000, 700}));
        QTRY_VERIFY(shown(ui, "attemptLoading"));
        QVERIFY(!shown(ui, "attemptAppBar"));
        ui.screenshot(QStringLiteral("attempt-loading"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(ui, "attemptError"), 8000);
        QVERIFY(!shown(ui, "attemptAppBar"));
        // The dashboard underneath has error views of its own: read the attempt's.
        QCOMPARE(ui.find("attemptError")->findChild<QQuickItem *>(QStringLiteral("errorMessage"))->property("text").toString(),
                 QStringLiteral("No questions found for this assignment"));
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("attempt-error"));
        // On the error page Escape leaves with no confirmation, unlike on the question page.
        ui.key(Qt::Key_Escape);
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentDashboard);
    }

    // On the question page, Escape asks; a click outside the dialog stays; Exit leaves.
    void leaveGuard()
    {
        QuickHarness ui;
        QVERIFY(openAttempt(ui, {1000, 700}));
        QVERIFY(waitAnswering(ui));
        ui.key(Qt::Key_Escape);
        QTRY_VERIFY(Dialogs::key()->showing());
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("attempt-leave-dialog"));
        // The point (3, 3) lies outside the dialog, so the click dismisses it without leaving the
        // screen.
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QTRY_VERIFY(!Dialogs::key()->showing());
        QCOMPARE(Navigator::key()->currentScreen(), Screens::attemptAssignment);
        ui.key(Qt::Key_Escape);
        QTRY_VERIFY(Dialogs::key()->showing());
        // Answering true is the Exit choice.
        Dialogs::key()->answer(true);
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::studentDashboard);
    }

    // The result: band, verdict, concepts, and the way back to the first route.
    void resultScreen_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        QTest::addRow("light wide") << QByteArray("light") << QSize(1000, 760);
        QTest::addRow("dark narrow") << QByteArray("dark") << QSize(400, 760);
    }
    void resultScreen()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        qputenv("KESTROVA_THEME", theme);
        QuickHarness ui;
        // This starts the same way as openAttempt, but the result opens straight over the
        // dashboard.
        QVERIFY(ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size));
        QVERIFY(QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == Screens::login; }));
        Navigator::key()->clearAndShow(Screens::studentDashboard);
        // 7 of 10 is 70%, read as Good Effort in the warning colour. Rows follow the JSON key
        // order: Fractions at 3/4 gives a bar three quarters of its track in the warning colour,
        // and Decimals at 0/0 gives an empty bar in the error colour.
        const auto result = AssignmentResult::fromJson(nlohmann::ordered_json::parse(R"({
            "total_questions": 10, "correct": 7, "score_percentage": 70.0,
            "concept_wise_performance": {"Fractions": {"correct": 3, "total": 4},
                                         "Decimals": {"correct": 0, "total": 0},
                                         "Ratios": {"correct": 4, "total": 4}}})"));
        Navigator::key()->open(Screens::result, {{"result", QVariant::fromValue(result)}});
        QTRY_VERIFY(shown(ui, "verdict"));
        QVERIFY(ui.waitUntilSettled()); // entrance animations and the gauge
        QCOMPARE(ui.text("resultTitle"), QStringLiteral("Assignment Result"));
        QCOMPARE(ui.text("verdict"), QStringLiteral("Good Effort"));
        QCOMPARE(ui.find("verdict")->property("color").value<QColor>(), AppTheme::warning());
        QCOMPARE(ui.find("scoreBandBar")->property("color").value<QColor>(), AppTheme::warning());
        QCOMPARE(ui.text("correctCount"), QStringLiteral("7 / 10 correct"));
        QCOMPARE(ui.find("scoreGauge")->width(), 160.0);
        QVERIFY(shown(ui, "conceptCard"));
        QQuickItem *row = ui.find("conceptRow0");
        QQuickItem *bar = row->findChild<QQuickItem *>(QStringLiteral("conceptBar"));
        QCOMPARE(bar->width(), bar->parentItem()->width() * 0.75);
        QCOMPARE(bar->property("color").value<QColor>(), AppTheme::warning());
        QQuickItem *empty = ui.find("conceptRow1")->findChild<QQuickItem *>(QStringLiteral("conceptBar"));
        QCOMPARE(empty->width(), 0.0);
        QCOMPARE(empty->property("color").value<QColor>(), AppTheme::error());
        // The score card stays at most 600 wide, even in the wide row.
        QVERIFY(ui.find("scoreCard")->width() <= 600);
        ui.screenshot(QStringLiteral("result-%1-%2").arg(QString::fromLatin1(theme)).arg(size.width()));

        // Going back to the dashboard pops to depth 1, the first route.
        QVERIFY(ui.click("backToDashboardButton"));
        QTRY_COMPARE(Navigator::key()->depth(), 1);
        QCOMPARE(Navigator::key()->currentScreen(), Screens::studentDashboard);
    }

    // No concepts: no concept card.
    void resultWithoutConcepts()
    {
        QuickHarness ui;
        QVERIFY(ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, {1000, 700}));
        QVERIFY(QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == Screens::login; }));
        Navigator::key()->clearAndShow(Screens::studentDashboard);
        // A default result gives 0 of 0, the Keep Practising verdict and no concept card.
        Navigator::key()->open(Screens::result, {{"result", QVariant::fromValue(AssignmentResult())}});
        QTRY_VERIFY(shown(ui, "verdict"));
        QCOMPARE(ui.text("verdict"), QStringLiteral("Keep Practising"));
        QCOMPARE(ui.text("correctCount"), QStringLiteral("0 / 0 correct"));
        QVERIFY(!shown(ui, "conceptCard"));
    }
};

QTEST_MAIN(AttemptUiTest)
#include "AttemptUiTest.moc"
