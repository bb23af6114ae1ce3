/*
 * Collects the GUI's draw commands during a repaint and paints them in order when Flush is called.
 * BeginRepaint drops the earlier commands and records the screen size their coordinates refer to;
 * Flush leaves the list in place, so flushing again without a repaint draws the same commands.
 * Rectangles are filled directly, while texts go through the context's label cache and are laid
 * out and rasterized on a miss.
 */
#include "engine/render/gui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/label_cache.h"
#include "engine/render/label_text.h"
#include "engine/render/painter.h"

namespace engine::render {
namespace {

TtfShaper& GuiShaper() { return ShaperFor(static_cast<const ui::FontAsset*>(nullptr)); }

TextSettings Settings(int fontSize, float width, float height, bool wrap, gui::TextAnchor a) {
    TextSettings s;
    s.fontSize = static_cast<float>(std::max(fontSize, 1));
    s.width = width;
    s.height = height;
    s.wrap = wrap;
    s.truncate = false;
    s.hAlign = HAlignOf(a);
    s.vAlign = VAlignOf(a);
    return s;
}

std::vector<TextSpan> Spans(std::string_view text) {
    TextSpan span;
    span.text = std::string(text);
    return {span};
}

// Sizes enter in sixteenths of a pixel, so widths 100.5 and 100.53 both give 1608. Find compares
// the key itself as well, so the hash does not have to be unique.
uint64_t Hash(const LabelKey& k) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : k.text) h = (h ^ c) * 1099511628211ull;
    for (uint64_t v : {k.settings, uint64_t(k.width * 16), uint64_t(k.height * 16), uint64_t(k.color)})
        h = (h ^ v) * 1099511628211ull;
    // Owned entries use instance ids below 2^32; GUI texts keep to the upper half.
    return h | (uint64_t{1} << 63);
}

}  // namespace

GuiRenderer::GuiRenderer(RenderContext& context) : context_(context) { gui::SetRenderer(this); }

GuiRenderer::~GuiRenderer() {
    // A renderer installed later stays in place when this one is destroyed.
    if (gui::CurrentRenderer() == this) gui::SetRenderer(nullptr);
}

gui::Vector2 GuiRenderer::MeasureText(std::string_view text, int fontSize, float wrapWidth) {
    const TextLayout l =
        LayoutText(Spans(text), Settings(fontSize, std::max(wrapWidth, 0.0f), 0, wrapWidth > 0, {}), GuiShaper());
    // Rounded up, so that a rectangle of the measured size is not a fraction narrower than its
    // text: 41.2 becomes 42.
    return {std::ceil(l.width), std::ceil(l.height)};
}

void GuiRenderer::BeginRepaint(int screenWidth, int screenHeight) {
    commands_.clear();
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
}

void GuiRenderer::Draw(const gui::DrawCommand& command) { commands_.push_back(command); }

void GuiRenderer::Flush() {
    if (commands_.empty() || screenWidth_ <= 0 || screenHeight_ <= 0) return;
    // The axes scale separately: a 960 x 540 screen on a 1920 x 1080 target gives 2 for both, but
    // another shape of target stretches the GUI.
    const float sx = static_cast<float>(context_.targetWidth()) / static_cast<float>(screenWidth_);
    const float sy = static_cast<float>(context_.targetHeight()) / static_cast<float>(screenHeight_);
    auto map = [&](const gui::Rect& r) { return RectF{r.x * sx, r.y * sy, r.width * sx, r.height * sy}; };
    Painter painter(context_.sdl());
    for (const gui::DrawCommand& c : commands_) {
        const RectF clip = map(c.clip);
        painter.SetClip(&clip);
        if (painter.clipEmpty()) continue;
        const RectF r = map(c.rect);
        const Rgba color{c.color.r, c.color.g, c.color.b, c.color.a};
        if (c.kind == gui::DrawCommand::Kind::Rect) {
            painter.Fill(Quad::FromRect(r), color);
            const Rgba frame{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a};
            // The left and right bars take the full height and the top and bottom ones fit between
            // them, so no corner is painted twice. In a rectangle 100 wide with borders of 2, the
            // top bar is 96 wide.
            const float l = c.border.left * sx, t = c.border.top * sy, rr = c.border.right * sx,
                        b = c.border.bottom * sy;
            if (l > 0) painter.Fill(Quad::FromRect({r.x, r.y, l, r.h}), frame);
            if (rr > 0) painter.Fill(Quad::FromRect({r.right() - rr, r.y, rr, r.h}), frame);
            if (t > 0) painter.Fill(Quad::FromRect({r.x + l, r.y, r.w - l - rr, t}), frame);
            if (b > 0) painter.Fill(Quad::FromRect({r.x + l, r.bottom() - b, r.w - l - rr, b}), frame);
            continue;
        }
        if (c.text.empty()) continue;
        // The text at the target's scale, kept while the same text is drawn again.
        LabelKey key;
        key.text = c.text;
        // Wrapping takes bit 0, the alignment starts at bit 1 and the font size at bit 8: size 20,
        // alignment value 4 and wrapping give 5120 + 8 + 1 = 5129.
        key.settings = (uint64_t(c.fontSize) << 8) | (uint64_t(c.alignment) << 1) | uint64_t(c.wordWrap);
        key.width = r.w;
        key.height = r.h;
        key.scale = sy;
        // The alpha byte is fixed because the texture is rasterized opaque and faded when drawn,
        // so a text that fades keeps using one cache entry.
        key.color = (uint32_t(Rgba::Byte(color.r)) << 24) | (uint32_t(Rgba::Byte(color.g)) << 16) |
                    (uint32_t(Rgba::Byte(color.b)) << 8) | 0xFF;
        LabelCache& cache = context_.labels();
        const uint64_t id = Hash(key);
        const LabelCache::Entry* e = cache.Find(id, key);
        if (!e) {
            TextSettings s =
                Settings(static_cast<int>(std::lround(c.fontSize * sy)), r.w, r.h, c.wordWrap, c.alignment);
            s.color = {color.r, color.g, color.b, 1};
            TextLayout layout = LayoutText(Spans(c.text), s, GuiShaper());
            const RasterText raster = RasterizeText(layout, GuiShaper());
            e = &cache.Store(id, nullptr, std::move(key), std::move(layout), raster);
        }
        // An entry without a texture is still kept, so its layout is not repeated on the next
        // frame.
        if (!e->texture) continue;
        // Whole-pixel positions and the texture's own size keep the copy one to one.
        const RectF at{std::round(r.x + e->x), std::round(r.y + e->y), float(e->texture.width),
                       float(e->texture.height)};
        painter.Draw(e->texture, Quad::FromRect(at), {1, 1, 1, color.a});
    }
}

}  // namespace engine::render
