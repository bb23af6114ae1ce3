#include "engine/render/texture_upload.h"

#include <SDL.h>

#include <vector>

namespace engine::render {

TextureView UploadTexture(SDL_Renderer* renderer, const Bitmap& image, bool smooth) {
    if (!renderer || image.empty()) return {};
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return {};
    const int pitch = image.width * 4;
    std::vector<uint8_t> argb(image.pixels.size());
    bool opaque = true;
    for (size_t i = 3; i < image.pixels.size() && opaque; i += 4) opaque = image.pixels[i] == 255;
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitch,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch) != 0 ||
        SDL_UpdateTexture(t, nullptr, argb.data(), pitch) != 0) {
        SDL_DestroyTexture(t);
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return {t, image.width, image.height, opaque};
}

}  // namespace engine::render
