/*
 * Converts between encoded images and Bitmap by way of SDL surfaces. Both decoders end in
 * FromSurface, which brings the loaded surface to RGBA32 and copies it into a tightly packed
 * Bitmap. Both encoders go through Encode, which lends the Bitmap's pixels to a surface and has
 * SDL_image write into a string through a hand-made SDL_RWops.
 */
#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/sdl_runtime.h"

namespace engine::render {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Only borrows loaded; the caller's SurfacePtr still frees it.
std::optional<Bitmap> FromSurface(SDL_Surface* loaded, std::string_view origin) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        Log::Error("Image '" + std::string(origin) + "' cannot be converted: " + LastSdlError());
        return std::nullopt;
    }
    Bitmap out(rgba->w, rgba->h);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(out.width) * 4;
    // Copied row by row, as pitch can be larger than width * 4 and the padding must not get into
    // the packed pixels.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.at(0, y), src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
    return out;
}

// An SDL stream that appends what it is given to a string.
struct Sink {
    // Borrowed from Encode, whose local string outlives the stream.
    std::string* out;
    size_t pos = 0;
};

Sint64 SinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->out->size());
}

// A target past the end is accepted and leaves the string as it is until the next write; only a
// negative one fails.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->pos)
                                                : static_cast<Sint64>(s->out->size());
    const Sint64 to = base + offset;
    if (to < 0) return -1;
    s->pos = static_cast<size_t>(to);
    return to;
}

// The stream is for writing only, so a read reports that nothing was read.
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
    const size_t n = size * count;
    // Grows only when the write passes the end, so a write after a seek back overwrites in place.
    // With 10 bytes held, 4 bytes at position 8 make the size 12.
    if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
    std::memcpy(s->out->data() + s->pos, data, n);
    s->pos += n;
    // SDL expects the number of objects written, not the number of bytes.
    return count;
}

// Frees just the stream; the sink and its string are locals of Encode.
int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

template <class Save>
std::string Encode(const Bitmap& image, const char* what, Save save) {
    if (image.empty() || !EnsureLibraries()) return {};
    // The surface uses the Bitmap's pixels without copying or owning them, so image must outlive
    // it. SDL asks for a non-const pointer, hence the cast.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    std::string out;
    Sink sink{&out};
    SDL_RWops* rw = surface ? SDL_AllocRW() : nullptr;
    if (!rw) {
        Log::Error(std::string("Cannot encode a ") + what + " image: " + LastSdlError());
        return {};
    }
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->hidden.unknown.data1 = &sink;
    // The save calls pass 1 as their free flag, so SDL_image closes rw through SinkClose; rw must
    // not be touched after this.
    if (save(surface.get(), rw) != 0) {
        Log::Error(std::string("Cannot encode a ") + what + " image: " + LastSdlError());
        return {};
    }
    return out;
}

}  // namespace

std::optional<Bitmap> DecodeImage(std::string_view bytes, std::string_view origin) {
    if (!EnsureLibraries()) return std::nullopt;
    if (bytes.empty()) {
        Log::Error("Image '" + std::string(origin) + "' is empty");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to IMG_Load_RW, which closes it even when decoding fails.
    SurfacePtr loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) {
        Log::Error("Image '" + std::string(origin) + "' cannot be decoded: " + LastSdlError());
        return std::nullopt;
    }
    return FromSurface(loaded.get(), origin);
}

std::optional<Bitmap> LoadImageFile(const std::string& path) {
    if (!EnsureLibraries()) return std::nullopt;
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        Log::Error("Image '" + path + "' cannot be read: " + LastSdlError());
        return std::nullopt;
    }
    return FromSurface(loaded.get(), path);
}

std::string EncodePng(const Bitmap& image) {
    return Encode(image, "PNG", [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

std::string EncodeJpg(const Bitmap& image, int quality) {
    // A quality out of range is moved to the nearest limit, not refused: 150 becomes 100.
    quality = std::clamp(quality, 0, 100);
    return Encode(image, "JPEG",
                  [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 1, quality); });
}

}  // namespace engine::render
