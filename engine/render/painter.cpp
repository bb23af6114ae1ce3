#include "engine/render/painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

SDL_Color ToSdl(Rgba c) { return {Rgba::Byte(c.r), Rgba::Byte(c.g), Rgba::Byte(c.b), Rgba::Byte(c.a)}; }

// Whole output pixels, each edge rounded on its own, so quads that share an edge neither overlap nor
// leave a gap (the software renderer would cut the position and the size separately).
SDL_Rect ToRect(const Quad& q) {
    const int x0 = static_cast<int>(std::lround(q.origin.x)), y0 = static_cast<int>(std::lround(q.origin.y));
    const int x1 = static_cast<int>(std::lround(q.origin.x + q.right.x));
    const int y1 = static_cast<int>(std::lround(q.origin.y + q.down.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Within the texture, and on whole pixels where it is within a rounding error of them.
RectF Tidy(const RectF& r, const TextureView& t) {
    auto snap = [](float v) {
        const float n = std::round(v);
        return std::fabs(v - n) < 1e-3f ? n : v;
    };
    const float x0 = std::clamp(snap(r.x), 0.0f, float(t.width)), y0 = std::clamp(snap(r.y), 0.0f, float(t.height));
    const float x1 = std::clamp(snap(r.right()), 0.0f, float(t.width));
    const float y1 = std::clamp(snap(r.bottom()), 0.0f, float(t.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Pixel-exact source rectangles for SDL's copy; fractional ones go through geometry instead.
bool WholePixels(const RectF& r) {
    return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) && r.h == std::floor(r.h);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) { Apply(); }

Painter::~Painter() {
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::PushClip(const RectF& area) {
    clips_.push_back(clips_.empty() ? area : clips_.back().Intersect(area));
    Apply();
}

void Painter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    Apply();
}

void Painter::SetClip(const RectF* area) {
    clips_.clear();
    if (area) clips_.push_back(*area);
    Apply();
}

void Painter::Apply() {
    clipEmpty_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectF& c = clips_.back();
    const int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
    const int x1 = static_cast<int>(std::lround(c.right())), y1 = static_cast<int>(std::lround(c.bottom()));
    // SDL reads an empty clip rectangle as "no clip"; an empty clip draws nothing here instead.
    if (x1 <= x0 || y1 <= y0) {
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::Fill(const Quad& quad, Rgba color) {
    if (clipEmpty() || color.a <= 0) return;
    if (quad.AxisAligned()) {
        const SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_Rect r = ToRect(quad);
        if (r.w <= 0 || r.h <= 0) return;
        SDL_RenderFillRect(renderer_, &r);
        ++calls_;
        return;
    }
    static const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Geometry(nullptr, {}, unit, 4, quad, color);
}

void Painter::Draw(const TextureView& texture, const RectF& area, const Quad& quad, Rgba color) {
    if (!texture || clipEmpty() || color.a <= 0) return;
    const RectF source = Tidy(area, texture);
    if (source.empty()) return;
    if (quad.AxisAligned() && WholePixels(source)) {
        const SDL_Color c = ToSdl(color);
        SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture.texture, c.a);
        const SDL_Rect src{int(source.x), int(source.y), int(source.w), int(source.h)};
        const SDL_Rect dst = ToRect(quad);
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_RenderCopy(renderer_, texture.texture, &src, &dst);
        ++calls_;
        return;
    }
    static const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Geometry(&texture, source, unit, 4, quad, color);
}

void Painter::DrawSliced(const TextureView& texture, const RectF& source, Borders b, float scale, const Quad& quad,
                         Rgba color, bool fillCenter) {
    if (!texture || clipEmpty() || color.a <= 0 || source.empty()) return;
    const float w = quad.width(), h = quad.height();
    if (w <= 0 || h <= 0) return;
    // Output border widths, shrunk in proportion when the two of an axis do not fit.
    float l = b.left * scale, r = b.right * scale, t = b.top * scale, btm = b.bottom * scale;
    if (l + r > w) {
        const float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + btm > h) {
        const float k = h / (t + btm);
        t *= k;
        btm *= k;
    }
    const float su[4] = {source.x, source.x + b.left, source.right() - b.right, source.right()};
    const float sv[4] = {source.y, source.y + b.top, source.bottom() - b.bottom, source.bottom()};
    const float du[4] = {0, l / w, 1 - r / w, 1};
    const float dv[4] = {0, t / h, 1 - btm / h, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            if (du[col + 1] <= du[col] || dv[row + 1] <= dv[row]) continue;
            const RectF src{su[col], sv[row], su[col + 1] - su[col], sv[row + 1] - sv[row]};
            if (src.empty()) continue;
            const Vec2 o = quad.At(du[col], dv[row]);
            const Quad part{o, quad.right * (du[col + 1] - du[col]), quad.down * (dv[row + 1] - dv[row])};
            Draw(texture, src, part, color);
        }
    }
}

void Painter::DrawPolygon(const TextureView* texture, const RectF& area, const std::vector<Vec2>& unit,
                          const Quad& quad, Rgba color) {
    if (unit.size() < 3 || clipEmpty() || color.a <= 0) return;
    if (texture && !*texture) return;
    Geometry(texture, texture ? Tidy(area, *texture) : area, unit.data(), static_cast<int>(unit.size()), quad, color);
}

void Painter::Geometry(const TextureView* texture, const RectF& source, const Vec2* unit, int count, const Quad& quad,
                       Rgba color) {
    SDL_Vertex v[64];
    std::vector<SDL_Vertex> heap;
    SDL_Vertex* verts = v;
    if (count > 64) {
        heap.resize(static_cast<size_t>(count));
        verts = heap.data();
    }
    const SDL_Color c = ToSdl(color);
    const float tw = texture ? float(texture->width) : 1.0f, th = texture ? float(texture->height) : 1.0f;
    for (int i = 0; i < count; ++i) {
        const Vec2 p = quad.At(unit[i].x, unit[i].y);
        verts[i].position = {p.x, p.y};
        verts[i].color = c;
        // SDL's software geometry drops triangles whose texture coordinates leave 0..1.
        verts[i].tex_coord = {std::clamp((source.x + unit[i].x * source.w) / tw, 0.0f, 1.0f),
                              std::clamp((source.y + unit[i].y * source.h) / th, 0.0f, 1.0f)};
    }
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(count - 2) * 3);
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    if (texture) {
        SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, verts, count, indices.data(),
                       static_cast<int>(indices.size()));
    ++calls_;
}

}  // namespace engine::render
