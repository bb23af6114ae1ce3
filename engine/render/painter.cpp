/*
 * Records drawing as a PaintList and replays it through SDL in Submit. The public calls drop what
 * cannot show, round to output pixels and append commands; Apply appends a clip command whenever
 * the clip stack changes, so the list carries its own clip state. Unrotated quads become Fill or
 * Copy commands, the rest become triangle fans in Geometry. Submit skips what a later opaque paint
 * hides and, given a ScaledCopies, swaps stretched copies for ready-made ones. The target's size
 * is read once, so the target must be bound before the painter is made.
 */
#include "engine/render/painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/scaled_copies.h"

namespace engine::render {
namespace {

SDL_Color ToSdl(Rgba c) { return {Rgba::Byte(c.r), Rgba::Byte(c.g), Rgba::Byte(c.b), Rgba::Byte(c.a)}; }

// Whole output pixels, each edge rounded on its own, so quads that share an edge neither overlap nor
// leave a gap (the software renderer would cut the position and the size separately).
SDL_Rect ToRect(const Quad& q) {
    // Quads spanning 0 to 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21: both round the shared
    // edge to 10. A flipped quad gives a negative size, which Fill and Draw drop.
    const int x0 = static_cast<int>(std::lround(q.origin.x)), y0 = static_cast<int>(std::lround(q.origin.y));
    const int x1 = static_cast<int>(std::lround(q.origin.x + q.right.x));
    const int y1 = static_cast<int>(std::lround(q.origin.y + q.down.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Within the texture, and on whole pixels where it is within a rounding error of them.
RectF Tidy(const RectF& r, const TextureView& t) {
    // Float arithmetic can turn 64 into 63.9996. Without the snap, WholePixels would fail and the
    // copy would take the slower geometry path.
    auto snap = [](float v) {
        const float n = std::round(v);
        return std::fabs(v - n) < 1e-3f ? n : v;
    };
    // Edges are clamped one by one, so an area wholly outside the texture collapses to no width or
    // height, and Draw returns.
    const float x0 = std::clamp(snap(r.x), 0.0f, float(t.width)), y0 = std::clamp(snap(r.y), 0.0f, float(t.height));
    const float x1 = std::clamp(snap(r.right()), 0.0f, float(t.width));
    const float y1 = std::clamp(snap(r.bottom()), 0.0f, float(t.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Pixel-exact source rectangles for SDL's copy; fractional ones go through geometry instead.
bool WholePixels(const RectF& r) {
    // Exact comparisons, which work because Draw passes a rectangle that Tidy has snapped.
    return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) && r.h == std::floor(r.h);
}

}  // namespace

// Without a renderer the size stays 0 by 0, so Visible rejects everything and no draw is recorded.
Painter::Painter(SDL_Renderer* renderer, ScaledCopies* scaled) : renderer_(renderer), scaled_(scaled) {
    if (SDL_Texture* target = renderer_ ? SDL_GetRenderTarget(renderer_) : nullptr)
        SDL_QueryTexture(target, nullptr, nullptr, &width_, &height_);
    else if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    // Needs the size read above. It records an Unclip as the first command.
    Apply();
}

// Right and bottom edges are exclusive: with a clip from 0 to 100, a rectangle that starts at 100
// is outside.
bool Painter::Visible(int x0, int y0, int x1, int y1) const {
    return x1 > clip_.x && y1 > clip_.y && x0 < clip_.x + clip_.w && y0 < clip_.y + clip_.h;
}

Painter::~Painter() {
    // Submit comes first, because the recorded commands set clips of their own and the last one
    // would otherwise stay on the target.
    Submit();
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Two passes over the list: the first finds the command to start from, the second makes the SDL
// calls and tracks the clip that SDL currently has.
void Painter::Submit() {
    using Kind = PaintList::Command::Kind;
    // What lies under the last unclipped opaque paint of the whole target is never seen (a screen over
    // another): start there.
    const auto coversTarget = [&](const PaintList::Command& c) {
        // An unblended copy counts as opaque because Draw clears `blend` just for an opaque
        // texture at full alpha.
        const bool opaque = c.a == 255 && (c.kind == Kind::Fill || (c.kind == Kind::Copy && !c.blend));
        return opaque && c.dst.x <= 0 && c.dst.y <= 0 && c.dst.x + c.dst.w >= width_ && c.dst.y + c.dst.h >= height_;
    };
    size_t first = 0;
    // Follows the clip commands during the scan, as a fill under a clip covers no more than that
    // clip.
    bool clippedThere = false;
    for (size_t i = 0; i < list_.commands.size(); ++i) {
        const PaintList::Command& c = list_.commands[i];
        if (c.kind == Kind::Clip)
            clippedThere = true;
        else if (c.kind == Kind::Unclip)
            clippedThere = false;
        else if (c.kind == Kind::Clear || (!clippedThere && coversTarget(c)))
            first = i;
    }
    // The skipped commands may include the Unclip that the starting command relied on.
    if (first > 0) SDL_RenderSetClipRect(renderer_, nullptr);
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    // Mirrors SDL's clip, so that the copy case can test against it and put it back.
    SDL_Rect clip{0, 0, width_, height_};
    bool clipped = false;
    for (size_t i = first; i < list_.commands.size(); ++i) {
        const PaintList::Command& c = list_.commands[i];
        const SDL_Rect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
        switch (c.kind) {
            case Kind::Unclip:
                SDL_RenderSetClipRect(renderer_, nullptr);
                clip = {0, 0, width_, height_};
                clipped = false;
                break;
            case Kind::Clip:
                SDL_RenderSetClipRect(renderer_, &dst);
                clip = dst;
                clipped = true;
                break;
            case Kind::Clear:
                // `clip` and `clipped` are not updated here. Painter::Clear records the painter's
                // own clip right after this command, or its clip is empty and nothing is drawn
                // until the next Apply.
                SDL_RenderSetClipRect(renderer_, nullptr);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderClear(renderer_);
                // Blending goes back on because translucent fills do not set the mode themselves.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                break;
            case Kind::Fill:
                // An opaque fill blended is the same fill, but through a per-pixel path instead of a row fill.
                if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(renderer_, &dst);
                if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                break;
            case Kind::Copy: {
                const SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h};
                // `texture` and `from` start as the plain stretched copy and are replaced when a
                // kept scaled copy is available.
                SDL_Texture* texture = c.texture;
                const SDL_Rect* from = &src;
                // Only a copy that is not cut by the clip or the target's edge: a cut one is stretched
                // from a cut source, which samples a little differently.
                const bool inside = dst.x >= std::max(clip.x, 0) && dst.y >= std::max(clip.y, 0) &&
                                    dst.x + dst.w <= std::min(clip.x + clip.w, width_) &&
                                    dst.y + dst.h <= std::min(clip.y + clip.h, height_);
                if (scaled_ && c.flat && (src.w != dst.w || src.h != dst.h)) {
                    // A stretch of one colour is that colour wherever it is cut: one tile of it, at most
                    // 256 KB, copied over the place unscaled, instead of a copy the whole size.
                    const int tileW = std::min(dst.w, 2048), tileH = std::min(dst.h, std::max(1, (1 << 16) / tileW));
                    SDL_Texture* tile =
                        scaled_->Get(c.texture, {c.serial, src.x, src.y, src.w, src.h, tileW, tileH, c.r, c.g, c.b});
                    // Set again after Get, whether or not it gave a tile, so the drawing does not
                    // depend on the clip that call leaves behind.
                    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
                    if (tile) {
                        SDL_SetTextureColorMod(tile, 255, 255, 255);
                        SDL_SetTextureAlphaMod(tile, c.a);
                        SDL_SetTextureBlendMode(tile, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                        for (int y = dst.y; y < dst.y + dst.h; y += tileH) {
                            for (int x = dst.x; x < dst.x + dst.w; x += tileW) {
                                // The last column and row are cut to what remains of the place.
                                const SDL_Rect part{x, y, std::min(tileW, dst.x + dst.w - x),
                                                    std::min(tileH, dst.y + dst.h - y)};
                                // As large as `part`, so SDL copies without stretching.
                                const SDL_Rect from{0, 0, part.w, part.h};
                                SDL_RenderCopy(renderer_, tile, &from, &part);
                            }
                        }
                        // Leaves the whole Copy case. Without a tile, control goes on to the
                        // ordinary paths below.
                        break;
                    }
                }
                // A copy that keeps its size needs no scaled version and is drawn straight from
                // its texture.
                if (scaled_ && inside && (src.w != dst.w || src.h != dst.h)) {
                    SDL_Texture* kept = scaled_->Get(
                        c.texture, {c.serial, src.x, src.y, src.w, src.h, dst.w, dst.h, c.r, c.g, c.b});
                    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
                    if (kept) {
                        texture = kept;
                        // Null takes the whole kept copy, which has exactly the size of `dst`.
                        from = nullptr;
                    }
                }
                // An unchanged pointer means that no kept copy was found, so the tint still has to
                // be applied.
                if (texture == c.texture)
                    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                else
                    SDL_SetTextureColorMod(texture, 255, 255, 255);  // the copy is tinted already
                // SDL keeps the modulation and blend mode on the texture from one copy to the
                // next, so each copy sets all of them.
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer_, texture, from, &dst);
                break;
            }
            case Kind::Geometry: {
                verts.clear();
                indices.clear();
                for (uint32_t i = 0; i < c.vertices; ++i) {
                    const PaintList::Vertex& v = list_.vertices[c.vertex + i];
                    verts.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
                }
                // A fan from vertex 0: four vertices give the triangles 0 1 2 and 0 2 3. The
                // outline must therefore be one whose points can all be joined to the first
                // without leaving it, as in a convex shape.
                for (int i = 1; i + 1 < static_cast<int>(c.vertices); ++i) {
                    indices.push_back(0);
                    indices.push_back(i);
                    indices.push_back(i + 1);
                }
                if (c.texture) {
                    // The vertices carry the tint and alpha, so values left on the texture by an
                    // earlier copy would be applied on top.
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                }
                SDL_RenderGeometry(renderer_, c.texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                                   static_cast<int>(indices.size()));
                break;
            }
        }
    }
    // Just the recorded commands go; the clip stack stays as it is.
    list_.clear();
}

void Painter::Clear(Rgba color) {
    const SDL_Color c = ToSdl(color);
    PaintList::Command cmd;
    cmd.kind = PaintList::Command::Kind::Clear;
    cmd.r = c.r;
    cmd.g = c.g;
    cmd.b = c.b;
    cmd.a = c.a;
    list_.commands.push_back(cmd);
    // The target's clip was lifted; the painter's own goes back on.
    Apply();
}

void Painter::PushClip(const RectF& area) {
    // Each entry is already cut by the ones below it, so the top alone is the clip in force and
    // PopClip has nothing to recompute.
    clips_.push_back(clips_.empty() ? area : clips_.back().Intersect(area));
    Apply();
}

void Painter::PopClip() {
    // An unmatched PopClip leaves the stack empty.
    if (!clips_.empty()) clips_.pop_back();
    Apply();
}

void Painter::SetClip(const RectF* area) {
    // The areas pushed before are forgotten, so a later PopClip does not bring them back.
    clips_.clear();
    if (area) clips_.push_back(*area);
    Apply();
}

// Must follow each change of the stack: it brings clip_, clipEmpty_ and the recorded list in line
// with the top entry.
void Painter::Apply() {
    clipEmpty_ = false;
    clip_ = {0, 0, width_, height_};
    if (clips_.empty()) {
        // A default Command is an Unclip.
        list_.commands.push_back({});
        return;
    }
    const RectF& c = clips_.back();
    // Edges are rounded as in ToRect, so a fill and a clip of the same area cover the same pixels.
    const int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
    const int x1 = static_cast<int>(std::lround(c.right())), y1 = static_cast<int>(std::lround(c.bottom()));
    // SDL reads an empty clip rectangle as "no clip"; an empty clip draws nothing here instead.
    if (x1 <= x0 || y1 <= y0) {
        // No command is recorded, so the list still holds the previous clip. That works because
        // each drawing method returns early on clipEmpty, and the next change of the stack records
        // a clip again.
        clipEmpty_ = true;
        return;
    }
    PaintList::Command cmd;
    cmd.kind = PaintList::Command::Kind::Clip;
    cmd.dst = {x0, y0, x1 - x0, y1 - y0};
    list_.commands.push_back(cmd);
    // SDL gets the clip as it is, while clip_ is cut to the target for Visible: a clip from -20 to
    // 50 is kept as 0 to 50.
    const int l = std::max(x0, 0), t = std::max(y0, 0), r = std::min(x1, width_), b = std::min(y1, height_);
    clip_ = {l, t, std::max(0, r - l), std::max(0, b - t)};
}

void Painter::Fill(const Quad& quad, Rgba color) {
    if (clipEmpty() || color.a <= 0) return;
    if (quad.AxisAligned()) {
        const SDL_Color c = ToSdl(color);
        const SDL_Rect r = ToRect(quad);
        // A quad thinner than a pixel can round to no width at all and is then not drawn.
        if (r.w <= 0 || r.h <= 0 || !Visible(r.x, r.y, r.x + r.w, r.y + r.h)) return;
        PaintList::Command cmd;
        cmd.kind = PaintList::Command::Kind::Fill;
        cmd.r = c.r;
        cmd.g = c.g;
        cmd.b = c.b;
        cmd.a = c.a;
        cmd.dst = {r.x, r.y, r.w, r.h};
        list_.commands.push_back(cmd);
        ++calls_;
        return;
    }
    // The corners in order around the quad, from the top left, so that the fan fills it.
    static const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Geometry(nullptr, {}, unit, 4, quad, color);
}

void Painter::Draw(const TextureView& texture, const RectF& area, const Quad& quad, Rgba color) {
    if (!texture || clipEmpty() || color.a <= 0) return;
    const RectF source = Tidy(area, texture);
    if (source.empty()) return;
    // Both conditions are needed: an unrotated quad with a fractional source also goes through
    // Geometry, since SDL's copy takes whole source pixels.
    if (quad.AxisAligned() && WholePixels(source)) {
        const SDL_Color c = ToSdl(color);
        const SDL_Rect dst = ToRect(quad);
        if (dst.w <= 0 || dst.h <= 0 || !Visible(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)) return;
        PaintList::Command cmd;
        cmd.kind = PaintList::Command::Kind::Copy;
        // Blending an opaque copy gives the same pixels, only slower (the software renderer stretches into
        // a scratch image first when it blends).
        cmd.blend = !(texture.opaque && c.a == 255);
        cmd.flat = texture.flat;
        cmd.r = c.r;
        cmd.g = c.g;
        cmd.b = c.b;
        cmd.a = c.a;
        cmd.texture = texture.texture;
        // Part of the comparison of two lists, so a texture with another serial counts as a change
        // even at the same address.
        cmd.serial = texture.serial;
        cmd.src = {int(source.x), int(source.y), int(source.w), int(source.h)};
        cmd.dst = {dst.x, dst.y, dst.w, dst.h};
        list_.commands.push_back(cmd);
        ++calls_;
        return;
    }
    static const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Geometry(&texture, source, unit, 4, quad, color);
}

// Cuts source and quad at the same four places per axis and hands each of up to nine parts to
// Draw. The cuts on the quad are fractions of its sides, so rotated quads work as well.
void Painter::DrawSliced(const TextureView& texture, const RectF& source, Borders b, float scale, const Quad& quad,
                         Rgba color, bool fillCenter) {
    if (!texture || clipEmpty() || color.a <= 0 || source.empty()) return;
    const float w = quad.width(), h = quad.height();
    if (w <= 0 || h <= 0) return;
    // Output border widths, shrunk in proportion when the two of an axis do not fit.
    float l = b.left * scale, r = b.right * scale, t = b.top * scale, btm = b.bottom * scale;
    // Borders of 20 and 20 on a width of 30 give k = 0.75 and shrink to 15 each, which leaves no
    // centre column.
    if (l + r > w) {
        const float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + btm > h) {
        const float k = h / (t + btm);
        t *= k;
        btm *= k;
    }
    // The source cuts keep the full borders even when the output ones shrink: a source 64 wide
    // with borders of 8 is cut at 0, 8, 56 and 64.
    const float su[4] = {source.x, source.x + b.left, source.right() - b.right, source.right()};
    const float sv[4] = {source.y, source.y + b.top, source.bottom() - b.bottom, source.bottom()};
    // With a width of 200 and output borders of 16 the cuts are 0, 0.08, 0.92 and 1.
    const float du[4] = {0, l / w, 1 - r / w, 1};
    const float dv[4] = {0, t / h, 1 - btm / h, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // A border of 0 gives a column or row without extent, and so does a centre squeezed
            // out by the borders.
            if (du[col + 1] <= du[col] || dv[row + 1] <= dv[row]) continue;
            const RectF src{su[col], sv[row], su[col + 1] - su[col], sv[row + 1] - sv[row]};
            if (src.empty()) continue;
            const Vec2 o = quad.At(du[col], dv[row]);
            const Quad part{o, quad.right * (du[col + 1] - du[col]), quad.down * (dv[row + 1] - dv[row])};
            Draw(texture, src, part, color);
        }
    }
}

void Painter::DrawPolygon(const TextureView* texture, const RectF& area, const std::vector<Vec2>& unit,
                          const Quad& quad, Rgba color) {
    if (unit.size() < 3 || clipEmpty() || color.a <= 0) return;
    // A null pointer asks for a flat colour, but a pointer to an empty texture draws nothing.
    if (texture && !*texture) return;
    Geometry(texture, texture ? Tidy(area, *texture) : area, unit.data(), static_cast<int>(unit.size()), quad, color);
}

void Painter::Geometry(const TextureView* texture, const RectF& source, const Vec2* unit, int count, const Quad& quad,
                       Rgba color) {
    const RectF bounds = quad.Bounds();
    // Tests the whole quad's bounds, rounded outwards with a pixel to spare, so a polygon that
    // fills a small part of its quad may be recorded although it does not show.
    if (!Visible(static_cast<int>(std::floor(bounds.x)), static_cast<int>(std::floor(bounds.y)),
                 static_cast<int>(std::ceil(bounds.right())) + 1, static_cast<int>(std::ceil(bounds.bottom())) + 1))
        return;
    const SDL_Color c = ToSdl(color);
    // Without a texture the divisor is 1, which keeps the coordinates finite; SDL then draws the
    // vertex colours alone.
    const float tw = texture ? float(texture->width) : 1.0f, th = texture ? float(texture->height) : 1.0f;
    PaintList::Command cmd;
    cmd.kind = PaintList::Command::Kind::Geometry;
    cmd.texture = texture ? texture->texture : nullptr;
    cmd.serial = texture ? texture->serial : 0;
    // Read before the vertices are appended: it is the index of this polygon's first vertex in the
    // shared array.
    cmd.vertex = static_cast<uint32_t>(list_.vertices.size());
    cmd.vertices = static_cast<uint32_t>(count);
    for (int i = 0; i < count; ++i) {
        const Vec2 p = quad.At(unit[i].x, unit[i].y);
        // SDL's software geometry drops triangles whose texture coordinates leave 0..1.
        list_.vertices.push_back({p.x, p.y, c.r, c.g, c.b, c.a,
                                  std::clamp((source.x + unit[i].x * source.w) / tw, 0.0f, 1.0f),
                                  std::clamp((source.y + unit[i].y * source.h) / th, 0.0f, 1.0f)});
    }
    list_.commands.push_back(cmd);
    ++calls_;
}

}  // namespace engine::render
