#pragma once
// Drawn text kept as textures, one per owner (a label, or a text the GUI draws), so a frame that shows
// the same text again only copies it. An entry is reused while its key is the same (the text, a digest
// of the settings that shape it, the fonts, the box, the scale and the colour), replaced when it
// differs, and dropped when its owner is gone or, for owners without a handle, when it went unused for
// a while.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_raster.h"
#include "engine/render/texture.h"

struct SDL_Renderer;

namespace engine::render {

struct LabelKey {
    std::string text;
    uint64_t settings = 0;
    uint64_t fonts = 0;
    float width = 0, height = 0;
    float scale = 1;
    uint32_t color = 0;
    friend bool operator==(const LabelKey&, const LabelKey&) = default;
};

class LabelCache {
public:
    struct Entry {
        LabelKey key;
        ObjectRef owner;
        bool hasOwner = false;
        TextureView texture;  // empty when nothing is drawn
        float x = 0, y = 0;   // the texture's top left in box coordinates
        TextLayout layout;
        uint64_t lastUse = 0;
    };

    explicit LabelCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The entry drawn for `id` with this key before (a hit), or null (a miss).
    const Entry* Find(uint64_t id, const LabelKey& key);
    // Makes the texture and keeps it under `id`, replacing what was there. `owner` may be empty.
    const Entry& Store(uint64_t id, const Object* owner, LabelKey key, TextLayout layout, const RasterText& raster);
    // Once a frame: drops the entries of freed owners and ownerless ones unused for `idleFrames` frames;
    // the bytes of their textures.
    uint64_t EndFrame(uint64_t idleFrames = 120);
    void Clear();

    size_t size() const noexcept { return entries_.size(); }
    uint64_t hits() const noexcept { return hits_; }
    uint64_t misses() const noexcept { return misses_; }
    void ResetCounters() { hits_ = misses_ = 0; }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t hits_ = 0, misses_ = 0;
};

}  // namespace engine::render
