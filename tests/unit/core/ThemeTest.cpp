#include "core/theme/AppTheme.h"
#include "core/theme/WidthClass.h"

#include <QSignalSpy>
#include <QTest>

class ThemeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagePadding_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("padding");
        QTest::newRow("phone") << 360.0 << 16.0;
        QTest::newRow("832") << 832.0 << 16.0;
        QTest::newRow("833") << 834.0 << 17.0;
        QTest::newRow("1000") << 1000.0 << 100.0;
    }
    void pagePadding()
    {
        QFETCH(double, width);
        QFETCH(double, padding);
        QCOMPARE(WidthClass::pagePadding(width), padding);
        QCOMPARE(AppTheme::pagePadding(width), padding);
    }

    void widthClass_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("720 is narrow") << 720.0 << false;
        QTest::newRow("720.5 is wide") << 720.5 << true;
        QTest::newRow("721 is wide") << 721.0 << true;
        QTest::newRow("320 is narrow") << 320.0 << false;
    }
    void widthClass()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QCOMPARE(WidthClass::isWide(width), wide);
        QCOMPARE(AppTheme::isWide(width), wide);
    }

    void switchesThemeOverTwoHundredMs()
    {
        AppTheme theme; // KESTROVA_THEME=light in the test environment
        QVERIFY(!theme.dark());
        QCOMPARE(theme.background(), QColor("#F8FAFC"));
        QCOMPARE(theme.text(), QColor("#0F2B4A"));

        QSignalSpy colors(&theme, &AppTheme::colorsChanged);
        QElapsedTimer clock;
        clock.start();
        theme.setDark(true);
        QVERIFY(theme.dark());
        // Not switched at once: the colours pass through intermediate values.
        QVERIFY(theme.darkness() < 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(theme.darkness(), 1.0, 2000);
        QVERIFY(clock.elapsed() >= 190);
        QVERIFY(colors.count() > 2);
        QCOMPARE(theme.background(), QColor("#111827"));
        QCOMPARE(theme.text(), QColor("#E2E8F0"));
        QCOMPARE(theme.fieldFill(), QColor("#1A2535"));
        // Colours that carry meaning stay fixed.
        QCOMPARE(theme.brand(), QColor("#0F4C81"));
        QCOMPARE(theme.error(), QColor("#DC2626"));
    }

    void typography()
    {
        QCOMPARE(AppTheme::headlineLarge().pixelSize(), 32);
        QCOMPARE(AppTheme::headlineLarge().weight(), QFont::Bold);
        QVERIFY(qAbs(AppTheme::headlineLarge().letterSpacing() + 1.0) < 0.02);
        QCOMPARE(AppTheme::labelSmall().pixelSize(), 11);
        QVERIFY(qAbs(AppTheme::labelSmall().letterSpacing() - 0.4) < 0.02); // stored in 1/64 px
        QCOMPARE(AppTheme::titleLarge().weight(), QFont::DemiBold);
        QCOMPARE(AppTheme::bodyMedium().family(), QStringLiteral("Inter"));
    }

    void iconsAreBundledInEveryStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("filled") << QStringLiteral("filled");
        QTest::newRow("outlined") << QStringLiteral("outlined");
        QTest::newRow("round") << QStringLiteral("round");
    }
    void iconsAreBundledInEveryStyle()
    {
        QFETCH(QString, style);
        const QUrl url = AppTheme::icon(QStringLiteral("trending_up"), style);
        QFile file(QLatin1Char(':') + url.path());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(url.toString()));
        QVERIFY(file.readAll().startsWith("<svg"));
    }
};

QTEST_MAIN(ThemeTest)
#include "ThemeTest.moc"
