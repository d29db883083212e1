/*
 * Drives the dialog service through the full app shell and answers each question the way a user
 * would. Each case opens the app on its login screen at a chosen window size and asks a question
 * from C++ through Asked, whose coroutine records the answer while the test goes on to answer it.
 * The test then checks the answer, where the panel sits, and that navigation and keyboard focus
 * are unchanged afterwards. Two more slots check that a second ask waits until the first is
 * answered, and that an ask with no dialog host registered finishes with no answer.
 */
#include "core/navigation/Dialogs.h"
#include "core/navigation/Navigator.h"
#include "core/storage/StorageService.h"
#include "support/AwaitTask.h"
#include "ui/support/QuickHarness.h"

#include <QCoro/QCoroTask>
#include <QQuickWindow>
#include <QTest>

using TestSupport::awaitTask;

namespace {
// Asks without blocking the test and keeps the answer when it comes.
struct Asked
{
    // done turns true only after askKey resumes, so tests poll done; answer stays empty both
    // before that and when the ask ends with no answer.
    bool done = false;
    std::optional<bool> answer;
    void start(DialogRequest request)
    {
        // The lambda is called at once; its coroutine runs until askKey suspends and then hands
        // control back to start. It writes through self, so the Asked must outlive the ask.
        [](DialogRequest r, Asked *self) -> QCoro::Task<> {
            self->answer = co_await Dialogs::askKey(std::move(r));
            self->done = true;
        }(std::move(request), this);
    }
};

// enterConfirms picks the button Return triggers: true confirms, false cancels, which is why the
// "enter takes cancel" row expects 0.
DialogRequest logoutQuestion(bool enterConfirms = true)
{
    DialogRequest request;
    request.title = QStringLiteral("Logout");
    request.text = QStringLiteral("Are you sure you want to logout?");
    request.cancelText = QStringLiteral("Cancel");
    request.confirmText = QStringLiteral("Logout");
    request.destructive = true;
    request.enterConfirms = enterConfirms;
    return request;
}
} // namespace

// Dialogs asked from C++ and answered the way a student would: a button, Enter, Escape, a click
// outside; on wide windows a centred dialog, on narrow ones a sheet at the bottom.
class DialogsUiTest : public QObject
{
    Q_OBJECT

    bool openApp(QuickHarness &ui, QSize size)
    {
        // Storage is cleared so each run starts from the same empty state; the wait then needs a
        // navigator showing the login screen and a visible e-mail field.
        awaitTask(StorageService::clearAll());
        if (!ui.load(QStringLiteral("shell/KestrovaApp.qml"), {}, size))
            return false;
        return QTest::qWaitFor([&] {
            auto *field = ui.find(QStringLiteral("emailField"));
            return Navigator::key() && Navigator::key()->currentScreen() == QStringLiteral("LoginScreen") && field
                && field->isVisible();
        });
    }

    bool dialogOpen(QuickHarness &ui)
    {
        auto *title = ui.find(QStringLiteral("dialogTitle"));
        // An item can be visible at opacity 0 while it fades, so both checks must pass before the
        // dialog counts as open.
        return title && title->isVisible() && title->opacity() > 0;
    }

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("enterConfirms");
        // expected is 1 for a true answer, 0 for false, and -1 when the ask finishes with no
        // answer.
        QTest::addColumn<int>("expected"); // -1: no answer
        // 1000 is above the 720 threshold tested below, so it gets the centred dialog; 720 is not
        // above it, so it gets the bottom sheet. Six rows per size, twelve in all.
        for (QSize size : {QSize(1000, 700), QSize(720, 760)}) {
            const QByteArray w = QByteArray::number(size.width());
            QTest::addRow("%s confirm button", w.constData()) << size << "confirm" << true << 1;
            QTest::addRow("%s cancel button", w.constData()) << size << "cancel" << true << 0;
            QTest::addRow("%s escape", w.constData()) << size << "escape" << true << -1;
            QTest::addRow("%s click outside", w.constData()) << size << "outside" << true << -1;
            QTest::addRow("%s enter confirms", w.constData()) << size << "enter" << true << 1;
            QTest::addRow("%s enter takes cancel", w.constData()) << size << "enter" << false << 0;
        }
    }
    void answers()
    {
        QFETCH(QSize, size);
        QFETCH(QString, how);
        QFETCH(bool, enterConfirms);
        QFETCH(int, expected);
        QuickHarness ui;
        QVERIFY2(openApp(ui, size), qPrintable(ui.error()));

        // Keyboard focus sits in the e-mail field before the question.
        QQuickItem *email = ui.find(QStringLiteral("emailField"));
        // Focus is recorded before asking so the last check can prove the dialog hands it back.
        QVERIFY(ui.click(QStringLiteral("emailField")));
        QTRY_VERIFY(ui.window()->activeFocusItem());
        QQuickItem *focusBefore = ui.window()->activeFocusItem();
        QVERIFY(email->isAncestorOf(focusBefore) || focusBefore == email);

        Asked asked;
        asked.start(logoutQuestion(enterConfirms));
        QTRY_VERIFY(dialogOpen(ui));
        QCOMPARE(ui.text(QStringLiteral("dialogText")), QStringLiteral("Are you sure you want to logout?"));
        // Wide: centred; narrow: a sheet resting on the bottom edge; its actions inside the window.
        QQuickItem *confirm = ui.find(QStringLiteral("dialogConfirm"));
        // The confirm button must end at least 8 pixels above the window bottom, e.g. at most 752
        // at height 760; QTRY allows for the opening animation.
        QTRY_VERIFY(confirm->mapRectToScene(QRectF(0, 0, confirm->width(), confirm->height())).bottom() <= size.height() - 8);
        // The panel is the title's third ancestor, so changing the dialog's nesting changes what
        // is measured here.
        QQuickItem *panel = ui.find(QStringLiteral("dialogTitle"))->parentItem()->parentItem()->parentItem();
        const QRectF box = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        // At 1000x700 the panel centre must be within 2 of 350; at 720x760 its bottom must be
        // within 2 of 760.
        if (size.width() > 720)
            QVERIFY2(qAbs(box.center().y() - size.height() / 2.0) < 2, qPrintable(QString::number(box.center().y())));
        else
            QVERIFY2(qAbs(box.bottom() - size.height()) < 2, qPrintable(QString::number(box.bottom())));

        if (how == QLatin1String("confirm")) {
            // Only the confirm rows save a screenshot, so each width is captured once, e.g.
            // dialog-open-1000.
            ui.screenshot(QStringLiteral("dialog-open-%1").arg(size.width()));
            QVERIFY(ui.click(QStringLiteral("dialogConfirm")));
        }
        else if (how == QLatin1String("cancel"))
            QVERIFY(ui.click(QStringLiteral("dialogCancel")));
        else if (how == QLatin1String("escape"))
            ui.key(Qt::Key_Escape);
        else if (how == QLatin1String("enter"))
            ui.key(Qt::Key_Return);
        else
            QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));

        QTRY_VERIFY(asked.done);
        // An answer must exist exactly when expected is 0 or 1.
        QCOMPARE(asked.answer.has_value(), expected >= 0);
        if (expected >= 0)
            QCOMPARE(*asked.answer, expected == 1);
        QTRY_VERIFY(!dialogOpen(ui));
        // Nothing else happened: still on the login screen, focus back where it was.
        QCOMPARE(Navigator::key()->currentScreen(), QStringLiteral("LoginScreen"));
        // Depth 1 means answering pushed no screen.
        QCOMPARE(Navigator::key()->depth(), 1);
        QTRY_COMPARE(ui.window()->activeFocusItem(), focusBefore);
    }

    // Asks queue: the second dialog shows once the first is answered.
    void asksQueue()
    {
        QuickHarness ui;
        QVERIFY2(openApp(ui, QSize(1000, 700)), qPrintable(ui.error()));
        Asked first;
        Asked second;
        // The second ask starts while the first dialog is still being set up, so it has to wait
        // its turn.
        first.start(logoutQuestion());
        // No cancelText is set here, and the check below expects the cancel button to be hidden.
        DialogRequest notice;
        notice.title = QStringLiteral("Daily limit reached");
        notice.confirmText = QStringLiteral("Got it");
        second.start(notice);
        QTRY_VERIFY(dialogOpen(ui));
        QCOMPARE(ui.text(QStringLiteral("dialogTitle")), QStringLiteral("Logout"));
        QVERIFY(ui.click(QStringLiteral("dialogCancel")));
        QTRY_VERIFY(first.done);
        // Cancel answers false rather than nothing.
        QCOMPARE(first.answer, std::optional<bool>(false));
        QTRY_COMPARE(ui.text(QStringLiteral("dialogTitle")), QStringLiteral("Daily limit reached"));
        QTRY_VERIFY(dialogOpen(ui));
        QVERIFY(!ui.find(QStringLiteral("dialogCancel"))->isVisible());
        // The second ask stays pending while its dialog is showing.
        QVERIFY(!second.done);
        QVERIFY(ui.click(QStringLiteral("dialogConfirm")));
        QTRY_VERIFY(second.done);
        QCOMPARE(second.answer, std::optional<bool>(true));
    }

    // Without a root view nobody can answer: the ask completes with nothing at once.
    void noRootViewMeansNoAnswer()
    {
        // By now every harness from the earlier slots is destroyed, and this slot needs no dialog
        // host registered.
        QCOMPARE(Dialogs::key(), nullptr);
        Asked asked;
        asked.start(logoutQuestion());
        // QTRY accepts the result whether it comes at once or on a later event-loop pass.
        QTRY_VERIFY(asked.done);
        QVERIFY(!asked.answer.has_value());
    }
};

QTEST_MAIN(DialogsUiTest)
#include "DialogsUiTest.moc"
