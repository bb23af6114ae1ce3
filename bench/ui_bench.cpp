// The UI layer's costs on a 5,000-node tree, each beside a bare walk of the same tree doing the same work by
// hand: a tap (press and release, ray cast and dispatch) against a walk that hit-tests every node, a layout
// pass against a walk that stacks the rows and cells directly; and instantiating a 301-node template
// against making the same objects with the same components by hand.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/temp_folder.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/native/device.h"
#include "engine/text/json.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/ui_pass.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/templates/template.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;

constexpr int kRows = 50;
constexpr int kCells = 99;  // 1 + 50 + 50 x 99 = 5,001 nodes

void Fresh() {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    engine::DeviceInfo d = engine::Device();
    d.screenWidth = 1080;
    d.screenHeight = 1920;
    engine::SetDevice(d);
}

RectTransform* UI(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
    auto* go = SceneObject::Create(name, parent);
    auto* r = RectTransform::Ensure(go);
    r->set_anchorMin({0, 0});
    r->set_anchorMax({0, 0});
    r->set_pivot({0, 0});
    r->set_anchoredPosition(pos);
    r->set_sizeDelta(size);
    return r;
}

// A canvas with 50 rows of 99 buttons, each in its own 10 x 19 pixel spot.
SceneObject* HitTree() {
    Fresh();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int r = 0; r < kRows; ++r) {
        RectTransform* row = UI("Row", canvas, {0, static_cast<float>(r) * 38}, {1080, 38});
        for (int c = 0; c < kCells; ++c) {
            RectTransform* cell = UI("Cell", row->gameObject(), {static_cast<float>(c) * 10, 0}, {10, 19});
            cell->gameObject()->AddComponent<Image>();
        }
    }
    Canvas::ForceUpdateCanvases();
    return canvas;
}

// The point of the cell drawn first: a ray cast tests every target above it.
Vector2 BottomMostCell() { return {5, 9}; }

void BM_TapDispatch(benchmark::State& state) {
    HitTree();
    EnsureUIPass();
    RunUIPass();  // builds the draw order once
    const Vector2 p = BottomMostCell();
    for (auto _ : state) {
        Input::InjectPointerDown(0, p);
        Input::InjectPointerUp(0, p);
        RunUIPass();
    }
}
BENCHMARK(BM_TapDispatch)->Unit(benchmark::kMicrosecond);

// The topmost node whose rect holds the point, by walking the tree and testing every node.
const SceneObject* HandHit(const SceneObject* go, Vector2 p, const SceneObject* best) {
    if (const RectTransform* r = RectTransform::Of(go)) {
        const engine::Vector3 local = r->InverseTransformPoint({p, 0});
        if (go->GetComponent<Image>() && r->rect().Contains(local.xy())) best = go;
    }
    for (size_t i = 0; i < go->childCount(); ++i) best = HandHit(go->GetChild(i), p, best);
    return best;
}

void BM_BareWalkHitTest(benchmark::State& state) {
    SceneObject* canvas = HitTree();
    const Vector2 p = BottomMostCell();
    for (auto _ : state) benchmark::DoNotOptimize(HandHit(canvas, p, nullptr));
}
BENCHMARK(BM_BareWalkHitTest)->Unit(benchmark::kMicrosecond);

// A vertical group of 50 horizontal rows of 99 cells of 10 x 30 (each with a layout element).
SceneObject* LayoutTree() {
    Fresh();
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* list = UI("List", canvas, {0, 0}, {1080, 1920});
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->set_childForceExpandHeight(false);
    v->set_childControlHeight(true);
    for (int r = 0; r < kRows; ++r) {
        RectTransform* row = UI("Row", list->gameObject(), {}, {1080, 30});
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->set_childForceExpandWidth(false);
        for (int c = 0; c < kCells; ++c) {
            RectTransform* cell = UI("Cell", row->gameObject(), {}, {10, 30});
            auto* le = cell->gameObject()->AddComponent<LayoutElement>();
            le->set_preferredWidth(10);
            le->set_preferredHeight(30);
        }
    }
    LayoutRebuilder::RebuildAll();
    return list->gameObject();
}

void BM_LayoutPass(benchmark::State& state) {
    LayoutTree();
    for (auto _ : state) {
        LayoutRebuilder::MarkLayoutForRebuild();
        LayoutRebuilder::RebuildAll();
    }
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

// The same placement written by hand: rows stacked top-down, cells left to right.
void HandLayout(SceneObject* list) {
    float y = 0;
    for (size_t r = 0; r < list->childCount(); ++r) {
        SceneObject* row = list->GetChild(r);
        RectTransform* rr = RectTransform::Of(row);
        rr->set_anchorMin({0, 1});
        rr->set_anchorMax({0, 1});
        rr->set_sizeDelta({1080, 30});
        rr->set_anchoredPosition({540, -y - 15});
        float x = 0;
        for (size_t c = 0; c < row->childCount(); ++c) {
            RectTransform* cr = RectTransform::Of(row->GetChild(c));
            cr->set_anchorMin({0, 1});
            cr->set_anchorMax({0, 1});
            cr->set_sizeDelta({10, 30});
            cr->set_anchoredPosition({x + 5, -15});
            x += 10;
        }
        y += 30;
    }
}

void BM_BareWalkLayout(benchmark::State& state) {
    SceneObject* list = LayoutTree();
    for (auto _ : state) {
        HandLayout(list);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareWalkLayout)->Unit(benchmark::kMicrosecond);

// A 300-node screen: 30 rows of a background, a label, a button and six icons.
engine::Json TemplateTree() {
    engine::Json rows = engine::Json::array();
    for (int r = 0; r < 30; ++r) {
        engine::Json kids = engine::Json::array();
        kids.push_back(
            {{"name", "Title"},
             {"rect", {{"anchoredPosition", {0, 0}}, {"sizeDelta", {300, 40}}}},
             {"components", {{{"type", "Label"}, {"text", "Row"}, {"fontSize", 24}, {"color", "#FFFFFFFF"}}}}});
        kids.push_back({{"name", "Buy"},
                        {"rect", {{"anchoredPosition", {200, 0}}, {"sizeDelta", {80, 40}}}},
                        {"components",
                         {{{"type", "Image"}, {"color", "#EA2A2AFF"}},
                          {{"type", "Button"},
                           {"onClick",
                            {{{"target", {{"$ref", std::string("Row") + std::to_string(r)}}},
                              {"method", "SetAsLastSibling"}}}}}}}});
        for (int i = 0; i < 7; ++i)
            kids.push_back({{"name", std::string("Icon") + std::to_string(i)},
                            {"rect", {{"anchoredPosition", {i * 20, 0}}, {"sizeDelta", {16, 16}}}},
                            {"components", {{{"type", "Image"}, {"raycastTarget", false}, {"fillAmount", 0.5}}}}});
        rows.push_back({{"name", std::string("Row") + std::to_string(r)},
                        {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 60}}}},
                        {"components", {{{"type", "Image"}}}},
                        {"children", kids}});
    }
    return {{"name", "Screen"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"children", rows}};
}

void BM_InstantiateTemplate(benchmark::State& state) {
    Fresh();
    // The template as the game has it: a file in the resources, loaded by the asset store.
    const bench::TempFolder folder("stockgame-ui-bench");
    const std::filesystem::path& root = folder.path();
    std::filesystem::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs/Screen.json") << engine::json::Write(TemplateTree());
    engine::AssetStore store(root);
    const auto* asset =
        dynamic_cast<const engine::JsonAsset*>(store.Load("Prefabs/Screen", engine::AssetKind::Template));
    auto* parent = SceneObject::Create("Parent");
    std::vector<SceneObject*> all;
    SceneObject* probe = Instantiate(*asset, parent);  // the first instance compiles the template
    probe->CollectSubtree(all, true);
    engine::DestroyImmediate(probe);
    for (auto _ : state) {
        SceneObject* go = Instantiate(*asset, parent);
        engine::DestroyImmediate(go);
    }
    state.counters["nodes"] = static_cast<double>(all.size());
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// The same 301 objects made by hand: their names, rects and components with the template's values, and
// each button's call to its row.
RectTransform* Node(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
    auto* r = RectTransform::Ensure(SceneObject::Create(name, parent));
    r->set_anchoredPosition(pos);
    r->set_sizeDelta(size);
    return r;
}

SceneObject* BuildByHand(SceneObject* parent) {
    static const std::string kIcons[] = {"Icon0", "Icon1", "Icon2", "Icon3", "Icon4", "Icon5", "Icon6"};
    RectTransform* screen = Node("Screen", parent, {}, {});
    screen->set_anchorMin({0, 0});
    screen->set_anchorMax({1, 1});
    for (int r = 0; r < 30; ++r) {
        RectTransform* row = Node("Row" + std::to_string(r), screen->gameObject(), {}, {0, 60});
        row->set_anchorMin({0, 1});
        row->set_anchorMax({1, 1});
        row->gameObject()->AddComponent<Image>();
        auto* title = Node("Title", row->gameObject(), {0, 0}, {300, 40})->gameObject()->AddComponent<Label>();
        title->set_text("Row");
        title->set_fontSize(24);
        title->set_color(Color::white());
        SceneObject* buy = Node("Buy", row->gameObject(), {200, 0}, {80, 40})->gameObject();
        buy->AddComponent<Image>()->set_color({234 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1});
        PersistentCall call;
        call.target = row->gameObject();
        call.method = "SetAsLastSibling";
        buy->AddComponent<Button>()->onClick.AddPersistentCall(std::move(call));
        for (int i = 0; i < 7; ++i) {
            auto* icon =
                Node(kIcons[i], row->gameObject(), {i * 20.0f, 0}, {16, 16})->gameObject()->AddComponent<Image>();
            icon->set_raycastTarget(false);
            icon->set_fillAmount(0.5f);
        }
    }
    return screen->gameObject();
}

void BM_BuildByHand(benchmark::State& state) {
    Fresh();
    auto* parent = SceneObject::Create("Parent");
    std::vector<SceneObject*> all;
    BuildByHand(parent)->CollectSubtree(all, true);
    engine::DestroyImmediate(parent->GetChild(0));
    for (auto _ : state) {
        SceneObject* root = BuildByHand(parent);
        engine::DestroyImmediate(root);
    }
    state.counters["nodes"] = static_cast<double>(all.size());
}
BENCHMARK(BM_BuildByHand)->Unit(benchmark::kMicrosecond);

}  // namespace
