#pragma once
// Plain values of the drawing layer. Coordinates here are output pixels with the origin at the top left
// and y growing downwards, as SDL has them; the UI's bottom-left screen coordinates are turned into these
// by the draw pass.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::render {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    RectF Intersect(const RectF& o) const {
        const float l = std::max(x, o.x), t = std::max(y, o.y);
        const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    friend Rgba operator*(Rgba p, Rgba q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend bool operator==(const Rgba&, const Rgba&) = default;
    static uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
};

// A parallelogram on the output: the top-left corner and the vectors along its top edge (to the top
// right) and its left edge (to the bottom left). Rotated and scaled rects are quads like any other.
struct Quad {
    Vec2 origin;
    Vec2 right;
    Vec2 down;

    static Quad FromRect(const RectF& r) { return {{r.x, r.y}, {r.w, 0}, {0, r.h}}; }
    // The point at (u, v) of the unit square spread over the quad.
    Vec2 At(float u, float v) const { return origin + right * u + down * v; }
    float width() const { return std::hypot(right.x, right.y); }
    float height() const { return std::hypot(down.x, down.y); }
    // Unrotated, unmirrored: drawable as a plain rectangle copy.
    bool AxisAligned() const { return right.y == 0 && down.x == 0 && right.x >= 0 && down.y >= 0; }
    RectF Bounds() const {
        const Vec2 p[4] = {origin, origin + right, origin + down, origin + right + down};
        float l = p[0].x, t = p[0].y, r = l, b = t;
        for (const Vec2& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            r = std::max(r, q.x);
            b = std::max(b, q.y);
        }
        return {l, t, r - l, b - t};
    }
};

// Edge widths (nine-slice borders) in pixels.
struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    friend bool operator==(const Borders&, const Borders&) = default;
};

}  // namespace engine::render
