/*
 * Draws a frame by collecting the UI's draw items, picking the cameras that matter, and turning
 * each item into painter calls on the bound target. Items go from DrawCameraItems through DrawItem
 * to DrawImage or DrawLabel, which reach the target through `painter_`, a pointer to a painter
 * local to the pass. DrawScreen can drop a frame twice: before the walk, when its inputs match the
 * last frame's, and after it, when the recorded calls do. RenderCamera can run inside another
 * pass, so it saves and restores the target, painter and item list it replaces.
 */
#include "engine/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/io/assets.h"
#include "engine/render/heap_trim.h"
#include "engine/render/image_geometry.h"
#include "engine/render/label_cache.h"
#include "engine/render/label_text.h"
#include "engine/render/render_texture.h"
#include "engine/render/scaled_copies.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"

namespace engine::render {

// Screen coordinates (from the bottom left) onto the target's pixels (from the top left).
struct UiRenderer::Mapping {
    // Scale factors from screen units to target pixels. With a 1920x1080 screen on a 960x540
    // target both are 0.5, and the point (100, 1080) lands on (50, 0).
    float sx = 1, sy = 1, screenHeight = 0;
    Vec2 operator()(Vector2 p) const { return {p.x * sx, (screenHeight - p.y) * sy}; }
    // The flip makes the rectangle's top edge its origin, hence yMax. At scale 0.5 and screen
    // height 1080, {100, 80, 200, 100} has yMax 180 and becomes {50, 450, 100, 50}.
    RectF operator()(const Rect& r) const {
        return {r.x * sx, (screenHeight - r.yMax()) * sy, r.width * sx, r.height * sy};
    }
    static Mapping For(int targetWidth, int targetHeight) {
        Mapping m;
        // A screen size of zero counts as 1, which keeps the divisions below finite.
        const float sw = static_cast<float>(std::max(ui::Screen::width(), 1));
        const float sh = static_cast<float>(std::max(ui::Screen::height(), 1));
        m.sx = static_cast<float>(targetWidth) / sw;
        m.sy = static_cast<float>(targetHeight) / sh;
        m.screenHeight = sh;
        return m;
    }
};

namespace {

Rgba ToRgba(ui::Color c) { return {c.r, c.g, c.b, c.a}; }

// Red goes in the top byte and alpha in the lowest, giving the label cache key one integer to
// compare.
uint32_t Pack(ui::Color c) {
    return (uint32_t(Rgba::Byte(c.r)) << 24) | (uint32_t(Rgba::Byte(c.g)) << 16) | (uint32_t(Rgba::Byte(c.b)) << 8) |
           Rgba::Byte(c.a);
}

// The part `r` of a quad, in fractions of its edges from the top left: {0.5, 0, 0.5, 1} is the
// right half. Working on the edge vectors keeps it right for rotated quads.
Quad Sub(const Quad& q, const UnitRect& r) { return {q.At(r.u, r.v), q.right * r.w, q.down * r.h}; }

// A rectangle of box coordinates (output pixels from the box's top left) on the quad of the box.
Quad InBox(const Quad& box, Vec2 ru, Vec2 du, const RectF& r, bool snap) {
    Vec2 o = box.origin + ru * r.x + du * r.y;
    // Just the origin is rounded; the edges keep their exact lengths, so a texture drawn at its
    // own size is not stretched by the snap.
    if (snap) o = {std::round(o.x), std::round(o.y)};
    return {o, ru * r.w, du * r.h};
}

// Null when there is no event system, nothing is selected, the selection has no input field, or
// that field is not focused. Both kinds of pass ask again rather than trust a pointer from an
// earlier one.
const ui::InputField* FocusedField() {
    ui::EventSystem* es = ui::EventSystem::current();
    SceneObject* go = es ? es->currentSelectedGameObject() : nullptr;
    const ui::InputField* f = go ? go->GetComponent<ui::InputField>() : nullptr;
    return f && f->isFocused() ? f : nullptr;
}

float CanvasGroupAlpha(const ui::Graphic& g) { return ui::CanvasGroup::EffectiveAlpha(g.gameObject()); }

void CameraHook(ui::Camera& camera, void* renderer) { static_cast<UiRenderer*>(renderer)->RenderCamera(camera); }

}  // namespace

UiRenderer::UiRenderer(RenderContext& context) : context_(context) {
    // The hook carries `this` as a raw pointer, so the destructor has to withdraw it before the
    // object goes.
    ui::Camera::SetRenderer(&CameraHook, this);
    ui::SetTextMeasurer(std::make_shared<LabelMeasurer>());
}

UiRenderer::~UiRenderer() {
    ui::Camera::SetRenderer(nullptr, nullptr);
    ui::SetTextMeasurer(nullptr);
}

// The sweeps report what they released first and Settle runs once after them. DrawScreen calls
// this after submitting, as the recorded calls name textures that a sweep may free.
void UiRenderer::EndFrame() {
    HeapTrim& trim = HeapTrim::Shared();
    trim.Freed(context_.sprites().Sweep());
    trim.Freed(context_.labels().EndFrame());
    if (ScaledCopies* scaled = context_.scaledCopies()) trim.Freed(scaled->EndFrame());
    trim.Settle();
}

namespace {

// A skybox camera counts as clearing too, and Clear fills it with the plain background colour.
bool Clears(const ui::Camera& camera) {
    return camera.clearFlags == ui::CameraClearFlags::SolidColor || camera.clearFlags == ui::CameraClearFlags::Skybox;
}

}  // namespace

void UiRenderer::Clear(const ui::Camera& camera) {
    if (!Clears(camera)) return;
    Rgba c = ToRgba(camera.backgroundColor);
    if (!context_.bound()) c.a = 1;  // the screen is opaque
    painter_->Clear(c);
    painter_->SetClip(nullptr);
    if (screenPass_) ++stats_.clears;
}

void UiRenderer::DrawFrame(Rgba background) { DrawScreen(background, false); }

bool UiRenderer::DrawFrameIfChanged(Rgba background) { return DrawScreen(background, true); }

// Copies the settings by value so that a later change shows up in comparison. A new camera field
// that affects the picture must be copied here as well, or SameAsLastFrame will miss changes to
// it.
UiRenderer::CameraState UiRenderer::StateOf(const ui::Camera& c) {
    CameraState s;
    s.camera = &c;
    s.cullingMask = c.cullingMask;
    s.depth = c.depth;
    s.clearFlags = static_cast<int>(c.clearFlags);
    s.background[0] = c.backgroundColor.r;
    s.background[1] = c.backgroundColor.g;
    s.background[2] = c.backgroundColor.b;
    s.background[3] = c.backgroundColor.a;
    s.orthographic = c.orthographic;
    s.orthographicSize = c.orthographicSize;
    s.fieldOfView = c.fieldOfView;
    s.nearClip = c.nearClipPlane;
    s.farClip = c.farClipPlane;
    return s;
}

UiRenderer::Inputs UiRenderer::CurrentInputs() const {
    return {DrawRevision(), ui::FontAsset::LibraryRevision(), ui::Screen::width(), ui::Screen::height()};
}

bool UiRenderer::SameAsLastFrame(const Inputs& now) const {
    // `editing_` still describes the last frame here: when a field has just lost focus, its caret
    // and selection are on the screen and one more full draw must remove them. The revision test
    // must also stay ahead of the camera loop, which follows stored pointers.
    if (!lastValid_ || editing_ || !(now == lastInputs_)) return false;
    const Screen screen{context_.width(), context_.height(), context_.screenGeneration(), context_.sprites().decodes()};
    if (!(screen == last_)) return false;
    // At the same revision no component was switched off or freed, so these cameras are all still there.
    for (const CameraState& c : lastCameras_)
        if (!(StateOf(*c.camera) == c)) return false;
    return true;
}

// Returns true when the picture was submitted. With `keepUnchanged` false neither shortcut
// applies, but the state is still recorded for a later call to compare with.
bool UiRenderer::DrawScreen(Rgba background, bool keepUnchanged) {
    context_.Bind(nullptr);
    stats_ = {};
    caret_.reset();
    focused_ = FocusedField();
    // Read before the walk but stored after it, so that a change made while drawing still counts
    // as a difference in the next frame.
    const Inputs inputs = CurrentInputs();
    if (keepUnchanged && !focused_ && SameAsLastFrame(inputs)) {
        // What the standing picture does not use still ages, a batch of frames at a time.
        if (++idleFrames_ == kIdleBatch) {
            if (ScaledCopies* scaled = context_.scaledCopies()) {
                HeapTrim& trim = HeapTrim::Shared();
                trim.Freed(scaled->EndIdleFrames(idleFrames_));
                trim.Settle();
            }
            idleFrames_ = 0;
        }
        return false;
    }
    // Leftover idle frames are dropped, not reported: after 35 skipped frames, batches went out at
    // 16 and 32, and the last 3 are forgotten here.
    idleFrames_ = 0;
    Painter painter(context_.sdl(), context_.scaledCopies());
    painter_ = &painter;
    screenPass_ = true;
    ui::DrawOrder::Collect(items_);
    editing_ = focused_ != nullptr;
    const Mapping map = Mapping::For(context_.width(), context_.height());
    cameras_.clear();
    lastCameras_.clear();
    for (ui::Camera* camera : ui::Camera::allCameras()) {
        // Cameras with a target texture are recorded too, though this pass does not draw them.
        lastCameras_.push_back(StateOf(*camera));
        if (!camera->targetTexture()) cameras_.push_back(camera);
    }
    // A camera that clears covers what the ones before it drew, so the frame starts at the last of them and
    // the screen is cleared once.
    size_t first = cameras_.size();
    // With five cameras of which the second and fourth clear, `first` ends at 3: the first three
    // are not drawn and the fifth draws over the fourth.
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (Clears(*cameras_[i])) first = i;
    // No camera clears, or there is none: the background stands in, and any cameras draw from the
    // first on.
    if (first == cameras_.size()) {
        painter.Clear(background);
        ++stats_.clears;
        first = 0;
    }
    for (size_t i = first; i < cameras_.size(); ++i) {
        // Takes effect at most on the first turn, since no camera after `first` clears.
        Clear(*cameras_[i]);
        DrawCameraItems(cameras_[i], false, map);
    }
    DrawCameraItems(nullptr, true, map);
    stats_.drawCalls = painter.calls();
    // The same calls on the same textures would draw the same picture: the last frame stands. A new label
    // or sprite texture may sit where a freed one was, and a caret blinks by the clock.
    const Screen now{context_.width(), context_.height(), context_.screenGeneration(), context_.sprites().decodes()};
    // `now` was read after the walk, so a sprite decoded during this frame makes it differ from
    // `last_` and forces a submit.
    const bool unchanged = keepUnchanged && lastValid_ && now == last_ && !editing_ && stats_.labelsRasterised == 0 &&
                           painter.list() == lastList_;
    if (unchanged) {
        painter.Discard();
    } else {
        lastList_ = painter.list();
        painter.Submit();
    }
    // Stored even when the calls were discarded. If the revision went from 7 to 8 without changing
    // the picture, this frame walks the list for nothing, but the next one at 8 can stop before
    // the walk.
    last_ = now;
    lastInputs_ = inputs;
    lastValid_ = true;
    // The painter is a local of this function, so the pointer must not outlast it.
    painter_ = nullptr;
    screenPass_ = false;
    EndFrame();
    return !unchanged;
}

void UiRenderer::RenderCamera(const ui::Camera& camera) {
    RenderTexture* target = camera.targetTexture();
    // The target's texture belongs to the context it was made on and cannot be drawn to through
    // this one.
    if (target && target->context() != &context_) {
        Log::Error("Camera '" + camera.gameObject()->name() + "' renders into an image of another drawing device");
        return;
    }
    RenderTexture* was = context_.bound();
    // Drawn onto the screen outside a frame: the next frame is drawn in full.
    if (!target) lastValid_ = false;
    context_.Bind(target);
    {
        // The inner block ends this painter's life while `target` is still bound; the old target
        // comes back after that.
        Painter painter(context_.sdl(), context_.scaledCopies());
        Painter* outer = painter_;
        painter_ = &painter;
        Clear(camera);
        std::vector<ui::DrawItem> items;
        ui::DrawOrder::Collect(items);
        // An outer pass may be looping over `items_`. Swapping vectors exchanges their buffers, so
        // its iterators stay good and find their elements back in place after the second swap.
        std::swap(items, items_);
        focused_ = FocusedField();
        DrawCameraItems(&camera, false, Mapping::For(context_.targetWidth(), context_.targetHeight()));
        std::swap(items, items_);
        painter_ = outer;
    }
    context_.Bind(was);
}

void UiRenderer::DrawCameraItems(const ui::Camera* camera, bool overlay, const Mapping& map) {
    for (const ui::DrawItem& item : items_) {
        // Overlay items are those without a camera; for them the `camera` argument is not looked
        // at.
        if (overlay ? item.camera != nullptr : item.camera != camera) continue;
        DrawItem(item, map);
    }
}

// Sets the clip afresh for the item, so nothing carries over from the one before. Graphics that
// are neither images nor labels are counted but draw nothing.
void UiRenderer::DrawItem(const ui::DrawItem& item, const Mapping& map) {
    const ui::Graphic* g = item.graphic;
    ++stats_.items;
    if (!g || item.alpha <= 0) return;
    if (item.clip) {
        const RectF clip = map(*item.clip);
        painter_->SetClip(&clip);
    } else {
        painter_->SetClip(nullptr);
    }
    if (painter_->clipEmpty()) return;
    // Three corners (lower left, upper left, upper right) fix the parallelogram. On a 1080-high
    // screen at scale 1, (100,100), (100,300), (500,300) give origin (100,780), right (400,0) and
    // down (0,200).
    const Vec2 ll = map(item.corners[0]), ul = map(item.corners[1]), ur = map(item.corners[2]);
    const Quad quad{ul, ur - ul, ll - ul};
    const ui::RectTransform* rt = g->rectTransform();
    // Without a transform the rect is empty and the scale falls back to 1. A 200x50 rect on a
    // 400x100 quad gives 2.
    const Rect rect = rt ? rt->rect() : Rect{};
    // Output pixels per unit of the rect (vertically: text sizes follow it).
    const float scale = rect.height > 0  ? quad.height() / rect.height
                        : rect.width > 0 ? quad.width() / rect.width
                                         : 1.0f;
    if (const auto* image = dynamic_cast<const ui::Image*>(g)) {
        // `item.alpha` replaces the product's own alpha.
        const ui::Color c = g->color() * g->tint();
        DrawImage(*image, item, quad, {c.r, c.g, c.b, item.alpha}, scale);
    } else if (const auto* label = dynamic_cast<const ui::Label*>(g)) {
        DrawLabel(*label, item, quad, scale);
    }
}

void UiRenderer::DrawImage(const ui::Image& image, const ui::DrawItem& item, const Quad& quad, Rgba color,
                           float scale) {
    ++stats_.images;
    using Type = ui::Image::Type;
    const SpriteAsset* sprite = image.activeSprite();
    const ui::RectTransform* rt = image.rectTransform();
    const Rect rect = rt ? rt->rect() : Rect{};
    const Vec2 pivot = rt ? Vec2{rt->pivot().x, rt->pivot().y} : Vec2{0.5f, 0.5f};
    if (!sprite) {
        // Without a sprite an image is a flat rectangle of its colour.
        if (image.type() == Type::Filled)
            painter_->DrawPolygon(
                nullptr, {},
                FillPolygon(image.fillMethod(), image.fillOrigin(), image.fillAmount(), image.fillClockwise()), quad,
                color);
        else
            painter_->Fill(quad, color);
        return;
    }
    const TextureView tex = context_.sprites().Get(*sprite);
    if (!tex) return;  // logged when decoded
    const RectF src{0, 0, static_cast<float>(tex.width), static_cast<float>(tex.height)};
    const float refPpu = item.canvas ? item.canvas->referencePixelsPerUnit() : 100.0f;
    // With 100 reference pixels per unit and a sprite of 50, one sprite pixel covers 2 units, so a
    // 32-pixel tile is 64 units wide. Multiplied by `scale` it becomes output pixels per sprite
    // pixel, as the sliced borders need.
    const float unitsPerPixel = refPpu / sprite->pixelsPerUnit();
    // Used by the simple and filled types; sliced and tiled images cover the whole quad.
    const Quad aspect =
        image.preserveAspect() ? Sub(quad, PreserveAspect(src.w, src.h, rect.width, rect.height, pivot)) : quad;
    switch (image.type()) {
        case Type::Sliced: {
            const SpriteBorder& b = sprite->border();
            if (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0) {
                painter_->DrawSliced(tex, src, {b.left, b.top, b.right, b.bottom}, unitsPerPixel * scale, quad, color,
                                     image.fillCenter());
                return;
            }
            painter_->Draw(tex, src, quad, color);
            return;
        }
        case Type::Tiled: {
            const float tileW = src.w * unitsPerPixel, tileH = src.h * unitsPerPixel;
            // Guards the divisions below and the loops, which would never end with a step of zero.
            if (rect.width <= 0 || rect.height <= 0 || tileW <= 0 || tileH <= 0) return;
            // Tile size as a fraction of the rect. A 40x40 tile in a 100x50 rect gives 0.4 and
            // 0.8: columns at 0, 0.4 and 0.8, the last half wide, and a full bottom row under a
            // quarter-high top row.
            const float tu = tileW / rect.width, tv = tileH / rect.height;
            // Too many tiles to draw one by one: the sprite stretched instead.
            if (1 / tu * (1 / tv) > 4096) {
                painter_->Draw(tex, src, quad, color);
                return;
            }
            // From the bottom-left corner, as the UI's coordinates run; partial tiles at the right and top.
            for (float v1 = 1; v1 > 1e-4f; v1 -= tv) {
                const float v0 = std::max(0.0f, v1 - tv), fy = (v1 - v0) / tv;
                // The small margin keeps rounding error in the repeated steps from adding a sliver
                // of a tile at the edge.
                for (float u0 = 0; u0 < 1 - 1e-4f; u0 += tu) {
                    const float u1 = std::min(1.0f, u0 + tu), fx = (u1 - u0) / tu;
                    // A cut row keeps the bottom of the sprite and a cut column its left side, so
                    // the pattern runs on unbroken: with `fy` 0.25 the part starts three quarters
                    // down.
                    const RectF part{0, src.h * (1 - fy), src.w * fx, src.h * fy};
                    painter_->Draw(tex, part, Sub(quad, {u0, v0, u1 - u0, v1 - v0}), color);
                }
            }
            return;
        }
        case Type::Filled:
            painter_->DrawPolygon(
                &tex, src,
                FillPolygon(image.fillMethod(), image.fillOrigin(), image.fillAmount(), image.fillClockwise()), aspect,
                color);
            return;
        case Type::Simple:
            painter_->Draw(tex, src, aspect, color);
            return;
    }
}

// Reuses the label's cached layout and texture while the key matches, and otherwise lays out and
// rasterises anew. The box is keyed by size, not position, so moving a label costs no new texture.
void UiRenderer::DrawLabel(const ui::Label& label, const ui::DrawItem&, const Quad& quad, float scale) {
    ++stats_.labels;
    const float boxW = quad.width(), boxH = quad.height();
    TtfShaper& shaper = ShaperFor(label.font());
    LabelKey key;
    key.text = label.text();
    key.settings = SettingsDigest(label);
    key.fonts = FontChainDigest(shaper.chain());
    key.width = boxW;
    key.height = boxH;
    key.scale = scale;
    // The colour is part of the key because it is baked into the texture. Tint and group alpha are
    // left out and applied at drawing, so a fade through them keeps the entry.
    key.color = Pack(label.color());
    LabelCache& cache = context_.labels();
    // Going through 32 bits first stops sign extension: an id of -2 becomes 4294967294.
    const uint64_t id = static_cast<uint64_t>(static_cast<uint32_t>(label.GetInstanceID()));
    const LabelCache::Entry* entry = cache.Find(id, key);
    if (!entry) {
        TextLayout layout = LayoutText(SpansOf(label, scale), SettingsOf(label, scale, boxW, boxH), shaper);
        const RasterText raster = RasterizeText(layout, shaper);
        // `key` and `layout` are moved from here; later code has to read the layout through
        // `entry`.
        entry = &cache.Store(id, &label, std::move(key), std::move(layout), raster);
        ++stats_.labelsRasterised;
    }
    // Directions of one output pixel along the box's edges. An edge of no length takes the
    // target's own axis instead of dividing by zero.
    const Vec2 ru = boxW > 0 ? quad.right * (1 / boxW) : Vec2{1, 0};
    const Vec2 du = boxH > 0 ? quad.down * (1 / boxH) : Vec2{0, 1};
    const bool snap = quad.AxisAligned();
    const bool field = focused_ && focused_->textComponent() == &label;
    // A single-line field being edited scrolls its text left so the caret stays in its box.
    Quad box = quad;
    float shift = 0;
    if (field && !focused_->multiLine()) {
        const float caretX = CaretAt(entry->layout, focused_->displayedCaret(), shaper).x;
        const float caretW = std::max(1.0f, static_cast<float>(focused_->caretWidth) * scale);
        // A caret at 310, 2 wide, in a box of 300 shifts the text by 12; one at 100 leaves it in
        // place.
        shift = std::max(0.0f, caretX + caretW - boxW);
        if (snap) shift = std::round(shift);
        box.origin = quad.origin - ru * shift;
        // Tested after the rounding, and by the same condition as the PopClip at the end, so
        // pushes and pops stay paired.
        if (shift > 0) painter_->PushClip(quad.Bounds());
    }
    // The selection goes under the text; the underline and caret go over it in the second call.
    if (field) DrawFieldOverlay(*focused_, label, entry->layout, box, scale, true);
    if (entry->texture) {
        // The label's colour is in the texture; the tint and the groups' alpha apply on top.
        const ui::Color t = label.tint();
        const Rgba color{t.r, t.g, t.b, t.a * CanvasGroupAlpha(label)};
        const RectF r{entry->x, entry->y, static_cast<float>(entry->texture.width),
                      static_cast<float>(entry->texture.height)};
        painter_->Draw(entry->texture, InBox(box, ru, du, r, snap), color);
    }
    if (field) DrawFieldOverlay(*focused_, label, entry->layout, box, scale, false);
    if (shift > 0) painter_->PopClip();
}

// `quad` is the label's box after any scroll shift, so selection, underline and caret move with
// the text. The `before` call draws the selection alone.
void UiRenderer::DrawFieldOverlay(const ui::InputField& field, const ui::Label& label, const TextLayout& layout,
                                  const Quad& quad, float scale, bool before) {
    TtfShaper& shaper = ShaperFor(label.font());
    const float boxW = quad.width(), boxH = quad.height();
    const Vec2 ru = boxW > 0 ? quad.right * (1 / boxW) : Vec2{1, 0};
    const Vec2 du = boxH > 0 ? quad.down * (1 / boxH) : Vec2{0, 1};
    const bool snap = quad.AxisAligned();
    const float groups = CanvasGroupAlpha(label);
    if (before) {
        const ui::Color sel = field.selectionColor;
        for (const RectF& r :
             RangeRects(layout, field.displayedSelectionStart(), field.displayedSelectionEnd(), shaper))
            painter_->Fill(InBox(quad, ru, du, r, snap), {sel.r, sel.g, sel.b, sel.a * groups});
        return;
    }
    const ui::Color text = label.color();
    const float thickness = std::max(1.0f, std::round(scale));
    if (field.compositionLength() > 0) {
        for (RectF r : RangeRects(layout, field.compositionStart(),
                                  field.compositionStart() + field.compositionLength(), shaper)) {
            // Puts the line one thickness above the bottom: for y 10, height 30 and thickness 2 it
            // covers 36 to 38.
            r.y += r.h - thickness * 2;
            r.h = thickness;
            painter_->Fill(InBox(quad, ru, du, r, snap), {text.r, text.g, text.b, text.a * groups});
        }
    }
    const CaretPlace c = CaretAt(layout, field.displayedCaret(), shaper);
    const RectF r{c.x, c.top, std::max(1.0f, static_cast<float>(field.caretWidth) * scale), c.height};
    const Quad q = InBox(quad, ru, du, r, snap);
    // Recorded ahead of the blink test, so the position stays known while the caret is in its
    // hidden half.
    if (screenPass_) caret_ = q.Bounds();
    const float rate = field.caretBlinkRate;
    if (rate > 0) {
        // At a rate of 2 the period is 0.5 s, and the caret shows for the first 0.25 s of it,
        // counted from the blink start. A rate of zero or less keeps it lit.
        const float period = 1 / rate;
        if (std::fmod(Time::unscaledTime() - field.caretBlinkStart(), period) >= period * 0.5f) return;
    }
    const ui::Color cc = field.customCaretColor ? field.caretColor : text;
    painter_->Fill(q, {cc.r, cc.g, cc.b, cc.a * groups});
}

}  // namespace engine::render
