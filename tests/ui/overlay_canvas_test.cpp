// Objects moved onto the overlay canvas: ordered by priority, returned by screen tag, restored to their
// placement, returned a frame after an auto-attached object is disabled; the message box's parts.
#include <gtest/gtest.h>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "ui/common_func_device.h"
#include "ui/confirm_dialog.h"
#include "ui/overlay_canvas.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::AttachToOverlayCanvas;
using Korvane::UIType;

class Overlay : public UIFrameworkTest {
protected:
    AttachToOverlayCanvas* Make(const std::string& name, int priority, UIType tag = UIType::UI_NONE,
                                bool autoAttach = false) {
        engine::SceneObject* go = engine::SceneObject::Create(name, UI()->UIRoot());
        auto* rt = engine::ui::RectTransform::Ensure(go);
        rt->set_anchoredPosition({10, 20});
        rt->set_sizeDelta({300, 100});
        go->SetActive(false);  // set up before it wakes
        auto* a = go->AddComponent<AttachToOverlayCanvas>();
        a->priority = priority;
        a->uiType = tag;
        a->autoAttach = autoAttach;
        go->SetActive(true);
        return a;
    }
    std::vector<std::string> LastChildren(size_t n) {
        engine::SceneObject* o = objects.overlayCanvas;
        std::vector<std::string> names;
        for (size_t i = o->childCount() - n; i < o->childCount(); ++i) names.push_back(o->GetChild(i)->name());
        return names;
    }
};

TEST_F(Overlay, AttachedObjectsAreOrderedByPriorityTheLowestOnTop) {
    for (auto [name, priority] : {std::pair{"five", 5}, {"one", 1}, {"three", 3}}) Make(name, priority)->Attach(true);
    EXPECT_EQ(LastChildren(3), (std::vector<std::string>{"five", "three", "one"}));
    auto& children = Korvane::OverlayCanvas::Instance()->GetChildren();
    ASSERT_EQ(children.size(), objects.overlayCanvas->childCount());
    EXPECT_EQ(children.back()->gameObject()->name(), "one");
}

TEST_F(Overlay, AttachingAndDetachingRestoresThePlacementAndTheOffsetIsComputedOnce) {
    AttachToOverlayCanvas* a = Make("box", 0);
    engine::SceneObject* parent = a->gameObject()->parent();
    const int sibling = a->gameObject()->GetSiblingIndex();
    auto* rt = engine::ui::RectTransform::Of(a->gameObject());
    const float offset = -0.5f * engine::ui::RectTransform::Of(UI()->UIRoot())->sizeDelta().y;
    for (int round = 0; round < 2; ++round) {
        a->Attach(true);
        EXPECT_TRUE(a->IsAttached());
        EXPECT_EQ(a->gameObject()->parent(), objects.overlayCanvas);
        EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{10, 20 + offset}));
        a->Attach(true);  // attached already: nothing
        a->Detach();
        EXPECT_FALSE(a->IsAttached());
        EXPECT_EQ(a->gameObject()->parent(), parent);
        EXPECT_EQ(a->gameObject()->GetSiblingIndex(), sibling);
        EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{10, 20}));
    }
    // An inactive object is left where it is.
    a->gameObject()->SetActive(false);
    a->Attach(true);
    EXPECT_FALSE(a->IsAttached());
}

TEST_F(Overlay, ObjectsReturnByTheirScreensTagAndAutoAttachedOnesAFrameAfterDisabling) {
    AttachToOverlayCanvas* dialogPart = Make("dialog part", 1, UIType::UI_CONFIREM_DIALOG);
    AttachToOverlayCanvas* other = Make("other", 2, UIType::UI_RANK);
    dialogPart->Attach(true);
    other->Attach(true);
    Korvane::OverlayCanvas::Instance()->ReturnChildToUI(UIType::UI_CONFIREM_DIALOG);
    EXPECT_FALSE(dialogPart->IsAttached());
    EXPECT_TRUE(other->IsAttached());

    // An auto-attached object tagged UI_NONE returns every attached object a frame after it is disabled
    // (on the routine runner, when there is one).
    Korvane::CoroutineMachine::Instance();
    AttachToOverlayCanvas* automatic = Make("auto", 3, UIType::UI_NONE, true);
    EXPECT_TRUE(automatic->IsAttached());
    automatic->gameObject()->SetActive(false);
    EXPECT_TRUE(other->IsAttached());
    Frame(2);
    EXPECT_FALSE(other->IsAttached());
    EXPECT_FALSE(automatic->IsAttached());

    // Enabled again within the frame, the pending return is cancelled.
    automatic->gameObject()->SetActive(true);
    other->Attach(true);
    automatic->gameObject()->SetActive(false);
    automatic->gameObject()->SetActive(true);
    Frame(2);
    EXPECT_TRUE(other->IsAttached());
}

TEST_F(Overlay, TheMessageBoxPutsItsPartsOnTheOverlayOnlyWhileShownAndWhenAsked) {
    UI()->ShowSystemMessage("x", true, {}, false, {}, "", "", false, false, true);
    auto* dialog = UI()->FindUI(UIType::UI_CONFIREM_DIALOG);
    // The dialog carries no attachment of its own; one added to its panel goes over with it.
    UI()->HideUI(UIType::UI_CONFIREM_DIALOG);
    engine::SceneObject* panel = dialog->gameObject()->Find("Panel");
    panel->AddComponent<AttachToOverlayCanvas>();
    UI()->ShowSystemMessage("y", true, {}, false, {}, "", "", false, false, true);
    EXPECT_EQ(panel->parent(), objects.overlayCanvas);
    EXPECT_EQ(panel->GetComponent<AttachToOverlayCanvas>()->uiType, UIType::UI_CONFIREM_DIALOG);
    UI()->ConfirmSystemMessage();
    EXPECT_EQ(panel->parent(), dialog->gameObject());
    UI()->ShowSystemMessage("z", true, {}, false, {}, "", "", false, false, false);
    EXPECT_EQ(panel->parent(), dialog->gameObject());
}

}  // namespace
}  // namespace ui_tests
