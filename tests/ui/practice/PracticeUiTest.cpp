/*
 * Checks the practice screens against a fake HTTPS server: the exam home and its count picker, the
 * attempt, the daily-limit sheet, the result and the history. Home tests load homeView inline,
 * which is the practice tab with its own Navigator, Dialogs, MessageBars and DialogHost. The
 * others load the full shell with storage cleared, so it stops at login, and openApp pushes the
 * route under test with its arguments on top; leaving that screen returns to login. initTestCase
 * shortens the receive timeout once, and init resets the theme, routes and recorded requests
 * before each test. The helpers find items among visual children, read accessibility names and
 * probe grabbed pixels for colours.
 */
#include "core/data/DataScope.h"
#include "core/navigation/Dialogs.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "core/storage/StorageService.h"
#include "core/theme/AppTheme.h"
#include "features/Screens.h"
#include "shared/models/PracticeResultDetail.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"
#include "support/ServerClient.h"
#include "ui/support/QuickHarness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace TestSupport;
using namespace std::chrono_literals;
using json = nlohmann::ordered_json;

namespace {
// NSO has three classes with pools of 25, 15 and 7; class 8 is the pool of 7 the picker test uses.
// Physics has an empty class list, so its card, examCard3, has no chips.
const QByteArray exams = R"({"exams":[
    {"exam_type":"NSO","label":"National Science Olympiad","classes":[{"class_num":6,"question_count":25},{"class_num":7,"question_count":15},{"class_num":8,"question_count":7}]},
    {"exam_type":"IMO","label":"International Maths Olympiad","classes":[{"class_num":6,"question_count":12}]},
    {"exam_type":"Aptitude","label":"Aptitude","classes":[{"class_num":9,"question_count":3}]},
    {"exam_type":"Physics","label":"Physics Challenge","classes":[]}]})";

// The practice tab as the dashboard embeds it, with the root view's dialogs.
const QByteArray homeView = R"(
import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova
Rectangle {
    anchors.fill: parent
    color: AppTheme.background
    Navigator { id: navigator }
    Dialogs { id: dialogs }
    MessageBars { id: bars }
    PracticeHomeScreen {
        objectName: "practiceHome"
        anchors.fill: parent
        wide: AppTheme.isWide(width)
    }
    DialogHost { anchors.fill: parent; z: 2; dialogs: dialogs }
}
)";

// Three questions in the reply. q1 carries a source and year, giving the "Past Paper · 2019"
// badge. q2 is HARD, shown as "Achievers", and has a picture for the Cube option only. q3's
// difficulty "Tricky" is shown as it is. The attempt id is att-1.
QByteArray session()
{
    // With ordered_json, dump keeps keys in insertion order.
    json questions = json::array();
    questions.push_back({{"mcq_id", "q1"}, {"question", "Which of these is a conductor of electricity?"},
                         {"options", {"Copper", "Rubber", "Glass", "Dry wood"}}, {"source", "past_paper"}, {"year", 2019}});
    questions.push_back({{"mcq_id", "q2"}, {"question", "Pick the odd one out."}, {"options", {"Circle", "Square", "Triangle", "Cube"}},
                         {"difficulty", "HARD"}, {"option_urls", {{"Cube", "https://127.0.0.1:9/cube.png"}}}});
    questions.push_back({{"mcq_id", "q3"}, {"question", "What is 7 \u00d7 8?"}, {"options", {"54", "56", "58", "64"}}, {"difficulty", "Tricky"}});
    return QByteArray::fromStdString(json{{"attempt_id", "att-1"}, {"questions", questions}}.dump());
}

// Builds the arguments for practiceResult: the parsed PracticeResultDetail wrapped in a QVariant,
// plus fromHistory.
QVariantMap resultArguments(bool fromHistory, bool withContent = true)
{
    // 2 of 3 at 66.7 %. Light has zero questions, and the third question has no selected answer.
    const char *full = R"({"chapter_name":"National Science Olympiad · Class 8","exam_type":"NSO","score":2,"total":3,"score_percentage":66.7,
        "concept_wise_performance":{"Electricity":{"correct":1,"total":1},"Magnetism":{"correct":1,"total":2},"Light":{"correct":0,"total":0}},
        "questions":[
          {"question":"Which of these is a conductor of electricity?","options":["Copper","Rubber"],"selected_answer":"Copper","correct_answer":"Copper","is_correct":true,"source":"past_paper","year":2021},
          {"question":"Pick the odd one out.","options":["Circle","Square","Cube"],"selected_answer":"Square","correct_answer":"Cube","is_correct":false,"difficulty":"Achievers"},
          {"question":"What is 7 × 8?","options":["54","56"],"correct_answer":"56","is_correct":false}]})";
    // Empty chapter and type, zero totals, and no concept map or question list.
    // resultWithoutContent expects every optional heading hidden.
    const char *bare = R"({"chapter_name":"","exam_type":"","score":0,"total":0,"score_percentage":0})";
    // Selects the full or the bare body.
    return {{QStringLiteral("result"), QVariant::fromValue(PracticeResultDetail::fromJson(json::parse(withContent ? full : bare)))},
            {QStringLiteral("fromHistory"), fromHistory}};
}

// An item below `item` (visual children, so Repeater rows too).
QQuickItem *below(QQuickItem *item, const QString &objectName)
{
    // Pre-order: each child is tested, then its subtree, before the next sibling. item itself is
    // never a match.
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = below(child, objectName))
            return found;
    }
    // nullptr when no descendant has the name.
    return nullptr;
}

// Whether some pixel in `area` of `image` is `color` (the solid middle of a glyph or a stroke).
bool hasColor(const QImage &image, const QRect &area, const QColor &color)
{
    // Bounds are inclusive on both ends, and area must lie inside the image. QColor::rgb() drops
    // alpha, and the match must be exact, so antialiased edge pixels never count.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                return true;
    // No pixel in the area matched.
    return false;
}

QString accessibleName(QQuickItem *item)
{
    // Null for a null item or when no accessibility interface exists, and then the name is an
    // empty string.
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}
} // namespace

// The practice screens drawn: both width classes, both themes, the dialogs and sheets, keys.
class PracticeUiTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;

    // A missing item, a hidden one and one faded to zero opacity all count as not visible.
    bool visible(QuickHarness &ui, const char *name)
    {
        QQuickItem *item = ui.find(QString::fromLatin1(name));
        // All three conditions must hold.
        return item && item->isVisible() && item->opacity() > 0;
    }
    // The root view with the login screen (no session), then the given route on top.
    bool openApp(QuickHarness &ui, QSize size, const QString &screen, const QVariantMap &arguments)
    {
        // Without a stored session the shell lands on login, the base that tests later pop back
        // to.
        awaitTask(StorageService::clearAll());
        // Returns false on a load failure, so the caller's QVERIFY2 can print ui.error().
        if (!ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size))
            return false;
        // The null check guards the time before the shell has created the navigator.
        if (!QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == Screens::login; }))
            return false;
        // Pushes the screen under test on top of login.
        Navigator::key()->open(screen, arguments);
        // Done when the pushed screen is current and transitions have settled.
        return QTest::qWaitFor([&] { return Navigator::key()->currentScreen() == screen; }) && ui.waitUntilSettled();
    }
    QString shotName(const char *what, int width)
    {
        // Reads the theme back from the environment, so shotName("home", 400) in a dark row gives
        // "practice-home-dark-400".
        return QStringLiteral("practice-%1-%2-%3").arg(QLatin1String(what), QString::fromLatin1(qgetenv("KESTROVA_THEME"))).arg(width);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ApiClientOptions options = TestSupport::clientOptionsFor(m_server);
        // Applied once for the whole test case: every request from the app gives up after 2 s.
        options.receiveTimeout = 2000ms;
        ApiClient::configure(options);
    }
    void init()
    {
        // The default theme; data rows set their own.
        qputenv("KESTROVA_THEME", "light");
        // No route carries over from the previous test.
        m_server.setRoutes({});
        // attemptScreen searches the recorded requests, so only its own may be in the list.
        m_server.clearRequests();
    }

    // 720 is narrow: the list, the logout button and the bottom-sheet picker; 721 is wide: the
    // grid, no logout, the dialog. The picker of a pool of 7 offers 7 and selects nothing.
    void homeLayouts_data()
    {
        // The theme for this row.
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        // 720 and 721 sit on either side of the width split, since wide means wider than 720.
        QTest::newRow("light 720") << QByteArray("light") << QSize(720, 800);
        QTest::newRow("light 721") << QByteArray("light") << QSize(721, 800);
        QTest::newRow("dark 1100") << QByteArray("dark") << QSize(1100, 800);
        QTest::newRow("dark 400") << QByteArray("dark") << QSize(400, 800);
    }
    void homeLayouts()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        qputenv("KESTROVA_THEME", theme);
        // Every exams request gets the fixed list above.
        m_server.route("GET", "/practice/exams", ScriptedReply::json(200, exams));
        DataScope scope;
        QuickHarness ui;
        // Only the practice tab is loaded, without the shell or a login.
        QVERIFY2(ui.loadInline(homeView, size), qPrintable(ui.error()));
        // The same split the screen uses.
        const bool wide = size.width() > 720;
        // examCard3 is the last card, so seeing it means the whole list is drawn.
        QTRY_VERIFY(visible(ui, "examCard3"));
        QVERIFY(ui.waitUntilSettled());
        // The logout button appears only in the narrow layout.
        QCOMPARE(visible(ui, "practiceLogoutButton"), !wide);
        QCOMPARE(visible(ui, "practiceExamGrid"), wide);
        QCOMPARE(visible(ui, "practiceExamList"), !wide);
        QVERIFY(visible(ui, "practicePrompt"));
        QVERIFY(!visible(ui, "practiceShimmer"));
        // The first description found belongs to NSO, the first card.
        QCOMPARE(ui.text("examCardDescription"), QStringLiteral("National Science Olympiad \u2014 3 difficulty tiers"));

        // The two cards compared for the layout checks below.
        QQuickItem *first = ui.find("examCard0");
        QQuickItem *second = ui.find("examCard1");
        if (wide) {
            // Content is capped at 960 px with 24 px margins on each side, split into two columns
            // with a 16 px gap. At 1100: min(960, 1052) = 960, so each card is 472 px. At 721:
            // 673, so each card is 328.5 px.
            const double contentWidth = std::min(960.0, size.width() - 48.0);
            QCOMPARE(first->width(), (contentWidth - 16) / 2);
            // Wide: both cards share a row, 16 px apart.
            QCOMPARE(second->mapToScene({0, 0}).y(), first->mapToScene({0, 0}).y());
            QCOMPARE(second->mapToScene({0, 0}).x() - first->mapToScene({first->width(), 0}).x(), 16.0);
        } else {
            // Narrow: the second card starts at least 16 px below the first.
            QVERIFY(second->mapToScene({0, 0}).y() >= first->mapToScene({0, first->height()}).y() + 16);
        }
        // The unknown exam type has no chips and no description line.
        QQuickItem *unknown = ui.find("examCard3");
        QVERIFY(unknown);
        // No first chip means no chips at all.
        QCOMPARE(below(unknown, "classChip0"), nullptr);
        ui.screenshot(shotName("home", size.width()));

        // A chip of the pool of 7.
        QQuickItem *chip = below(first, "classChip2");
        // The third chip of NSO, class 8.
        QVERIFY(chip);
        // The chip's accessibility name gives class and pool size.
        QCOMPARE(accessibleName(chip), QStringLiteral("Class 8, 7 questions"));
        const QPointF centre = chip->mapToScene({chip->width() / 2, chip->height() / 2});
        // Opens the picker: a bottom sheet when narrow, a dialog when wide.
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        // The picker is open once its start button is visible.
        QTRY_VERIFY(visible(ui, "startPracticeButton"));
        QVERIFY(ui.waitUntilSettled());
        QCOMPARE(ui.text("pickerHeading"), QStringLiteral("National Science Olympiad \u00b7 Class 8"));
        // The pool size appears in words.
        QCOMPARE(ui.text("pickerPool"), QStringLiteral("7 questions in pool"));
        // A pool of 7 offers a count of 7 but no count of 10, and none is selected at first.
        QVERIFY(visible(ui, "countChip7"));
        QVERIFY(!ui.find("countChip10"));
        QCOMPARE(ui.find("countChip7")->property("selected").toBool(), false);
        // The grab handle belongs only to the narrow bottom sheet.
        QCOMPARE(visible(ui, "pickerGrabHandle"), !wide);
        QQuickItem *button = ui.find("startPracticeButton");
        // The button's bottom edge in scene coordinates.
        const QPointF buttonBottom = button->mapToScene({0, button->height()});
        // The wide dialog sits more than 100 px above the bottom. In the narrow sheet the button
        // ends 24 to 60 px above it; at a height of 800 that is a y in (740, 776].
        if (wide)
            QVERIFY(buttonBottom.y() < size.height() - 100);
        else
            QVERIFY(buttonBottom.y() > size.height() - 60 && buttonBottom.y() <= size.height() - 24);
        ui.screenshot(shotName("picker", size.width()));
        // Choosing 7 marks its chip as selected.
        QVERIFY(ui.click("countChip7"));
        QTRY_COMPARE(ui.find("countChip7")->property("selected").toBool(), true);
        // Escape closes the picker in either form.
        ui.key(Qt::Key_Escape);
        // The picker is no longer showing.
        QTRY_VERIFY(!Dialogs::key()->showing());
    }

    // The empty list replaces the whole body, prompt included; a failure shows the error view.
    void homeEmptyAndFailed()
    {
        // Queued replies are used in order: the first load gets an empty list, and the refresh
        // gets the 503.
        m_server.enqueue("GET", "/practice/exams", ScriptedReply::json(200, R"({"exams":[]})"));
        m_server.enqueue("GET", "/practice/exams", ScriptedReply::json(503, R"({"detail":"Practice is offline"})"));
        DataScope scope;
        QuickHarness ui;
        // Width 900 is the wide layout, so the grid would appear if the list were not empty.
        QVERIFY2(ui.loadInline(homeView, {900, 700}), qPrintable(ui.error()));
        // The empty state replaces the body, including the prompt and the grid.
        QTRY_VERIFY(visible(ui, "practiceEmpty"));
        QCOMPARE(ui.text("emptyTitle"), QStringLiteral("No practice available"));
        QVERIFY(!visible(ui, "practicePrompt"));
        QVERIFY(!visible(ui, "practiceExamGrid"));
        // The refresh sends the second request, which fails.
        QVERIFY(ui.click("practiceRefreshButton"));
        QTRY_VERIFY(visible(ui, "practiceError"));
        // The error view shows the server's detail text.
        QCOMPARE(ui.text("errorMessage"), QStringLiteral("Practice is offline"));
        // The failure takes the place of the empty state.
        QVERIFY(!visible(ui, "practiceEmpty"));
    }

    // The question view: badge, answered line, keys 1–9 and Left/Right, Back/Next/Submit.
    void attemptScreen_data()
    {
        // The theme for this row.
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light 1100") << QByteArray("light") << QSize(1100, 800);
        QTest::newRow("dark 400") << QByteArray("dark") << QSize(400, 800);
    }
    void attemptScreen()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        qputenv("KESTROVA_THEME", theme);
        m_server.route("GET", "/practice/start", ScriptedReply::json(200, session()));
        QuickHarness ui;
        // count asks for 10, but the reply holds three questions, and the screen counts those
        // three.
        const QVariantMap arguments{{"examType", "NSO"}, {"examLabel", "National Science Olympiad"}, {"classNum", 8}, {"count", 10}};
        // Starting the attempt requests /practice/start, which returns the three-question session.
        QVERIFY2(openApp(ui, size, Screens::practiceAttempt, arguments), qPrintable(ui.error()));
        QTRY_VERIFY(visible(ui, "option0"));
        // The title joins the exam label and class with a middle dot.
        QCOMPARE(ui.text("appBarTitle"), QStringLiteral("National Science Olympiad \u00b7 Class 8"));
        QCOMPARE(ui.text("answeredLine"), QStringLiteral("0 answered of 3"));
        QCOMPARE(ui.find("questionBadge")->property("label").toString(), QStringLiteral("Past Paper \u00b7 2019"));
        // The progress line for the first question.
        QCOMPARE(ui.text("questionProgress"), QStringLiteral("Q1 of 3"));
        // The first question has no Back button.
        QVERIFY(!visible(ui, "backButton"));
        QVERIFY(visible(ui, "nextButton"));
        // With Back hidden, Next spans the full width of its row.
        QCOMPARE(ui.find("nextButton")->width(), ui.find("nextButton")->parentItem()->width());

        // The number keys choose options by position; 1 picks Copper.
        ui.key(Qt::Key_1);
        QTRY_COMPARE(ui.text("answeredLine"), QStringLiteral("1 answered of 3"));
        // The key marks the first option as chosen.
        QCOMPARE(ui.find("option0")->property("isSelected").toBool(), true);
        QCOMPARE(accessibleName(ui.find("option0")), QStringLiteral("Option 1: Copper"));
        // The current question's circle also reads "current" in its name.
        QCOMPARE(accessibleName(ui.find("questionCircle0")), QStringLiteral("Question 1 of 3, answered, current"));
        // The screenshot shows the first question with Copper chosen.
        ui.screenshot(shotName("attempt", size.width()));

        // Right moves to the next question.
        ui.key(Qt::Key_Right);
        QTRY_COMPARE(ui.text("questionProgress"), QStringLiteral("Q2 of 3"));
        // HARD is shown as the "Achievers" badge.
        QCOMPARE(ui.find("questionBadge")->property("label").toString(), QStringLiteral("Achievers"));
        // The picture stands in for its own option only.
        QCOMPARE(ui.find("option3")->property("imageUrl").toString(), QStringLiteral("https://127.0.0.1:9/cube.png"));
        // The other options of q2 have no image URL.
        QCOMPARE(ui.find("option2")->property("imageUrl").toString(), QString());
        // From the second question onward, Back is shown.
        QVERIFY(visible(ui, "backButton"));
        // q2 has only four options, so 9 does nothing, and the answered count only rises with 2.
        ui.key(Qt::Key_9); // no ninth option
        ui.key(Qt::Key_2);
        QTRY_COMPARE(ui.text("answeredLine"), QStringLiteral("2 answered of 3"));
        // After moving on, the first circle no longer reads "current".
        QCOMPARE(accessibleName(ui.find("questionCircle0")), QStringLiteral("Question 1 of 3, answered"));

        // Next leads to the third question.
        QVERIFY(ui.click("nextButton"));
        // The last question shows Submit in place of Next.
        QTRY_VERIFY(visible(ui, "submitButton"));
        QVERIFY(visible(ui, "backButton"));
        // The Tricky badge belongs to q3.
        QCOMPARE(ui.find("questionBadge")->property("label").toString(), QStringLiteral("Tricky"));
        // Left goes back to the second question.
        ui.key(Qt::Key_Left);
        QTRY_COMPARE(ui.text("questionProgress"), QStringLiteral("Q2 of 3"));

        // The submission question leaves the keys alone.
        ui.key(Qt::Key_Right);
        // Back on the third question.
        QTRY_VERIFY(visible(ui, "submitButton"));
        // q3 is still unanswered, so a confirmation asks first.
        QVERIFY(ui.click("submitButton"));
        QTRY_COMPARE(ui.text("dialogText"), QStringLiteral("1 question unanswered. Submit anyway?"));
        ui.screenshot(shotName("attempt-confirm", size.width()));
        // Cancel keeps the attempt open. The loop below shows that nothing was submitted.
        QVERIFY(ui.click("dialogCancel"));
        QTRY_VERIFY(!Dialogs::key()->showing());
        // Only the path without its query string is compared.
        for (const RecordedRequest &request : m_server.requests())
            QVERIFY2(request.pathWithoutQuery() != "/practice/submit", request.path.constData());

        // Back closes at once.
        QVERIFY(ui.click("appBarBack"));
        // Back pops the attempt, leaving the login screen that openApp pushed it on.
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::login);
    }

    // The daily limit on a narrow window: the bottom sheet; "Got it" closes it and the attempt.
    void dailyLimitSheet()
    {
        // A 429 with a detail shows the limit sheet with that message.
        m_server.route("GET", "/practice/start", ScriptedReply::json(429, R"({"detail":"Come back tomorrow for more practice."})"));
        QuickHarness ui;
        // The narrow 400 px window.
        QVERIFY2(openApp(ui, {400, 800}, Screens::practiceAttempt, {{"examType", "NSO"}, {"examLabel", "NSO"}, {"classNum", 8}, {"count", 10}}),
                 qPrintable(ui.error()));
        // The sheet is up once its button is visible.
        QTRY_VERIFY(visible(ui, "limitGotItButton"));
        QVERIFY(ui.waitUntilSettled());
        QCOMPARE(ui.text("limitMessage"), QStringLiteral("Come back tomorrow for more practice."));
        // Narrow, so the bottom-sheet handle is shown.
        QVERIFY(visible(ui, "limitGrabHandle"));
        QQuickItem *button = ui.find("limitGotItButton");
        // The button spans the sheet's full width.
        QCOMPARE(button->width(), button->parentItem()->width());
        // Neither a spinner nor a start error is shown behind the sheet.
        QVERIFY(!visible(ui, "practiceLoading"));
        QVERIFY(!visible(ui, "practiceStartError"));
        ui.screenshot(QStringLiteral("practice-limit-light-400"));
        // "Got it" closes the sheet and the attempt.
        QVERIFY(ui.click("limitGotItButton"));
        // Back at the login base.
        QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::login);
    }

    // Right after a submission: no back arrow, the bottom bar, every card open. From the
    // history: the back arrow, no bar, every card closed.
    void resultScreen_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        // Whether the screen is opened from the history.
        QTest::addColumn<bool>("fromHistory");
        // Two rows come right after a submission and two from the history, with each width in both
        // themes.
        QTest::newRow("light 1100 submitted") << QByteArray("light") << QSize(1100, 900) << false;
        QTest::newRow("dark 400 submitted") << QByteArray("dark") << QSize(400, 900) << false;
        QTest::newRow("light 400 history") << QByteArray("light") << QSize(400, 900) << true;
        QTest::newRow("dark 1100 history") << QByteArray("dark") << QSize(1100, 900) << true;
    }
    void resultScreen()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        QFETCH(bool, fromHistory);
        qputenv("KESTROVA_THEME", theme);
        QuickHarness ui;
        // The full result with this row's origin.
        QVERIFY2(openApp(ui, size, Screens::practiceResult, resultArguments(fromHistory)), qPrintable(ui.error()));
        // The back arrow appears only from the history.
        QCOMPARE(visible(ui, "appBarBack"), fromHistory);
        QCOMPARE(visible(ui, "resultBottomBar"), !fromHistory);
        // The 66.7 % result gives this verdict.
        QCOMPARE(ui.find("verdictBadge")->property("label").toString(), QStringLiteral("Good work!"));
        QCOMPARE(ui.find("examTypeBadge")->property("label").toString(), QStringLiteral("NSO"));
        // The correct line shows score and total.
        QCOMPARE(ui.text("correctLine"), QStringLiteral("2 / 3 correct"));
        // The concept heading shows, since the map is not empty.
        QVERIFY(visible(ui, "conceptHeading"));
        // Review cards are list delegates, so the test waits until the first one exists.
        QTRY_VERIFY(visible(ui, "reviewCard0"));
        QQuickItem *card = ui.find("reviewCard0");
        // Cards start open after a submission and closed from the history.
        QCOMPARE(card->property("expanded").toBool(), !fromHistory);
        ui.screenshot(shotName(fromHistory ? "result-history" : "result", size.width()));

        // The open cards' option rows, at the end of the list.
        if (!fromHistory) {
            // The list is scrolled to the end so the last cards are drawn, then back to the
            // beginning so the first card's header is on screen for the click below.
            QMetaObject::invokeMethod(ui.find("practiceResultList"), "positionViewAtEnd");
            QVERIFY(ui.waitUntilSettled());
            ui.screenshot(shotName("result-review", size.width()));
            QMetaObject::invokeMethod(ui.find("practiceResultList"), "positionViewAtBeginning");
            QVERIFY(ui.waitUntilSettled());
        }
        // Open and close a card by its header.
        const QPointF header = card->mapToScene({card->width() / 2, 20});
        // 20 px from the top lands in the header. The click toggles the card, so it ends up in the
        // opposite of its starting state, which is fromHistory.
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, header.toPoint());
        QTRY_COMPARE(card->property("expanded").toBool(), fromHistory);
        QVERIFY(ui.waitUntilSettled());
        // The details follow the expanded state.
        QCOMPARE(below(card, "reviewDetails")->isVisible(), fromHistory);
        if (fromHistory) {
            // From the history, back returns to the login base.
            QVERIFY(ui.click("appBarBack"));
            QTRY_COMPARE(Navigator::key()->currentScreen(), Screens::login);
        } else {
            // After a submission, the home button pops back to the root page.
            QVERIFY(ui.click("homeButton"));
            QTRY_COMPARE(Navigator::key()->depth(), 1);
        }
    }

    // Empty maps and lists hide their headings; an empty chapter is titled "Practice Result".
    void resultWithoutContent()
    {
        QuickHarness ui;
        // The bare body, not opened from the history.
        QVERIFY2(openApp(ui, {900, 700}, Screens::practiceResult, resultArguments(false, false)), qPrintable(ui.error()));
        // An empty chapter name falls back to "Practice Result".
        QCOMPARE(ui.text("appBarTitle"), QStringLiteral("Practice Result"));
        // An empty exam type hides its badge.
        QVERIFY(!visible(ui, "examTypeBadge"));
        // With no concept map, the concept heading is hidden.
        QVERIFY(!visible(ui, "conceptHeading"));
        QVERIFY(!visible(ui, "reviewHeading"));
        // A zero score gives this verdict.
        QCOMPARE(ui.find("verdictBadge")->property("label").toString(), QStringLiteral("Needs improvement"));
    }

    // The history: cards with their dates (none for an unreadable time), the loading dialog
    // while a result is fetched, the red bar when that fails.
    void historyScreen_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light 1000") << QByteArray("light") << QSize(1000, 800);
        QTest::newRow("dark 1000") << QByteArray("dark") << QSize(1000, 800);
        QTest::newRow("light 400") << QByteArray("light") << QSize(400, 800);
        QTest::newRow("dark 400") << QByteArray("dark") << QSize(400, 800);
        // Four more rows at the 720/721 split, in both themes.
        for (const QByteArray theme : {QByteArray("light"), QByteArray("dark")})
            for (const int width : {720, 721})
                QTest::addRow("%s %d", theme.constData(), width) << theme << QSize(width, 800);
    }
    void historyScreen()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        qputenv("KESTROVA_THEME", theme);
        // a1 is NSO at 80 % with six concepts, one of them 3 of 0. a2 has the exam type Physics,
        // no percentage, and a submission time that cannot be read.
        m_server.route("GET", "/practice/history", ScriptedReply::json(200, R"({"history":[
            {"attempt_id":"a1","chapter_name":"National Science Olympiad · Class 8","exam_type":"NSO","score":8,"total":10,"score_percentage":80,
             "submitted_at":"2025-03-05T09:07:00","concept_wise_performance":{"Light":{"correct":3,"total":3},"Sound":{"correct":1,"total":2},
             "Force":{"correct":0,"total":2},"Heat":{"correct":3,"total":0},"Motion":{"correct":1,"total":1},"Energy":{"correct":1,"total":1}}},
            {"attempt_id":"a2","chapter_name":"Physics Challenge · Class 9","exam_type":"Physics","score":2,"total":5,"submitted_at":"not a time"}]})"));
        // a2's result fails with the detail shown later in the message bar.
        ScriptedReply failed = ScriptedReply::json(500, R"({"detail":"Result archived"})");
        // The delay keeps the loading dialog up long enough for the waits and the screenshot to
        // see it.
        failed.delay = 300ms;
        m_server.route("GET", "/practice/result/a2", failed);
        DataScope scope;
        QuickHarness ui;
        // The history screen, pushed on the login base.
        QVERIFY2(openApp(ui, size, Screens::practiceHistory, {}), qPrintable(ui.error()));
        // Waits until the second card is drawn.
        QTRY_VERIFY(visible(ui, "historyCard1"));
        QVERIFY(ui.waitUntilSettled());
        QQuickItem *first = ui.find("historyCard0");
        QQuickItem *second = ui.find("historyCard1");
        // What each painted card shows: four of six concepts in their bands (3 of 0 is red), the
        // date with its clock, none for an unreadable time, 0.0% in red without a percentage, the
        // grey-blue stripe of an unknown exam type.
        QObject *firstFace = below(first, "historyFace");
        // The painted face of each card exposes what it draws as properties.
        QObject *secondFace = below(second, "historyFace");
        QCOMPARE(firstFace->property("typeLabel").toString(), QStringLiteral("NSO"));
        // The stripe colour for NSO.
        QCOMPARE(firstFace->property("stripeColor").value<QColor>(), QColor(0x15, 0x65, 0xC0));
        QCOMPARE(firstFace->property("chapter").toString(), QStringLiteral("National Science Olympiad · Class 8"));
        // The percentage is formatted to one decimal.
        QCOMPARE(firstFace->property("percentText").toString(), QStringLiteral("80.0%"));
        QCOMPARE(firstFace->property("percentColor").value<QColor>(), AppTheme::success());
        QCOMPARE(firstFace->property("correctText").toString(), QStringLiteral("8/10 correct"));
        // The date with its time.
        QCOMPARE(firstFace->property("dateText").toString(), QStringLiteral("5/3/2025  09:07"));
        QVERIFY(firstFace->property("clockShown").toBool());
        // Four of the six concepts are shown, in reply order, so Motion and Energy drop out.
        QCOMPARE(firstFace->property("conceptLabels").toStringList(),
                 (QStringList{"Light: 3/3", "Sound: 1/2", "Force: 0/2", "Heat: 3/0"}));
        // 3/3 is success and 1/2 warning. 0/2 is error, and so is 3/0 with its zero total.
        QCOMPARE(firstFace->property("conceptColors").toList(),
                 (QVariantList{AppTheme::success(), AppTheme::warning(), AppTheme::error(), AppTheme::error()}));
        // The stripe colour for the unknown type.
        QCOMPARE(secondFace->property("stripeColor").value<QColor>(), QColor(0x37, 0x47, 0x4F));
        // a2 sends no percentage and reads 0.0 %, in red.
        QCOMPARE(secondFace->property("percentText").toString(), QStringLiteral("0.0%"));
        QCOMPARE(secondFace->property("percentColor").value<QColor>(), AppTheme::error());
        // No readable time means no clock.
        QVERIFY(!secondFace->property("clockShown").toBool());
        // No concept map, so no labels.
        QVERIFY(secondFace->property("conceptLabels").toStringList().isEmpty());
        // A screen reader hears the whole card in one name, the date only when there is one.
        QCOMPARE(accessibleName(first), QStringLiteral("NSO, National Science Olympiad · Class 8, 80.0%, 8/10 correct, 5/3/2025  09:07"));
        // The card with no date leaves the date out of its name.
        QCOMPARE(accessibleName(second), QStringLiteral("Physics, Physics Challenge · Class 9, 0.0%, 2/5 correct"));
        // The side padding is half of the width beyond 800, but at least 16: 1000 gives 100, while
        // 721 and 400 give 16.
        const double padding = std::max(16.0, (size.width() - 800.0) / 2);
        QCOMPARE(first->mapToScene({0, 0}).x(), padding);
        ui.screenshot(shotName("history", size.width()));
        // And it is really drawn: the stripe down the left edge, the percentage in its colour at
        // the top right, the card's fill (which follows a change of theme).
        QImage shot = ui.grab();
        // Scales from window coordinates to image pixels, for example 2 on a HiDPI screen.
        const qreal ratio = shot.width() / qreal(ui.window()->width());
        const auto pixels = [ratio](QQuickItem *card, QRectF area) {
            // Maps a rectangle in the card's own coordinates to pixels of the grabbed image.
            return QRectF(card->mapToScene(area.topLeft()) * ratio, area.size() * ratio).toRect();
        };
        for (QQuickItem *card : {first, second}) {
            const QObject *face = below(card, "historyFace");
            // The 5 px strip down the card's left edge; its centre pixel must be exactly the
            // stripe colour.
            const QRect stripe = pixels(card, {0, 0, 5, card->height()});
            QCOMPARE(shot.pixelColor(stripe.center()), face->property("stripeColor").value<QColor>());
            // The percentage area starts 76 px in from the right edge and 14 px down, 60 by 20 px;
            // one exact pixel of its colour is enough.
            QVERIFY(hasColor(shot, pixels(card, {card->width() - 76, 14, 60, 20}), face->property("percentColor").value<QColor>()));
        }
        // The card fill is sampled in the middle, 4 px above the bottom edge.
        const QPoint fillAt = pixels(first, {first->width() / 2, first->height() - 4, 1, 1}).topLeft();
        auto *palette = firstFace->property("theme").value<AppTheme *>();
        QVERIFY(palette);
        // The theme object the face draws with.
        QCOMPARE(shot.pixelColor(fillAt), palette->surface());
        // After flipping the theme, a new grab must show the new surface colour.
        palette->setDark(!palette->dark(), false);
        shot = ui.grab();
        QCOMPARE(shot.pixelColor(fillAt), palette->surface());
        // Flipped back, so the focus checks below use the row's own theme.
        palette->setDark(!palette->dark(), false);

        // Reached with Tab alone, a card shows its focus border along its top edge.
        const QPoint topEdge = pixels(first, {first->width() / 2, 1, 1, 1}).topLeft();
        // Without focus, the top edge shows the plain fill.
        QCOMPARE(ui.grab().pixelColor(topEdge), palette->surface());
        // Tab is pressed at most 10 times, so the test fails at the next check instead of looping.
        for (int presses = 0; presses < 10 && !first->hasActiveFocus(); ++presses)
            QTest::keyClick(ui.window(), Qt::Key_Tab);
        QVERIFY(first->hasActiveFocus());
        // The focus border appears only after focus is gained.
        QTRY_VERIFY(firstFace->property("focusShown").toBool());
        QTRY_VERIFY(ui.grab().pixelColor(topEdge) != palette->surface());
        // And opened with the keyboard alone: Tab on to the next card, Space opens it.
        QTest::keyClick(ui.window(), Qt::Key_Tab);
        // Tab on to the second card.
        QTRY_VERIFY(second->hasActiveFocus());
        // Space opens a2, which fails after the delay: the loading dialog shows, then the message
        // bar, and the screen stays on the history.
        QTest::keyClick(ui.window(), Qt::Key_Space);
        QTRY_VERIFY(visible(ui, "historyLoadingContent"));
        // The failure shows the server's detail in the message bar.
        QTRY_COMPARE(ui.text("messageBarText"), QStringLiteral("Result archived"));
        QTRY_VERIFY(!visible(ui, "historyLoadingContent"));
        // A failed fetch does not navigate.
        QCOMPARE(Navigator::key()->currentScreen(), Screens::practiceHistory);

        // A mouse click does the same as Space; the route still fails.
        QVERIFY(ui.click("historyCard1"));
        QTRY_VERIFY(visible(ui, "historyLoadingContent"));
        // The screenshot of the loading dialog.
        ui.screenshot(shotName("history-loading", size.width()));
        QTRY_VERIFY(!visible(ui, "historyLoadingContent"));
        QTRY_COMPARE(ui.text("messageBarText"), QStringLiteral("Result archived"));
        // The screen stays on the history after the second failure.
        QCOMPARE(Navigator::key()->currentScreen(), Screens::practiceHistory);
    }
};

QTEST_MAIN(PracticeUiTest)
#include "PracticeUiTest.moc"
