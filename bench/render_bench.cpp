// Drawing a 1080 x 1920 frame of a screen-like tree (a masked list of 30 rows of Chinese names, prices and
// changes, with images) in software: the first draw, which lays out and rasterises every label, and a
// redraw with every text cached, beside SDL's bare copy of as many textures at the same places. And the
// label cache's hit rate over a list scrolling by, its rows reused for new stocks as they leave.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/temp_folder.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/native/device.h"
#include "engine/render/label_cache.h"
#include "engine/render/label_text.h"
#include "engine/render/render_context.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_raster.h"
#include "engine/render/texture_upload.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/draw_order.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/mask.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;
using namespace engine::render;

// Builds a portrait screen and times drawing it with the label cache emptied, with it filled, and
// while the list scrolls; a fourth benchmark copies ready-made textures to the places the draw
// order gives. Screen's constructor makes the tree with the small builders below, and the
// scrolling benchmark calls Row and Price again for the rows it reuses. Each benchmark makes its
// own Screen, which resets the global engine and sets the device, so two must not be alive at
// once.
constexpr int kRows = 30;
const char* const kNames[] = {"台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台達電", "日月光投控",
                              "廣達",   "統一", "南亞",   "台塑",   "中鋼",   "玉山金", "兆豐金", "長榮"};

SceneObject* UI(const char* name, SceneObject* parent, Vector2 pos, Vector2 size) {
    auto* go = SceneObject::Create(name, parent);
    auto* r = ui::RectTransform::Ensure(go);
    r->set_anchoredPosition(pos);
    r->set_sizeDelta(size);
    return go;
}

ui::Label* Text(SceneObject* parent, const std::string& text, Vector2 pos, Vector2 size, int fontSize) {
    auto* l = UI("Text", parent, pos, size)->AddComponent<ui::Label>();
    l->set_text(text);
    l->set_fontSize(fontSize);
    l->set_color(ui::Color::black());
    l->set_alignment(ui::TextAnchor::MiddleLeft);
    return l;
}

// i and serial count only by their sum, which must not be negative: a sum of 2 gives the third
// name and 1101 + 14 = 1115.
std::string Row(int i, int serial) {
    return std::string(kNames[(i + serial) % 16]) + " " + std::to_string(1101 + (i + serial) * 7 % 8000);
}

std::string Price(int i, int serial) {
    // Gives 10.00 to 9009.99. The two cent digits are written one by one below to keep a leading
    // zero: 1005 becomes 10, then 0, then 5, so 10.05.
    const int cents = 1000 + (i * 7919 + serial * 104729) % 900000;
    return std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) + std::to_string(cents % 10);
}

// A sprite of one colour with a darker edge, written as a PNG and loaded like the game's.
engine::SpriteAsset* Sprite(engine::AssetStore& store, const std::string& name, int size, uint32_t rgb) {
    Bitmap b(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            uint8_t* p = b.at(x, y);
            // Red is not masked, so rgb must hold nothing above its low 24 bits. Edge pixels, two
            // deep on each side, get three quarters of the colour: 0xF2 (242) becomes 181.
            p[0] = uint8_t((rgb >> 16) * (edge ? 3 : 4) / 4);
            p[1] = uint8_t((rgb >> 8 & 0xff) * (edge ? 3 : 4) / 4);
            p[2] = uint8_t((rgb & 0xff) * (edge ? 3 : 4) / 4);
            p[3] = 255;
        }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(store.root() / (name + ".png"), std::ios::binary) << EncodePng(b);
    return dynamic_cast<engine::SpriteAsset*>(store.Load(name, engine::AssetKind::Sprite));
}

struct Screen {
    // As the first member it is destroyed last, after the store that was opened on its path.
    bench::TempFolder folder{"stockgame-render-bench"};
    std::unique_ptr<engine::AssetStore> store;
    std::unique_ptr<RenderContext> context;
    std::unique_ptr<UiRenderer> renderer;
    SceneObject* content = nullptr;
    std::vector<SceneObject*> rows;

    Screen() {
        engine::Log::SetConsoleEcho(false);
        engine::Engine::Reset();
        engine::DeviceInfo d = engine::Device();
        d.screenWidth = 1080;
        d.screenHeight = 1920;
        d.safeArea = {0, 0, 1080, 1920};
        engine::SetDevice(d);
        context = RenderContext::CreateHeadless(1080, 1920);
        renderer = std::make_unique<UiRenderer>(*context);
        store = std::make_unique<engine::AssetStore>(folder.path());
        engine::SpriteAsset* paper = Sprite(*store, "paper", 32, 0xF2F2F8);
        engine::SpriteAsset* band = Sprite(*store, "band", 32, 0x1E2A38);
        engine::SpriteAsset* cell = Sprite(*store, "cell", 64, 0xEAF0FA);
        engine::SpriteAsset* icon = Sprite(*store, "icon", 72, 0xE69A1A);
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        UI("Background", canvas, {}, {1080, 1920})->AddComponent<ui::Image>()->set_sprite(paper);
        UI("Header", canvas, {0, 880}, {1080, 160})->AddComponent<ui::Image>()->set_sprite(band);
        Text(canvas, "自選股 Watchlist", {-200, 880}, {600, 100}, 48)->set_color(ui::Color::white());
        auto* list = UI("List", canvas, {0, -80}, {1080, 1700});
        list->AddComponent<ui::RectMask2D>();
        content = UI("Content", list, {}, {1080, 1700});
        for (int i = 0; i < kRows; ++i) {
            // Height runs upwards from the list's centre: 850 is half its 1700 and 60 half the 120
            // pitch, so row 0 is at 790 and row 1 at 670. Thirty rows take 3600, more than twice
            // the list's height, so many lie outside the mask.
            auto* row = UI("Row", content, {0, 850 - 60 - i * 120.0f}, {1040, 110});
            auto* back = row->AddComponent<ui::Image>();
            back->set_sprite(cell);
            back->set_color(i % 2 ? ui::Color{1, 1, 1, 1} : ui::Color{0.9f, 0.92f, 0.96f, 1});
            UI("Icon", row, {-470, 0}, {72, 72})->AddComponent<ui::Image>()->set_sprite(icon);
            // Name, price, change: the scrolling benchmark picks the first two labels by this
            // order.
            Text(row, Row(i, 0), {-170, 0}, {520, 90}, 40);
            Text(row, Price(i, 0), {230, 0}, {240, 90}, 40);
            Text(row, i % 3 ? "<color=#EA2A2A>+1.25%</color>" : "<color=#008709>-0.85%</color>", {430, 0}, {180, 90},
                 36);
            rows.push_back(row);
        }
        engine::Engine::Tick(1.0f / 60);
    }
    // The renderer was built on a reference to the context, so it goes first. The scene's images
    // were given sprites from the store, so the scene is reset before the store is dropped.
    ~Screen() {
        renderer.reset();
        context.reset();
        engine::Engine::Reset();
        store.reset();
        engine::ResetDevice();
    }
};

void BM_FrameFirstDraw(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        // Inside the loop, so every frame starts without cached labels; the clearing itself is
        // timed as well.
        s.context->labels().Clear();
        s.renderer->DrawFrame();
    }
    state.counters["labels"] = static_cast<double>(s.renderer->stats().labels);
}
BENCHMARK(BM_FrameFirstDraw)->Unit(benchmark::kMillisecond);

void BM_FrameCached(benchmark::State& state) {
    Screen s;
    // Fills the label cache before timing. Nothing ticks or changes a text afterwards, so the
    // timed frames repeat this one.
    s.renderer->DrawFrame();
    for (auto _ : state) s.renderer->DrawFrame();
    state.counters["items"] = static_cast<double>(s.renderer->stats().items);
    state.counters["copies"] = static_cast<double>(s.renderer->stats().drawCalls);
}
BENCHMARK(BM_FrameCached)->Unit(benchmark::kMillisecond);

// The baseline: one texture per drawn item, copied to its place unscaled after a clear, each as opaque as
// what the list draws there: an image's is its size in its sprite's opaque colour, a label's is its text
// as the list rasterises it, at the same place.
void BM_BareBlits(benchmark::State& state) {
    Screen s;
    std::vector<ui::DrawItem> items;
    ui::DrawOrder::Collect(items);
    struct Copy {
        TextureView texture;
        SDL_Rect dst;
    };
    std::vector<Copy> copies;
    for (const ui::DrawItem& item : items) {
        float l = item.corners[0].x, r = l, b = item.corners[0].y, t = b;
        for (const Vector2& c : item.corners) {
            l = std::min(l, c.x);
            r = std::max(r, c.x);
            b = std::min(b, c.y);
            t = std::max(t, c.y);
        }
        // Canvas height runs up and SDL's runs down, so the top edge is 1920 - t: an item from
        // 1760 to 1920 gets y 0 and height 160. The casts drop fractions.
        const SDL_Rect box{int(l), int(1920 - t), int(r - l), int(t - b)};
        if (const auto* label = dynamic_cast<const ui::Label*>(item.graphic)) {
            TtfShaper& shaper = ShaperFor(label->font());
            const RasterText raster = RasterizeText(
                LayoutText(SpansOf(*label, 1), SettingsOf(*label, 1, float(box.w), float(box.h)), shaper), shaper);
            // Text that leaves no pixels has nothing to upload and is left out of the copies
            // count.
            if (raster.image.empty()) continue;
            copies.push_back({UploadTexture(s.context->sdl(), raster.image, false),
                              {box.x + int(raster.x), box.y + int(raster.y), raster.image.width, raster.image.height}});
            continue;
        }
        // A box under one pixel wide or high still gets a bitmap of at least 1 by 1, as a texture
        // cannot be empty.
        Bitmap bitmap(std::max(1, box.w), std::max(1, box.h));
        for (size_t i = 0; i < bitmap.pixels.size(); i += 4) {
            bitmap.pixels[i] = 0xE0;
            bitmap.pixels[i + 1] = 0xE8;
            bitmap.pixels[i + 2] = 0xF0;
            bitmap.pixels[i + 3] = 255;
        }
        copies.push_back({UploadTexture(s.context->sdl(), bitmap, false), box});
    }
    SDL_Renderer* sdl = s.context->sdl();
    for (auto _ : state) {
        s.context->Bind(nullptr);
        s.context->Clear({0, 0, 0, 1});
        for (const Copy& c : copies) SDL_RenderCopy(sdl, c.texture.texture, nullptr, &c.dst);
        // SDL may queue copies; the flush makes it carry them out within the timed loop.
        SDL_RenderFlush(sdl);
    }
    // Copy holds a bare SDL texture and frees nothing itself, so the textures are destroyed here,
    // while s still keeps the SDL renderer alive.
    for (const Copy& c : copies) SDL_DestroyTexture(c.texture.texture);
    state.counters["copies"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_BareBlits)->Unit(benchmark::kMillisecond);

// A list scrolling by 12 pixels a frame: a row that leaves the top is reused at the bottom for the next
// stock, so only its texts are drawn anew.
void BM_ScrollingListCache(benchmark::State& state) {
    Screen s;
    s.renderer->DrawFrame();
    float offset = 0;
    int serial = 0;
    // Drops the first draw's counts, so its misses on an empty cache stay out of the hit rate.
    s.context->labels().ResetCounters();
    for (auto _ : state) {
        offset += 12;
        ui::RectTransform::Of(s.content)->set_anchoredPosition({0, offset});
        for (SceneObject* row : s.rows) {
            auto* r = ui::RectTransform::Of(row);
            // True once the row's slot of 120 is wholly above the list's top edge at 850. Row 0
            // starts at 790: offset 120 brings it to 910, not yet enough; offset 132 brings it to
            // 922, and it moves down 3600 to -2810, one pitch below row 29 at -2690. From then on
            // one row is reused every ten frames.
            if (r->anchoredPosition().y + offset > 850 + 60) {
                r->set_anchoredPosition(r->anchoredPosition() - Vector2{0, kRows * 120.0f});
                ++serial;
                auto labels = row->GetComponentsInChildren<ui::Label>();
                labels[0]->set_text(Row(0, serial));
                labels[1]->set_text(Price(0, serial));
            }
        }
        engine::Engine::Tick(1.0f / 60);
        s.renderer->DrawFrame();
    }
    const auto& cache = s.context->labels();
    const double total = static_cast<double>(cache.hits() + cache.misses());
    state.counters["hit_rate"] = total > 0 ? static_cast<double>(cache.hits()) / total : 0;
}
BENCHMARK(BM_ScrollingListCache)->Unit(benchmark::kMillisecond);

}  // namespace
