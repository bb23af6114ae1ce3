#pragma once
// Text into pixels: each shaped run drawn by SDL_ttf (blended, so edges are smooth) at its line's
// baseline, in its colour, composited into one image that covers every glyph.

#include "engine/render/bitmap.h"
#include "engine/render/text_layout.h"

namespace engine::render {

struct RasterText {
    Bitmap image;
    float x = 0, y = 0;  // where its top left lies in box coordinates
};

// Empty when nothing is drawn (no text, or no usable font).
RasterText RasterizeText(const TextLayout& layout, TtfShaper& shaper);

}  // namespace engine::render
