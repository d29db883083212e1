#include "TestPictures.h"
#include "core/network/QmlNetworkAccessFactory.h"
#include "support/FakeHttpsServer.h"
#include "ui/support/QuickHarness.h"

#include <QFile>
#include <QImage>
#include <QTest>

using TestSupport::FakeHttpsServer;
using TestSupport::ScriptedReply;

// Not a check of behaviour: it lays every shared view out in its states and saves the page
// for review. It fails only if the page cannot be built or the pictures do not settle.
class WidgetsGalleryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gallery_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<int>("width");
        for (const char *theme : {"light", "dark"})
            for (int width : {1000, 400})
                QTest::addRow("%s %d", theme, width) << QByteArray(theme) << width;
    }
    void gallery()
    {
        QFETCH(QByteArray, theme);
        QFETCH(int, width);
        qputenv("KESTROVA_THEME", theme);
        FakeHttpsServer server;
        ScriptedReply picture;
        picture.headers = {{"Content-Type", "image/png"}};
        picture.body = TestPictures::png({420, 180}, QColor(0x93, 0xC5, 0xFD));
        server.route("GET", "/media/figure.png", picture);
        ScriptedReply option = picture;
        option.body = TestPictures::png({160, 60}, QColor(0xFD, 0xE6, 0x8A));
        server.route("GET", "/media/option.png", option);
        server.route("GET", "/media/slow.png", ScriptedReply::stalled(picture.body));
        QmlNetworkAccessFactory network(server.trustingConfiguration());

        QFile file(QStringLiteral(":/WidgetsGallery.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray qml = file.readAll();
        qml.replace("@BASE@", server.baseUrl().toString().toUtf8());

        QuickHarness ui;
        ui.engine().setNetworkAccessManagerFactory(&network);
        QVERIFY2(ui.loadInline(qml, {width, 800}), qPrintable(ui.error()));
        QQuickItem *page = qobject_cast<QQuickItem *>(ui.root());
        QTRY_VERIFY(page->implicitHeight() > 0);
        QTRY_COMPARE(ui.find("figureLoaded")->property("status").toInt(), 2);
        QTRY_COMPARE(ui.find("figureMissing")->property("status").toInt(), 3);
        QTRY_COMPARE(ui.find("figureLoading")->property("status").toInt(), 1);
        QTRY_COMPARE(ui.find("optionFigure")->property("status").toInt(), 2);
        // Entrances and gauges have come to rest.
        QVERIFY(ui.waitUntilSettled());
        page->setWidth(width);
        ui.resize({width, int(page->implicitHeight())});
        page->setHeight(page->implicitHeight());
        // Keyboard focus on one button, the pointer over another.
        ui.find(QStringLiteral("galleryPrimary"))->forceActiveFocus(Qt::TabFocusReason);
        QQuickItem *iconButton = ui.find(QStringLiteral("galleryIconButton"));
        QTest::mouseMove(ui.window(), iconButton->mapToScene(QPointF(iconButton->width() / 2, iconButton->height() / 2)).toPoint());
        QTRY_VERIFY(iconButton->property("hovered").toBool());
        QVERIFY(ui.waitForFrame());
        const QString path = ui.screenshot(QStringLiteral("widgets-%1-%2").arg(QString::fromLatin1(theme)).arg(width));
        // The window may come out taller than asked for: keep the page only.
        const QImage shot(path);
        QVERIFY(!shot.isNull());
        shot.copy(0, 0, width, int(page->implicitHeight())).save(path);
        qInfo() << "saved" << path;
        server.releaseStalled();
    }
};

QTEST_MAIN(WidgetsGalleryTest)
#include "WidgetsGalleryTest.moc"
