/*
 * Drives the login, change-password and teacher screens inside the full root QML view through
 * QuickHarness, with ApiClient pointed once at the member FakeHttpsServer. Before each test, init
 * resets the theme variable, wipes the store, drops every route and forgets recorded requests, so
 * each test starts with no session and the gate shows the login screen. A test loads the view
 * (usually through openApp), acts by object name with typing, keys and clicks, then checks
 * Navigator and MessageBars state, the store, the recorded request bodies and pixels of grabbed
 * frames, saving screenshots along the way. The field helpers depend on the naming convention of a
 * field name plus "Input" or "Error".
 */
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "core/storage/StorageService.h"
#include "core/theme/AppTheme.h"
#include "features/auth/TeacherRedirectController.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"
#include "support/ServerClient.h"
#include "ui/support/QuickHarness.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace TestSupport;
using namespace std::chrono_literals;

// The login, change-password and teacher screens in the whole root view, talking to the fake
// server over TLS, with the real store.
class AuthUiTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;

    // The root view; the gate finds no session and shows the login screen.
    bool openApp(QuickHarness &ui, QSize size = {1000, 700})
    {
        // Returns false instead of failing here, so the caller's QVERIFY2 can report ui.error() as
        // the reason.
        if (!ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size))
            return false;
        // Navigator::key() can still be null while the shell starts, so it is tested before
        // currentScreen() is read.
        if (!QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == QStringLiteral("LoginScreen"); }))
            return false;
        // Past the fade-through and the staggered entrance.
        return ui.waitUntilSettled();
    }

    // Ctrl+A then Delete empties the field before typing, so the field ends up holding exactly
    // `text`, spaces included, whatever an earlier call left there.
    void typeInto(QuickHarness &ui, const QString &field, const QString &text)
    {
        QQuickItem *input = ui.find(field + QStringLiteral("Input"));
        QVERIFY2(input, qPrintable(field));
        input->forceActiveFocus();
        ui.key(Qt::Key_A, Qt::ControlModifier);
        ui.key(Qt::Key_Delete);
        ui.type(text);
    }

    // Reads the editor itself, found by the same "Input" suffix that typeInto uses.
    QString fieldText(QuickHarness &ui, const QString &field) { return ui.text(field + QStringLiteral("Input")); }
    // A missing or hidden error label both give an empty string, so comparing against QString()
    // means that no error is shown.
    QString fieldError(QuickHarness &ui, const QString &field)
    {
        QQuickItem *error = ui.find(field + QStringLiteral("Error"));
        return error && error->isVisible() ? error->property("text").toString() : QString();
    }
    // Keyboard focus on `focused` shows as a ring in the focus colour just outside it, at least
    // 3:1 against what is around it; `hovered`, under the pointer, shows the pointing hand and a
    // different shade than at rest.
    void checkFeedback(QuickHarness &ui, QQuickItem *focused, QQuickItem *hovered, const QString &shot)
    {
        QVERIFY(focused && hovered);
        // The sample point sits 3 px below the hovered item's top edge at its horizontal centre.
        // It is read before any hover so that the later grab can be compared with the resting
        // shade.
        const QPoint over = hovered->mapToScene(QPointF(hovered->width() / 2, 3)).toPoint();
        const QColor atRest = ui.grab().pixelColor(over);
        // Focus goes to one item and the pointer to another, so a single grab shows the focus ring
        // and the hover shade together.
        focused->forceActiveFocus(Qt::TabFocusReason);
        QTest::mouseMove(ui.window(), hovered->mapToScene(QPointF(hovered->width() / 2, hovered->height() / 2)).toPoint());
        QTRY_VERIFY(hovered->property("hovered").toBool());
        // The offscreen platform keeps no window cursor: ask the hover handler under the pointer.
        const auto handlers = hovered->findChildren<QObject *>();
        QVERIFY(std::any_of(handlers.begin(), handlers.end(), [](QObject *o) {
            return o->inherits("QQuickHoverHandler") && o->property("hovered").toBool()
                && o->property("cursorShape").toInt() == Qt::PointingHandCursor;
        }));
        // Hover and focus animations must finish before the grab, or the colours would be caught
        // partway through the transition.
        QVERIFY(ui.waitUntilSettled());
        const QImage image = ui.grab();
        QVERIFY2(image.pixelColor(over) != atRest, qPrintable(atRest.name()));

        AppTheme theme;
        // The ring is sampled 4 px left of the focused item's left edge and its surroundings 10 px
        // left, both at the item's vertical middle.
        const QPoint ring = focused->mapToScene(QPointF(-4, focused->height() / 2)).toPoint();
        const QPoint around = focused->mapToScene(QPointF(-10, focused->height() / 2)).toPoint();
        const QColor ringColour = image.pixelColor(ring);
        // A contrast ratio of 1.0 means identical colours, so staying under 1.2 accepts only small
        // rendering differences from the theme's focus colour.
        QVERIFY2(AppTheme::contrast(ringColour, theme.focusRing()) < 1.2,
                 qPrintable(ringColour.name() + QStringLiteral(" is not the focus colour ") + theme.focusRing().name()));
        const qreal ratio = AppTheme::contrast(ringColour, image.pixelColor(around));
        // The ring must reach at least 3:1 against the pixel just beyond it.
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
        ui.screenshot(shot);
    }

    // Gives an empty name when the item is null or has no accessibility interface.
    static QString accessibleName(QQuickItem *item)
    {
        QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Configured once for the whole run. The server is a member, so it outlives every test.
        ApiClient::configure(TestSupport::clientOptionsFor(m_server));
    }
    void init()
    {
        // Every QuickHarness load reads this variable. Tests that switch to dark rely on this
        // reset to start the next test in light.
        qputenv("KESTROVA_THEME", "light");
        // With no token in the store, the gate opens the login screen.
        awaitTask(StorageService::clearAll());
        m_server.setRoutes({});
        m_server.clearRequests();
    }

    // Eight rows: each theme at four widths, named like "dark 721".
    void loginLayouts_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        for (const QByteArray theme : {QByteArray("light"), QByteArray("dark")}) {
            // 720 and 721 sit on either side of the width-class edge, where "wide" means wider
            // than 720.
            for (const QSize size : {QSize(1000, 700), QSize(400, 760), QSize(720, 700), QSize(721, 700)})
                QTest::addRow("%s %d", theme.constData(), size.width()) << theme << size;
        }
    }
    void loginLayouts()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        qputenv("KESTROVA_THEME", theme);
        QuickHarness ui;
        QVERIFY2(openApp(ui, size), qPrintable(ui.error()));
        const bool wide = size.width() > 720;
        QQuickItem *card = ui.find(QStringLiteral("loginCard"));
        QQuickItem *gradient = ui.find(QStringLiteral("loginGradient"));
        QVERIFY(card && gradient);
        // A wide window gives the card a fixed 420. A narrow one gives it the window width less
        // 48, so 400 becomes 352.
        QCOMPARE(card->width(), wide ? 420.0 : size.width() - 48.0);
        // The gradient fills the whole height when wide, and 28 % of it when narrow: 760 × 0.28 =
        // 212.8.
        QCOMPARE(gradient->height(), wide ? double(size.height()) : size.height() * 0.28);
        // Full opacity shows that the staggered entrance has finished.
        QCOMPARE(card->opacity(), 1.0);
        QCOMPARE(ui.text(QStringLiteral("loginTitle")), QStringLiteral("Kestrova"));

        // The band is brand-dark at the top left in both layouts; narrow windows show the page
        // background below the band.
        const QImage image = ui.grab();
        // Blue exceeding red by more than 40 stands in for the dark brand colour.
        const QColor topLeft = image.pixelColor(2, 2);
        QVERIFY2(topLeft.blue() > topLeft.red() + 40, qPrintable(topLeft.name()));
        // In a narrow window the band ends near 28 % of the height, so a pixel 3 px above the
        // bottom lies on the page background, where blue and red stay within 30 of each other.
        const QColor bottomLeft = image.pixelColor(2, size.height() - 3);
        if (wide)
            QVERIFY2(bottomLeft.blue() > bottomLeft.red() + 40, qPrintable(bottomLeft.name()));
        else
            QVERIFY2(bottomLeft.blue() - bottomLeft.red() < 30, qPrintable(bottomLeft.name()));
        ui.screenshot(QStringLiteral("login-%1-%2").arg(QString::fromLatin1(theme)).arg(size.width()));
    }

    // Reuses the layout rows. The two edge widths are skipped below, which leaves 400 and 1000 in
    // each theme.
    void pointerAndKeyboard_data() { loginLayouts_data(); }
    void pointerAndKeyboard()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        if (size.width() == 720 || size.width() == 721)
            QSKIP("the width class edges are about layout only");
        qputenv("KESTROVA_THEME", theme);
        QuickHarness ui;
        QVERIFY2(openApp(ui, size), qPrintable(ui.error()));
        const QString suffix = QStringLiteral("%1-%2").arg(QString::fromLatin1(theme)).arg(size.width());
        checkFeedback(ui, ui.find(QStringLiteral("signInButton")), ui.find(QStringLiteral("passwordFieldReveal")),
                      QStringLiteral("feel-login-") + suffix);

        // A token is stored before the teacher screen directly replaces the login screen.
        awaitTask(StorageService::saveToken(QStringLiteral("tok")));
        // replace rather than open keeps the stack at one route.
        Navigator::key()->replace(QStringLiteral("TeacherRedirectScreen"), {}, RouteKind::FadeThrough);
        QTRY_VERIFY(ui.find(QStringLiteral("portalPill")));
        QVERIFY(ui.waitUntilSettled());
        checkFeedback(ui, ui.find(QStringLiteral("portalPill")), ui.find(QStringLiteral("teacherLogoutButton")),
                      QStringLiteral("feel-teacher-") + suffix);
    }

    // An empty submit must mark both fields.
    void validation()
    {
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        QVERIFY(ui.click(QStringLiteral("signInButton")));
        QTRY_COMPARE(fieldError(ui, QStringLiteral("emailField")), QStringLiteral("Please enter your email"));
        QCOMPARE(fieldError(ui, QStringLiteral("passwordField")), QStringLiteral("Please enter your password"));

        // Spaces are no e-mail address, but they are a password.
        typeInto(ui, QStringLiteral("emailField"), QStringLiteral("   "));
        // Three spaces count as an empty e-mail address but as a valid password.
        typeInto(ui, QStringLiteral("passwordField"), QStringLiteral("   "));
        QVERIFY(ui.click(QStringLiteral("signInButton")));
        // Waiting for the password error to disappear shows that the second validation has run
        // before the e-mail error is read.
        QTRY_COMPARE(fieldError(ui, QStringLiteral("passwordField")), QString());
        QCOMPARE(fieldError(ui, QStringLiteral("emailField")), QStringLiteral("Please enter your email"));
        // Time, not state: proves that no request reaches the server meanwhile.
        QTest::qWait(100);
        // No route is set, but the server records every request it receives, so a count of zero
        // means none was sent.
        QCOMPARE(m_server.requestCount(), 0);
        ui.screenshot(QStringLiteral("login-validation-light-1000"));
    }

    void signInAsTeacher()
    {
        // The reply carries the TEACHER role, which sends the app to the teacher screen. The 800
        // ms delay holds the busy state long enough to see the disabled button and the spinner.
        ScriptedReply reply = ScriptedReply::json(200, R"({"access_token":"tok-t","user":{"user_id":"u-1","role":"TEACHER","school_id":"s-1"}})");
        reply.delay = 800ms;
        m_server.route("POST", "/auth/login", reply);
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        // The e-mail has padding and the password has inner and outer spaces. The checked body
        // shows that the e-mail is trimmed and the password is sent as typed.
        typeInto(ui, QStringLiteral("emailField"), QStringLiteral("  t@school.test  "));
        typeInto(ui, QStringLiteral("passwordField"), QStringLiteral(" pass word "));
        // The key goes to the password field, which still has focus from typeInto.
        ui.key(Qt::Key_Return); // Enter in the password field signs in

        QQuickItem *button = ui.find(QStringLiteral("signInButton"));
        QTRY_VERIFY(!button->isEnabled());
        QVERIFY(ui.find(QStringLiteral("signInButtonSpinner"))->isVisible());
        ui.screenshot(QStringLiteral("login-busy-light-1000"));
        // The click itself is delivered. The request count of 1 below is what proves that the
        // disabled button sent nothing.
        QVERIFY(ui.click(QStringLiteral("signInButton"))); // disabled: nothing more is sent

        QTRY_COMPARE(Navigator::key()->currentScreen(), QStringLiteral("TeacherRedirectScreen"));
        // Depth 1 means the login screen was replaced, not kept underneath.
        QCOMPARE(Navigator::key()->depth(), 1);
        QCOMPARE(Navigator::key()->routes().front().kind, RouteKind::FadeThrough);
        QCOMPARE(m_server.requestCount(), 1);
        QCOMPARE(m_server.requests().constFirst().body,
                 QByteArray(R"({"email":"t@school.test","password":" pass word "})"));
    }

    void failureKeepsFields()
    {
        // The server's detail text is what the message bar must show.
        m_server.route("POST", "/auth/login", ScriptedReply::json(400, R"({"detail":"Incorrect email or password"})"));
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        typeInto(ui, QStringLiteral("emailField"), QStringLiteral("s@school.test"));
        typeInto(ui, QStringLiteral("passwordField"), QStringLiteral("wrong-pw"));
        QVERIFY(ui.click(QStringLiteral("signInButton")));

        QTRY_COMPARE(ui.text(QStringLiteral("messageBarText")), QStringLiteral("Incorrect email or password"));
        QCOMPARE(MessageBars::key()->tone(), MessageBars::Error);
        // The button comes back after the failure so the user can try again.
        QTRY_VERIFY(ui.find(QStringLiteral("signInButton"))->isEnabled());
        // Back in the password field, ready to retype.
        QTRY_VERIFY(ui.find(QStringLiteral("passwordFieldInput"))->hasActiveFocus());
        // Both fields keep what was typed, so the user can correct just the password.
        QCOMPARE(fieldText(ui, QStringLiteral("emailField")), QStringLiteral("s@school.test"));
        QCOMPARE(fieldText(ui, QStringLiteral("passwordField")), QStringLiteral("wrong-pw"));
        QCOMPARE(Navigator::key()->currentScreen(), QStringLiteral("LoginScreen"));
        // The bar's colour is exact only once its fade-in is over.
        QTRY_COMPARE(ui.find(QStringLiteral("messageBar"))->opacity(), 1.0);
        const QImage image = ui.grab();
        QQuickItem *bar = ui.find(QStringLiteral("messageBar"));
        const QPointF inside = bar->mapToScene(QPointF(6, bar->height() / 2));
        // The exact fill of the error tone is sampled 6 px inside the bar's left edge at its
        // vertical middle.
        QCOMPARE(image.pixelColor(inside.toPoint()), QColor(0xDC, 0x26, 0x26));
        ui.screenshot(QStringLiteral("login-failed-light-1000"));
    }

    // Tab order is e-mail, password, reveal toggle, sign-in button, then back to e-mail. The
    // e-mail field has focus from the start.
    void keyboardAndNames()
    {
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        QQuickItem *email = ui.find(QStringLiteral("emailFieldInput"));
        QQuickItem *password = ui.find(QStringLiteral("passwordFieldInput"));
        QQuickItem *button = ui.find(QStringLiteral("signInButton"));
        QTRY_VERIFY(email->hasActiveFocus());
        ui.key(Qt::Key_Tab);
        QVERIFY(password->hasActiveFocus());
        ui.key(Qt::Key_Tab);
        QVERIFY(ui.find(QStringLiteral("passwordFieldReveal"))->hasActiveFocus());
        ui.key(Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());
        ui.key(Qt::Key_Tab);
        QVERIFY(email->hasActiveFocus());

        QCOMPARE(accessibleName(email), QStringLiteral("Email"));
        QCOMPARE(accessibleName(password), QStringLiteral("Password"));
        QCOMPARE(accessibleName(button), QStringLiteral("Sign In"));
        QCOMPARE(accessibleName(ui.find(QStringLiteral("passwordFieldReveal"))), QStringLiteral("Show Password"));
        // Clicking the reveal toggle switches echo mode from Password (2) to Normal (0).
        QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
        QVERIFY(ui.click(QStringLiteral("passwordFieldReveal")));
        QTRY_COMPARE(password->property("echoMode").toInt(), 0);
    }

    // The login screen is re-entered with the storeUnavailable flag, at the narrow size, so the
    // notice can be shown and captured.
    void storeUnavailableIsSaid()
    {
        QuickHarness ui;
        QVERIFY2(openApp(ui, {400, 760}), qPrintable(ui.error()));
        Navigator::key()->replace(QStringLiteral("LoginScreen"), {{QStringLiteral("storeUnavailable"), true}});
        // find is checked before isVisible because it returns null until the replacing screen
        // exists.
        QTRY_VERIFY(ui.find(QStringLiteral("storeUnavailableNotice"))
                    && ui.find(QStringLiteral("storeUnavailableNotice"))->isVisible());
        QVERIFY(ui.waitUntilSettled());
        ui.screenshot(QStringLiteral("login-store-unavailable-light-400"));
    }

    // An empty expected string means that field shows no error. The rows cover a length of one
    // below the minimum, a confirmation that differs only in case, and both fields empty.
    void changePassword_data()
    {
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("newError");
        QTest::addColumn<QString>("confirmError");
        QTest::newRow("5 characters") << "12345" << "12345" << "At least 6 characters" << "";
        QTest::newRow("case differs") << "secret1" << "Secret1" << "" << "Passwords do not match";
        QTest::newRow("empty") << "" << "" << "Required" << "Required";
    }
    // open pushes the change-password screen over the login screen, so the stack is two deep.
    void changePassword()
    {
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, newError);
        QFETCH(QString, confirmError);
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        Navigator::key()->open(QStringLiteral("ChangePasswordScreen"));
        QTRY_VERIFY(ui.find(QStringLiteral("changePasswordButton")));
        QVERIFY(ui.waitUntilSettled());
        typeInto(ui, QStringLiteral("currentPasswordField"), QStringLiteral("old-pass"));
        typeInto(ui, QStringLiteral("newPasswordField"), newPassword);
        typeInto(ui, QStringLiteral("confirmPasswordField"), confirmation);
        QVERIFY(ui.click(QStringLiteral("changePasswordButton")));
        QTRY_COMPARE(fieldError(ui, QStringLiteral("newPasswordField")), newError);
        QCOMPARE(fieldError(ui, QStringLiteral("confirmPasswordField")), confirmError);
        // The current password is always filled here, so its field stays free of errors.
        QCOMPARE(fieldError(ui, QStringLiteral("currentPasswordField")), QString());
        // Time, not state: proves that no request reaches the server meanwhile.
        QTest::qWait(100);
        QCOMPARE(m_server.requestCount(), 0);
    }

    void changePasswordOutcome()
    {
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        Navigator::key()->open(QStringLiteral("ChangePasswordScreen"));
        QTRY_VERIFY(ui.find(QStringLiteral("changePasswordButton")));
        QVERIFY(ui.waitUntilSettled());
        // Six spaces are exactly the minimum length. Unlike the five-character row, they pass
        // local validation and reach the server.
        const QString spaces(6, QLatin1Char(' '));
        typeInto(ui, QStringLiteral("currentPasswordField"), QStringLiteral("old-pass"));
        typeInto(ui, QStringLiteral("newPasswordField"), spaces);
        typeInto(ui, QStringLiteral("confirmPasswordField"), spaces);

        // Refused: the box says why, the fields stay.
        m_server.route("PATCH", "/auth/change-password", ScriptedReply::json(400, R"({"detail":"Current password is incorrect"})"));
        // The refusing route is set only after the fields are filled, just before the submit that
        // uses it.
        QVERIFY(ui.click(QStringLiteral("changePasswordButton")));
        QTRY_COMPARE(ui.text(QStringLiteral("changePasswordErrorText")), QStringLiteral("Current password is incorrect"));
        QVERIFY(ui.find(QStringLiteral("changePasswordErrorBox"))->isVisible());
        QTRY_VERIFY(ui.find(QStringLiteral("changePasswordButton"))->isEnabled());
        QCOMPARE(fieldText(ui, QStringLiteral("newPasswordField")), spaces);
        ui.screenshot(QStringLiteral("change-password-error-light-1000"));
        // Shrinking to 400 wide captures the same error box in the narrow layout.
        ui.resize({400, 760});
        ui.screenshot(QStringLiteral("change-password-error-light-400"));

        // Accepted: closed, and the green bar stays over the screen below.
        m_server.route("PATCH", "/auth/change-password", ScriptedReply::json(200, R"({"detail":"ok"})"));
        // The 200 route replaces the refusing one, and the same fields are submitted again.
        QVERIFY(ui.click(QStringLiteral("changePasswordButton")));
        // Depth dropping back to 1 shows that the screen closed and the login screen is on top
        // again.
        QTRY_COMPARE(Navigator::key()->depth(), 1);
        QCOMPARE(Navigator::key()->currentScreen(), QStringLiteral("LoginScreen"));
        QTRY_COMPARE(ui.text(QStringLiteral("messageBarText")), QStringLiteral("Password changed successfully!"));
        QCOMPARE(MessageBars::key()->tone(), MessageBars::Success);
        // constLast, because the refused request came first. The new password's spaces are sent
        // unchanged.
        QCOMPARE(m_server.requests().constLast().body,
                 QByteArray(R"({"current_password":"old-pass","new_password":"      "})"));
        QVERIFY(ui.waitUntilSettled());
        QTRY_COMPARE(ui.find(QStringLiteral("messageBar"))->opacity(), 1.0);
        ui.screenshot(QStringLiteral("change-password-done-light-400"));
    }

    void changePasswordDark()
    {
        qputenv("KESTROVA_THEME", "dark");
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        Navigator::key()->open(QStringLiteral("ChangePasswordScreen"));
        QTRY_VERIFY(ui.find(QStringLiteral("changePasswordButton")));
        QVERIFY(ui.waitUntilSettled());
        // Submitting all three empty fields marks the current password as required.
        QVERIFY(ui.click(QStringLiteral("changePasswordButton")));
        QTRY_COMPARE(fieldError(ui, QStringLiteral("currentPasswordField")), QStringLiteral("Required"));
        ui.screenshot(QStringLiteral("change-password-required-dark-1000"));
    }

    void teacherScreen_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light wide") << QByteArray("light") << QSize(1000, 700);
        QTest::newRow("dark narrow") << QByteArray("dark") << QSize(400, 760);
    }
    void teacherScreen()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        qputenv("KESTROVA_THEME", theme);
        QuickHarness ui;
        // Loads without openApp's settle wait, because the screen is replaced as soon as the login
        // screen appears.
        QVERIFY2(ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size), qPrintable(ui.error()));
        QTRY_VERIFY(Navigator::key() && Navigator::key()->currentScreen() == QStringLiteral("LoginScreen"));
        awaitTask(StorageService::saveToken(QStringLiteral("tok")));
        Navigator::key()->replace(QStringLiteral("TeacherRedirectScreen"), {}, RouteKind::FadeThrough);
        QTRY_VERIFY(ui.find(QStringLiteral("portalPill")));
        QVERIFY(ui.waitUntilSettled());

        // The pill shows only the host part of the portal URL, while the copy puts the full URL on
        // the clipboard.
        const QString url = TeacherRedirectController::portalUrl();
        QCOMPARE(ui.text(QStringLiteral("portalHost")), QUrl(url).host());
        // Clearing first stops a stale clipboard value from satisfying the wait below.
        QGuiApplication::clipboard()->clear();
        QVERIFY(ui.click(QStringLiteral("portalPill")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), url);
        QTRY_COMPARE(ui.text(QStringLiteral("messageBarText")), QStringLiteral("URL copied to clipboard"));
        QCOMPARE(accessibleName(ui.find(QStringLiteral("teacherLogoutButton"))), QStringLiteral("Log out"));
        QTRY_COMPARE(ui.find(QStringLiteral("messageBar"))->opacity(), 1.0);
        ui.screenshot(QStringLiteral("teacher-%1-%2").arg(QString::fromLatin1(theme)).arg(size.width()));

        // "Log out" asks nothing: straight to the login screen, store emptied.
        QVERIFY(ui.click(QStringLiteral("teacherLogoutButton")));
        QTRY_COMPARE(Navigator::key()->currentScreen(), QStringLiteral("LoginScreen"));
        QCOMPARE(Navigator::key()->depth(), 1);
        // After logout the store holds no token, so getToken yields an empty optional.
        QVERIFY(!awaitTask(StorageService::getToken()));
    }
};

// QTEST_MAIN creates the application object. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(AuthUiTest)
#include "AuthUiTest.moc"
