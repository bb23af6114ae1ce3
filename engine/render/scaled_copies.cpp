/*
 * Keeps textures already stretched and tinted, looked up by source, area, size and tint. Get
 * returns a kept copy or renders a new one, and marks it with the current frame number. EndFrame
 * and EndIdleFrames move that number on and free what has gone unused too long. bytes_ must follow
 * each creation and release, since Get checks it against the bound.
 */
#include "engine/render/scaled_copies.h"

#include <SDL.h>

#include <algorithm>

namespace engine::render {

// Covers each field that equality compares. The tint is packed into one number: r = 255, g = 0, b
// = 16 gives 0xFF0010.
size_t ScaledCopies::Hash::operator()(const ScaledKey& k) const noexcept {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
    const int tint = (k.r << 16) | (k.g << 8) | k.b;
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, tint}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h);
}

ScaledCopyTotals& ScaledCopies::Totals() {
    static ScaledCopyTotals totals;
    return totals;
}

ScaledCopies::~ScaledCopies() { Clear(); }

void ScaledCopies::Clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    bytes_ = 0;
}

SDL_Texture* ScaledCopies::Get(SDL_Texture* texture, const ScaledKey& key) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        ++Totals().hits;
        return it->second.texture;
    }
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (key.texture == 0 || SDL_GetTextureScaleMode(texture, &mode) != 0 || mode != SDL_ScaleModeLinear) return nullptr;
    const uint64_t size = uint64_t(key.width) * uint64_t(key.height) * 4;
    if (key.width < 1 || key.height < 1) return nullptr;
    // The bound itself still fits: with the default of 16777216 bytes, an empty cache takes one
    // 2048 x 2048 copy and then refuses more until something is freed. Nothing is evicted to make
    // room.
    if (bytes_ + size > maxBytes_) {
        ++Totals().refused;
        return nullptr;
    }
    SDL_Texture* scaled =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!scaled) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, scaled) == 0;
    if (ok) {
        // The texture's own pixels, alpha included, as an unblended stretch writes them, tinted.
        SDL_SetTextureColorMod(texture, key.r, key.g, key.b);
        // Opacity is not part of the key, so the copy is made at full alpha. These settings stay
        // on the source texture; a caller drawing it directly must set its own.
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect src{key.x, key.y, key.w, key.h};
        ok = SDL_RenderCopy(renderer_, texture, &src, nullptr) == 0;
        SDL_RenderFlush(renderer_);
    }
    // Restored on success and failure alike, and before a failed copy is destroyed.
    SDL_SetRenderTarget(renderer_, target);
    if (!ok) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    entries_.emplace(key, Entry{scaled, frame_});
    bytes_ += size;
    ++Totals().made;
    Totals().peakBytes = std::max(Totals().peakBytes, bytes_);
    return scaled;
}

uint64_t ScaledCopies::EndFrame(uint64_t idleFrames) {
    ++frame_;
    return FreeIdle(idleFrames);
}

uint64_t ScaledCopies::EndIdleFrames(uint64_t frames, uint64_t idleFrames) {
    frame_ += frames;
    return FreeIdle(idleFrames);
}

uint64_t ScaledCopies::FreeIdle(uint64_t idleFrames) {
    uint64_t freed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With idleFrames = 60, a copy last used at frame 10 is kept at frame 70 and freed at 71.
        if (frame_ - it->second.lastUse <= idleFrames) {
            ++it;
            continue;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
        // The texture's own size gives back exactly the bytes that Get added.
        bytes_ -= uint64_t(w) * uint64_t(h) * 4;
        freed += uint64_t(w) * uint64_t(h) * 4;
        SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
    return freed;
}

}  // namespace engine::render
