/*
 * Checks the accessibility trees of the login, change-password and teacher redirect screens, and
 * of a widget gallery loaded from resources, with the app pointed at a fake HTTPS server. faultsOf
 * starts at the window's accessible interface and walk visits each node depth-first, turning every
 * mismatch into one readable line so a failure lists all faults at once. faultsOf can also return
 * every visited node as "Role: Name", so tests can spot-check exact wording. init clears storage
 * and server routes before each test, so nothing carries over between tests.
 */
#include "core/navigation/Navigator.h"
#include "core/network/ApiClient.h"
#include "core/storage/StorageService.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"
#include "support/ServerClient.h"
#include "ui/support/QuickHarness.h"

#include <QAccessible>
#include <QFile>
#include <QTest>

using namespace TestSupport;

// Walks the accessibility tree of whole screens as assistive technology would see it and
// reports every interactive item without a name and every state that contradicts the screen
// (a greyed or busy button reported as usable, a chosen option not reported checked, keyboard
// focus elsewhere than reported).
class AccessibilityUiTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;

    // Only nodes with these roles are checked for a name and for state. Every other node is
    // checked only for a parent link and is walked through.
    static bool interactive(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::Button: case QAccessible::RadioButton:
        case QAccessible::CheckBox: case QAccessible::EditableText: case QAccessible::Link:
        case QAccessible::PageTab: case QAccessible::ComboBox: case QAccessible::SpinBox:
        case QAccessible::Slider: case QAccessible::ButtonMenu: case QAccessible::MenuItem:
            return true;
        default:
            return false;
        }
    }

    // Produces the role string, the quoted Name, then in brackets the objectName, or the class
    // name when objectName is empty, or "?" when there is no QObject.
    static QString describe(QAccessibleInterface *iface)
    {
        QObject *object = iface->object();
        return QStringLiteral("%1 \"%2\" (%3)")
            .arg(qAccessibleRoleString(iface->role()), iface->text(QAccessible::Name),
                 object ? (object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                          : object->objectName())
                        : QStringLiteral("?"));
    }

    // seen stops a node reached twice from being checked or listed twice. A hidden item is still
    // recorded in seen, but it and its whole subtree are skipped.
    static void walk(QAccessibleInterface *iface, QStringList &faults, QList<QAccessibleInterface *> &seen)
    {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child || !child->isValid() || seen.contains(child))
                continue;
            seen.append(child);
            auto *item = qobject_cast<QQuickItem *>(child->object());
            // What is not shown is not read.
            if (item && !item->isVisible())
                continue;
            const QAccessible::State state = child->state();
            const QAccessible::Role role = child->role();
            if (interactive(role)) {
                const QString what = describe(child);
                if (child->text(QAccessible::Name).trimmed().isEmpty())
                    faults << QStringLiteral("no name: ") + what;
                if (item) {
                    if (!item->isEnabled() && !state.disabled)
                        faults << QStringLiteral("greyed but reported enabled: ") + what;
                    if (item->isEnabled() && state.disabled)
                        faults << QStringLiteral("usable but reported disabled: ") + what;
                    // busy and isSelected exist only on some items. An invalid QVariant means the
                    // item has no such property, and that check is skipped.
                    const QVariant busy = item->property("busy");
                    if (busy.isValid() && busy.toBool() != bool(state.busy))
                        faults << QStringLiteral("busy %1 but reported %2: ").arg(busy.toBool()).arg(bool(state.busy)) + what;
                    if (item->hasActiveFocus() != bool(state.focused))
                        faults << QStringLiteral("focus %1 but reported %2: ").arg(item->hasActiveFocus()).arg(bool(state.focused)) + what;
                    const QVariant chosen = item->property("isSelected");
                    if (chosen.isValid() && chosen.toBool() != bool(state.checked))
                        faults << QStringLiteral("chosen %1 but reported %2: ").arg(chosen.toBool()).arg(bool(state.checked)) + what;
                }
            }
            // A node without a parent cannot be navigated back up from.
            if (child->parent() == nullptr)
                faults << QStringLiteral("no way up: ") + describe(child);
            walk(child, faults, seen);
        }
    }

    // Every fault of the window's tree; also collects the names heard, for spot checks.
    static QStringList faultsOf(QuickHarness &ui, QStringList *names = nullptr)
    {
        QStringList faults;
        QList<QAccessibleInterface *> seen;
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(ui.window());
        if (!root)
            return {QStringLiteral("the window has no accessible interface")};
        walk(root, faults, seen);
        // Names are read from seen in visit order, so hidden items reached during the walk are
        // listed too.
        if (names) {
            for (QAccessibleInterface *iface : std::as_const(seen))
                *names << QStringLiteral("%1: %2").arg(qAccessibleRoleString(iface->role()), iface->text(QAccessible::Name));
        }
        return faults;
    }

    // Returns null when no item has that objectName.
    static QAccessibleInterface *interfaceOf(QuickHarness &ui, const QString &objectName)
    {
        QQuickItem *item = ui.find(objectName);
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    // Loads the root QML at 1000 by 700 and waits until the navigator exists and shows the login
    // screen, then until the harness reports the UI settled, so states are read at rest.
    bool openApp(QuickHarness &ui)
    {
        if (!ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, {1000, 700}))
            return false;
        if (!QTest::qWaitFor([] { return Navigator::key() && Navigator::key()->currentScreen() == QStringLiteral("LoginScreen"); }))
            return false;
        return ui.waitUntilSettled();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Configured once for the whole run, so every request goes to the fake server and trusts
        // its CA.
        ApiClient::configure(TestSupport::clientOptionsFor(m_server));
    }
    void init()
    {
        // Each test starts with empty storage and no scripted routes.
        awaitTask(StorageService::clearAll());
        m_server.setRoutes({});
    }

    // Idle, after a refused press (messages under the fields), and while signing in.
    void login()
    {
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        QStringList faults = faultsOf(ui);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // Pressing Sign in with both fields empty is refused and shows the messages under the
        // fields.
        QVERIFY(ui.click(QStringLiteral("signInButton")));
        QTRY_VERIFY(ui.find(QStringLiteral("passwordFieldError"))->isVisible());
        faults = faultsOf(ui);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QAccessibleInterface *password = interfaceOf(ui, QStringLiteral("passwordFieldInput"));
        // The field's label is read as its Name and its error message as its Description.
        QCOMPARE(password->text(QAccessible::Name), QStringLiteral("Password"));
        QCOMPARE(password->text(QAccessible::Description), QStringLiteral("Please enter your password"));

        // A stalled reply keeps the login request open, so the button stays disabled and busy
        // while the tree is read. releaseStalled at the end lets the request finish.
        m_server.route("POST", "/auth/login", ScriptedReply::stalled({}));
        ui.find(QStringLiteral("emailFieldInput"))->forceActiveFocus();
        ui.type(QStringLiteral("s@school.test"));
        ui.find(QStringLiteral("passwordFieldInput"))->forceActiveFocus();
        ui.type(QStringLiteral("secret"));
        ui.key(Qt::Key_Return);
        // A disabled button is the sign that the request is in flight.
        QTRY_VERIFY(!ui.find(QStringLiteral("signInButton"))->isEnabled());
        QStringList names;
        faults = faultsOf(ui, &names);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const QAccessible::State busy = interfaceOf(ui, QStringLiteral("signInButton"))->state();
        QVERIFY(busy.busy);
        QVERIFY(busy.disabled);
        // The spinner is the button's look, not a node of its own.
        QVERIFY2(!names.contains(QStringLiteral("Animation: Loading")), qPrintable(names.join(QLatin1Char('\n'))));
        m_server.releaseStalled();
    }

    void changePassword()
    {
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        // The screen is opened directly on top of the login screen, with no sign-in needed to
        // reach it.
        Navigator::key()->open(QStringLiteral("ChangePasswordScreen"));
        QTRY_VERIFY(ui.find(QStringLiteral("changePasswordButton")));
        QVERIFY(ui.waitUntilSettled());
        // The fields are empty again, so each field's error text becomes visible.
        QVERIFY(ui.click(QStringLiteral("changePasswordButton")));
        QTRY_VERIFY(ui.find(QStringLiteral("currentPasswordFieldError"))->isVisible());
        const QStringList faults = faultsOf(ui);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(interfaceOf(ui, QStringLiteral("newPasswordFieldInput"))->text(QAccessible::Name), QStringLiteral("New Password"));
    }

    void teacher()
    {
        QuickHarness ui;
        QVERIFY2(openApp(ui), qPrintable(ui.error()));
        // A token is stored before the redirect screen replaces the login route with a
        // fade-through.
        awaitTask(StorageService::saveToken(QStringLiteral("tok")));
        Navigator::key()->replace(QStringLiteral("TeacherRedirectScreen"), {}, RouteKind::FadeThrough);
        // The portal pill appearing marks the screen as built.
        QTRY_VERIFY(ui.find(QStringLiteral("portalPill")));
        QVERIFY(ui.waitUntilSettled());
        QStringList names;
        const QStringList faults = faultsOf(ui, &names);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(names.contains(QStringLiteral("Button: Log out")), qPrintable(names.join(QLatin1Char('\n'))));
    }

    void gallery()
    {
        QFile file(QStringLiteral(":/WidgetsGallery.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray qml = file.readAll();
        // The gallery source carries a placeholder for the server address, which is replaced with
        // the fake server's URL before loading.
        qml.replace("@BASE@", m_server.baseUrl().toString().toUtf8());
        QuickHarness ui;
        QVERIFY2(ui.loadInline(qml, {1000, 3000}), qPrintable(ui.error()));
        QVERIFY(ui.waitUntilSettled());
        QStringList names;
        const QStringList faults = faultsOf(ui, &names);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Returns an empty message when the name was heard; otherwise the failure text lists every
        // name that was heard.
        const auto heard = [&](const QString &name) {
            return names.contains(name) ? QByteArray() : (name + QStringLiteral(" not in:\n") + names.join(QLatin1Char('\n'))).toUtf8();
        };
        // These are whole names as read aloud, with state included, such as a question tile that
        // is both answered and current.
        for (const QString &expected : {QStringLiteral("RadioButton: Respiration"),
                                        QStringLiteral("Button: Question 3 of 14, answered, current"),
                                        QStringLiteral("Button: Question 1 of 14, answered"),
                                        QStringLiteral("StaticText: Score 80%, Excellent"),
                                        QStringLiteral("StaticText: Assignments: 12"),
                                        QStringLiteral("StaticText: Completed"),
                                        QStringLiteral("Button: Try Again")}) {
            const QByteArray missing = heard(expected);
            QVERIFY2(missing.isEmpty(), missing.constData());
        }
    }
};

QTEST_MAIN(AccessibilityUiTest)
#include "AccessibilityUiTest.moc"
