#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrova::server {

// A tiny RGB raster for the demo figures, encoded as PNG with zlib. Shapes only; no text.
class PngCanvas {
public:
    struct Color {
        uint8_t r, g, b;
    };

    PngCanvas(int width, int height, Color background);

    void fillRect(int x, int y, int w, int h, Color c);
    void fillCircle(int cx, int cy, int radius, Color c);
    void fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color c);
    void line(int x1, int y1, int x2, int y2, int thickness, Color c);
    void outlineRect(int x, int y, int w, int h, int thickness, Color c);

    std::string encode() const;

private:
    void put(int x, int y, Color c);

    int width_, height_;
    std::vector<uint8_t> pixels_;
};

} // namespace kestrova::server
