/*
 * Copies a bitmap into a static SDL texture and records what its pixels allow when drawing:
 * whether all are opaque and whether all are alike. A failed creation or copy yields an empty view
 * and leaves no texture behind.
 */
#include "engine/render/texture_upload.h"

#include <SDL.h>

#include <algorithm>

namespace engine::render {

TextureView UploadTexture(SDL_Renderer* renderer, const Bitmap& image, bool smooth) {
    if (!renderer || image.empty()) return {};
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return {};
    // RGBA32 means R, G, B, A in memory order on any machine; rows are packed, width * 4 bytes
    // each.
    if (SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4) != 0) {
        SDL_DestroyTexture(t);
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    bool opaque = true;
    for (size_t i = 3; i < image.pixels.size() && opaque; i += 4) opaque = image.pixels[i] == 255;
    bool flat = true;
    for (size_t i = 4; i < image.pixels.size() && flat; i += 4)
        flat = std::equal(image.pixels.begin(), image.pixels.begin() + 4, image.pixels.begin() + i);
    // A serial only ever grows, across engine resets too: it tells textures apart.
    static uint64_t serials = 0;
    // Counting starts at 1, so the 0 of an empty view matches no texture.
    return {t, image.width, image.height, opaque, flat, ++serials};
}

}  // namespace engine::render
