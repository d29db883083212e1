/*
 * Checks small display rules used by widgets: whole and one-decimal percent text, the score colour
 * band, removal of the exception marker from error text, and the shimmer grid tile width. Each is
 * a plain function driven by a data table, so the cases sit on edges: band borders, exact halves,
 * negatives, NaN and infinity.
 */
#include "core/network/ErrorText.h"
#include "core/utils/NumberFormat.h"
#include "shared/rules/ScoreBand.h"
#include "core/theme/ShimmerLayout.h"

#include <QTest>
#include <limits>

class WidgetRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The gauge's figure is the rounded score; its colour is the band of the unrounded one.
    void scoreFigureAndBand_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QColor>("colour");
        // Fixed colour values rather than theme calls, so the band is checked against literals.
        const QColor green(0x16, 0xA3, 0x4A), amber(0xD9, 0x77, 0x06), red(0xDC, 0x26, 0x26);
        QTest::newRow("79.5 shows 80 but is amber") << 79.5 << "80%" << amber;
        QTest::newRow("80 is green") << 80.0 << "80%" << green;
        QTest::newRow("79.999 is amber") << 79.999 << "80%" << amber;
        QTest::newRow("50 is amber") << 50.0 << "50%" << amber;
        QTest::newRow("49.99 is red") << 49.99 << "50%" << red;
        QTest::newRow("0 is red") << 0.0 << "0%" << red;
        QTest::newRow("120 shows 120") << 120.0 << "120%" << green;
        // Halves round away from zero, not to even: 2.5 gives 3 and -2.5 gives -3.
        QTest::newRow("half rounds up, not to even") << 2.5 << "3%" << red;
        QTest::newRow("negative half rounds away from zero") << -2.5 << "-3%" << red;
        // -0.4 rounds to zero and is shown without a minus sign.
        QTest::newRow("small negative shows 0") << -0.4 << "0%" << red;
        // NaN shows a dash instead of a figure and falls in the red band.
        QTest::newRow("not a number is red, no figure")
            << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("\u2014") << red;
    }
    void scoreFigureAndBand()
    {
        QFETCH(double, score);
        QFETCH(QString, figure);
        QFETCH(QColor, colour);
        QCOMPARE(NumberFormat::wholePercent(score), figure);
        QCOMPARE(ScoreBands::colorOf(score), colour);
    }

    void oneDecimalPercent_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("79.96 rounds up to 80.0") << 79.96 << "80.0%";
        QTest::newRow("72.5 stays") << 72.5 << "72.5%";
        QTest::newRow("whole number gets its decimal") << 70.0 << "70.0%";
        // 0.25 gives 0.3% and -0.25 gives -0.3%, the half rounding away from zero.
        QTest::newRow("exact half goes away from zero") << 0.25 << "0.3%";
        QTest::newRow("negative exact half goes away from zero") << -0.25 << "-0.3%";
        // A value that rounds to zero from below shows 0.0%, not -0.0%.
        QTest::newRow("tiny negative is not -0.0") << -0.04 << "0.0%";
        QTest::newRow("above a hundred") << 120.0 << "120.0%";
        // NaN and infinity both show a dash.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("\u2014");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("\u2014");
    }
    void oneDecimalPercent()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberFormat::oneDecimalPercent(value), text);
    }

    // Every Exception: followed by a space is removed wherever it appears, matched with case;
    // without the space or in lower case the text stays as it is.
    void errorTextLosesEveryMarker_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leading") << "Exception: Failed to load assignments" << "Failed to load assignments";
        QTest::newRow("only the marker") << "Exception: " << "";
        QTest::newRow("several") << "Exception: Exception: a, Exception: b" << "a, b";
        QTest::newRow("in the middle") << "Load failed (Exception: timeout)" << "Load failed (timeout)";
        QTest::newRow("without the space it stays") << "Exception:x" << "Exception:x";
        QTest::newRow("other case stays") << "exception: x" << "exception: x";
        QTest::newRow("plain text") << "No questions found" << "No questions found";
    }
    void errorTextLosesEveryMarker()
    {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(ErrorText::withoutMarker(raw), shown);
    }

    void shimmerGridTileWidthFollowsTheWindow_data()
    {
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<double>("tileWidth");
        // 400 wide: 2 × 176 = 352 leaves 48 for the gap and both margins; 1000 wide: 2 × 476 = 952
        // leaves the same 48.
        QTest::newRow("400 wide") << 400.0 << 176.0;
        QTest::newRow("1000 wide") << 1000.0 << 476.0;
    }
    void shimmerGridTileWidthFollowsTheWindow()
    {
        QFETCH(double, windowWidth);
        QFETCH(double, tileWidth);
        QCOMPARE(ShimmerLayout::gridTileWidth(windowWidth), tileWidth);
        // Two tiles, the gap and both margins fill the window exactly.
        QCOMPARE(2 * tileWidth + ShimmerLayout::gap() + 2 * ShimmerLayout::margin(), windowWidth);
    }
};

// A full application object is built here, unlike the GUI-less mains of the other tests.
QTEST_MAIN(WidgetRulesTest)
#include "WidgetRulesTest.moc"
