/*
 * Draws the runs of a layout into one bitmap in two passes. The first renders each visible run to
 * its own SDL surface and notes its place and colour, from which the bounds of the image follow.
 * The second composites the surfaces in layout order, so later runs lie over earlier ones, and
 * frees each after use.
 */
#include "engine/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::render {
namespace {

// A rendered run waiting to be composited. The surface is a plain pointer that nothing frees by
// itself, so whoever drops a Placed has to free it.
struct Placed {
    SDL_Surface* surface;
    int x, y;
    Rgba color;
};

// Straight-alpha "over": the run's colour at the glyph coverage onto what is there.
void Composite(Bitmap& dst, const Placed& p, int originX, int originY) {
    SDL_Surface* s = p.surface;
    const SDL_PixelFormat* f = s->format;
    const uint8_t cr = Rgba::Byte(p.color.r), cg = Rgba::Byte(p.color.g), cb = Rgba::Byte(p.color.b);
    const float ca = std::clamp(p.color.a, 0.0f, 1.0f);
    for (int y = 0; y < s->h; ++y) {
        const int ty = p.y - originY + y;
        if (ty < 0 || ty >= dst.height) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const int tx = p.x - originX + x;
            if (tx < 0 || tx >= dst.width) continue;
            const float sa = static_cast<float>((row[x] & f->Amask) >> f->Ashift) / 255.0f * ca;
            // Skipping zero coverage also keeps oa above zero for the division in mix.
            if (sa <= 0) continue;
            uint8_t* d = dst.at(tx, ty);
            const float da = d[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t src, uint8_t dc) {
                // Colours are weighted by alpha and divided by the resulting alpha: 255 at 0.5
                // over an opaque 0 gives 127.5, stored as 128, while over a clear pixel it stays
                // 255.
                return static_cast<uint8_t>(std::lround((src * sa + dc * da * (1 - sa)) / oa));
            };
            d[0] = mix(cr, d[0]);
            d[1] = mix(cg, d[1]);
            d[2] = mix(cb, d[2]);
            d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
}

}  // namespace

RasterText RasterizeText(const TextLayout& layout, TtfShaper& shaper) {
    std::vector<Placed> placed;
    const SDL_Color white{255, 255, 255, 255};
    for (const TextLine& line : layout.lines) {
        for (const ShapedRun& run : line.runs) {
            if (run.text.empty() || run.color.a <= 0) continue;
            TTF_Font* font = shaper.Font(run.style);
            if (!font) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
            if (!s) continue;
            // Composite reads 32-bit pixels through the alpha mask, so a surface in another format
            // is dropped here.
            if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) {
                SDL_FreeSurface(s);
                continue;
            }
            // The baseline lies one ascent below the surface's top: baseline 20 and ascent 15 give
            // y = 5.
            placed.push_back({s, static_cast<int>(std::lround(line.x + run.x)),
                              static_cast<int>(line.baseline) - TTF_FontAscent(font), run.color});
        }
    }
    RasterText out;
    if (placed.empty()) return out;
    int l = placed[0].x, t = placed[0].y, r = l, b = t;
    for (const Placed& p : placed) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x + p.surface->w);
        b = std::max(b, p.y + p.surface->h);
    }
    out.image = Bitmap(r - l, b - t);
    // The corner can be negative when text sticks out of the box at the left or top.
    out.x = static_cast<float>(l);
    out.y = static_cast<float>(t);
    for (const Placed& p : placed) {
        if (SDL_MUSTLOCK(p.surface)) SDL_LockSurface(p.surface);
        Composite(out.image, p, l, t);
        if (SDL_MUSTLOCK(p.surface)) SDL_UnlockSurface(p.surface);
        SDL_FreeSurface(p.surface);
    }
    return out;
}

}  // namespace engine::render
