/*
 * Draws the demo pictures onto fixed-size canvases and returns each one as encoded PNG bytes.
 * Every helper follows the same steps: it creates a white canvas, paints filled shapes and lines
 * in order so that later shapes cover earlier ones, and then calls encode. DemoFigures::all pairs
 * each picture with the media name that the demo questions use to refer to it.
 */
#include "DemoFigures.h"

#include "PngCanvas.h"

namespace kestrova::server {

namespace {
// Shared palette of RGB triples. Shapes use the darker tones for outlines and axes and the lighter
// tones for fills and guide lines.
constexpr PngCanvas::Color kWhite{255, 255, 255};
constexpr PngCanvas::Color kInk{30, 41, 59};
constexpr PngCanvas::Color kBlue{15, 76, 129};
constexpr PngCanvas::Color kSky{14, 165, 233};
constexpr PngCanvas::Color kGreen{22, 163, 74};
constexpr PngCanvas::Color kAmber{217, 119, 6};
constexpr PngCanvas::Color kRed{220, 38, 38};
constexpr PngCanvas::Color kGrey{203, 213, 225};

std::string triangle()
{
    PngCanvas c(320, 220, kWhite);
    // The pale fill is painted before the three edges so that the thick outline sits on top of it.
    c.fillTriangle(40, 190, 280, 190, 110, 30, {224, 242, 254});
    c.line(40, 190, 280, 190, 3, kBlue);
    c.line(280, 190, 110, 30, 3, kBlue);
    c.line(110, 30, 40, 190, 3, kBlue);
    c.fillCircle(40, 190, 6, kRed);
    c.fillCircle(280, 190, 6, kRed);
    c.fillCircle(110, 30, 6, kRed);
    return c.encode();
}

std::string barChart()
{
    PngCanvas c(320, 220, kWhite);
    c.line(30, 195, 300, 195, 2, kInk);
    c.line(30, 20, 30, 195, 2, kInk);
    // Bar i is placed at x = 50 + 50·i and is 32 wide. Its y is 195 minus its height, so every bar
    // ends on the axis line at 195. The third bar, for example, starts at x = 150 and reaches up
    // to y = 45.
    const int heights[] = {60, 110, 150, 90, 40};
    const PngCanvas::Color colors[] = {kSky, kBlue, kGreen, kAmber, kRed};
    for (int i = 0; i < 5; ++i)
        c.fillRect(50 + i * 50, 195 - heights[i], 32, heights[i], colors[i]);
    return c.encode();
}

std::string mirror(bool angled)
{
    PngCanvas c(320, 220, kWhite);
    c.fillRect(20, 180, 280, 8, kGrey);
    c.line(20, 178, 300, 178, 3, kInk);
    // The angled version adds a reflected ray from the hit point (160, 176) and a thin grey
    // vertical normal. The plain version draws only the incoming ray.
    if (angled) {
        c.line(60, 40, 160, 176, 3, kAmber);
        c.line(160, 176, 260, 40, 3, kAmber);
        c.line(160, 40, 160, 176, 1, kGrey);
    } else {
        c.line(60, 40, 160, 176, 3, kAmber);
    }
    c.fillCircle(160, 176, 5, kRed);
    return c.encode();
}

std::string lever()
{
    PngCanvas c(320, 200, kWhite);
    c.fillTriangle(160, 120, 140, 160, 180, 160, kInk);
    c.fillRect(30, 112, 260, 8, kBlue);
    c.fillRect(40, 80, 32, 32, kAmber);
    c.line(270, 60, 270, 110, 3, kRed);
    c.fillTriangle(262, 100, 278, 100, 270, 112, kRed);
    return c.encode();
}

// Any kind other than the three named ones falls through to the hexagon branch.
std::string shape(const std::string &kind, PngCanvas::Color color)
{
    PngCanvas c(120, 120, kWhite);
    if (kind == "circle") {
        c.fillCircle(60, 60, 40, color);
    } else if (kind == "square") {
        c.fillRect(22, 22, 76, 76, color);
    } else if (kind == "triangle") {
        c.fillTriangle(60, 16, 18, 100, 102, 100, color);
    } else { // hexagon from a rectangle and two triangles
        c.fillRect(38, 22, 44, 76, color);
        c.fillTriangle(38, 22, 38, 98, 14, 60, color);
        c.fillTriangle(82, 22, 82, 98, 106, 60, color);
    }
    return c.encode();
}

std::string shapeSeries()
{
    PngCanvas c(360, 100, kWhite);
    c.fillCircle(50, 50, 30, kBlue);
    c.fillRect(110, 20, 60, 60, kBlue);
    c.fillCircle(230, 50, 30, kBlue);
    c.outlineRect(290, 20, 60, 60, 3, kGrey);
    return c.encode();
}
} // namespace

// Each call renders its picture again; nothing is cached between calls.
std::vector<std::pair<std::string, std::string>> DemoFigures::all()
{
    return {
        {"triangle-abc.png", triangle()},
        {"sample-chart.png", barChart()},
        {"plane-mirror.png", mirror(false)},
        {"two-mirrors.png", mirror(true)},
        {"lever.png", lever()},
        {"shape-series.png", shapeSeries()},
        {"shape-circle.png", shape("circle", kSky)},
        {"shape-square.png", shape("square", kGreen)},
        {"shape-triangle.png", shape("triangle", kAmber)},
        {"shape-hexagon.png", shape("hexagon", kRed)},
    };
}

} // namespace kestrova::server
