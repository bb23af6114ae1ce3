// The pointer listener's click, long-press and multi-touch rules; list rows handing drags to their
// scroll views and clicking only when not dragged; the collider-shaped button.
#include <gtest/gtest.h>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/testing/test_kit.h"
#include "engine/ui/widgets/collider2d.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/recycling_list.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "support/ui_fixture.h"
#include "ui/collider_button.h"
#include "ui/event_to_scroll.h"
#include "ui/event_trigger_listener.h"

namespace ui_tests {
namespace {

using Korvane::EventTriggerListener;
using Kind = EventTriggerListener::PressKind;

// The click test comes first: up to 0.5 s and moved less than 20. What fails it is a long press
// from 1.0 s on, however far it moved, and otherwise nothing. So 0.4 s with 19.9 clicks, 0.4 s
// with 20 is neither, and 1.2 s with 30, 30 is a long press.
TEST(PressJudgement, ByDurationAndMovement) {
    struct Case {
        float seconds;
        engine::Vector2 moved;
        Kind kind;
    };
    const Case cases[] = {
        {0.4f, {10, 0}, Kind::Click},     {0.4f, {25, 0}, Kind::None},       {0.4f, {0, -19.9f}, Kind::Click},
        {0.4f, {0, 20}, Kind::None},      {1.2f, {30, 30}, Kind::LongPress}, {0.7f, {0, 0}, Kind::None},
        {0.5f, {0, 0}, Kind::Click},       // exactly the click limit
        {1.0f, {25, 0}, Kind::LongPress},  // exactly the hold limit, failing the click test
        {0.0f, {0, 0}, Kind::Click},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventTriggerListener::JudgePress(c.seconds, c.moved, 0.5f, 1.0f), c.kind)
            << c.seconds << " s, " << c.moved.x << "," << c.moved.y;
}

class Pointer : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        button = MakeImage("Button", canvas, {0, 0}, {200, 200});
        listener = EventTriggerListener::Get(button);
        listener->onClick = Count(clicks);
        listener->onPress = Count(presses);
        listener->onDown = Count(downs);
        listener->onEnter = Count(enters);
        listener->onDrag = EventTriggerListener::EventDataDelegate::Make(
            nullptr, [this](engine::ui::PointerEventData&) { ++drags; }, 1);
        // Brings the layout up to date before a test aims a pointer at the button.
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    // n is captured by reference, so it has to outlive every event the listener gets. Its address
    // is the last argument, which gives each counter a different value there.
    EventTriggerListener::VoidDelegate Count(int& n) {
        return EventTriggerListener::VoidDelegate::Make(
            nullptr, [&n](engine::SceneObject*) { ++n; }, &n);
    }
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* button = nullptr;
    EventTriggerListener* listener = nullptr;
    int clicks = 0, presses = 0, downs = 0, enters = 0, drags = 0;
};

TEST_F(Pointer, ATapClicksAHoldPressesAndAnInBetweenPressDoesNeither) {
    engine::ui::PointerDriver driver;
    driver.Tap(button);
    EXPECT_EQ(clicks, 1);
    driver.Press(button, 1.2f);
    EXPECT_EQ(presses, 1);
    // 0.7 s is past the 0.5 s click limit and short of the 1.0 s hold limit, so the sum stays at 2
    // while the down count still rises to 3.
    driver.Press(button, 0.7f);
    EXPECT_EQ(clicks + presses, 2);
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(EventTriggerListener::Get(button), listener);  // one listener per object
}

TEST_F(Pointer, ASecondFingerIsIgnoredUnlessMultiTouchIsAllowed) {
    engine::ui::PointerDriver driver;
    // The last argument is the pointer id. For id 1 none of the counted callbacks runs, and the
    // touch id stays -1, as no touch was taken.
    driver.Tap(button, 1);
    driver.Drag(button, {60, 0}, 4, 1);
    EXPECT_EQ(clicks + downs + drags, 0);
    EXPECT_EQ(listener->CurrentTouchId(), -1);
    listener->allowMultiTouch = true;
    driver.Tap(button, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(listener->CurrentTouchId(), 1);

    // Select events are not filtered.
    int selects = 0;
    listener->onSelect = Count(selects);
    listener->allowMultiTouch = false;
    engine::ui::BaseEventData data;
    listener->OnSelect(data);
    EXPECT_EQ(selects, 1);
}

TEST_F(Pointer, AnEnterSetsTheTouchIdAndAnExitKeepsIt) {
    engine::ui::PointerEventData d;
    d.pointerId = 0;
    listener->OnPointerEnter(d);
    EXPECT_EQ(listener->CurrentTouchId(), 0);
    EXPECT_EQ(enters, 1);
    d.pointerId = 3;
    // Multi-touch is allowed so that the exit of pointer 3 is not filtered out; the touch id then
    // stays 0 because an exit does not write it.
    listener->allowMultiTouch = true;
    listener->OnPointerExit(d);
    EXPECT_EQ(listener->CurrentTouchId(), 0);
}

// A row of a list: records its taps.
class Row : public Korvane::EventToScroll {
public:
    int taps = 0;
    void OnClick() override { ++taps; }
};

class ListRows : public Pointer {
protected:
    void SetUp() override {
        Pointer::SetUp();
        engine::SceneObject* list = MakeImage("List", canvas, {0, 0}, {600, 800});
        scroll = list->AddComponent<engine::ui::ScrollRect>();
        // Without inertia the content stays where the drag leaves it, so positions can be compared
        // right after a gesture.
        scroll->inertia = false;
        // 3000 of content in a view 800 high leaves 2200 to scroll, so the drags here can move it.
        engine::SceneObject* content = MakeUI("Content", list, {0, 0}, {600, 3000});
        scroll->set_content(engine::ui::RectTransform::Of(content));
        scroll->set_viewport(engine::ui::RectTransform::Of(list));
        rowObject = MakeImage("Row", content, {0, 0}, {600, 100});
        row = rowObject->AddComponent<Row>();
        engine::ui::Canvas::ForceUpdateCanvases();
        Frame();  // rows find their scroll views when they start
    }
    engine::ui::ScrollRect* scroll = nullptr;
    engine::SceneObject* rowObject = nullptr;
    Row* row = nullptr;
};

TEST_F(ListRows, ARowTapsUnderTheDragThresholdAndScrollsTheListBeyondIt) {
    engine::ui::PointerDriver driver;
    ASSERT_EQ(row->scrollRect(), scroll);
    EXPECT_EQ(row->recyclingList(), nullptr);
    const engine::Vector2 at = engine::ui::PointerDriver::CenterOf(rowObject);
    // The path goes 11 px out, past the 10 px drag start, and ends 7 px away. It counts as a tap,
    // so the distance at release decides, not the furthest point.
    driver.DragPath({at, at + engine::Vector2{0, 11}, at + engine::Vector2{0, 7}});  // back within 8 px
    EXPECT_EQ(row->taps, 1);
    const float before = scroll->content()->anchoredPosition().y;
    driver.DragPath({at, at + engine::Vector2{0, 40}, at + engine::Vector2{0, 120}});
    EXPECT_EQ(row->taps, 1);
    EXPECT_NE(scroll->content()->anchoredPosition().y, before);
    EXPECT_FALSE(row->IsDraging());  // cleared at the end of the drag

    // A new threshold is taken by the next row that begins a drag, and only by it.
    Korvane::EventToScroll::SetDebugDrag(200);
    EXPECT_FLOAT_EQ(Korvane::EventToScroll::DebugDrag(), 200);
    engine::ui::Canvas::ForceUpdateCanvases();
    // The drag above moved the content, so the row's centre has to be read again.
    const engine::Vector2 now = engine::ui::PointerDriver::CenterOf(rowObject);
    driver.DragPath({now, now + engine::Vector2{0, 40}, now + engine::Vector2{0, 120}});
    EXPECT_FLOAT_EQ(row->dragSpeed, 200);
    EXPECT_EQ(row->taps, 2);  // 120 px is within the new threshold
}

// The row judges a tap by its own threshold (8 px), below the event system's drag start (10 px), so it
// must see the drag from the first movement.
TEST_F(ListRows, TheRowsThresholdDecidesBetweenTapAndScrollBelowTheDragStart) {
    struct Case {
        float moved;
        bool taps;
    };
    // The limit includes 8 itself: 8 px taps, 9 px scrolls although it is still under the event
    // system's 10 px.
    const Case cases[] = {{3, true}, {7, true}, {8, true}, {9, false}, {12, false}};
    engine::ui::PointerDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        engine::ui::Canvas::ForceUpdateCanvases();
        const engine::Vector2 at = engine::ui::PointerDriver::CenterOf(rowObject);
        const float before = scroll->content()->anchoredPosition().y;
        const int taps = row->taps;
        // The halfway point makes two movements; 9 px arrives as 4.5, under the threshold, then 9,
        // over it.
        driver.DragPath({at, at + engine::Vector2{0, c.moved / 2}, at + engine::Vector2{0, c.moved}});
        EXPECT_EQ(row->taps - taps, c.taps ? 1 : 0);
        if (!c.taps) {
            EXPECT_NE(scroll->content()->anchoredPosition().y, before);
        }
    }
}

TEST_F(ListRows, ARowHandsEveryDragEventToBothScrollViewsAbove) {
    engine::SceneObject* outer = MakeImage("Outer", canvas, {0, 0}, {700, 900});
    auto* recycling = outer->AddComponent<engine::ui::RecyclingList>();
    engine::SceneObject* list = canvas->Find("List");
    list->SetParent(outer, false);
    // A row looks up its scroll views when it starts, so this one is added after the list has
    // moved under the outer view. The fixture's own row started earlier and found no recycling
    // list.
    auto* late = MakeUI("Late", scroll->content()->gameObject(), {0, 200}, {600, 100})->AddComponent<Row>();
    Frame();
    EXPECT_EQ(late->scrollRect(), scroll);
    EXPECT_EQ(late->recyclingList(), recycling);
    engine::ui::PointerEventData d;
    d.pressPosition = {0, 0};
    // 9 px from the press point is just past the row's 8 px threshold, so the drag counts; 8 would
    // still be a tap.
    d.position = {0, 9};
    late->OnBeginDrag(d);
    late->OnDrag(d);
    EXPECT_TRUE(late->IsDraging());
    late->OnEndDrag(d);
    EXPECT_FALSE(late->IsDraging());
}

TEST_F(Pointer, AColliderButtonTakesTouchesOnlyInsideItsCollider) {
    auto* circle = button->AddComponent<engine::ui::CircleCollider2D>();
    circle->radius = 50;
    auto* filter = button->AddComponent<Korvane::ColliderButton>();
    const engine::Vector2 centre = engine::ui::PointerDriver::CenterOf(button);
    EXPECT_TRUE(filter->IsRaycastLocationValid(centre, nullptr));
    // 45 is inside the circle's radius of 50. The next point, 70 on both axes, is about 99 from
    // the centre: outside the circle, though inside the button's half size of 100.
    EXPECT_TRUE(filter->IsRaycastLocationValid(centre + engine::Vector2{45, 0}, nullptr));
    EXPECT_FALSE(filter->IsRaycastLocationValid(centre + engine::Vector2{70, 70}, nullptr));
    engine::ui::PointerDriver driver;
    driver.Tap(centre + engine::Vector2{90, 90});  // inside the rect, outside the circle
    EXPECT_EQ(clicks, 0);
    // The same button does click at its centre, so the zero above comes from the shape and not
    // from a listener that gets no events.
    driver.Tap(centre);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_tests
