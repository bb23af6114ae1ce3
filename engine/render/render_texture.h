#pragma once
// Off-screen images: a render target of a fixed size on the current drawing device that frames and
// cameras can be drawn into and read back from; and the read-back texture, pixels in memory in a given
// format with the encoders. The depth is a record (the UI draws in order, without a depth buffer).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/bitmap.h"

struct SDL_Texture;

namespace engine::render {

class RenderContext;

class RenderTexture final : public Object {
public:
    // A new image on the current context; null (logged) when there is none or SDL refuses.
    static std::unique_ptr<RenderTexture> Create(int width, int height, int depth = 24);
    ~RenderTexture() override;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    int depth() const noexcept { return depth_; }
    // Null once its context is gone.
    SDL_Texture* sdl() const noexcept { return texture_; }
    RenderContext* context() const noexcept { return context_; }

    // The image reads go to (Texture2D::ReadPixels); null: the screen.
    static RenderTexture* active();
    static void set_active(RenderTexture* texture);

private:
    friend class RenderContext;
    RenderTexture() = default;
    RenderContext* context_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0, depth_ = 0;
};

enum class TextureFormat { RGB24, RGBA32 };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    TextureFormat format() const noexcept { return format_; }
    bool mipChain() const noexcept { return mipChain_; }

    // Copies the area (x, y, w, h) of the active render texture (the screen when none; y from the top)
    // into this texture at (destX, destY); what falls outside either is left as it was. False (logged)
    // when there is nothing to read from.
    bool ReadPixels(int x, int y, int w, int h, int destX, int destY);
    // The pixels in the texture's format, rows from the top, no padding.
    const std::vector<uint8_t>& GetRawTextureData() const noexcept { return data_; }
    Bitmap ToBitmap() const;
    std::string EncodeToPNG() const;
    std::string EncodeToJPG(int quality = 75) const;

private:
    int width_, height_;
    TextureFormat format_;
    bool mipChain_;
    std::vector<uint8_t> data_;
};

}  // namespace engine::render
