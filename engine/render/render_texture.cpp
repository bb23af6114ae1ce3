/*
 * Makes off-screen images on the current context and copies drawn pixels back into textures held
 * in memory. An image and its context point at each other: the context lists the image in
 * targets_, and whichever is destroyed first unhooks itself from the other. Texture2D::ReadPixels
 * binds the active image, or the screen when there is none, reads through the context and then
 * restores the earlier binding. The encoders go through ToBitmap, so they see four bytes per pixel
 * whatever the stored format.
 */
#include "engine/render/render_texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/render/render_context.h"
#include "engine/render/sdl_runtime.h"

namespace engine::render {
namespace {

// The static flag makes the registration happen once, on first use; the registered callback
// empties the slot.
Ref<RenderTexture>& ActiveSlot() {
    static Ref<RenderTexture> active;
    static const bool registered = RegisterReset([] { active.reset(); });
    (void)registered;
    return active;
}

}  // namespace

std::unique_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth) {
    RenderContext* c = RenderContext::Current();
    if (!c) {
        Log::Error("A render texture needs a drawing device; there is none");
        return nullptr;
    }
    if (width < 1 || height < 1) {
        Log::Error("A render texture of " + std::to_string(width) + " x " + std::to_string(height) + " is refused");
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(c->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error("A render texture of " + std::to_string(width) + " x " + std::to_string(height) +
                   " cannot be made: " + LastSdlError());
        return nullptr;
    }
    // Unlike the screen image, this one blends by its alpha when it is drawn onto something else.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::unique_ptr<RenderTexture> rt(new RenderTexture());
    rt->context_ = c;
    rt->texture_ = t;
    rt->width_ = width;
    rt->height_ = height;
    rt->depth_ = depth;
    // The list holds a plain pointer and owns nothing; the image's destructor takes it out again.
    c->targets_.push_back(rt.get());
    return rt;
}

RenderTexture::~RenderTexture() {
    if (!context_) return;
    // Unbinding comes first, so the renderer is back on the screen and bound_ does not point at a
    // dead image when the texture goes.
    if (context_->bound_ == this) context_->Bind(nullptr);
    auto& list = context_->targets_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    SDL_DestroyTexture(texture_);
}

RenderTexture* RenderTexture::active() { return ActiveSlot().get(); }
void RenderTexture::set_active(RenderTexture* texture) { ActiveSlot() = texture; }

// Negative sizes become 0, giving an empty buffer. The zero fill means black for RGB24 and fully
// transparent black for RGBA32.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), mipChain_(mipChain) {
    const size_t bpp = format_ == TextureFormat::RGB24 ? 3 : 4;
    data_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * bpp, 0);
}

bool Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    RenderTexture* source = RenderTexture::active();
    RenderContext* c = source ? source->context() : RenderContext::Current();
    if (!c) {
        Log::Error("ReadPixels: there is nothing to read from");
        return false;
    }
    RenderTexture* was = c->bound();
    c->Bind(source);
    const Bitmap area = c->ReadPixels(x, y, w, h);
    c->Bind(was);
    // Pixels that lie left of or above the source came back clipped; keep them in place.
    const int dx = destX + (std::max(x, 0) - x), dy = destY + (std::max(y, 0) - y);
    const size_t bpp = format_ == TextureFormat::RGB24 ? 3 : 4;
    for (int row = 0; row < area.height; ++row) {
        const int ty = dy + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < area.width; ++col) {
            const int tx = dx + col;
            if (tx < 0 || tx >= width_) continue;
            const uint8_t* p = area.at(col, row);
            uint8_t* q = data_.data() + (static_cast<size_t>(ty) * static_cast<size_t>(width_) + tx) * bpp;
            // The source pixel is R, G, B, A in byte order, so copying three bytes for RGB24 just
            // drops the alpha.
            std::memcpy(q, p, bpp);
        }
    }
    return true;
}

Bitmap Texture2D::ToBitmap() const {
    Bitmap out(width_, height_);
    const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    for (size_t i = 0; i < n; ++i) {
        if (format_ == TextureFormat::RGB24) {
            std::memcpy(&out.pixels[i * 4], &data_[i * 3], 3);
            // RGB24 has no alpha, so its pixels become opaque.
            out.pixels[i * 4 + 3] = 255;
        } else {
            std::memcpy(&out.pixels[i * 4], &data_[i * 4], 4);
        }
    }
    return out;
}

std::string Texture2D::EncodeToPNG() const { return EncodePng(ToBitmap()); }
std::string Texture2D::EncodeToJPG(int quality) const { return EncodeJpg(ToBitmap(), quality); }

}  // namespace engine::render
