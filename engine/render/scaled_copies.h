#pragma once
// Scaled copies of textures for the software renderer, which stretches a scaled copy pixel by pixel on
// every draw (and for a tinted or blended one into a scratch image first): a part of a smoothly sampled
// texture drawn at a new size is stretched once into a texture of that size and then copied unscaled
// while it keeps being drawn. The stretch is the one SDL does, so the pixels are the same. The copy holds
// the tint too: a tinted copy takes SDL's generic per-pixel path, an untinted one its fast blitters.
// Entries not drawn for a while are freed, and no more is kept past a memory bound.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

struct ScaledKey {
    uint64_t texture = 0;  // the source's upload serial (a freed texture's address can come back)
    int x = 0, y = 0, w = 0, h = 0;
    int width = 0, height = 0;
    uint8_t r = 255, g = 255, b = 255;  // the tint multiplied in
    friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
};

// What every cache of the process did, for benchmarks: copies drawn again, made, and refused by the
// bound; the most memory held at once by one cache.
struct ScaledCopyTotals {
    uint64_t hits = 0, made = 0, refused = 0;
    uint64_t peakBytes = 0;
};

class ScaledCopies {
public:
    // The game's screens keep near 4 MB of copies (one-colour stretches are tiles); the bound leaves room
    // for a screen of large pictures without holding a screenful of copies per screen passed through.
    explicit ScaledCopies(SDL_Renderer* renderer, uint64_t maxBytes = 16ull << 20)
        : renderer_(renderer), maxBytes_(maxBytes) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The `source` part of `texture` stretched to width x height and tinted; null when it is not kept (a texture
    // sampled by nearest pixels, or past the bound). Making one changes the renderer's target and clip:
    // the caller sets them again.
    SDL_Texture* Get(SDL_Texture* texture, const ScaledKey& key);
    // Once a frame: frees the copies not drawn for `idleFrames` frames; their bytes.
    uint64_t EndFrame(uint64_t idleFrames = 60);
    // For `frames` frames that drew nothing at all (the last picture stands on the screen): as many
    // EndFrame calls, in one pass; the bytes freed.
    uint64_t EndIdleFrames(uint64_t frames, uint64_t idleFrames = 60);
    void Clear();

    size_t size() const noexcept { return entries_.size(); }
    uint64_t bytes() const noexcept { return bytes_; }
    static ScaledCopyTotals& Totals();

private:
    struct Hash {
        size_t operator()(const ScaledKey& k) const noexcept;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
    };
    uint64_t FreeIdle(uint64_t idleFrames);
    SDL_Renderer* renderer_;
    uint64_t maxBytes_;
    uint64_t bytes_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<ScaledKey, Entry, Hash> entries_;
};

}  // namespace engine::render
