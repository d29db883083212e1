/*
 * Draws filled shapes into an RGB pixel buffer and encodes it as a PNG. Every drawing call goes
 * through put(), which drops points outside the canvas. encode() writes the rows with a filter
 * byte each, compresses them with zlib, and wraps them in IHDR, IDAT and IEND chunks.
 */
#include "PngCanvas.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kestrova::server {

// Three bytes per pixel, rows top to bottom.
PngCanvas::PngCanvas(int width, int height, Color bg)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height * 3))
{
    fillRect(0, 0, width, height, bg);
}

void PngCanvas::put(int x, int y, Color c)
{
    // Clips silently, so shapes may extend past the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const size_t i = static_cast<size_t>((y * width_ + x) * 3);
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
}

void PngCanvas::fillRect(int x, int y, int w, int h, Color c)
{
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            put(xx, yy, c);
}

void PngCanvas::outlineRect(int x, int y, int w, int h, int t, Color c)
{
    // The thickness t is drawn inside the w×h box; the corners are painted twice.
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    fillRect(x, y, t, h, c);
    fillRect(x + w - t, y, t, h, c);
}

void PngCanvas::fillCircle(int cx, int cy, int r, Color c)
{
    // Includes the boundary, so r = 0 paints one pixel.
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                put(x, y, c);
}

void PngCanvas::fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color c)
{
    const auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        // Cross product whose sign tells which side of edge a→b the point lies on; long avoids
        // overflow of the products.
        return static_cast<long>(bx - ax) * (py - ay) - static_cast<long>(by - ay) * (px - ax);
    };
    const int minX = std::min({x1, x2, x3}), maxX = std::max({x1, x2, x3});
    const int minY = std::min({y1, y2, y3}), maxY = std::max({y1, y2, y3});
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const long a = edge(x1, y1, x2, y2, x, y), b = edge(x2, y2, x3, y3, x, y), d = edge(x3, y3, x1, y1, x, y);
            // Accepting all-nonnegative or all-nonpositive fills the triangle in either winding,
            // including its edges.
            if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0))
                put(x, y, c);
        }
}

void PngCanvas::line(int x1, int y1, int x2, int y2, int t, Color c)
{
    // One step per pixel along the longer axis. Example: (0,0) to (4,2) gives 4 steps; at i = 1, y
    // = lround(0.5) = 1.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        const double f = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::lround(x1 + f * (x2 - x1)));
        const int y = static_cast<int>(std::lround(y1 + f * (y2 - y1)));
        // A square of side t centred on each point; t = 1 gives a single pixel.
        fillRect(x - t / 2, y - t / 2, t, t, c);
    }
}

static void appendBE(std::string &out, uint32_t v)
{
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The CRC covers the type and data but not the length.
static void chunk(std::string &out, const char *type, const std::string &data)
{
    appendBE(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    appendBE(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size()))));
}

std::string PngCanvas::encode() const
{
    std::string raw;
    raw.reserve(static_cast<size_t>(height_ * (width_ * 3 + 1)));
    for (int y = 0; y < height_; ++y) {
        // Each scanline is prefixed with its filter-type byte.
        raw.push_back('\0'); // no filter
        raw.append(reinterpret_cast<const char *>(&pixels_[static_cast<size_t>(y * width_ * 3)]), static_cast<size_t>(width_ * 3));
    }
    // compressBound gives a buffer large enough for any output; len is then cut to the actual
    // size.
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    std::string z(len, '\0');
    if (compress2(reinterpret_cast<Bytef *>(z.data()), &len, reinterpret_cast<const Bytef *>(raw.data()),
                  static_cast<uLong>(raw.size()), 9)
        != Z_OK)
        throw std::runtime_error("PNG compression failed");
    z.resize(len);

    // The eight-byte PNG file signature comes before the chunks.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBE(header, static_cast<uint32_t>(width_));
    appendBE(header, static_cast<uint32_t>(height_));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

} // namespace kestrova::server
