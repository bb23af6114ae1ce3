#pragma once
// Bitmaps onto the drawing device.

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

namespace engine::render {

// A static texture holding the bitmap, alpha-blended when drawn; `smooth` samples it linearly when scaled.
// It is marked opaque when every pixel is. Empty when SDL refuses it.
TextureView UploadTexture(SDL_Renderer* renderer, const Bitmap& image, bool smooth);

}  // namespace engine::render
