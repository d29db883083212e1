/*
 * Checks the shell's start-up in two steps. First the splash screen is loaded alone for each theme
 * and size and sampled: its corner colours must match the same gradient values in both themes, and
 * its centre must show white content. Then the full app window is loaded with empty storage and
 * must settle on the login screen as its only route. After that, Escape and Alt+Left must pop a
 * pushed screen but never the first one. The theme is chosen through an environment variable that
 * is set before any QML loads.
 */
#include "core/navigation/Navigator.h"
#include "core/storage/StorageService.h"
#include "support/AwaitTask.h"
#include "ui/support/QuickHarness.h"

#include <QTest>

using TestSupport::awaitTask;

class ShellUiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splash_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light wide") << QByteArray("light") << QSize(1000, 700);
        QTest::newRow("light narrow") << QByteArray("light") << QSize(400, 760);
        QTest::newRow("dark wide") << QByteArray("dark") << QSize(1000, 700);
        QTest::newRow("dark narrow") << QByteArray("dark") << QSize(400, 760);
    }
    void splash()
    {
        QFETCH(QByteArray, theme);
        QFETCH(QSize, size);
        // Set before load so the QML reads it when it is created; the value stays set for the
        // slots that follow.
        qputenv("KESTROVA_THEME", theme);
        QuickHarness ui; // no navigator: the gate reads the store and stays
        QVERIFY2(ui.load(QStringLiteral("shell/InitialScreen.qml"), {}, size), qPrintable(ui.error()));
        QCOMPARE(ui.text(QStringLiteral("splashTitle")), QStringLiteral("Kestrova"));

        const QImage image = ui.grab();
        QCOMPARE(image.size(), size);
        // The brand gradient runs diagonally, the same in both themes.
        const QColor topLeft = image.pixelColor(2, 2);
        const QColor bottomRight = image.pixelColor(size.width() - 3, size.height() - 3);
        QVERIFY2(qAbs(topLeft.red() - 0x0F) <= 6 && qAbs(topLeft.blue() - 0x4A) <= 8, qPrintable(topLeft.name()));
        QVERIFY2(qAbs(bottomRight.red() - 0x15) <= 6 && qAbs(bottomRight.blue() - 0xC0) <= 8,
                 qPrintable(bottomRight.name()));
        // Something white (icon, name, spinner) is drawn in the centre column.
        int white = 0;
        // Scans the middle third of the rows and an 80-pixel column around the centre. At 1000x700
        // that is rows 233 to 465 and columns 460 to 539, 18640 pixels, of which more than 200
        // must have lightness above 240.
        for (int y = size.height() / 3; y < size.height() * 2 / 3; ++y)
            for (int x = size.width() / 2 - 40; x < size.width() / 2 + 40; ++x)
                white += image.pixelColor(x, y).lightness() > 240 ? 1 : 0;
        QVERIFY2(white > 200, qPrintable(QString::number(white)));
        // The name carries theme and width, e.g. splash-dark-400.
        ui.screenshot(QStringLiteral("splash-%1-%2").arg(QString::fromLatin1(theme)).arg(size.width()));
    }

    void rootViewGoesThroughTheGate()
    {
        qputenv("KESTROVA_THEME", "light");
        awaitTask(StorageService::clearAll());
        QuickHarness ui;
        // No size is passed, so the harness's default size applies.
        QVERIFY2(ui.load(QStringLiteral("shell/KestrovaApp.qml")), qPrintable(ui.error()));
        QCOMPARE(ui.window()->title(), QStringLiteral("Kestrova"));
        Navigator *navigator = Navigator::key();
        QVERIFY(navigator);
        QTRY_COMPARE(navigator->currentScreen(), QStringLiteral("LoginScreen"));
        QCOMPARE(navigator->depth(), 1);
        // The route stack shows the login screen alone once the transition is over.
        QQuickItem *routeStack = ui.find(QStringLiteral("routeStack"));
        QVERIFY(routeStack);
        // The view's depth and busy flag lag behind the navigator until its transition ends, hence
        // QTRY here.
        QTRY_COMPARE(routeStack->property("depth").toInt(), 1);
        QTRY_VERIFY(!routeStack->property("busy").toBool());
        auto *current = routeStack->property("currentItem").value<QQuickItem *>();
        QVERIFY(current);
        QCOMPARE(current->property("screenName").toString(), QStringLiteral("LoginScreen"));
        QVERIFY(current->isVisible());
        // The gate screen must be gone from the tree, not just hidden.
        QVERIFY(!ui.find(QStringLiteral("initialScreen")));

        // Escape on the first route leaves it in place.
        ui.key(Qt::Key_Escape);
        // Checked at once, with no QTRY, because nothing should change here.
        QCOMPARE(navigator->depth(), 1);
        // A pushed screen goes back with Escape and with Alt+Left.
        navigator->open(QStringLiteral("StudentDashboardScreen"));
        QTRY_COMPARE(routeStack->property("depth").toInt(), 2);
        ui.key(Qt::Key_Escape);
        // The navigator pops as soon as the key is handled; the route stack follows once its
        // transition has run.
        QCOMPARE(navigator->depth(), 1);
        QTRY_COMPARE(routeStack->property("depth").toInt(), 1);
        navigator->open(QStringLiteral("StudentDashboardScreen"));
        QTRY_COMPARE(routeStack->property("depth").toInt(), 2);
        ui.key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(navigator->depth(), 1);
        QTRY_COMPARE(routeStack->property("depth").toInt(), 1);
    }
};

QTEST_MAIN(ShellUiTest)
#include "ShellUiTest.moc"
