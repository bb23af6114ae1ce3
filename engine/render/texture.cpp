/*
 * Keeps one texture per sprite asset, keyed by instance id. Get decodes and uploads on the first
 * request and answers from the table after that, until Sweep or Clear destroys the texture. SDL
 * frees a renderer's textures along with the renderer, so Clear or the destructor has to run while
 * the renderer still exists.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture_upload.h"

namespace engine::render {

SpriteTextures::~SpriteTextures() { Clear(); }

TextureView SpriteTextures::Get(const Asset& sprite) {
    auto it = entries_.find(sprite.GetInstanceID());
    if (it != entries_.end()) return it->second.view;
    Entry e;
    e.asset = &sprite;
    ++decodes_;
    if (auto image = DecodeImage(sprite.bytes(), sprite.file().empty() ? sprite.path() : sprite.file())) {
        e.view = UploadTexture(renderer_, *image, true);
        if (!e.view) Log::Error("Sprite '" + sprite.file() + "' cannot be made a texture: " + SDL_GetError());
    }
    // Failures are stored too, with an empty view, so a broken sprite is not decoded and reported
    // again on every draw.
    return entries_.emplace(sprite.GetInstanceID(), e).first->second.view;
}

std::vector<TextureInfo> SpriteTextures::List() const {
    std::vector<TextureInfo> out;
    out.reserve(entries_.size());
    for (const auto& [id, e] : entries_) {
        const Asset* asset = e.asset.get();
        if (asset && e.view) out.push_back({asset->name(), e.view.width, e.view.height});
    }
    return out;
}

uint64_t SpriteTextures::Sweep() {
    uint64_t freed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.asset.alive()) {
            ++it;
            continue;
        }
        const TextureView& view = it->second.view;
        if (view.texture) {
            SDL_DestroyTexture(view.texture);
            // Four bytes per pixel: a texture of 256 by 128 counts as 131072.
            freed += uint64_t(view.width) * uint64_t(view.height) * 4;
        }
        it = entries_.erase(it);
    }
    return freed;
}

void SpriteTextures::Clear() {
    for (auto& [id, e] : entries_)
        if (e.view.texture) SDL_DestroyTexture(e.view.texture);
    entries_.clear();
}

}  // namespace engine::render
