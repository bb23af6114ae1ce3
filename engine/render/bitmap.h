#pragma once
// Images in memory: RGBA pixels, 8 bits a channel, straight alpha, rows from the top. Decoding and
// encoding go through SDL_image; a file that cannot be decoded is logged with its name and gives nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// PNG, JPEG and the other formats SDL_image reads. `origin` names the file in the log line.
std::optional<Bitmap> DecodeImage(std::string_view bytes, std::string_view origin);
std::optional<Bitmap> LoadImageFile(const std::string& path);

// Empty (logged) when the image cannot be encoded. JPEG quality is 0..100; alpha is dropped.
std::string EncodePng(const Bitmap& image);
std::string EncodeJpg(const Bitmap& image, int quality = 75);

}  // namespace engine::render
