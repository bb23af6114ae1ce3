/*
 * Holds a texture and layout per label id and owns the textures, destroying them when an entry is
 * replaced, dropped or cleared. Find and Store stamp an entry with the current frame number, which
 * EndFrame advances before it removes entries.
 */
#include "engine/render/label_cache.h"

#include <SDL.h>

#include "engine/render/texture_upload.h"

namespace engine::render {

LabelCache::~LabelCache() { Clear(); }

void LabelCache::Clear() {
    for (auto& [id, e] : entries_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    entries_.clear();
}

const LabelCache::Entry* LabelCache::Find(uint64_t id, const LabelKey& key) {
    auto it = entries_.find(id);
    // A dead owner makes this a miss even when the key is equal, so the caller has to store the
    // label again.
    if (it == entries_.end() || !(it->second.key == key) || (it->second.hasOwner && !it->second.owner.alive())) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    it->second.lastUse = frame_;
    return &it->second;
}

const LabelCache::Entry& LabelCache::Store(uint64_t id, const Object* owner, LabelKey key, TextLayout layout,
                                           const RasterText& raster) {
    Entry& e = entries_[id];
    // The entry is reused in place, so a pointer from an earlier Find now sees the new content.
    if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    e.key = std::move(key);
    e.owner = owner;
    e.hasOwner = owner != nullptr;
    // Text is drawn at the output's scale, so it is copied pixel for pixel.
    e.texture = UploadTexture(renderer_, raster.image, false);
    e.x = raster.x;
    e.y = raster.y;
    e.layout = std::move(layout);
    e.lastUse = frame_;
    return e;
}

uint64_t LabelCache::EndFrame(uint64_t idleFrames) {
    ++frame_;
    uint64_t freed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // Owned entries stay as long as their owner lives, drawn or not. With idleFrames 2, an
        // unowned one last used in frame 10 survives at 12 and goes at 13.
        const bool gone = e.hasOwner ? !e.owner.alive() : frame_ - e.lastUse > idleFrames;
        if (!gone) {
            ++it;
            continue;
        }
        if (e.texture.texture) {
            SDL_DestroyTexture(e.texture.texture);
            freed += uint64_t(e.texture.width) * uint64_t(e.texture.height) * 4;
        }
        it = entries_.erase(it);
    }
    return freed;
}

}  // namespace engine::render
