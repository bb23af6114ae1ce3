/*
 * Works out shapes in the unit square: one function shrinks an axis to keep a sprite's
 * proportions, the other builds the outline for a fill amount. Outlines are built with y upwards,
 * so angles run counter-clockwise as usual, and are flipped once at the end. The radial fills
 * share Sector, which goes from the pivot along the square's border, with Exit giving both end
 * points.
 */
#include "engine/render/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// In y-up unit coordinates: where the ray from `p` at `angle` (degrees, counter-clockwise from +x)
// leaves the square.
Vec2 Exit(Vec2 p, float angle) {
    const float dx = std::cos(angle * kPi / 180.0f), dy = std::sin(angle * kPi / 180.0f);
    // The nearer of the two sides the ray heads for is where it leaves. From (0.5, 0.5) at 0
    // degrees t is 0.5, giving (1, 0.5). Components near zero are skipped to avoid dividing by
    // them.
    float t = 1e9f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, dx > 0 ? (1 - p.x) / dx : -p.x / dx);
    if (std::fabs(dy) > 1e-6f) t = std::min(t, dy > 0 ? (1 - p.y) / dy : -p.y / dy);
    return {std::clamp(p.x + dx * t, 0.0f, 1.0f), std::clamp(p.y + dy * t, 0.0f, 1.0f)};
}

float Wrap360(float a) {
    // fmod keeps the sign, so -90 comes out as -90 and is lifted to 270.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// A sector from `start` sweeping `sweep` degrees (clockwise: the angle decreasing), in y-up coordinates.
std::vector<Vec2> Sector(Vec2 pivot, float start, float sweep, bool clockwise) {
    std::vector<Vec2> pts{pivot, Exit(pivot, start)};
    struct Corner {
        float rel;
        Vec2 p;
    };
    std::vector<Corner> corners;
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        // A corner that is the pivot itself has no direction from it.
        if (std::fabs(c.x - pivot.x) < 1e-6f && std::fabs(c.y - pivot.y) < 1e-6f) continue;
        const float a = std::atan2(c.y - pivot.y, c.x - pivot.x) * 180.0f / kPi;
        const float rel = clockwise ? Wrap360(start - a) : Wrap360(a - start);
        // Corners at either end of the sweep are left out, as Exit already supplies those points.
        // A clockwise half turn from -90 about the centre keeps (0, 0) at 45 and (0, 1) at 135,
        // which outlines the left half.
        if (rel > 1e-3f && rel < sweep - 1e-3f) corners.push_back({rel, c});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.rel < b.rel; });
    for (const Corner& c : corners) pts.push_back(c.p);
    pts.push_back(Exit(pivot, clockwise ? start - sweep : start + sweep));
    return pts;
}

}  // namespace

UnitRect PreserveAspect(float spriteW, float spriteH, float rectW, float rectH, Vec2 pivot) {
    if (spriteW <= 0 || spriteH <= 0 || rectW <= 0 || rectH <= 0) return {};
    const float rs = spriteW / spriteH, rr = rectW / rectH;
    UnitRect r;
    // A 200 x 100 sprite in a square rect has ratios 2 and 1, so h is 0.5; with pivot y 0.5, v is
    // 0.25. The pivot counts upwards and v downwards, hence 1 - pivot.y.
    if (rs > rr) {
        r.h = rr / rs;
        r.v = (1 - r.h) * (1 - pivot.y);
    } else {
        r.w = rs / rr;
        r.u = (1 - r.w) * pivot.x;
    }
    return r;
}

std::vector<Vec2> FillPolygon(ui::Image::FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    std::vector<Vec2> up;  // y up
    using M = ui::Image::FillMethod;
    // A full amount gives the whole square for any method, so the radial branches never sweep a
    // complete turn.
    if (amount >= 1) {
        up = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    } else if (method == M::Horizontal) {
        const float x0 = origin == 1 ? 1 - amount : 0, x1 = origin == 1 ? 1 : amount;
        up = {{x0, 1}, {x1, 1}, {x1, 0}, {x0, 0}};
    } else if (method == M::Vertical) {
        const float y0 = origin == 1 ? 1 - amount : 0, y1 = origin == 1 ? 1 : amount;
        up = {{0, y1}, {1, y1}, {1, y0}, {0, y0}};
    } else if (method == M::Radial90) {
        static const Vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};  // clockwise starts; counter-clockwise ones are 90 less
        // The second modulo brings negative origins into range: -1 becomes 3.
        const int o = ((origin % 4) + 4) % 4;
        up = Sector(pivots[o], clockwise ? starts[o] : starts[o] - 90, 90 * amount, clockwise);
    } else if (method == M::Radial180) {
        static const Vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        const int o = ((origin % 4) + 4) % 4;
        up = Sector(pivots[o], clockwise ? starts[o] : starts[o] - 180, 180 * amount, clockwise);
    } else {
        static const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        const int o = ((origin % 4) + 4) % 4;
        up = Sector({0.5f, 0.5f}, starts[o], 360 * amount, clockwise);
    }
    for (Vec2& p : up) p.y = 1 - p.y;
    return up;
}

}  // namespace engine::render
