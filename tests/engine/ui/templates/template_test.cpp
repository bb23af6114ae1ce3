// Templates: trees with components, properties and references; nested templates; persistent calls;
// bad input loading what it can; copies of live objects.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/io/assets.h"
#include "engine/ui/widgets/animator.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/templates/template.h"
#include "engine/ui/testing/test_kit.h"
#include "engine/ui/tweens/tween_animation.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using namespace engine::ui;

// A probe component with one field for each kind of value a template can set: references to a
// component, an object and a rect, a list, numbers, text and an enum. `refsAtAwake` and `calls`
// are not registered as fields; the component fills them itself, and the tests read them to see
// when and how it was called.
class DialogUI : public engine::Component {
public:
    Ref<Label> title;
    Ref<SceneObject> closeButton;
    Ref<RectTransform> panel;
    std::vector<Ref<SceneObject>> items;
    int count = 0;
    float speed = 0;
    std::string caption;
    Ease ease = Ease::Linear;
    bool refsAtAwake = false;
    std::vector<std::string> calls;

    // Notes whether the references were already in place when the object woke. Resolving them any
    // later would leave this false, even though the fields look right by the time a test reads
    // them.
    void Awake() override { refsAtAwake = title.alive() && closeButton.alive(); }
    // Each handler appends its own text, argument included, so one comparison of `calls` checks
    // which methods ran, with what and in which order.
    void OnClose(int code) { calls.push_back(std::string("close ") + std::to_string(code)); }
    void OnNamed(const std::string& s) { calls.push_back("named " + s); }
    // Tells a call that passed event data on from one that arrived without it.
    void OnEvent(BaseEventData* d) { calls.push_back(d ? "event" : "event null"); }
    void OnPlain() { calls.push_back("plain"); }
    // Calls bound in a template find their method here by name and argument type; a name that is
    // not listed is reported as "no method". The table is a function-local static, built on first
    // use and shared by the instances.
    const engine::MethodTable* GetMethodTable() const override {
        using M = engine::MethodTable;
        static const M table(nullptr,
                             {M::Member("OnClose", &DialogUI::OnClose), M::Member("OnNamed", &DialogUI::OnNamed),
                              M::Member("OnEvent", &DialogUI::OnEvent), M::Member("OnPlain", &DialogUI::OnPlain)});
        return &table;
    }
};

class TemplateTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // SetUp runs before each test, but the initialiser of a local static runs once per
        // process, so the type is registered a single time however many tests follow.
        static const bool registered = [] {
            ComponentRegistry::Register<DialogUI>("DialogUI")
                .Field("title", &DialogUI::title)
                .Field("closeButton", &DialogUI::closeButton)
                .Field("panel", &DialogUI::panel)
                .Field("items", &DialogUI::items)
                .Field("count", &DialogUI::count)
                .Field("speed", &DialogUI::speed)
                .Field("caption", &DialogUI::caption)
                .Field("ease", &DialogUI::ease);
            return true;
        }();
        (void)registered;
        // The store reads from this test's own temporary directory, so files put there by one test
        // are not seen by another. The template source is built on the store and has to be set
        // after it exists.
        store = std::make_unique<engine::AssetStore>(dir.path());
        engine::ui::SetTemplateSource(std::make_shared<AssetTemplateSource>(*store));
        // A 32 x 16 sprite (only the header is read).
        Put("UI/Close.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10", 24));
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the source that refers to the store is dropped first, then the
        // base fixture is torn down, and the store goes last.
        engine::ui::SetTemplateSource(nullptr);
        UITest::TearDown();
        store.reset();
    }
    // Binary mode and writing by the string's length keep line-ending and zero bytes intact, which
    // the sprite header needs. The stream is a temporary, closed at the end of the statement, so
    // the file is complete before the next line loads it.
    void Put(const std::string& rel, const std::string& content) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << content;
    }
    // Declared before `store`, so it is destroyed after it and the directory outlives the store
    // that reads it.
    testsupport::TempDir dir;
    std::unique_ptr<engine::AssetStore> store;
    SceneObject* canvas = nullptr;
};

// References are paths from the template's root; an empty path is the root itself, and a "type"
// picks a component on the object found. The root's component refers to children listed after it,
// so its references can be resolved only once the tree exists. The last click call has no "type",
// so its target is the object `Hidden`, which starts inactive for the tap to turn on.
const char* kDialog = R"({
  "name": "Dialog",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [
    {"type": "DialogUI", "title": {"$ref": "Panel/Title"}, "closeButton": {"$ref": "Panel/Close"},
     "panel": {"$ref": "Panel"}, "items": [{"$ref": "Panel/Title"}, {"$ref": "Panel/Close"}],
     "count": 3, "speed": 1.5, "caption": "hello", "ease": "OutBack"}
  ],
  "children": [
    {"name": "Panel", "rect": {"sizeDelta": [600, 400]},
     "children": [
       {"name": "Title", "rect": {"anchoredPosition": [0, 150], "sizeDelta": [500, 60]},
        "components": [{"type": "Label", "text": "<b>Notice</b>", "fontSize": 30, "color": "#EA2A2AFF"}]},
       {"name": "Close", "rect": {"anchoredPosition": [250, 150], "sizeDelta": [64, 64]},
        "components": [{"type": "Image", "sprite": "UI/Close"},
                       {"type": "Button", "onClick": [
                          {"target": {"$ref": "", "type": "DialogUI"}, "method": "OnClose", "argument": 7},
                          {"target": {"$ref": "", "type": "DialogUI"}, "method": "OnNamed", "argument": "x"},
                          {"target": {"$ref": "", "type": "DialogUI"}, "method": "OnPlain", "mode": "void"},
                          {"target": {"$ref": "Panel/Hidden"}, "method": "SetActive", "argument": true}]}]},
       {"name": "Hidden", "active": false, "rect": {}}
     ]}
  ]
})";

TEST_F(TemplateTest, BuildsTheTreeSetsPropertiesAndResolvesReferencesBeforeWaking) {
    Put("Prefabs/UI/Dialog.json", kDialog);
    SceneObject* root = InstantiateTemplate("Prefabs/UI/Dialog", canvas);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Dialog(Clone)");
    // Each line shows the lower-left corner and the size on a 1080 x 1920 screen. Panel is centred
    // on (540, 960), so it starts at (540 - 300, 960 - 200) = (240, 760). Close is centred 250
    // right and 150 up at (790, 1110), less 32 each way gives (758, 1078). Hidden has an empty
    // rect and gets the default 100 x 100. The title's text is shown without its markup.
    EXPECT_EQ(DumpTree(root),
              "Dialog(Clone) (0,0 1080x1920)\n"
              "  Panel (240,760 600x400)\n"
              "    Title (290,1080 500x60) \"Notice\"\n"
              "    Close (758,1078 64x64)\n"
              "    Hidden [off] (490,910 100x100)\n");
    auto* ui = root->GetComponent<DialogUI>();
    EXPECT_TRUE(ui->refsAtAwake);
    // The field's type decides what a path yields: "Panel/Title" gives a Label for `title`, while
    // `items` takes the object itself and `panel` the rect.
    EXPECT_EQ(ui->title.get(), root->Find("Panel/Title")->GetComponent<Label>());
    EXPECT_EQ(ui->panel.get(), Rect(root->Find("Panel")));
    ASSERT_EQ(ui->items.size(), 2u);
    EXPECT_EQ(ui->items[1].get(), root->Find("Panel/Close"));
    EXPECT_EQ(ui->count, 3);
    EXPECT_FLOAT_EQ(ui->speed, 1.5f);
    EXPECT_EQ(ui->caption, "hello");
    EXPECT_EQ(ui->ease, Ease::OutBack);
    auto* label = ui->title->gameObject()->GetComponent<Label>();
    EXPECT_EQ(label->fontSize(), 30);
    // The hex pairs are divided by 255: EA is 234, 2A is 42 and FF gives 1.
    EXPECT_EQ(label->color(), (Color{234 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}));
    auto* image = root->Find("Panel/Close")->GetComponent<Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->width(), 32);

    // The listeners bound in the asset run on a tap, in order.
    PointerDriver driver;
    driver.Tap(root->Find("Panel/Close"));
    // Of the four bound calls three land here. The fourth goes to `Hidden` and shows up in its
    // active flag, which was off in the dump above.
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"close 7", "named x", "plain"}));
    EXPECT_TRUE(root->Find("Panel/Hidden")->activeSelf());
    // Checked last, so it covers the calls made by the tap as well as the loading.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Template"));
}

TEST_F(TemplateTest, AnInstanceMadeAfterItsSpriteWasUnloadedFindsTheSpriteAgain) {
    Put("Prefabs/UI/Dialog.json", kDialog);
    SceneObject* first = InstantiateTemplate("Prefabs/UI/Dialog", canvas);
    ASSERT_NE(first, nullptr);
    // Destroyed at once, not at the end of a frame, so that the instance's Image no longer holds
    // the sprite when it is unloaded.
    engine::DestroyImmediate(first);
    // A stage change's sweep frees what no one holds, the sprite the compiled template found among them.
    ASSERT_TRUE(store->Unload(store->Load("UI/Close", engine::AssetKind::Sprite)));
    // The second instance is made from a template already loaded once. A sprite kept from that
    // first time would be gone by now, so it has to be looked up by its path again.
    SceneObject* second = InstantiateTemplate("Prefabs/UI/Dialog", canvas);
    ASSERT_NE(second, nullptr);
    auto* image = second->Find("Panel/Close")->GetComponent<Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->width(), 32);
}

TEST_F(TemplateTest, NestedTemplatesKeepTheirOwnReferencesAndTakeOverrides) {
    Put("Prefabs/UI/Common/Header.json", R"({
      "name": "Header", "rect": {"sizeDelta": [1080, 120]},
      "components": [{"type": "DialogUI", "title": {"$ref": "Title"}, "closeButton": {"$ref": "Back"}}],
      "children": [{"name": "Title", "rect": {}, "components": [{"type": "Label", "text": "Default"}]},
                   {"name": "Back", "rect": {}}]})");
    // The nested entry renames the header to `Top`, gives only a position and adds a component.
    // The rect is merged member by member: y = 900 comes from here, while the width of 1080 stays
    // from the header. The added CanvasGroup joins the header's own DialogUI instead of replacing
    // it.
    Put("Prefabs/UI/Screen.json", R"({
      "name": "Screen", "rect": {},
      "components": [{"type": "DialogUI", "title": {"$ref": "Top/Title"}, "closeButton": {"$ref": "Top/Back"}}],
      "children": [{"$template": "Prefabs/UI/Common/Header", "name": "Top", "rect": {"anchoredPosition": [0, 900]},
                    "components": [{"type": "CanvasGroup", "alpha": 0.5}]}]})");
    SceneObject* root = InstantiateTemplate("Prefabs/UI/Screen", canvas);
    SceneObject* top = root->Find("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(Rect(top)->anchoredPosition().y, 900);
    EXPECT_FLOAT_EQ(Rect(top)->sizeDelta().x, 1080);
    EXPECT_FLOAT_EQ(top->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    // The header's own references point into its own tree; the screen's reach into it by path.
    EXPECT_EQ(top->GetComponent<DialogUI>()->title.get(), top->Find("Title")->GetComponent<Label>());
    // "Top/Back" uses the name given in the screen; the header itself knows the object only as
    // "Back".
    EXPECT_EQ(root->GetComponent<DialogUI>()->closeButton.get(), top->Find("Back"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Template"));
}

TEST_F(TemplateTest, BadInputLoadsWhatItCanAndReportsEachProblemOnceWithThePath) {
    // A and B name each other, which is used for the cycle check further down.
    Put("Prefabs/UI/A.json", R"({"name": "A", "rect": {}, "children": [{"$template": "Prefabs/UI/B"}]})");
    Put("Prefabs/UI/B.json", R"({"name": "B", "rect": {}, "children": [{"$template": "Prefabs/UI/A"}]})");
    // Faulty entries are mixed with good ones inside the same components and lists, so the test
    // shows that a problem costs only the entry it is in.
    Put("Prefabs/UI/Bad.json", R"({
      "name": "Bad", "rect": {"sizeDelta": "wide"}, "colour": 1,
      "components": [
        {"type": "Sparkle"},
        {"type": "Image", "sprite": "UI/Missing", "fillAmount": "full", "shine": true, "color": "#FF000080"},
        {"type": "DialogUI", "count": 3000000000, "speed": 2, "title": {"$ref": "Nowhere"}, "ease": "Bouncy",
         "closeButton": {"$ref": "Ok"}},
        {"type": "Button", "onClick": [{"target": {"$ref": "", "type": "DialogUI"}, "method": "OnVanish"},
                                       {"target": {"$ref": "", "type": "DialogUI"}, "method": "OnClose", "argument": "seven"},
                                       {"method": "OnClose"}]}
      ],
      "children": [{"name": "Ok", "rect": {}}, {"$template": "Prefabs/UI/Gone"}, 42]})");

    SceneObject* bad = InstantiateTemplate("Prefabs/UI/Bad", canvas);
    ASSERT_NE(bad, nullptr);
    const char* expected[] = {"\"sizeDelta\" is not [x, y]",
                              "unknown member 'colour'",
                              "unknown component 'Sparkle'",
                              "missing sprite 'UI/Missing'",
                              "Image.fillAmount: expected a number",
                              "Image has no property 'shine'",
                              "expected a whole number of 32 bits",
                              "unresolved reference 'Nowhere'",
                              "'Bouncy' is not a Ease",
                              "no method 'OnVanish'",
                              "no method 'OnClose' taking these arguments",
                              "a call needs a \"target\" and a \"method\"",
                              "missing template 'Prefabs/UI/Gone'",
                              "a child is not an object"};
    for (const char* e : expected) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, e)) << e << "\n" << log.Dump();
        // Exactly one entry per problem: a second would mean that it was reported again on the way
        // from reading to building.
        EXPECT_EQ(log.Count(e), 1u) << e;
    }
    // Goes through the whole log, so an error outside the expected list must name its template
    // too.
    for (const auto& entry : log.entries()) {
        if (entry.level == engine::LogLevel::Error) {
            EXPECT_NE(entry.text.find("Template 'Prefabs/UI/"), std::string::npos);
        }
    }
    // What could be loaded was.
    auto* image = bad->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), nullptr);
    // "full" is no number, so the default of 1 remains. The colour in the same component is still
    // applied: its alpha 80 is 128 of 255.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_FLOAT_EQ(image->color().a, 128 / 255.0f);
    auto* ui = bad->GetComponent<DialogUI>();
    // 3000000000 is above 2147483647, the largest 32-bit int, so the field keeps its initial 0 and
    // does not take a wrapped value. `speed`, right after it, is set.
    EXPECT_EQ(ui->count, 0);
    EXPECT_FLOAT_EQ(ui->speed, 2);
    EXPECT_EQ(ui->closeButton.get(), bad->Find("Ok"));
    // Only "Ok" is left of three entries; the missing template and the number 42 leave no
    // placeholder behind.
    EXPECT_EQ(bad->childCount(), 1u);
    // None of the three calls is bound: one names an unknown method, one passes text where OnClose
    // takes an int, and one has no target.
    EXPECT_EQ(bad->GetComponent<Button>()->onClick.GetPersistentEventCount(), 0);

    // A cycle of nested templates is cut where it closes.
    log.Clear();
    SceneObject* a = InstantiateTemplate("Prefabs/UI/A", canvas);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(log.Contains("'Prefabs/UI/A' would contain itself"));
    EXPECT_NE(a->Find("B"), nullptr);
    // A is built with B inside it, and B's reference back to A is refused, so the tree ends at B
    // with no children.
    EXPECT_EQ(a->Find("B")->childCount(), 0u);

    // A second instance reports nothing new; templates that cannot be read give nothing.
    log.Clear();
    // The log was cleared just before, so the count of zero covers this instance alone. The object
    // is still made: known problems do not stop later instances.
    EXPECT_NE(InstantiateTemplate("Prefabs/UI/Bad", canvas), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    Put("Prefabs/UI/Broken.json", "{\"name\": ");
    EXPECT_EQ(InstantiateTemplate("Prefabs/UI/Broken", canvas), nullptr);
    EXPECT_EQ(InstantiateTemplate("Prefabs/UI/../x", canvas), nullptr);
    // JSON handed over directly has no file path, so the name "inline" stands in for it in the
    // report. An array is valid JSON but cannot serve as the root object.
    EXPECT_TRUE(InstantiateJson(engine::Json::array(), "inline", canvas) == nullptr);
    EXPECT_TRUE(log.Contains("Template 'inline': the template has no root object"));
}

TEST_F(TemplateTest, AnimatorsTriggersAndTweensComeFromTheAsset) {
    // The two triggers write eventID in both accepted forms, as a number and as a name. OnEvent is
    // bound with neither "argument" nor "mode", so it is passed the event's own data.
    Put("Prefabs/UI/Fx.json", R"({
      "name": "Fx", "rect": {},
      "components": [
        {"type": "Image"},
        {"type": "DialogUI"},
        {"type": "Animator", "layers": [{"name": "Base Layer", "default": "Idle",
           "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Pop", "length": 0.5}],
           "transitions": [{"to": "Pop", "trigger": "Pressed"}]}]},
        {"type": "EventTrigger", "triggers": [{"eventID": 4, "callback": [
           {"target": {"$ref": "", "type": "DialogUI"}, "method": "OnEvent"}]},
           {"eventID": "PointerDown", "callback": [{"target": {"$ref": "", "type": "Animator"}, "method": "SetTrigger",
                                                    "argument": "Pressed"}]}]},
        {"type": "TweenAnimation", "id": "PLAY", "animationType": "Scale", "endValueV3": [2, 2, 1], "duration": 0.5,
         "easeType": "Linear", "autoPlay": true}
      ]})");
    SceneObject* fx = InstantiateTemplate("Prefabs/UI/Fx", canvas);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Template")) << log.Dump();
    auto* animator = fx->GetComponent<Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    PointerDriver driver;
    // One tap sets off both triggers: the animator gets "Pressed" and leaves Idle for Pop, and
    // OnEvent runs once with its event data, hence "event" and not "event null".
    driver.Tap(fx);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    EXPECT_EQ(fx->GetComponent<DialogUI>()->calls, (std::vector<std::string>{"event"}));
    // No line here starts the tween; autoPlay does. It lasts 0.5 s, so 40 frames finish it as long
    // as a frame takes at least 0.0125 s. The scale must then be the end value itself, not just
    // close to it.
    driver.Frames(40);
    EXPECT_FLOAT_EQ(fx->transform()->localScale().x, 2);
}

TEST_F(TemplateTest, CopiesOfLiveObjectsMapReferencesIntoTheCopy) {
    Put("Prefabs/UI/Dialog.json", kDialog);
    SceneObject* original = InstantiateTemplate("Prefabs/UI/Dialog", canvas);
    // Both changes are made after loading, so a copy rebuilt from the asset would miss them and
    // fail the comparison below.
    original->Find("Panel/Title")->GetComponent<Label>()->set_text("changed");
    Rect(original->Find("Panel"))->set_anchoredPosition({10, 20});
    SceneObject* copy = Instantiate(*original, canvas);
    EXPECT_EQ(copy->name(), "Dialog(Clone)(Clone)");
    // "Dialog(Clone)" is 13 characters long; swapping it for the copy's name makes the rest of the
    // two dumps comparable character by character.
    EXPECT_EQ(DumpTree(copy, {false, true, true}),
              DumpTree(original, {false, true, true}).replace(0, 13, "Dialog(Clone)(Clone)"));
    auto* ui = copy->GetComponent<DialogUI>();
    // These must point to the copy's own children. References carried over unchanged would lead to
    // the original's title.
    EXPECT_EQ(ui->title.get(), copy->Find("Panel/Title")->GetComponent<Label>());
    EXPECT_EQ(ui->items[0].get(), copy->Find("Panel/Title"));
    EXPECT_EQ(ui->count, 3);
    EXPECT_FLOAT_EQ(Rect(copy->Find("Panel"))->anchoredPosition().x, 10);
    // Read before the tap, because the button's last call turns `Hidden` on.
    EXPECT_FALSE(copy->Find("Panel/Hidden")->activeSelf());
    // The copy's button calls the copy's component.
    PointerDriver driver;
    driver.Tap(copy->Find("Panel/Close"));
    EXPECT_EQ(ui->calls.size(), 3u);
    // The original was not tapped and its list must stay empty; entries here would mean that the
    // copied button still called the old target.
    EXPECT_TRUE(original->GetComponent<DialogUI>()->calls.empty());

    // This overload takes the place and rotation in world space, whatever the canvas's own
    // position. The angle has a looser tolerance as it is converted to a quaternion and back.
    SceneObject* placed =
        Instantiate(*original->Find("Panel/Close"), {100, 200, 0}, engine::Quaternion::Euler(0, 0, 45), canvas);
    EXPECT_NEAR(placed->transform()->position().x, 100, 1e-3f);
    EXPECT_NEAR(placed->transform()->eulerAngles().z, 45, 1e-2f);
}

}  // namespace

// Stands after the unnamed namespace closes, but can still use TemplateTest, since the names of an
// unnamed namespace are visible in the rest of the file.
TEST_F(TemplateTest, StyleTokensNameTheSharedColours) {
    // "broken" exists but holds a number, not a colour string. It is reported with the same
    // message as a token that is not there.
    Put("UI/Style.json", R"({"$type": "Style", "colors": {"rise": "#FF4D4F", "broken": 12}})");
    Put("Prefabs/UI/Styled.json", R"({
      "name": "Styled", "rect": {},
      "components": [{"type": "Label", "text": "1,234.50", "color": "@rise"}],
      "children": [{"name": "Unknown", "rect": {}, "components": [{"type": "Label", "color": "@nowhere"}]},
                   {"name": "NotAColour", "rect": {}, "components": [{"type": "Label", "color": "@broken"}]}]})");
    SceneObject* styled = InstantiateTemplate("Prefabs/UI/Styled", canvas);
    ASSERT_NE(styled, nullptr);
    // A colour without an alpha pair is opaque: FF, 4D and 4F become 1, 77/255 and 79/255, with
    // alpha 1.
    EXPECT_EQ(styled->GetComponent<Label>()->color(), (Color{1, 0x4D / 255.0f, 0x4F / 255.0f, 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no style colour '@nowhere'")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no style colour '@broken'")) << log.Dump();
    // A token that cannot be resolved does not cost the label: it is still created, and its colour
    // is not the one from "@rise".
    EXPECT_NE(styled->Find("Unknown")->GetComponent<Label>()->color(), styled->GetComponent<Label>()->color());
}
