/*
 * Paints the picture in memory by filling rectangles over one another. The background goes down
 * first, then each candle's thin wick and its wider body, so a later fill replaces the pixels
 * beneath it.
 */
#include "app/app_icon.h"

namespace stockgame {
namespace {

// The right and bottom edges are exclusive and nothing is clipped, so the rectangle must lie
// inside the bitmap.
void Fill(engine::render::Bitmap& b, int x0, int y0, int x1, int y1, uint32_t rgba) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = b.at(x, y);
            p[0] = uint8_t(rgba >> 24);
            p[1] = uint8_t(rgba >> 16);
            p[2] = uint8_t(rgba >> 8);
            p[3] = uint8_t(rgba);
        }
    }
}

}  // namespace

engine::render::Bitmap AppIcon() {
    engine::render::Bitmap icon(64, 64);
    Fill(icon, 0, 0, 64, 64, 0x1E2A38FF);
    // Gains in red, losses in green, as the market's colours go.
    struct Candle {
        int x, wickTop, top, bottom, wickBottom;
        uint32_t colour;
    };
    // The first candle's body covers columns 6 to 13 and rows 38 to 49.
    const Candle candles[] = {{10, 34, 38, 50, 54, 0x008709FF},
                              {24, 26, 30, 44, 48, 0xEA2A2AFF},
                              {38, 18, 24, 36, 40, 0xEA2A2AFF},
                              {52, 8, 12, 28, 32, 0xEA2A2AFF}};
    for (const Candle& c : candles) {
        Fill(icon, c.x - 1, c.wickTop, c.x + 1, c.wickBottom, c.colour);
        Fill(icon, c.x - 4, c.top, c.x + 4, c.bottom, c.colour);
    }
    return icon;
}

}  // namespace stockgame
