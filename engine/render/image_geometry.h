#pragma once
// Where an image's sprite goes in its rect, worked out in the rect's unit square (0,0 at the top left,
// 1,1 at the bottom right), so the drawing is the same for rotated and scaled rects: the part a sprite
// keeps with its aspect preserved, and the polygon a filled image shows for a fill amount.

#include <vector>

#include "engine/render/render_types.h"
#include "engine/ui/widgets/image.h"

namespace engine::render {

struct UnitRect {
    float u = 0, v = 0, w = 1, h = 1;
    friend bool operator==(const UnitRect&, const UnitRect&) = default;
};

// The sprite's aspect kept inside a rect of rectW x rectH, placed by the rect's pivot (y up, as the UI's).
UnitRect PreserveAspect(float spriteW, float spriteH, float rectW, float rectH, Vec2 pivot);

// The polygon of a filled image, a fan from its first point; empty when nothing shows. Origins as the UI
// names them: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 the corners 0 bottom left,
// 1 top left, 2 top right, 3 bottom right; radial 180 and 360 the edges 0 bottom, 1 left / right, 2 top,
// 3 right / left.
std::vector<Vec2> FillPolygon(ui::Image::FillMethod method, int origin, float amount, bool clockwise);

}  // namespace engine::render
