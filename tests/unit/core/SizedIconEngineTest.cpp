#include "shell/SizedIconEngine.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

// Three files of one colour each, so a picture shows which file it came from.
class SizedIconEngineTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QIcon m_icon;

    static QColor colourOf(int size) { return size == 16 ? Qt::red : size == 32 ? Qt::green : Qt::blue; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QList<SizedIconEngine::File> files;
        for (int size : {16, 32, 64}) {
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(colourOf(size));
            const QString path = m_dir.filePath(QStringLiteral("icon-%1.png").arg(size));
            QVERIFY(image.save(path));
            files.append({size, path});
        }
        m_icon = QIcon(new SizedIconEngine(files));
    }

    void pixmapComesFromTheNearestFileAtLeastAsLarge_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("file");
        QTest::newRow("exact smallest") << 16 << 16 << 16;
        QTest::newRow("between: scaled down from the next") << 20 << 20 << 32;
        QTest::newRow("exact largest") << 64 << 64 << 64;
        QTest::newRow("above the largest: never scaled up") << 100 << 64 << 64;
    }
    void pixmapComesFromTheNearestFileAtLeastAsLarge()
    {
        QFETCH(int, asked);
        QFETCH(int, side);
        QFETCH(int, file);
        const QImage image = m_icon.pixmap(QSize(asked, asked)).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        QCOMPARE(image.pixelColor(side / 2, side / 2), colourOf(file));
    }

    void listsEverySize()
    {
        QCOMPARE(m_icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
        QVERIFY(!m_icon.isNull());
        QVERIFY(QIcon(new SizedIconEngine({})).isNull());
    }
};

QTEST_MAIN(SizedIconEngineTest)
#include "SizedIconEngineTest.moc"
