// The test kit's pointer driver and tree dump, and where the UI pass sits in the frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/testing/test_kit.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using namespace engine::ui;

// Presses notes the time, frame and id of a pointer going down and how long it was held, and the
// first test checks those notes after driving the pointer. The second test builds a small tree and
// compares its text dump, first in full, then without rects and inactive objects.
class Presses : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& d) override {
        downAt = engine::Time::unscaledTime();
        downFrame = engine::Time::frameCount();
        ids.push_back(d.pointerId);
    }
    void OnPointerUp(PointerEventData&) override { held = engine::Time::unscaledTime() - downAt; }
    void Update() override {
        // The counts match only if the press came earlier in this same frame. Had it come after
        // Update, the next Update would see a higher count and the flag would stay false.
        if (downFrame == engine::Time::frameCount()) sawDownInUpdate = true;
    }
    float downAt = 0, held = 0;
    int downFrame = -1;
    bool sawDownInUpdate = false;
    std::vector<int> ids;
};

class TestKitTest : public testing_support::UITest {};

TEST_F(TestKitTest, PressHoldsForTheTimeAndEventsComeBeforeUpdate) {
    auto* canvas = MakeCanvas();
    auto* button = MakeImage("Button", canvas);
    auto* p = button->AddComponent<Presses>();
    Frame();  // Start
    PointerDriver driver;
    driver.Press(button, 1.0f);
    // Checked before the tap, whose release overwrites held.
    EXPECT_NEAR(p->held, 1.0f, 1e-3f);
    EXPECT_TRUE(p->sawDownInUpdate);  // the press was dispatched before that frame's Update
    driver.Tap(button, 1);
    EXPECT_EQ(p->ids, (std::vector<int>{0, 1}));
}

TEST_F(TestKitTest, DumpShowsNamesStatesRectsAndText) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeUI("Panel", canvas, {0, 0}, {200, 100});
    auto* title = MakeUI("Title", panel, {0, 25}, {200, 50});
    title->AddComponent<Label>()->set_text("<color=red>Cash</color> 100");
    MakeUI("Off", panel)->SetActive(false);
    // The panel's centre is (540,960), so its lower left corner is (440,910). Title's centre is 25
    // higher, at 985, and half its height is 25, hence 960.
    EXPECT_EQ(DumpTree(panel),
              "Panel (440,910 200x100)\n"
              "  Title (440,960 200x50) \"Cash 100\"\n"
              "  Off [off] (490,910 100x100)\n");
    EXPECT_EQ(DumpTree(panel, {false, true, false}), "Panel\n  Title \"Cash 100\"\n");
}

}  // namespace
