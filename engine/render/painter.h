#pragma once
// Drawing primitives on the bound target of a context: flat and textured quads, nine-sliced and filled
// images, each tinted by a colour, under a clip stack. Plain unrotated quads go through SDL's rectangle
// copy (the fast path of the software renderer); rotated ones, slices of rotated ones and fill shapes go
// through its triangle geometry. Nothing is drawn while the clip is empty, nor what falls wholly outside
// the clip or the target (the software renderer would still scale it first).
//
// What is drawn is kept as a list of SDL calls and made by Submit (or when the painter ends), so a frame
// can compare its list with the last frame's and leave the picture as it is when nothing changed.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/render/texture.h"

struct SDL_Renderer;

namespace engine::render {

class ScaledCopies;

// The SDL calls of a pass, in order; equal lists draw equal pixels from equal textures.
struct PaintList {
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        friend bool operator==(const Box&, const Box&) = default;
    };
    struct Vertex {
        float x = 0, y = 0;
        uint8_t r = 0, g = 0, b = 0, a = 0;
        float u = 0, v = 0;
        friend bool operator==(const Vertex&, const Vertex&) = default;
    };
    struct Command {
        enum class Kind : uint8_t { Unclip, Clip, Clear, Fill, Copy, Geometry };
        Kind kind = Kind::Unclip;
        bool blend = true;
        bool flat = false;  // Copy: the texture is one colour
        uint8_t r = 0, g = 0, b = 0, a = 0;
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;                // the texture's
        Box src, dst;                       // Clip: dst
        uint32_t vertex = 0, vertices = 0;  // Geometry: its range of `vertices`
        friend bool operator==(const Command&, const Command&) = default;
    };
    std::vector<Command> commands;
    std::vector<Vertex> vertices;  // the geometry commands' polygons, each drawn as a fan from its first

    bool empty() const { return commands.empty(); }
    void clear() {
        commands.clear();
        vertices.clear();
    }
    friend bool operator==(const PaintList&, const PaintList&) = default;
};

class Painter {
public:
    // With `scaled`, scaled copies of smooth textures are stretched once and kept (software drawing).
    explicit Painter(SDL_Renderer* renderer, ScaledCopies* scaled = nullptr);
    ~Painter();  // submits what is left and leaves the target unclipped
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The clip becomes the common part of `area` and the current one until the matching PopClip.
    void PushClip(const RectF& area);
    void PopClip();
    // Replaces the whole stack by one area (none: unclipped).
    void SetClip(const RectF* area);
    bool clipped() const { return !clips_.empty(); }
    bool clipEmpty() const { return clipEmpty_; }

    void Fill(const Quad& quad, Rgba color);
    // `source` is the part of the texture in its pixels.
    void Draw(const TextureView& texture, const RectF& source, const Quad& quad, Rgba color);
    void Draw(const TextureView& texture, const Quad& quad, Rgba color) {
        Draw(texture, {0, 0, float(texture.width), float(texture.height)}, quad, color);
    }
    // Nine slices: the borders (texture pixels) keep their size times `scale` on the output, shrunk
    // together when the quad is smaller than them; the edges and centre stretch.
    void DrawSliced(const TextureView& texture, const RectF& source, Borders borders, float scale, const Quad& quad,
                    Rgba color, bool fillCenter = true);
    // A polygon given in the unit square of the quad (0,0 top left .. 1,1 bottom right), drawn as a fan
    // from its first point, with the texture's `source` spread over the unit square (no texture: flat).
    void DrawPolygon(const TextureView* texture, const RectF& source, const std::vector<Vec2>& unitPoints,
                     const Quad& quad, Rgba color);

    // The whole target in one colour (no blending, the clip ignored).
    void Clear(Rgba color);

    // Draw calls made (for tests and benchmarks).
    size_t calls() const { return calls_; }
    // What was drawn since the last Submit or Discard.
    const PaintList& list() const { return list_; }
    // Makes the SDL calls drawn so far, in order; Discard drops them undrawn.
    void Submit();
    void Discard() { list_.clear(); }
    // Swaps the kept list with `other` (the last frame's, say).
    void SwapList(PaintList& other) { std::swap(list_, other); }

private:
    void Apply();
    // Whether anything of a rectangle of output pixels can show (within the target and the clip).
    bool Visible(int x0, int y0, int x1, int y1) const;
    void Geometry(const TextureView* texture, const RectF& source, const Vec2* unit, int count, const Quad& quad,
                  Rgba color);

    SDL_Renderer* renderer_;
    ScaledCopies* scaled_;
    PaintList list_;
    std::vector<RectF> clips_;
    size_t calls_ = 0;
    bool clipEmpty_ = false;
    int width_ = 0, height_ = 0;  // of the target
    PaintList::Box clip_;         // the visible area, the clip within the target
};

}  // namespace engine::render
