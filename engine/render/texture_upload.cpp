#include "engine/render/texture_upload.h"

#include <SDL.h>

namespace engine::render {

TextureView UploadTexture(SDL_Renderer* renderer, const Bitmap& image, bool smooth) {
    if (!renderer || image.empty()) return {};
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return {};
    if (SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4) != 0) {
        SDL_DestroyTexture(t);
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return {t, image.width, image.height};
}

}  // namespace engine::render
