/*
 * Turns labels and font assets into what the text engine takes: a chain of font files, a shaper,
 * settings and spans. A font asset is walked twice: Graph digests it on each lookup, and Collect
 * resolves its files when that digest is new. The shapers live in one Shared object, which a
 * registered reset replaces, so a shaper reference must not be kept across a reset. LabelMeasurer
 * builds on the same helpers at scale 1, so measured sizes and caret places come from the same
 * layout code.
 */
#include "engine/render/label_text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/io/paths.h"
#include "engine/text/utf8.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine::render {
namespace {

// byChain owns the shapers, while byFont holds plain pointers into it. Replacing a byFont entry
// therefore leaves its old shaper alive for other fonts with the same chain, and nothing may be
// erased from byChain while byFont still points at it.
struct Shared {
    std::map<uint64_t, std::unique_ptr<TtfShaper>> byChain;
    struct ForFont {
        Ref<ui::FontAsset> font;
        uint64_t graph = 0;
        TtfShaper* shaper = nullptr;
    };
    // Keyed by the font asset's instance ID. ShaperFor checks the stored digest and the liveness
    // of the font before it trusts an entry.
    std::unordered_map<int32_t, ForFont> byFont;
    std::set<std::string> unresolved;  // logged once
};

Shared& State() {
    static Shared s;
    // Static, so the reset is registered once, on the first use. It clears owners and pointers
    // together.
    static const bool registered = RegisterReset([] { s = Shared{}; });
    (void)registered;
    return s;
}

// An FNV-1a step per byte. The closing 0xff, a byte that UTF-8 does not contain, marks where a
// string ends, so "ab" then "c" digests differently from "a" then "bc".
void Mix(uint64_t& h, std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
}
// Takes all eight bytes, lowest first, so the digest does not depend on the machine's byte order.
void Mix(uint64_t& h, uint64_t v) {
    for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (i * 8)) & 0xff)) * 1099511628211ull;
}

// What the chain of a font asset depends on.
void Graph(const ui::FontAsset* f, uint64_t& h, int depth) {
    // The depth limit is what ends a cycle of fallbacks here, since no visited set is kept. An
    // asset reached by two paths is mixed in twice, which is harmless for a digest.
    if (!f || depth > 8) return;
    Mix(h, f->fontFile());
    Mix(h, static_cast<uint64_t>(f->faceIndex()));
    Mix(h, f->boldFontFile());
    Mix(h, static_cast<uint64_t>(f->boldFaceIndex()));
    for (const auto& fb : f->fallbackFontAssetTable) Graph(fb.get(), h, depth + 1);
    // Closes the asset's fallback list, so the nesting counts: A with fallbacks B and C differs
    // from A with B, which itself falls back to C.
    Mix(h, "end");
}

// An installed file as it is; a resource font under the resources folder.
std::optional<std::string> Resolve(const std::string& file) {
    // An asset without a bold file lands here and is not logged.
    if (file.empty()) return std::nullopt;
    // An absolute path is returned without a look at the disk.
    if (file.front() == '/') return file;
    // The name as written is tried first, so "Foo.otf" matches itself and "Foo" goes on to
    // "Foo.ttf", "Foo.otf" and "Foo.ttc".
    for (const char* ext : {"", ".ttf", ".otf", ".ttc"}) {
        if (auto p = ResolveUnder(ResourcesDir(), file + ext); p && std::filesystem::is_regular_file(*p))
            return p->string();
    }
    if (State().unresolved.insert(file).second)
        Log::Error("Font file '" + file + "' is not among the resources; the fallback font is used");
    return std::nullopt;
}

// An asset whose regular file does not resolve adds no source, but its fallbacks are still
// visited. The order matters: Advance takes the first font that has the glyph.
void Collect(const ui::FontAsset* f, FontChain& out, std::set<const ui::FontAsset*>& seen, int depth) {
    if (!f || depth > 8 || !seen.insert(f).second) return;
    if (auto regular = Resolve(f->fontFile())) {
        FontSource s;
        s.regular = {*regular, f->faceIndex()};
        if (auto bold = Resolve(f->boldFontFile())) s.bold = FontFace{*bold, f->boldFaceIndex()};
        // Different assets can name the same files, which `seen` does not catch.
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
    }
    for (const auto& fb : f->fallbackFontAssetTable) Collect(fb.get(), out, seen, depth + 1);
}

Rgba ToRgba(ui::Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

FontChain FontChainOf(const ui::FontAsset* font) {
    FontChain out;
    std::set<const ui::FontAsset*> seen;
    Collect(font, out, seen, 0);
    // A null font collects nothing above, so its chain is the defaults alone.
    for (FontSource& s : DefaultFontChain())
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
    return out;
}

TtfShaper& ShaperFor(const FontChain& chain) {
    // An unknown digest makes an empty slot, filled on the next line; later calls with an equal
    // chain get the same shaper.
    auto& slot = State().byChain[FontChainDigest(chain)];
    if (!slot) slot = std::make_unique<TtfShaper>(chain);
    return *slot;
}

TtfShaper& ShaperFor(const ui::FontAsset* font) {
    if (!font) {
        // Just the chain is kept in a static. The shaper is looked up on each call, so this still
        // works after a reset has emptied the shared state.
        static const FontChain fallback = DefaultFontChain();
        return ShaperFor(fallback);
    }
    uint64_t graph = 1469598103934665603ull;
    Graph(font, graph, 0);
    Shared::ForFont& entry = State().byFont[font->GetInstanceID()];
    // Rebuilt for a new entry, for changed files or fallbacks, and for an ID whose earlier font is
    // gone. Otherwise the files are not resolved again.
    if (!entry.shaper || entry.graph != graph || !entry.font.alive()) {
        entry.font = font;
        entry.graph = graph;
        entry.shaper = &ShaperFor(FontChainOf(font));
    }
    return *entry.shaper;
}

// The box comes in output pixels already and is not scaled; the font sizes are in label units and
// are.
TextSettings SettingsOf(const ui::Label& label, float scale, float boxWidth, float boxHeight) {
    TextSettings s;
    s.fontSize = static_cast<float>(label.fontSize()) * scale;
    s.bold = label.fontStyle() == ui::FontStyle::Bold || label.fontStyle() == ui::FontStyle::BoldAndItalic;
    s.italic = label.fontStyle() == ui::FontStyle::Italic || label.fontStyle() == ui::FontStyle::BoldAndItalic;
    s.color = ToRgba(label.color());
    s.width = boxWidth;
    s.height = boxHeight;
    s.hAlign = HAlignOf(label.alignment());
    s.vAlign = VAlignOf(label.alignment());
    s.wrap = label.horizontalOverflow() == ui::HorizontalWrapMode::Wrap;
    s.truncate = label.verticalOverflow() == ui::VerticalWrapMode::Truncate;
    s.lineSpacing = label.lineSpacing();
    s.bestFit = label.resizeTextForBestFit();
    s.minSize = static_cast<float>(label.resizeTextMinSize()) * scale;
    s.maxSize = static_cast<float>(label.resizeTextMaxSize()) * scale;
    // One label unit in output pixels: at scale 1.5, best-fit sizes 10 to 20 become 15 to 30 with
    // a step of 1.5.
    s.sizeStep = scale;
    return s;
}

std::vector<TextSpan> SpansOf(const ui::Label& label, float scale) {
    std::vector<TextSpan> out;
    out.reserve(label.runs().size());
    for (const ui::TextRun& r : label.runs()) {
        TextSpan s;
        s.text = r.text;
        // A run without a colour of its own leaves the span's colour unset.
        if (r.color) s.color = ToRgba(*r.color);
        s.bold = r.bold;
        s.italic = r.italic;
        s.size = r.size * scale;
        out.push_back(std::move(s));
    }
    return out;
}

// Font and colour are left out, as LabelKey has fields of its own for them. A new label setting
// that SettingsOf reads must be mixed in here, or cached text would not follow its changes.
uint64_t SettingsDigest(const ui::Label& label) {
    uint64_t h = 1469598103934665603ull;
    Mix(h, static_cast<uint64_t>(label.fontSize()));
    Mix(h, static_cast<uint64_t>(label.fontStyle()));
    Mix(h, static_cast<uint64_t>(label.alignment()));
    Mix(h, static_cast<uint64_t>(label.horizontalOverflow()));
    Mix(h, static_cast<uint64_t>(label.verticalOverflow()));
    Mix(h, static_cast<uint64_t>(label.resizeTextForBestFit()));
    Mix(h, static_cast<uint64_t>(label.resizeTextMinSize()));
    Mix(h, static_cast<uint64_t>(label.resizeTextMaxSize()));
    // In thousandths, so 1.25 counts as 1250.
    Mix(h, static_cast<uint64_t>(std::lround(label.lineSpacing() * 1000)));
    Mix(h, static_cast<uint64_t>(label.supportRichText()));
    return h;
}

float LabelMeasurer::Advance(char32_t c, float size, bool bold, const ui::FontAsset* font) const {
    if (c == U'\n') return 0;
    TtfShaper& shaper = ShaperFor(font);
    // When no font has the glyph, the first one is measured.
    int f = 0;
    for (int i = 0; i < shaper.fontCount(); ++i) {
        if (shaper.HasGlyph(i, c)) {
            f = i;
            break;
        }
    }
    // Sizes are rounded to whole pixels and are at least 1: 13.6 becomes 14 and 0.3 becomes 1.
    const TextStyle style{f, std::max(1, static_cast<int>(std::lround(size))), bold, false};
    return shaper.Advance(style, EncodeUtf8(c));
}

float LabelMeasurer::LineHeight(float size, const ui::FontAsset* font) const {
    // Taken from the chain's first font in its regular style; taller fallback fonts do not count.
    return ShaperFor(font).Metrics({0, std::max(1, static_cast<int>(std::lround(size))), false, false}).lineSkip;
}

std::optional<ui::TextExtent> LabelMeasurer::MeasureLabel(const ui::Label& label, float size, float width) const {
    TtfShaper& shaper = ShaperFor(label.font());
    // A negative width means no limit: the box gets width 0 and wrapping is turned off below. A
    // width of 0 still wraps.
    TextSettings s = SettingsOf(label, 1.0f, width < 0 ? 0.0f : width, 0.0f);
    s.fontSize = size;
    s.wrap = width >= 0;
    s.truncate = false;
    // The caller chose the size, so it must not be fitted again.
    s.bestFit = false;
    // Spans sized with <size> scale with the size asked for, as the label's own estimate does.
    const float k = label.fontSize() > 0 ? size / static_cast<float>(label.fontSize()) : 1.0f;
    // A label of size 20 measured at 10 gives k = 0.5, so a run of size 30 is laid out at 15.
    std::vector<TextSpan> spans = SpansOf(label, k);
    const TextLayout layout = LayoutText(spans, s, shaper);
    ui::TextExtent e;
    e.size = {layout.width, layout.height};
    e.lines = static_cast<int>(layout.lines.size());
    return e;
}

size_t LabelMeasurer::CaretIndexAt(const ui::Label& label, Vector2 local) const {
    const ui::RectTransform* r = label.rectTransform();
    if (!r) return 0;
    const Rect rect = r->rect();
    TtfShaper& shaper = ShaperFor(label.font());
    const TextLayout layout =
        LayoutText(SpansOf(label, 1.0f), SettingsOf(label, 1.0f, rect.width, rect.height), shaper);
    // The rect's y points up and the layout's points down from its top left. With rect.x = -50 and
    // yMax = 20, the local point (-40, 5) becomes (10, 15).
    return IndexAt(layout, {local.x - rect.x, rect.yMax() - local.y}, shaper);
}

}  // namespace engine::render
