#pragma once
// Plain values of the immediate-mode GUI: points, rectangles, colours, edge offsets and text anchors.
// GUI coordinates are pixels with the origin at the top left of the screen and y growing downwards.

#include <algorithm>

#include "engine/ui/layout/text_anchor.h"

namespace engine::gui {

struct Vector2 {
    float x = 0, y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    // The left and top edges are inside, the right and bottom ones are not, so an empty rect holds nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
    // The common part; empty (no width or height) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        const float l = std::max(x, o.x), t = std::max(y, o.y);
        const float r = std::min(xMax(), o.xMax()), b = std::min(yMax(), o.yMax());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    Rect Moved(Vector2 by) const { return {x + by.x, y + by.y, width, height}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Component-wise product: how a tint applies to a style's colour.
    friend Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    Rect Add(const Rect& r) const {
        return {r.x - static_cast<float>(left), r.y - static_cast<float>(top),
                r.width + static_cast<float>(horizontal()), r.height + static_cast<float>(vertical())};
    }
    Rect Remove(const Rect& r) const {
        return {r.x + static_cast<float>(left), r.y + static_cast<float>(top),
                r.width - static_cast<float>(horizontal()), r.height - static_cast<float>(vertical())};
    }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

using TextAnchor = ui::TextAnchor;

enum class TextClipping { Overflow, Clip };

}  // namespace engine::gui
