#pragma once
// Drawing primitives on the bound target of a context: flat and textured quads, nine-sliced and filled
// images, each tinted by a colour, under a clip stack. Plain unrotated quads go through SDL's rectangle
// copy (the fast path of the software renderer); rotated ones, slices of rotated ones and fill shapes go
// through its triangle geometry. Nothing is drawn while the clip is empty.

#include <vector>

#include "engine/render/render_types.h"
#include "engine/render/texture.h"

struct SDL_Renderer;

namespace engine::render {

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();  // leaves the target unclipped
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

    // Draw calls made (for tests and benchmarks).
    size_t calls() const { return calls_; }

private:
    void Apply();
    void Geometry(const TextureView* texture, const RectF& source, const Vec2* unit, int count, const Quad& quad,
                  Rgba color);

    SDL_Renderer* renderer_;
    std::vector<RectF> clips_;
    size_t calls_ = 0;
    bool clipEmpty_ = false;
};

}  // namespace engine::render
