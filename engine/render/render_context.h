#pragma once
// The drawing device: one SDL renderer and what lives with it (the sprite textures, the label texture
// cache, off-screen images). Headless it is SDL's software renderer drawing into memory, which needs no
// display and gives the same pixels on every machine (tests, runs without a display); with a window it
// is the window's accelerated renderer, or the software one when there is none.
//
// A frame is drawn into the bound target: the screen (an image of the screen's size, which a window
// shows when presented, so an unchanged frame can be presented again undrawn) or an off-screen
// RenderTexture, and read back from it. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/render_types.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine::render {

class LabelCache;
class RenderTexture;
class ScaledCopies;

class RenderContext {
public:
    // Null (logged) when SDL cannot start or the size is not positive.
    static std::unique_ptr<RenderContext> CreateHeadless(int width, int height);
    static std::unique_ptr<RenderContext> CreateForWindow(SDL_Window* window);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The newest live context (frames and cameras draw through it); null when there is none.
    static RenderContext* Current();

    SDL_Renderer* sdl() const noexcept { return renderer_; }
    bool headless() const noexcept { return window_ == nullptr; }
    // The screen in pixels.
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // Headless: a new screen image of that size (its pixels are dropped). With a window: the size its
    // renderer draws at now (the window was resized).
    void SetScreenSize(int width, int height);
    void FollowWindowSize();

    // Later drawing goes to `target`, or to the screen for null.
    void Bind(RenderTexture* target);
    RenderTexture* bound() const noexcept { return bound_; }
    // The size of what is bound.
    int targetWidth() const;
    int targetHeight() const;
    void Clear(Rgba color);
    // Shows the screen image in the window (nothing headless).
    void Present();
    // Counts the screen images made (at a new size); what was drawn on an older one is gone.
    uint64_t screenGeneration() const noexcept { return screenGeneration_; }
    // The pixels of an area of what is bound, clipped to it (rows from the top).
    Bitmap ReadPixels(int x, int y, int w, int h) const;
    Bitmap ReadAll() const { return ReadPixels(0, 0, targetWidth(), targetHeight()); }

    SpriteTextures& sprites() noexcept { return *sprites_; }
    LabelCache& labels() noexcept { return *labels_; }
    // The kept scaled copies when drawing in software (a graphics card scales for free); else null.
    ScaledCopies* scaledCopies() noexcept { return scaled_.get(); }

private:
    friend class RenderTexture;
    RenderContext() = default;
    bool Init(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int width, int height);
    void ApplyBinding();
    void Resize(int width, int height);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless: the software renderer's own 1x1 output
    SDL_Window* window_ = nullptr;    // not owned
    SDL_Texture* screen_ = nullptr;   // the screen image
    uint64_t screenGeneration_ = 0;
    int width_ = 0, height_ = 0;
    RenderTexture* bound_ = nullptr;
    std::vector<RenderTexture*> targets_;  // live off-screen images, released with the renderer
    std::unique_ptr<SpriteTextures> sprites_;
    std::unique_ptr<LabelCache> labels_;
    std::unique_ptr<ScaledCopies> scaled_;
    RenderContext* previous_ = nullptr;
};

}  // namespace engine::render
