// Checks over every shipped template, laid out on the 1080 x 1920 reference canvas with the renderer's
// text engine:
// - every text a label can show (its own text, its text id's text, and the texts code puts there, listed
//   in template_texts.json beside this file) fits its box; a label with best fit must fit at its
//   smallest size;
// - every label's colour has a contrast of at least 4.5 : 1 against what lies beneath it (3 : 1 for
//   icons), the colour beneath being the last drawn image under the label's centre that shows with it;
// - every image drawn stretched out of its sprite's shape is nine-sliced with a border, or its sprite is
//   one flat colour (a stretched rounded square blurs its corners into ovals).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "data/text/text_table.h"
#include "data/text/text_table_data.h"
#include "data/text/text_table_json.h"
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/templates/template.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/style.h"
#include "screens/hub/hub_screens.h"
#include "screens/trading/trading_component_types.h"
#include "source_dir.h"
#include "support/ui_fixture.h"
#include "ui/table_text.h"
#include "ui/ui_component_types.h"

namespace screens_tests {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::SceneObject;
using engine::ui::Color;

const fs::path kSource = STOCKGAME_SOURCE_DIR;
const fs::path kResources = kSource / "assets" / "Resources";

// Lists templates in the form Load takes: relative to Resources, with forward slashes and no
// extension, so Prefabs/A/B.json becomes "Prefabs/A/B". The same strings are the top-level keys of
// template_texts.json.
std::vector<std::string> Templates() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(kResources / "Prefabs")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        paths.push_back(fs::relative(entry.path(), kResources).replace_extension().generic_string());
    }
    // Directory iteration has no fixed order; sorting makes failures come out in the same order on
    // each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The object's path below the template's root ("" for the root).
std::string PathOf(const SceneObject* go, const SceneObject* root) {
    // Built from the object upwards, putting each parent's name in front: "Text", then
    // "Panel/Text". The root's own name is left out. ExtraTexts looks labels up by this path, so
    // renaming an object in a template means renaming its key in template_texts.json.
    std::string path;
    for (const SceneObject* o = go; o && o != root; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

// An axis-aligned rectangle with x0 <= x1 and y0 <= y1; a point on an edge counts as inside.
struct Box {
    float x0, y0, x1, y1;
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Takes the minimum and maximum over all four corners, so the box stays well ordered for a
// mirrored or rotated object; for a rotated one it is the bounding box, larger than the object
// itself. The object needs a RectTransform.
Box WorldBox(const SceneObject* go) {
    auto* r = engine::ui::RectTransform::Of(go);
    engine::Vector3 c[4];
    r->GetWorldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white 1. Alpha is ignored, so a translucent colour has
// to be mixed with Over first.
double Luminance(Color c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The order of the arguments does not matter. The result runs from 1 for equal luminance to 21 for
// white on black: (1 + 0.05) / (0 + 0.05).
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Treats the lower colour as opaque and returns an opaque one, so layers can be folded from the
// bottom up. White at alpha 0.5 over black gives a grey of 0.5.
Color Over(Color top, Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// The average colour of a sprite's pixels (alpha-weighted, with the mean alpha); white for none.
Color SpriteAverage(const engine::SpriteAsset* sprite) {
    // Kept for the whole process and keyed by path, because templates share sprites and decoding
    // one for each image would be slow.
    static std::map<std::string, Color> cache;
    // White leaves the image's own colour unchanged when Tinted multiplies the two.
    if (!sprite) return Color::white();
    if (auto it = cache.find(sprite->path()); it != cache.end()) return it->second;
    Color avg = Color::white();
    if (auto bmp = engine::render::DecodeImage(sprite->bytes(), sprite->path()); bmp && !bmp->empty()) {
        double r = 0, g = 0, b = 0, a = 0;
        for (size_t i = 0; i + 3 < bmp->pixels.size(); i += 4) {
            // Weighting by alpha keeps the hidden colour of transparent pixels out of the mean.
            // One opaque red pixel and one fully transparent black one give r = 1 / 1 = 1 with a
            // mean alpha of 1 / 2 = 0.5.
            const double w = bmp->pixels[i + 3] / 255.0;
            r += bmp->pixels[i] / 255.0 * w;
            g += bmp->pixels[i + 1] / 255.0 * w;
            b += bmp->pixels[i + 2] / 255.0 * w;
            a += w;
        }
        const double n = static_cast<double>(bmp->pixels.size() / 4);
        if (a > 0) avg = {float(r / a), float(g / a), float(b / a), float(a / n)};
    }
    cache[sprite->path()] = avg;
    return avg;
}

// Whether every pixel of the sprite is the same colour, so stretching cannot show.
bool SpriteIsFlat(const engine::SpriteAsset* sprite) {
    // The sprite must not be null. An image that cannot be decoded counts as not flat, and that
    // answer is cached as well.
    static std::map<std::string, bool> cache;
    if (auto it = cache.find(sprite->path()); it != cache.end()) return it->second;
    bool flat = false;
    if (auto bmp = engine::render::DecodeImage(sprite->bytes(), sprite->path()); bmp && !bmp->empty()) {
        flat = true;
        // Compares all four bytes of each pixel, alpha included, with the first pixel and stops at
        // the first difference.
        for (size_t i = 4; i + 3 < bmp->pixels.size() && flat; i += 4)
            flat = std::equal(bmp->pixels.begin() + i, bmp->pixels.begin() + i + 4, bmp->pixels.begin());
    }
    cache[sprite->path()] = flat;
    return flat;
}

// The colour an image adds to the stack beneath a label. With an image alpha of 0.5, a sprite of
// mean alpha 0.8 counts as solid and gives 0.5, while one of mean alpha 0.2 gives 0.5 * 0.2 = 0.1.
Color Tinted(const engine::ui::Image* img) {
    const Color s = SpriteAverage(img->sprite());
    const Color t = img->color();
    // A sliced or mostly opaque sprite covers the label's place; a sparse one (an icon) is taken at its mean.
    return {s.r * t.r, s.g * t.g, s.b * t.b, t.a * (s.a > 0.5f ? 1.0f : s.a)};
}

// Whether `go` shows whenever `with` does: every object from `go` up to their common ancestor is active.
bool ShowsWith(const SceneObject* go, const SceneObject* with) {
    // The ancestor test comes before the activeSelf test, so the common ancestor itself may be
    // inactive: whatever hides it hides both objects. An image on the same inactive page as the
    // label therefore counts, while one on an inactive sibling page does not.
    for (const SceneObject* o = go; o; o = o->parent()) {
        for (const SceneObject* w = with; w; w = w->parent())
            if (w == o) return true;
        if (!o->activeSelf()) return false;
    }
    return true;
}

// Gives the tests one canvas, onto which they load the templates one after another, along with the
// text tables and the text engine that measuring needs. extraTexts is read once for the suite; the
// rest is rebuilt for each test.
class TemplateChecks : public testing_support::UITest {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(kSource / "tests" / "screens" / "template_texts.json");
        std::stringstream buffer;
        buffer << in.rdbuf();
        // A file that cannot be read or parsed leaves an empty object, and labels are then checked
        // with their own texts only.
        extraTexts = engine::json::Parse(buffer.str()).value_or(Json::object());
    }

    void SetUp() override {
        UITest::SetUp();
        // The component types have to be registered before the first Load, which instantiates
        // templates that use them.
        Korvane::RegisterUIComponentTypes();
        Korvane::RegisterTradingComponentTypes();
        Korvane::RegisterHubScreens();
        for (const char* file : {"TextTable/Localization_Japanese", "TextTable/Localization_Global"}) {
            auto* asset = dynamic_cast<engine::JsonAsset*>(
                engine::AssetStore::Shared().Load(file, engine::AssetKind::Data, Korvane::TextTableData::kTypeName));
            ASSERT_NE(asset, nullptr) << file;
            auto table = std::make_unique<Korvane::TextTableData>();
            std::string error;
            ASSERT_TRUE(Korvane::ReadTextTable(asset->json(), *table, error)) << error;
            Korvane::TextTable::LoadTextTableDone(table.get(), file);
            // LoadTextTableDone was given a raw pointer, so the table has to stay alive here as
            // long as texts are looked up.
            texts_.push_back(std::move(table));
        }
        context_ = engine::render::RenderContext::CreateHeadless(1080, 1920);
        ASSERT_TRUE(context_);
        // No frame is drawn in these tests; the renderer is here for its text measures.
        renderer_ = std::make_unique<engine::render::UiRenderer>(*context_);
        canvas_ = MakeCanvas();
        screenBackground_ = engine::ui::StyleColor("background");
    }
    void TearDown() override {
        // The renderer was built on the context, so it goes first. The text tables go last, after
        // the base has taken down the UI.
        renderer_.reset();
        context_.reset();
        UITest::TearDown();
        texts_.clear();
    }

    // Forces the layout at once, so that boxes can be read without running a frame. The caller
    // checks for null and destroys the root when done.
    SceneObject* Load(const std::string& path) {
        SceneObject* root = engine::ui::InstantiateTemplate(path, canvas_);
        engine::ui::Canvas::ForceUpdateCanvases();
        return root;
    }

    // The texts code may put on the label at `path` of the template.
    static std::vector<std::string> ExtraTexts(const std::string& templ, const std::string& path) {
        std::vector<std::string> out;
        const Json* t = engine::json::Find(extraTexts, templ);
        const Json* list = t ? engine::json::Find(*t, path) : nullptr;
        // A template or label without an entry simply has no extra texts.
        if (!list || !list->is_array()) return out;
        for (const Json& e : *list) {
            const std::string s = engine::json::GetString(e).value_or("");
            // An entry "text:Hello" stands for the literal "Hello"; an entry without that prefix
            // is a text id and is looked up in the loaded tables.
            out.push_back(s.rfind("text:", 0) == 0 ? s.substr(5) : Korvane::TextTable::GetText(s));
        }
        return out;
    }

    // The colour beneath the label: the images drawn before it under its centre that show with it.
    Color Beneath(SceneObject* root, const engine::ui::Label* label) {
        // Collects the objects depth first, parents before children and siblings in order, which
        // is the order they are drawn in. Whatever comes before the label in this list lies
        // beneath it.
        std::vector<const SceneObject*> order;
        std::function<void(const SceneObject*)> walk = [&](const SceneObject* o) {
            order.push_back(o);
            for (size_t i = 0; i < o->childCount(); ++i) walk(o->GetChild(i));
        };
        walk(root);
        const SceneObject* at = label->gameObject();
        const Box b = WorldBox(at);
        // Only the centre point is tested, so an image that covers just the label's edge has no
        // effect on the result.
        const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        std::vector<Color> layers;
        for (const SceneObject* o : order) {
            // The label's own children and all later objects are drawn over it, so the search ends
            // here.
            if (o == at) break;
            const auto* img = o->GetComponent<engine::ui::Image>();
            if (!img || !img->enabled() || img->color().a <= 0.01f || !ShowsWith(o, at)) continue;
            if (!WorldBox(o).Contains(cx, cy)) continue;
            layers.push_back(Tinted(img));
        }
        Color under = screenBackground_;
        // Mixes from the bottom up, starting with the screen's background. An opaque layer
        // replaces everything below it; a translucent one lets the colour so far show through.
        for (const Color& c : layers) under = Over(c, under);
        return under;
    }

    static inline Json extraTexts;
    SceneObject* canvas_ = nullptr;
    Color screenBackground_;

private:
    std::vector<std::unique_ptr<Korvane::TextTableData>> texts_;
    std::unique_ptr<engine::render::RenderContext> context_;
    std::unique_ptr<engine::render::UiRenderer> renderer_;
};

TEST_F(TemplateChecks, EveryTextALabelCanShowFitsItsBox) {
    for (const std::string& path : Templates()) {
        SCOPED_TRACE(path);
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        for (auto* label : root->GetComponentsInChildren<engine::ui::Label>(true)) {
            const std::string where = PathOf(label->gameObject(), root);
            std::vector<std::string> candidates;
            if (!label->text().empty()) candidates.push_back(label->text());
            // A TableText takes its text from the table by id, which may differ from the text
            // stored in the template, so both are tried.
            if (auto* tt = dynamic_cast<Korvane::TableText*>(label); tt && !tt->TextTableID().empty())
                candidates.push_back(Korvane::TextTable::GetText(tt->TextTableID()));
            for (auto& t : ExtraTexts(path, where)) candidates.push_back(t);
            // Read before the first set_text, so the candidates cannot change the box they are
            // measured against.
            const Box box = WorldBox(label->gameObject());
            const float w = box.x1 - box.x0, h = box.y1 - box.y0;
            const bool wrap = label->horizontalOverflow() == engine::ui::HorizontalWrapMode::Wrap;
            // A best-fit label may shrink, so a text fails only if it is too large even at the
            // minimum size.
            const int size = label->resizeTextForBestFit() ? label->resizeTextMinSize() : label->fontSize();
            for (const std::string& text : candidates) {
                label->set_text(text);
                // A wrapping label is measured at its box's width, so a long text shows up as too
                // high. Any other label gets -1 in place of a width, and a long text shows up as
                // too wide.
                const auto extent = label->Measure(static_cast<float>(size), wrap ? w : -1.0f);
                // Half a unit of slack absorbs rounding: in a box 200 wide, 200.5 still passes.
                EXPECT_LE(extent.size.x, w + 0.5f) << where << ": \"" << text << "\" is " << extent.size.x
                                                << " wide in a box of " << w << " at size " << size;
                EXPECT_LE(extent.size.y, h + 0.5f) << where << ": \"" << text << "\" is " << extent.size.y
                                                << " high in a box of " << h << " at size " << size;
            }
        }
        // Takes the template off the shared canvas before the next one is loaded, so that they do
        // not pile up.
        engine::Destroy(root);
        engine::Engine::RunFrames(1);
    }
}

TEST_F(TemplateChecks, EveryLabelStandsOutFromWhatLiesBeneath) {
    for (const std::string& path : Templates()) {
        SCOPED_TRACE(path);
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        for (auto* label : root->GetComponentsInChildren<engine::ui::Label>(true)) {
            if (label->color().a <= 0.01f) continue;  // never drawn (a label that only sizes its box)
            // Icons are labels too, told apart by their font file. A label without a font is held
            // to the stricter text limit.
            const bool icon = label->font() && label->font()->fontFile().find("material-design-icons") != std::string::npos;
            const Color under = Beneath(root, label);
            // The label's alpha counts against it: white at alpha 0.5 on black is seen as mid
            // grey, about 5.3 : 1 instead of 21 : 1.
            const Color fg = Over(label->color(), under);
            const double ratio = Contrast(fg, under);
            EXPECT_GE(ratio, icon ? 3.0 : 4.5)
                << PathOf(label->gameObject(), root) << ": contrast " << ratio << " : 1 of "
                << engine::ui::ToHtmlStringRGBA(label->color()) << " on " << engine::ui::ToHtmlStringRGBA(under);
        }
        engine::Destroy(root);
        engine::Engine::RunFrames(1);
    }
}

TEST_F(TemplateChecks, EveryStretchedImageIsSlicedOrFlat) {
    using Type = engine::ui::Image::Type;
    for (const std::string& path : Templates()) {
        SCOPED_TRACE(path);
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        for (auto* img : root->GetComponentsInChildren<engine::ui::Image>(true)) {
            const engine::SpriteAsset* sprite = img->sprite();
            // Without a sprite or a visible colour there is no shape to distort; a sprite without
            // a size would break the divisions below.
            if (!sprite || sprite->width() <= 0 || sprite->height() <= 0 || img->color().a <= 0.01f) continue;
            const std::string where = PathOf(img->gameObject(), root) + " (" + sprite->path() + ")";
            const engine::SpriteBorder& border = sprite->border();
            const bool hasBorder = border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0;
            if (img->type() == Type::Sliced) {
                // A border on one side is enough. A flat sprite passes without one, since its
                // corners look like its middle.
                EXPECT_TRUE(hasBorder || SpriteIsFlat(sprite)) << where << ": sliced without a border";
                continue;
            }
            // An image that preserves its aspect is not drawn out of shape, and types other than
            // Simple and Sliced are not checked.
            if (img->type() != Type::Simple || img->preserveAspect()) continue;
            const Box box = WorldBox(img->gameObject());
            const float sx = (box.x1 - box.x0) / static_cast<float>(sprite->width());
            const float sy = (box.y1 - box.y0) / static_cast<float>(sprite->height());
            if (sx <= 0 || sy <= 0) continue;
            // Compares the two scales with each other, so enlarging evenly passes at any size. A
            // 64 x 64 sprite in a 128 x 120 box gives 2 / 1.875, about 1.07, and passes; in a 128
            // x 64 box it gives 2 and must be flat.
            const bool outOfShape = std::max(sx, sy) / std::min(sx, sy) > 1.1f;
            EXPECT_TRUE(!outOfShape || SpriteIsFlat(sprite))
                << where << ": drawn simple, stretched " << sx << " x " << sy << " out of its shape";
        }
        engine::Destroy(root);
        engine::Engine::RunFrames(1);
    }
}

}  // namespace
}  // namespace screens_tests
