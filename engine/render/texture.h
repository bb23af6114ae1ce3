#pragma once
// Textures on the drawing device: a view of one for drawing, and the sprite textures, each decoded once
// from its asset's file when first drawn, shared by every image that shows it and freed once the asset
// is (Sweep, each frame). A sprite that cannot be decoded is logged once with its file and draws nothing.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Asset;
}

namespace engine::render {

struct TextureView {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel's alpha is full, so an untinted copy needs no blending
    bool flat = false;    // every pixel is the same, so any part of a stretch is like any other
    uint64_t serial = 0;  // of the upload, never the same for two textures (addresses come back)
    explicit operator bool() const { return texture != nullptr; }
};

// A live sprite texture, for memory reports.
struct TextureInfo {
    std::string name;  // the sprite asset's
    int width = 0;
    int height = 0;
    uint64_t bytes() const noexcept { return uint64_t(width) * uint64_t(height) * 4; }  // RGBA
};

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of a sprite asset; empty when it cannot be decoded.
    TextureView Get(const Asset& sprite);
    // Frees the textures of assets that are gone; the bytes of their pixels.
    uint64_t Sweep();
    void Clear();

    size_t size() const noexcept { return entries_.size(); }
    // The decoded textures whose asset is still alive.
    std::vector<TextureInfo> List() const;
    uint64_t decodes() const noexcept { return decodes_; }

private:
    struct Entry {
        Ref<Asset> asset;
        TextureView view;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<int32_t, Entry> entries_;  // by the asset's instance id, never reused in a run
    uint64_t decodes_ = 0;
};

}  // namespace engine::render
