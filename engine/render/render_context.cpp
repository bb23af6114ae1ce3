/*
 * Opens an SDL renderer, headless or for a window, and routes drawing into a screen texture or a
 * bound off-screen image. Both factories end in Init, which makes the screen texture and the
 * caches and puts the context into the process-wide current slot. Bind, Resize and Present finish
 * in ApplyBinding, so afterwards the renderer's target matches bound_ again and no clip is set.
 * Textures belong to the renderer that made them, which is why the destructor takes down caches
 * and images before the renderer.
 */
#include "engine/render/render_context.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/label_cache.h"
#include "engine/render/render_texture.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/sdl_runtime.h"

namespace engine::render {
namespace {

// Returns a reference, so Init and the destructor assign the current context through it while
// Current only reads it.
RenderContext*& CurrentSlot() {
    static RenderContext* current = nullptr;
    return current;
}

// Blending is off because Present copies the screen image over the window: its pixels replace what
// is there instead of mixing with it by alpha.
SDL_Texture* MakeTarget(SDL_Renderer* r, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

}  // namespace

RenderContext* RenderContext::Current() { return CurrentSlot(); }

std::unique_ptr<RenderContext> RenderContext::CreateHeadless(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Headless screen of " + std::to_string(width) + " x " + std::to_string(height) + " refused");
        return nullptr;
    }
    if (!EnsureLibraries()) return nullptr;
    // One pixel is enough, as drawing goes into screen_, a texture of the requested size.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<RenderContext> c(new RenderContext());
    if (!renderer || !c->Init(renderer, surface, nullptr, width, height)) {
        // Logged before the clean-up, while SDL's message still gives the reason. Clearing
        // renderer_ below makes the destructor of c return at once; otherwise it would destroy the
        // renderer and the surface a second time.
        Log::Error("The software renderer cannot start: " + LastSdlError());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        c->renderer_ = nullptr;
        c->surface_ = nullptr;
        return nullptr;
    }
    return c;
}

std::unique_ptr<RenderContext> RenderContext::CreateForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warning("No accelerated renderer (" + LastSdlError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        Log::Error("The window has no renderer: " + LastSdlError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::unique_ptr<RenderContext> c(new RenderContext());
    // A size query that fails or gives 0 still leads to a 1 x 1 screen, since SDL refuses a
    // texture without a positive size.
    if (!c->Init(renderer, nullptr, window, std::max(w, 1), std::max(h, 1))) {
        SDL_DestroyRenderer(renderer);
        c->renderer_ = nullptr;
        return nullptr;
    }
    return c;
}

bool RenderContext::Init(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int width, int height) {
    renderer_ = renderer;
    surface_ = surface;
    window_ = window;
    width_ = width;
    height_ = height;
    // The only step here that can fail. It comes before the caches and the current slot, so a
    // failed Init leaves just the renderer and the surface for the factory to release.
    screen_ = MakeTarget(renderer_, width_, height_);
    if (!screen_) return false;
    ++screenGeneration_;
    sprites_ = std::make_unique<SpriteTextures>(renderer_);
    labels_ = std::make_unique<LabelCache>(renderer_);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        scaled_ = std::make_unique<ScaledCopies>(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The earlier holder of the slot is kept so that the destructor can put it back.
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    ApplyBinding();
    return true;
}

RenderContext::~RenderContext() {
    if (!renderer_) return;
    if (CurrentSlot() == this) CurrentSlot() = previous_;
    if (RenderTexture::active() && RenderTexture::active()->context_ == this) RenderTexture::set_active(nullptr);
    scaled_.reset();
    labels_.reset();
    sprites_.reset();
    // An image object may outlive its context. With context_ null its own destructor skips the
    // texture and this list, both gone by then.
    for (RenderTexture* t : targets_) {
        SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
        t->context_ = nullptr;
    }
    if (screen_) SDL_DestroyTexture(screen_);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void RenderContext::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1 || (width == width_ && height == height_)) return;
    Resize(width, height);
}

void RenderContext::FollowWindowSize() {
    if (!window_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0 && (w != width_ || h != height_))
        Resize(w, h);
}

void RenderContext::Resize(int width, int height) {
    // Made before the old screen is given up: on failure the old image, its size and its
    // generation all stay in use.
    SDL_Texture* next = MakeTarget(renderer_, width, height);
    if (!next) {
        Log::Error("A screen of " + std::to_string(width) + " x " + std::to_string(height) +
                   " cannot be made: " + LastSdlError());
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(screen_);
    screen_ = next;
    ++screenGeneration_;
    width_ = width;
    height_ = height;
    ApplyBinding();
}

// An image of another context, or one whose context is gone, selects the screen, because a texture
// works only with the renderer that made it.
void RenderContext::Bind(RenderTexture* target) {
    bound_ = target && target->context_ == this ? target : nullptr;
    ApplyBinding();
}

// Changing the target also drops the clip, so a caller that clips must set its rectangle after
// Bind.
void RenderContext::ApplyBinding() {
    SDL_SetRenderTarget(renderer_, bound_ ? bound_->texture_ : screen_);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

int RenderContext::targetWidth() const { return bound_ ? bound_->width() : width_; }
int RenderContext::targetHeight() const { return bound_ ? bound_->height() : height_; }

void RenderContext::Clear(Rgba c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Rgba::Byte(c.r), Rgba::Byte(c.g), Rgba::Byte(c.b), Rgba::Byte(c.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderContext::Present() {
    if (!window_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Null rectangles stretch the whole image over the whole output, so until FollowWindowSize has
    // run a resized window shows the old screen scaled.
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    ApplyBinding();
}

Bitmap RenderContext::ReadPixels(int x, int y, int w, int h) const {
    const int tw = targetWidth(), th = targetHeight();
    // Both edges are clamped to the target, so the size cannot turn negative. On a target 100
    // wide, x = -10 and w = 30 give 0 to 20, a bitmap 20 wide; x = 120 and w = 10 give 100 to 100,
    // which is empty and returns early.
    const int x0 = std::clamp(x, 0, tw), y0 = std::clamp(y, 0, th);
    const int x1 = std::clamp(x + std::max(w, 0), 0, tw), y1 = std::clamp(y + std::max(h, 0), 0, th);
    Bitmap out(x1 - x0, y1 - y0);
    if (out.empty()) return out;
    // Everything queued must reach the target before it is read.
    SDL_RenderFlush(renderer_);
    const SDL_Rect area{x0, y0, out.width, out.height};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4) != 0) {
        Log::Error("Reading the drawn pixels failed: " + LastSdlError());
        return Bitmap();
    }
    return out;
}

}  // namespace engine::render
