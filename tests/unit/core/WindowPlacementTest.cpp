#include "shell/WindowPlacement.h"

#include <QTest>

class WindowPlacementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void place_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // 1100 × 760 wanted, 320 × 480 at least.
        QTest::newRow("room to spare") << QRect(0, 0, 1920, 1040) << QRect(410, 140, 1100, 760);
        // 1400 × 900 at 150 %: 933 × 600 logical, less a 40 px panel.
        QTest::newRow("150 % of 1400x900") << QRect(0, 0, 933, 560) << QRect(47, 28, 839, 504);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 984) << QRect(2010, 112, 1100, 760);
        QTest::newRow("below the minimum") << QRect(0, 0, 340, 500) << QRect(10, 10, 320, 480);
        QTest::newRow("smaller than the minimum") << QRect(0, 24, 300, 400) << QRect(0, 24, 320, 480);
    }
    void place()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::place({1100, 760}, {320, 480}, available), expected);
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
