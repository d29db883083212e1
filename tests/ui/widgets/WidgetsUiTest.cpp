/*
 * Qt Test cases that load small QML pages around the app's shared widgets in a QuickHarness and
 * check their layout, colours, animations and signals. Most cases wrap a body with page(), load it
 * with loadInline, wait on item properties with QTRY, then read items found by objectName or
 * pixels of a window grab. Picture cases start a FakeHttpsServer and give the engine a
 * QmlNetworkAccessFactory before loading, so the QML image requests reach that server. Some cases
 * drive GaugePainter, CountingGauge and StripScrollController from C++ directly.
 */
#include "FigurePicture.h"
#include "GaugePainter.h"
#include "TestPictures.h"
#include "core/network/QmlNetworkAccessFactory.h"
#include "features/student/attempt/StripScrollController.h"
#include "support/FakeHttpsServer.h"
#include "ui/support/QuickHarness.h"

#include <QPainter>
#include <QSslCertificate>
#include <algorithm>
#include <QTest>
#include <cmath>
#include <limits>

using TestSupport::FakeHttpsServer;
using TestSupport::ScriptedReply;

namespace {
// Colours the light theme is expected to give; items' color properties and grabbed pixels are
// compared against them with near().
const QColor primary(0x0F, 0x4C, 0x81), green(0x16, 0xA3, 0x4A), amber(0xD9, 0x77, 0x06), red(0xDC, 0x26, 0x26);
const QColor lightGrey(0xF3, 0xF4, 0xF6), trackGrey(0xE5, 0xE7, 0xEB);

// Wraps a QML body in an Item with id root of the given size and imports QtQuick plus both
// Kestrova modules, so bodies can bind to root.* properties; the default {500, 400} writes "width:
// 500; height: 400".
QByteArray page(const QByteArray &body, QSize size = {500, 400})
{
    return "import QtQuick\nimport Kestrova.Core\nimport Kestrova\nItem {\n id: root\n width: "
           + QByteArray::number(size.width()) + "; height: " + QByteArray::number(size.height()) + "\n" + body + "\n}\n";
}

// Compares red, green and blue separately and ignores alpha; a tolerance of 0 demands the exact
// RGB value.
bool near(QColor a, QColor b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// A null item gives an invalid QColor, so a missing item fails the colour check instead of being
// dereferenced.
QColor colourProperty(QQuickItem *item) { return item ? item->property("color").value<QColor>() : QColor(); }

// The item's own bounds mapped through all its ancestors into window coordinates, for comparing
// positions and sampling grabbed pixels.
QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Only the content type and body are set; the other fields keep ScriptedReply's defaults.
ScriptedReply pngReply(const QByteArray &png)
{
    ScriptedReply reply;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = png;
    return reply;
}

// Pixels on the gauge's ring (radius r around the centre, within the stroke) of one colour.
int ringPixels(const QImage &image, QPointF centre, qreal radius, QColor colour)
{
    // Every pixel of the image is visited; it counts when its centre (x + 0.5, y + 0.5) lies
    // within 3 of the radius and its colour is within 10 per channel, so one call measures a band
    // about 6 pixels wide around the ring.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const qreal d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (std::abs(d - radius) <= 3 && near(image.pixelColor(x, y), colour, 10))
                ++count;
        }
    return count;
}

// Counts each paint call before handing it on, so a test can tell how many frames actually redrew
// the gauge.
class CountingGauge : public GaugePainter
{
public:
    int paints = 0;
    void paint(QPainter *painter) override
    {
        ++paints;
        GaugePainter::paint(painter);
    }
};
} // namespace

class WidgetsUiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function; each case's QuickHarness creates its own engine, which then
    // starts in the light theme the colour constants belong to.
    void init() { qputenv("KESTROVA_THEME", "light"); }

    void stripShowsCurrentBeforeAnswered()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(
            AppQuestionStrip { objectName: "strip"; width: 500; totalQuestions: 5; currentIndex: 2
                               answeredIndices: [0, 2] })")),
                 qPrintable(ui.error()));
        // The strip's height is fixed at 48 whatever the question count.
        QCOMPARE(ui.find("strip")->height(), 48.0);
        // Circle 1 (index 0) answered, circle 2 plain, circle 3 current although answered.
        QTRY_VERIFY(near(colourProperty(ui.find("questionCircle0")), green, 0));
        QTRY_VERIFY(near(colourProperty(ui.find("questionCircle1")), lightGrey, 0));
        QTRY_VERIFY(near(colourProperty(ui.find("questionCircle2")), primary, 0));
        // Grabbed only after the colours have reached their end values, so the pixel checks do not
        // catch a colour mid-animation.
        const QImage image = ui.grab();
        // Index 2 is both answered and current and must show primary; index 3 is neither and stays
        // grey.
        const QList<std::pair<int, QColor>> expected{{0, green}, {1, lightGrey}, {2, primary}, {3, lightGrey}};
        for (const auto &[index, colour] : expected) {
            QQuickItem *circle = ui.find(QStringLiteral("questionCircle%1").arg(index));
            // For index 3 the expected x is 12 + 3 × 42 = 138.
            const QRectF rect = sceneRect(circle);
            QCOMPARE(rect.size(), QSizeF(36, 36));
            // 12 at the start, then one circle and a gap of 6 per question.
            QCOMPARE(rect.x(), 12.0 + 42.0 * index);
            // Left of the number, inside the circle.
            const QColor pixel = image.pixelColor(int(rect.x() + 8), int(rect.center().y()));
            // On failure the message names the circle and the sampled colour in hex.
            QVERIFY2(near(pixel, colour), qPrintable(QStringLiteral("circle %1: %2").arg(index).arg(pixel.name())));
        }
    }

    void stripChangesStateWithAnimation()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(
            property int current: 0
            AppQuestionStrip { width: 500; totalQuestions: 5; currentIndex: root.current })")),
                 qPrintable(ui.error()));
        // Circle 1 goes from plain to current when root.current becomes 1.
        QQuickItem *circle = ui.find("questionCircle1");
        QTRY_VERIFY(near(colourProperty(circle), lightGrey, 0));
        // Every sample taken while waiting is kept, so the in-between colours can be checked
        // afterwards.
        QList<QColor> seen;
        ui.root()->setProperty("current", 1);
        // Part way between grey and blue on the way, then blue: sampled on every turn of the
        // event loop until it is blue.
        QTest::qWaitFor([&] {
            seen.append(colourProperty(circle));
            return near(seen.constLast(), primary, 0);
        }, 2000);
        // The result of qWaitFor is not checked, so this line is what fails when the 2000 ms run
        // out before the circle turns blue.
        QVERIFY(near(colourProperty(circle), primary, 0));
        // A sample counts as midway only if it is more than 2 from both ends on some channel; a
        // colour that jumps straight from grey to blue leaves no such sample.
        const bool midway = std::any_of(seen.cbegin(), seen.cend(), [](QColor c) {
            return !near(c, lightGrey, 2) && !near(c, primary, 2);
        });
        // The failure message gives the number of samples taken.
        QVERIFY2(midway, qPrintable(QString::number(seen.size())));
    }

    void stripTapReportsIndexWithoutScrolling()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(
            property int tapped: -1
            AppQuestionStrip { width: 300; totalQuestions: 30; currentIndex: 0
                               scrollController: StripScrollController {}
                               onQuestionTap: index => root.tapped = index })")),
                 qPrintable(ui.error()));
        // The list's scroll position before the tap, to show that the tap alone does not move it.
        QQuickItem *list = ui.find("questionStripList");
        const qreal before = list->property("contentX").toReal();
        // Circle 5 starts at 12 + 5 × 42 = 222 and ends at 258, inside the 300-wide strip, so it
        // can be clicked without scrolling first.
        QVERIFY(ui.click("questionCircle5"));
        QTRY_COMPARE(ui.root()->property("tapped").toInt(), 5);
        // Time, not state: proves that no scroll starts meanwhile.
        QTest::qWait(100);
        // Compared exactly: any scroll movement at all changes contentX.
        QCOMPARE(list->property("contentX").toReal(), before);
    }

    void controllerScrollsTheStripAndFollowsTheStudent()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(
            AppQuestionStrip { objectName: "strip"; width: 300; totalQuestions: 50; currentIndex: 0
                               scrollController: StripScrollController {} })")),
                 qPrintable(ui.error()));
        // The controller declared in QML is read back through the strip's property and cast to its
        // C++ type.
        auto *controller = qvariant_cast<StripScrollController *>(ui.find("strip")->property("scrollController"));
        QVERIFY(controller);
        // The controller only knows the strip's sizes once it is attached to the list.
        QTRY_VERIFY(controller->attached());
        QCOMPARE(controller->viewportWidth(), 300.0);
        // The content is 24 + 50 × 42 = 2124 wide; less the 300 viewport, the furthest offset is
        // 1824.
        QCOMPARE(controller->maxOffset(), 24 + 50 * 42 - 300.0);

        // The practice rule for index 10: 10 × 44 − 120 = 320.
        controller->animateTo(320, 200);
        // Animating turns true at once after animateTo, before any frame has been drawn.
        QVERIFY(controller->animating());
        QTRY_VERIFY(!controller->animating());
        QQuickItem *list = ui.find("questionStripList");
        // Circle 10 is only checked once it exists after the scroll, in case the list creates it
        // late.
        QTRY_VERIFY(ui.find("questionCircle10"));
        // Circle 11 starts at 12 + 10 × 42 = 432 in the strip, so at 112 on screen.
        QCOMPARE(sceneRect(ui.find("questionCircle10")).x(), 432.0 - 320.0);

        // The student drags the strip: the controller follows.
        list->setProperty("contentX", 500.0);
        // The controller's offset is the list's contentX plus 12: contentX 500 gives 512.
        QCOMPARE(controller->offset(), 512.0);
        controller->jumpTo(0);
        // The same 12 the other way: offset 0 puts contentX at −12.
        QCOMPARE(list->property("contentX").toReal(), -12.0);
    }

    void emptyStripKeepsItsHeight()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(AppQuestionStrip { objectName: "strip"; width: 300; totalQuestions: 0 })")),
                 qPrintable(ui.error()));
        QCOMPARE(ui.find("strip")->height(), 48.0);
        // No circles are made for zero questions, so find returns null.
        QVERIFY(!ui.find("questionCircle0"));
    }

    void figureAndOptionPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status"); // FigurePicture::Status
        // Whether the fake server must have seen a request; the plain-http URL points elsewhere,
        // so the server stays untouched there.
        QTest::addColumn<bool>("requested");
        QTest::newRow("loads") << "/media/figure.png" << int(FigurePicture::Ready) << true;
        QTest::newRow("404") << "/media/missing.png" << int(FigurePicture::Error) << true;
        QTest::newRow("not a picture") << "/media/text.png" << int(FigurePicture::Error) << true;
        QTest::newRow("plain http refused") << "http://127.0.0.1:1/figure.png" << int(FigurePicture::Error) << false;
    }
    void figureAndOptionPictures()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, requested);
        FakeHttpsServer server;
        server.route("GET", "/media/figure.png", pngReply(TestPictures::png({300, 900}, QColor(0x33, 0x66, 0xCC))));
        server.route("GET", "/media/text.png", ScriptedReply::text(200, "not an image"));
        // Anything else answers 404.
        QmlNetworkAccessFactory network(server.trustingConfiguration());
        QuickHarness ui;
        ui.engine().setNetworkAccessManagerFactory(&network);
        // Paths starting with '/' are resolved against the fake server; a full URL is used as it
        // stands.
        const QString url = path.startsWith('/') ? server.url(path).toString() : path;
        QVERIFY2(ui.loadInline(page(QStringLiteral(R"(
            Column { width: 480; spacing: 10
              AppFigureImage { objectName: "figure"; url: "%1" }
              Text { objectName: "after"; text: "Question text" } })").arg(url).toUtf8(), {500, 600})),
                 qPrintable(ui.error()));
        QQuickItem *frame = ui.find("figure");
        // Waits for the figure to reach the row's end state.
        QTRY_COMPARE(frame->property("status").toInt(), status);
        QCOMPARE(server.requestCount() > 0, requested);
        // The frame takes the Column's full width of 480.
        QCOMPARE(frame->width(), 480.0);
        // The frame never grows past 260, whatever the picture's height.
        QVERIFY(frame->height() <= 260);
        QQuickItem *unavailable = ui.find("figureUnavailable");
        const QImage image = ui.grab();
        if (status == FigurePicture::Ready) {
            // 300 × 900 scaled down to the 258 inside the frame, centred across.
            QCOMPARE(frame->height(), 260.0);
            QVERIFY(!unavailable->isVisible());
            // Scaled to 258 high, the picture is 300 × 258 / 900 = 86 wide, leaving about 197 of
            // white on each side of it, so 20 in from the frame's left edge is blank.
            const QRectF rect = sceneRect(frame);
            QVERIFY(near(image.pixelColor(rect.center().toPoint()), QColor(0x33, 0x66, 0xCC)));
            // Beside the narrow picture the frame stays white.
            QVERIFY(near(image.pixelColor(int(rect.x() + 20), int(rect.center().y())), Qt::white));
        } else {
            QVERIFY(unavailable->isVisible());
            QCOMPARE(ui.text("figureUnavailable"), QStringLiteral("Image unavailable"));
            // The unavailable label is drawn inside the frame's bounds.
            QVERIFY(sceneRect(frame).contains(sceneRect(unavailable)));
        }
        // The question under it is laid out below the frame either way.
        QCOMPARE(ui.find("after")->y(), frame->height() + 10);
    }

    // Pictures go through the app's network rules: a redirect to another origin is not followed.
    void figureRedirects_data()
    {
        QTest::addColumn<bool>("sameOrigin");
        QTest::newRow("same origin followed") << true;
        QTest::newRow("other origin refused") << false;
    }
    void figureRedirects()
    {
        QFETCH(bool, sameOrigin);
        FakeHttpsServer server;
        FakeHttpsServer elsewhere;
        const QByteArray png = TestPictures::png({100, 50}, Qt::darkCyan);
        server.route("GET", "/media/moved.png", pngReply(png));
        elsewhere.route("GET", "/media/moved.png", pngReply(png));
        ScriptedReply redirect;
        redirect.status = 302;
        // The redirect points at the same server or at the second one, depending on the row.
        redirect.headers = {{"Location", (sameOrigin ? server : elsewhere).url("/media/moved.png").toEncoded()}};
        server.route("GET", "/media/old.png", redirect);
        // Both servers' certificates are trusted, so a refused redirect cannot come from a TLS
        // failure.
        QList<QSslCertificate> cas = QSslCertificate::fromData(server.caPem());
        cas += QSslCertificate::fromData(elsewhere.caPem());
        QmlNetworkAccessFactory network(cas);
        QuickHarness ui;
        ui.engine().setNetworkAccessManagerFactory(&network);
        QVERIFY2(ui.loadInline(page(QStringLiteral(R"(
            AppFigureImage { objectName: "figure"; width: 400; url: "%1" })").arg(server.url("/media/old.png").toString()).toUtf8())),
                 qPrintable(ui.error()));
        // Waits for either end state; this relies on Error coming after Ready in
        // FigurePicture::Status.
        QTRY_VERIFY(ui.find("figure")->property("status").toInt() >= int(FigurePicture::Ready));
        QCOMPARE(ui.find("figure")->property("status").toInt(),
                 int(sameOrigin ? FigurePicture::Ready : FigurePicture::Error));
        // The second server is never asked in either row: the same-origin row never points at it
        // and the other row must not follow the redirect.
        QCOMPARE(elsewhere.requestCount(), 0);
    }

    void figureShimmersWhileLoading()
    {
        FakeHttpsServer server;
        // The stalled reply is held back until releaseStalled, which keeps the figure loading for
        // the checks below.
        server.route("GET", "/media/slow.png", ScriptedReply::stalled(TestPictures::png({100, 100}, Qt::red)));
        QmlNetworkAccessFactory network(server.trustingConfiguration());
        QuickHarness ui;
        ui.engine().setNetworkAccessManagerFactory(&network);
        QVERIFY2(ui.loadInline(page(QStringLiteral(R"(
            AppFigureImage { objectName: "figure"; width: 400; url: "%1" })").arg(server.url("/media/slow.png").toString()).toUtf8())),
                 qPrintable(ui.error()));
        // The request has reached the server, so the loading state checked next is the real one.
        QVERIFY(server.waitForRequests(1));
        QQuickItem *frame = ui.find("figure");
        QCOMPARE(frame->property("status").toInt(), int(FigurePicture::Loading));
        QCOMPARE(frame->height(), 142.0); // the 140 block inside the frame's border
        const QImage image = ui.grab();
        // The placeholder grey (or its highlight) fills the block.
        const QColor inside = image.pixelColor(200, 70);
        // Lightness between 220 and 252 excludes plain white and anything darker than a light
        // grey.
        QVERIFY2(inside.lightness() < 252 && inside.lightness() > 220, qPrintable(inside.name()));
        // Releasing the reply here lets the figure finish, so the test ends with no request still
        // pending.
        server.releaseStalled();
        QTRY_COMPARE(frame->property("status").toInt(), int(FigurePicture::Error));
    }

    void optionWithPictureSelectsOnATapAnywhere()
    {
        FakeHttpsServer server;
        server.route("GET", "/media/option.png", pngReply(TestPictures::png({200, 80}, QColor(0x22, 0xAA, 0x55))));
        QmlNetworkAccessFactory network(server.trustingConfiguration());
        QuickHarness ui;
        ui.engine().setNetworkAccessManagerFactory(&network);
        QVERIFY2(ui.loadInline(page(QStringLiteral(R"(
            property int taps: 0
            property bool chosen: false
            AppOptionTile { objectName: "tile"; width: 480; text: "Option A"; imageUrl: "%1"
                            isSelected: root.chosen
                            onTap: { root.taps++; root.chosen = true } })").arg(server.url("/media/option.png").toString()).toUtf8())),
                 qPrintable(ui.error()));
        QTRY_COMPARE(ui.find("optionFigure")->property("status").toInt(), int(FigurePicture::Ready));
        // The option's text is hidden once it shows a picture.
        QVERIFY(!ui.find("optionText")->isVisible());
        QQuickItem *tile = ui.find("tile");
        // The 80-high picture plus the frame's border gives 82, with 14 of padding above and
        // below, so 110 in all.
        QTRY_COMPARE(tile->height(), 14 + 82 + 14.0);

        // On the picture.
        QTest::mouseClick(ui.window(), Qt::LeftButton, {}, sceneRect(ui.find("optionFigure")).center().toPoint());
        QTRY_COMPARE(ui.root()->property("taps").toInt(), 1);
        // onTap sets root.chosen, which binds isSelected, so the indicator turns primary.
        QTRY_VERIFY(near(colourProperty(ui.find("optionIndicator")), primary, 0));
        // On the tile's bare right-hand padding.
        const QRectF rect = sceneRect(tile);
        // Five pixels inside the tile's right edge, away from both the picture and the indicator.
        QTest::mouseClick(ui.window(), Qt::LeftButton, {}, QPoint(int(rect.right() - 5), int(rect.center().y())));
        QTRY_COMPARE(ui.root()->property("taps").toInt(), 2);
        // Keyboard too.
        ui.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(ui.window()));
        tile->forceActiveFocus();
        // Space on the focused tile counts as a tap.
        ui.key(Qt::Key_Space);
        QTRY_COMPARE(ui.root()->property("taps").toInt(), 3);
    }

    void untappableOptionIgnoresTaps()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(
            property int taps: 0
            AppOptionTile { objectName: "tile"; width: 480; text: "Option B"; tappable: false
                            isSelected: true; onTap: root.taps++ })")),
                 qPrintable(ui.error()));
        QCOMPARE(ui.text("optionText"), QStringLiteral("Option B"));
        // click only reports that the item was found and clicked, not that a tap was handled.
        QVERIFY(ui.click("tile"));
        // Time, not state: proves that no tap is reported meanwhile.
        QTest::qWait(50);
        // Still zero: the click on an untappable tile reported nothing.
        QCOMPARE(ui.root()->property("taps").toInt(), 0);
        // No disabled look: the selected indicator keeps its blue.
        QTRY_VERIFY(near(colourProperty(ui.find("optionIndicator")), primary, 0));
    }

    void gaugeRing_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QColor>("band");
        QTest::addColumn<double>("coloured"); // share of the ring in the band colour
        // A score of 0 still labels in red, while no part of the ring is drawn in it.
        QTest::newRow("0 draws only the track") << 0.0 << "0%" << red << 0.0;
        // The label rounds 79.5 to 80, yet the arc covers 0.795 of the ring and the band stays
        // amber.
        QTest::newRow("79.5 shows 80 in amber") << 79.5 << "80%" << amber << 0.795;
        QTest::newRow("50 amber half way") << 50.0 << "50%" << amber << 0.5;
        // Above 100 the ring is full while the label keeps the real score.
        QTest::newRow("120 fills the ring") << 120.0 << "120%" << green << 1.0;
    }
    void gaugeRing()
    {
        QFETCH(double, score);
        QFETCH(QString, figure);
        QFETCH(QColor, band);
        QFETCH(double, coloured);
        QuickHarness ui;
        // Placed at (20, 20) with size 160, so the gauge's centre is at (100, 100) in the grab.
        QVERIFY2(ui.loadInline(page(QStringLiteral("AppScoreGauge { objectName: \"gauge\"; x: 20; y: 20; size: 160; score: %1 }")
                                        .arg(score)
                                        .toUtf8())),
                 qPrintable(ui.error()));
        QQuickItem *gauge = ui.find("gauge");
        // Waits for the count-up to end so the label and arc show the final score.
        QTRY_VERIFY(!gauge->property("animating").toBool());
        QCOMPARE(ui.text("gaugeFigure"), figure);
        QCOMPARE(colourProperty(ui.find("gaugeFigure")), band);
        const QImage image = ui.grab();
        const QPointF centre(100, 100);
        // The ring is sampled at half the gauge's size less the stroke width.
        const qreal radius = 80 - GaugePainter::strokeWidth;
        const int bandPixels = ringPixels(image, centre, radius, band);
        const int trackPixels = ringPixels(image, centre, radius, trackGrey);
        // The share of ring pixels in the band colour, against those still in the track grey.
        const double share = double(bandPixels) / double(bandPixels + trackPixels);
        // Exactly zero for a zero score, since the 0.05 tolerance below would allow a few stray
        // pixels.
        if (coloured == 0)
            QCOMPARE(bandPixels, 0);
        // Round caps add a little at both ends of a partial arc.
        QVERIFY2(std::abs(share - coloured) < 0.05,
                 qPrintable(QStringLiteral("band %1 track %2").arg(bandPixels).arg(trackPixels)));
        // The open quarter at the bottom stays empty.
        QVERIFY(near(image.pixelColor(100, int(100 + radius)), Qt::white, 2));
    }

    void gaugeRadiusFollowsTheWidth()
    {
        QImage canvas(300, 200, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // Painted straight onto a transparent 300 × 200 canvas with a full score, with no window
        // or QML involved.
        GaugePainter::paintGauge(&painter, canvas.size(), 100, green);
        painter.end();
        // Radius 150 − 10 = 140 around (150, 100): the left of the ring is at x = 10.
        QVERIFY(near(canvas.pixelColor(10, 100), green));
        // Fifty pixels inside the ring's left edge the canvas stays transparent, so only a ring is
        // drawn, not a filled disc.
        QCOMPARE(canvas.pixelColor(60, 100).alpha(), 0);
    }

    void shouldRepaint_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<double>("oldValue");
        QTest::addColumn<QColor>("oldColour");
        QTest::addColumn<double>("newValue");
        QTest::addColumn<QColor>("newColour");
        QTest::addColumn<bool>("repaint");
        QTest::newRow("same") << 42.0 << amber << 42.0 << amber << false;
        QTest::newRow("value changed") << 42.0 << amber << 42.5 << amber << true;
        QTest::newRow("colour changed") << 42.0 << amber << 42.0 << red << true;
        QTest::newRow("both changed") << 42.0 << amber << 90.0 << green << true;
        // NaN never compares equal to itself, so the row expects a repaint even though both values
        // and colours match.
        QTest::newRow("not a number") << nan << red << nan << red << true;
    }
    void shouldRepaint()
    {
        QFETCH(double, oldValue);
        QFETCH(QColor, oldColour);
        QFETCH(double, newValue);
        QFETCH(QColor, newColour);
        QFETCH(bool, repaint);
        QCOMPARE(GaugePainter::shouldRepaint(oldValue, oldColour, newValue, newColour), repaint);
    }

    void gaugePaintsOnlyOnChange()
    {
        // A bare QQuickWindow with the gauge added from C++, so every paint comes from the gauge's
        // own property changes.
        QQuickWindow window;
        window.resize(200, 200);
        CountingGauge gauge;
        gauge.setParentItem(window.contentItem());
        gauge.setSize({160, 160});
        gauge.setValue(30);
        gauge.setColor(red);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The first paint has happened, so later counts measure only changes.
        QTRY_VERIFY(gauge.paints > 0);
        // A change is painted in the next frame or not at all: count the paints of two frames.
        const auto paintsAfter = [&](auto change) {
            // This first frame flushes any paint still pending before the count is reset.
            QuickHarness::waitForFrame(&window);
            gauge.paints = 0;
            change();
            QuickHarness::waitForFrame(&window);
            QuickHarness::waitForFrame(&window);
            return gauge.paints;
        };
        // Setting the same value or colour again must cause no paint.
        QCOMPARE(paintsAfter([&] { gauge.setValue(30); }), 0);
        QCOMPARE(paintsAfter([&] { gauge.setColor(red); }), 0);
        QCOMPARE(paintsAfter([&] { gauge.setValue(31); }), 1);
        QCOMPARE(paintsAfter([&] { gauge.setColor(amber); }), 1);
        // With no change at all, nothing paints: the baseline for the rows above.
        QCOMPARE(paintsAfter([] {}), 0);
    }

    void gaugeDoesNotReplayForTheSameScore()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(
            property real result: 75
            property real firstShown: -1
            property int steps: 0
            property real lowest: 1000
            AppScoreGauge {
                id: gauge; objectName: "gauge"; score: root.result
                onShownValueChanged: {
                    if (root.firstShown < 0) root.firstShown = shownValue
                    root.steps++
                    root.lowest = Math.min(root.lowest, shownValue)
                }
            })")),
                 qPrintable(ui.error()));
        QQuickItem *gauge = ui.find("gauge");
        // First show: counts up from 0 in several steps, in the final colour.
        QCOMPARE(colourProperty(ui.find("gaugeFigure")), amber);
        QTRY_VERIFY(!gauge->property("animating").toBool());
        QCOMPARE(gauge->property("shownValue").toReal(), 75.0);
        const qreal firstShown = ui.root()->property("firstShown").toReal();
        // The first shown value lies below 75, which proves the gauge counted up instead of
        // jumping.
        QVERIFY2(firstShown >= 0 && firstShown < 75, qPrintable(QString::number(firstShown)));
        const int steps = ui.root()->property("steps").toInt();
        QVERIFY(steps >= 3);

        // Rebuilt with the same score: nothing moves.
        ui.root()->setProperty("result", 75.0);
        // Checked at once, before the event loop runs.
        QVERIFY(!gauge->property("animating").toBool());
        // Time, not state: proves that nothing starts moving meanwhile.
        QTest::qWait(50);
        QCOMPARE(gauge->property("shownValue").toReal(), 75.0);
        QCOMPARE(ui.root()->property("steps").toInt(), steps);
        QCOMPARE(ui.text("gaugeFigure"), QStringLiteral("75%"));

        // A new score: from the shown value, colour at once.
        ui.root()->setProperty("lowest", 1000.0);
        ui.root()->setProperty("result", 40.0);
        QCOMPARE(colourProperty(ui.find("gaugeFigure")), red);
        // The new score starts an animation at once.
        QVERIFY(gauge->property("animating").toBool());
        QTRY_VERIFY(!gauge->property("animating").toBool());
        QCOMPARE(gauge->property("shownValue").toReal(), 40.0);
        // It went down from 75 in steps and never passed below the new score (no restart at 0).
        QVERIFY(ui.root()->property("steps").toInt() >= steps + 3);
        // The lowest value seen is exactly 40: the gauge went down from 75 without restarting from
        // 0.
        QCOMPARE(ui.root()->property("lowest").toReal(), 40.0);
    }

    void errorStateShowsCleanTextAndRetries_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A message that is only the marker leaves an empty text.
        QTest::newRow("only the marker") << "Exception: " << "";
        // Every marker is removed, not only the first one.
        QTest::newRow("several markers") << "Exception: Failed Exception: twice" << "Failed twice";
    }
    void errorStateShowsCleanTextAndRetries()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QuickHarness ui;
        // The message is spliced into a QML string literal through arg.
        QVERIFY2(ui.loadInline(page(QStringLiteral(R"(
            property int retries: 0
            AppErrorState { anchors.fill: parent; message: "%1"; onRetry: root.retries++ })").arg(message).toUtf8())),
                 qPrintable(ui.error()));
        QCOMPARE(ui.text("errorMessage"), shown);
        QCOMPARE(ui.text("errorTitle"), QStringLiteral("Something went wrong"));
        QVERIFY(ui.find("errorRetryButton")->isVisible());
        QCOMPARE(ui.find("errorRetryButton")->property("text").toString(), QStringLiteral("Try Again"));
        QVERIFY(ui.click("errorRetryButton"));
        QTRY_COMPARE(ui.root()->property("retries").toInt(), 1);
    }

    void emptyStateEntersOnce()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(
            AppEmptyState { anchors.fill: parent; iconName: "assignment"; title: "No assignments yet"
                            message: "Your teacher has not assigned anything yet." })")),
                 qPrintable(ui.error()));
        // The column holding the title and message is the item whose opacity runs the entrance.
        QQuickItem *column = ui.find("emptyTitle")->parentItem();
        // Checked right after loading: the entrance starts below full opacity.
        QVERIFY(column->opacity() < 1);
        QTRY_COMPARE(column->opacity(), 1.0);
        QCOMPARE(ui.text("emptyMessage"), QStringLiteral("Your teacher has not assigned anything yet."));
        // The title is changed two levels up from emptyTitle; the entrance must not replay for it.
        ui.find("emptyTitle")->parentItem()->parentItem()->setProperty("title", "Changed");
        // Time, not state: proves that the entrance does not start again meanwhile.
        QTest::qWait(30);
        QCOMPARE(column->opacity(), 1.0);
    }

    void shimmerGridTilesFromTheWindowWidth()
    {
        QuickHarness ui;
        // The grid's own parent is narrower than the window; the tiles still follow the window.
        QVERIFY2(ui.loadInline(page(R"(Item { width: 300; ShimmerGrid { width: 400 } })", {400, 700}), {400, 700}),
                 qPrintable(ui.error()));
        QList<QRectF> tiles;
        for (int i = 0; i < 4; ++i)
            tiles.append(sceneRect(ui.find(QStringLiteral("shimmerTile%1").arg(i))));
        // The window is 400 wide: two tiles with 16 at both sides and between them are (400 − 3 ×
        // 16) / 2 = 176 wide, so the second column starts at 16 + 176 + 16 = 208; rows of 160 put
        // the second row at 16 + 160 + 16 = 192.
        QCOMPARE(tiles[0], QRectF(16, 16, 176, 160));
        QCOMPARE(tiles[1], QRectF(208, 16, 176, 160));
        QCOMPARE(tiles[2], QRectF(16, 192, 176, 160));
        QCOMPARE(tiles[3], QRectF(208, 192, 176, 160));
    }

    void shimmerSweepsOnlyWhileVisible()
    {
        QuickHarness ui;
        QVERIFY2(ui.loadInline(page(R"(ShimmerList { objectName: "list"; width: 400 })", {400, 700}), {400, 700}),
                 qPrintable(ui.error()));
        QQuickItem *list = ui.find("list");
        // Four 110 cards, 12 apart, 16 around: it takes only that height and is no flickable.
        QCOMPARE(list->height(), 16 + 4 * 110 + 3 * 12 + 16.0);
        QVERIFY(!list->inherits("QQuickFlickable"));
        // The child flagged isShimmer is the overlay carrying the sweep; if several were flagged
        // the last one would win.
        QQuickItem *shimmer = nullptr;
        for (QQuickItem *child : list->childItems())
            if (child->property("isShimmer").toBool())
                shimmer = child;
        QVERIFY(shimmer);
        QObject *sweep = nullptr;
        // The sweep animation is a QObject child of the overlay, not a child item, hence
        // children() instead of childItems().
        for (QObject *child : shimmer->children())
            if (child->inherits("QQuickAbstractAnimation"))
                sweep = child;
        QVERIFY(sweep);
        const qreal first = shimmer->property("bandCentre").toReal();
        // The band's centre moves more than 50 to the right while the list is shown.
        QTRY_VERIFY(shimmer->property("bandCentre").toReal() > first + 50); // left to right
        // Hiding the list must stop the sweep animation.
        list->setVisible(false);
        QTRY_VERIFY(!sweep->property("running").toBool());
        const qreal stopped = shimmer->property("bandCentre").toReal();
        // Time, not state: proves that the band stays where it stopped.
        QTest::qWait(200);
        QCOMPARE(shimmer->property("bandCentre").toReal(), stopped);
    }

    // A popup's content leaves the window when it closes and comes back when it opens: the
    // spinner in it must draw its arc again each time (a loading dialog opens many times).
    void spinnerInAReopenedPopupDrawsItsArc()
    {
        QuickHarness ui;
        // page() does not import QtQuick.Controls, which Popup needs, so the import is added after
        // the Kestrova line.
        QVERIFY2(ui.loadInline(page(R"(
            property alias popup: popup
            Popup {
                id: popup
                x: 100; y: 100; width: 120; height: 120
                padding: 0
                background: Rectangle { color: "white" }
                contentItem: Item {
                    AppSpinner { objectName: "spinner"; anchors.centerIn: parent; size: 80; color: "#DC2626" }
                }
            })").replace("import Kestrova\n", "import Kestrova\nimport QtQuick.Controls\n")),
                 qPrintable(ui.error()));
        // The popup is reached through the alias on the root.
        auto *popup = ui.root()->property("popup").value<QObject *>();
        QVERIFY(popup);
        // Forty rounds of opening and closing the popup, each checked for a drawn arc.
        for (int round = 0; round < 40; ++round) {
            QMetaObject::invokeMethod(popup, "open");
            QTRY_VERIFY(popup->property("opened").toBool());
            QQuickItem *spinner = ui.find("spinner");
            const QImage shot = ui.grab();
            // Only the spinner's own area is scanned for red pixels.
            const QRect area = sceneRect(spinner).toRect();
            int arc = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    arc += near(shot.pixelColor(x, y), red, 10) ? 1 : 0;
            // More than 200 red pixels inside the spinner's area counts as a drawn arc.
            QVERIFY2(arc > 200, qPrintable(QStringLiteral("round %1: %2 arc pixels").arg(round).arg(arc)));
            // Closed and opened again before the next frame, as a quick second fetch does.
            QMetaObject::invokeMethod(popup, "close");
            // Waits until the popup has fully closed before the next round opens it.
            QTRY_VERIFY(!popup->property("visible").toBool());
        }
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(WidgetsUiTest)
#include "WidgetsUiTest.moc"
