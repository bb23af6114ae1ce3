// The event system: ray casts through filters, groups and masks; the pointer protocol; selection and keys.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/widgets/collider2d.h"
#include "engine/ui/canvas/draw_order.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input.h"
#include "engine/ui/widgets/mask.h"
#include "engine/ui/testing/test_kit.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;

// The log shared by the handler components below. Handlers append to it in the order they are
// called, so comparing the whole vector checks both which events arrived and in what order. It
// lives at file scope and outlives a single test.
std::vector<std::string> events;

// Records every pointer event it gets as "<object>:<event>".
class Recorder : public engine::Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public ISubmitHandler,
                 public ICancelHandler,
                 public IMoveHandler {
public:
    // The name is read from the owning object, so one handler class can serve several objects and
    // the log still tells them apart. Tests must therefore give their objects distinct names.
    void Log(const char* what) { events.push_back(gameObject()->name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerDown(PointerEventData& d) override {
        Log("down");
        lastId = d.pointerId;
    }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Log("potential"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("end"); }
    void OnDrop(PointerEventData&) override { Log("drop"); }
    void OnScroll(PointerEventData& d) override {
        Log("scroll");
        lastScroll = d.scrollDelta;
    }
    void OnSelect(BaseEventData&) override { Log("select"); }
    void OnDeselect(BaseEventData&) override { Log("deselect"); }
    void OnSubmit(BaseEventData&) override { Log("submit"); }
    void OnCancel(BaseEventData&) override { Log("cancel"); }
    void OnMove(AxisEventData& d) override {
        Log("move");
        lastMove = d.moveDir;
    }
    // Starts at a value that no pointer id used in these tests has, so a press that never arrived
    // cannot be mistaken for pointer 0.
    int lastId = -99;
    Vector2 lastScroll;
    MoveDirection lastMove = MoveDirection::None;
};

// Only clicks.
class ClickOnly : public engine::Component, public IPointerClickHandler {
public:
    // Implements no press or release interface, so a test using it can compare the log with the
    // clicks alone.
    void OnPointerClick(PointerEventData&) override { events.push_back(gameObject()->name() + ":click"); }
};

// Presses and clicks, no drags.
class PressClick : public engine::Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    // Has no drag interface on purpose: a drag that begins on such an object has to be taken by an
    // object above it in the hierarchy.
    void OnPointerDown(PointerEventData&) override { events.push_back(gameObject()->name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back(gameObject()->name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back(gameObject()->name() + ":click"); }
};

// Only drags.
class DragOnly : public engine::Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { events.push_back(gameObject()->name() + ":begin"); }
    void OnDrag(PointerEventData&) override { events.push_back(gameObject()->name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back(gameObject()->name() + ":end"); }
};

// Gives each test an empty log and a fresh canvas. The log has to be emptied here because entries
// from the preceding test would otherwise still be in it.
class EventSystemTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        events.clear();
        canvas = MakeCanvas();
    }
    // The screen point where objects placed at {0, 0} on the canvas are centred. Tests add offsets
    // to it to step out of one rectangle and into another.
    Vector2 Centre() { return {540, 960}; }
    // Reduces the topmost hit to a name. An empty string stands both for no hit and for a hit that
    // carries no object.
    std::string Hit(Vector2 p) {
        auto r = DrawOrder::RaycastTop(p);
        return r && r->gameObject ? r->gameObject->name() : "";
    }
    SceneObject* canvas = nullptr;
};

// Works through one scene step by step. Each way of blocking a hit is undone or switched off
// before the next is tried, so the order of the steps matters.
TEST_F(EventSystemTest, RaycastFindsTheTopmostTargetThroughFilters) {
    auto* under = MakeImage("Under", canvas, {0, 0}, {400, 400});
    auto* over = MakeImage("Over", canvas, {0, 0}, {100, 100});
    EXPECT_EQ(Hit(Centre()), "Over");
    // 150 pixels off the centre is beyond the half width of Over, 50, but within that of Under,
    // 200.
    EXPECT_EQ(Hit(Centre() + Vector2{150, 0}), "Under");
    EXPECT_EQ(Hit({5, 5}), "");

    // An image that is no target lets the ray through to what lies behind it instead of stopping
    // it. The flag is put back so that the next step starts with Over on top again.
    over->GetComponent<Image>()->set_raycastTarget(false);
    EXPECT_EQ(Hit(Centre()), "Under");
    over->GetComponent<Image>()->set_raycastTarget(true);

    auto* group = over->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(Hit(Centre()), "Under");
    group->blocksRaycasts = true;

    // A mask keeps hits inside its rect; a collider restricts them to its shape.
    auto* clip = MakeUI("Clip", canvas, {0, 0}, {50, 50});
    // Clip is 50 wide, so only the part of its 300 wide child within 25 pixels of the centre can
    // be hit.
    clip->AddComponent<RectMask2D>();
    auto* clipped = MakeImage("Clipped", clip, {0, 0}, {300, 300});
    EXPECT_EQ(Hit(Centre()), "Clipped");
    // 100 pixels out is still inside Clipped, which reaches 150, but outside the mask and also
    // past Over, so the hit falls through to Under.
    EXPECT_EQ(Hit(Centre() + Vector2{100, 0}), "Under");
    // Clipped has to go before the circle is tested: at 20 pixels from the centre it is still
    // within the mask and would take the hit meant for Over.
    clipped->SetActive(false);

    // Lets the circle on the same object decide whether a point counts. GetComponent is used
    // without a check, so the collider must be present whenever a ray is cast; that is why it is
    // added first.
    struct ColliderFilter : engine::Component, ICanvasRaycastFilter {
        bool IsRaycastLocationValid(Vector2 p, const Camera*) const override {
            return GetComponent<CircleCollider2D>()->OverlapPoint(p);
        }
    };
    over->AddComponent<CircleCollider2D>()->radius = 30;
    over->AddComponent<ColliderFilter>();
    EXPECT_EQ(Hit(Centre() + Vector2{20, 0}), "Over");
    // The point is about 56.6 pixels from the centre (40 times the square root of 2), well past
    // the radius of 30, though each coordinate is within the half size of 50.
    EXPECT_EQ(Hit(Centre() + Vector2{40, 40}), "Under");  // in the box, outside the circle

    // A canvas whose ray caster is disabled takes no hits.
    canvas->AddComponent<GraphicRaycaster>()->set_enabled(false);
    // Over and Under are both still active here, so the empty result comes from the disabled
    // caster alone.
    EXPECT_EQ(Hit(Centre()), "");
    (void)under;
}

TEST_F(EventSystemTest, TapDeliversDownUpClickAndHoverToTheHandlersAbove) {
    auto* button = MakeUI("Button", canvas, {0, 0}, {200, 100});
    button->AddComponent<Recorder>();
    auto* icon = MakeImage("Icon", button, {0, 0}, {50, 50});
    PointerDriver driver;
    // The potential drag is announced right after the press even though nothing moves, and the
    // exit comes last because a touch stops hovering when it is lifted.
    driver.Tap(icon);
    // The icon has no handlers: the button above it gets everything.
    EXPECT_EQ(events, (std::vector<std::string>{"Button:enter", "Button:down", "Button:potential", "Button:up",
                                                "Button:click", "Button:exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
    auto* a = MakeImage("A", canvas, {-200, 0});
    auto* b = MakeImage("B", canvas, {200, 0});
    a->AddComponent<ClickOnly>();
    b->AddComponent<ClickOnly>();
    PointerDriver driver;
    driver.Down(PointerDriver::CenterOf(a));
    driver.Up(PointerDriver::CenterOf(b));
    // A click needs the press and the release on the same handler. A saw only the press and B only
    // the release, so neither gets one.
    EXPECT_TRUE(events.empty());
    // Shows that B can be clicked at all, so the empty log above was not caused by B being out of
    // reach.
    driver.Tap(b);
    EXPECT_EQ(events, (std::vector<std::string>{"B:click"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndKeepsTheClickOfItsOwnHandler) {
    auto* row = MakeImage("Row", canvas, {0, 0}, {600, 100});
    row->AddComponent<Recorder>();
    PointerDriver driver;
    const Vector2 p = PointerDriver::CenterOf(row);
    driver.Down(p);
    driver.Move(p + Vector2{9, 0});  // below the 10 pixel threshold
    EXPECT_EQ(std::count(events.begin(), events.end(), "Row:begin"), 0);
    // Crossing the threshold delivers the begin and the first drag in the same move; the next move
    // adds the second drag.
    driver.Move(p + Vector2{12, 0});
    driver.Move(p + Vector2{30, 0});
    // The row handles both the press and the drag, so the press is kept and the click still comes.
    // The release point is 30 pixels along a row that reaches 300 to either side, so the row is
    // also the object under the pointer and receives its own drop, before the end.
    driver.Up(p + Vector2{30, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"Row:enter", "Row:down", "Row:potential", "Row:begin", "Row:drag",
                                                "Row:drag", "Row:up", "Row:click", "Row:drop", "Row:end", "Row:exit"}));
}

TEST_F(EventSystemTest, DraggingAnotherObjectReleasesThePressAndCancelsTheClick) {
    auto* list = MakeImage("List", canvas, {0, 0}, {600, 600});
    list->AddComponent<DragOnly>();
    auto* item = MakeImage("Item", list, {0, 0}, {600, 100});
    item->AddComponent<PressClick>();
    PointerDriver driver;
    const Vector2 p = PointerDriver::CenterOf(item);
    // Three steps of 20 pixels, the first of which already passes the threshold. Item cannot be
    // dragged, so List takes the drag, and Item gets its up at that moment rather than at the
    // release. With the press given up, the release brings neither a second up nor a click.
    driver.Drag(p, p + Vector2{0, 60}, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"Item:down", "List:begin", "Item:up", "List:drag", "List:drag",
                                                "List:drag", "List:end"}));
}

TEST_F(EventSystemTest, DropGoesToTheObjectUnderTheRelease) {
    auto* source = MakeImage("Source", canvas, {-200, 0});
    source->AddComponent<Recorder>();
    auto* target = MakeImage("Target", canvas, {200, 0});
    target->AddComponent<Recorder>();
    PointerDriver driver;
    driver.Drag(PointerDriver::CenterOf(source), PointerDriver::CenterOf(target), 4);
    std::vector<std::string> drops, ends;
    // Both objects record everything, so the log is filtered down to the two events whose
    // receivers matter here: the drop goes to what is under the pointer, the end to what was being
    // dragged.
    for (auto& e : events) {
        if (e.ends_with(":drop")) drops.push_back(e);
        if (e.ends_with(":end")) ends.push_back(e);
    }
    EXPECT_EQ(drops, (std::vector<std::string>{"Target:drop"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Source:end"}));
    // The touch entered the target on its way and left everything at the release.
    EXPECT_NE(std::find(events.begin(), events.end(), "Target:enter"), events.end());
    EXPECT_EQ(events.back(), "Target:exit");
}

TEST_F(EventSystemTest, PointersAreTrackedApart) {
    auto* a = MakeImage("A", canvas, {-200, 0});
    auto* b = MakeImage("B", canvas, {200, 0});
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    PointerDriver driver;
    driver.Down(PointerDriver::CenterOf(a), 0);
    driver.Down(PointerDriver::CenterOf(b), 1);  // a second finger while the first is down
    EXPECT_EQ(ra->lastId, 0);
    EXPECT_EQ(rb->lastId, 1);
    EXPECT_EQ(Input::touchCount(), 2);
    // The fingers are lifted in the opposite order to the presses, so each release has to find its
    // own press by pointer id and not by order.
    driver.Up(PointerDriver::CenterOf(b), 1);
    driver.Up(PointerDriver::CenterOf(a), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:click"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "B:click"), 1);
    // The count is read after further frames have run, when both releases have been dealt with.
    driver.Frames();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventSystemTest, MouseHoversWithoutPressing) {
    auto* a = MakeImage("A", canvas, {-200, 0});
    a->AddComponent<Recorder>();
    Input::InjectPointerMove(-1, PointerDriver::CenterOf(a));
    // Both moves are queued before a single frame and are still handled one after the other. If
    // only the last position counted, the enter and the exit would both be lost.
    Input::InjectPointerMove(-1, {5, 5});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter", "A:exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandler) {
    auto* panel = MakeUI("Panel", canvas, {0, 0}, {400, 400});
    auto* rec = panel->AddComponent<Recorder>();
    auto* inner = MakeImage("Inner", panel);
    PointerDriver driver;
    // Inner has no handlers, so the scroll climbs to Panel. Panel would log hover events too, and
    // the log holds just the one entry.
    driver.Scroll(inner, {0, -3});
    EXPECT_EQ(events, (std::vector<std::string>{"Panel:scroll"}));
    EXPECT_EQ(rec->lastScroll, (Vector2{0, -3}));
}

TEST_F(EventSystemTest, SelectionFollowsPressesAndKeysGoToTheSelection) {
    auto* a = MakeImage("A", canvas, {-200, 0});
    auto* rec = a->AddComponent<Recorder>();
    auto* b = MakeImage("B", canvas, {200, 0});
    EventSystem* es = EventSystem::current();
    // Selecting from code notifies the object as well, which is where the first entry of the
    // expected log comes from.
    es->SetSelectedGameObject(a);
    EXPECT_EQ(es->currentSelectedGameObject(), a);
    PointerDriver driver;
    // Return arrives as submit, Escape as cancel and an arrow as a move with a direction. None of
    // them needs a pointer, and A receives them only because it is selected.
    driver.Key(KeyCode::Return);
    driver.Key(KeyCode::Escape);
    driver.Key(KeyCode::LeftArrow);
    EXPECT_EQ(rec->lastMove, MoveDirection::Left);
    // A press on something that cannot be selected clears the selection.
    driver.Tap(b);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"A:select", "A:submit", "A:cancel", "A:move", "A:deselect"}));
}

TEST_F(EventSystemTest, KeysArePolledPerFrame) {
    Input::InjectKeyDown(KeyCode::Escape);
    // Injected input becomes visible to polling once a frame has run. The down and up queries
    // answer true for one frame, while GetKey stays true from the press to the release.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));  // held
    Input::InjectKeyUp(KeyCode::Escape);
    Input::InjectText("ab");
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "ab");
    // Typed text lasts one frame like the key edges, so a frame without input leaves the string
    // empty.
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : engine::Component, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler failed"); }
    };
    auto* a = MakeImage("A", canvas);
    // Thrower is added ahead of ClickOnly so that the click in the log proves delivery went on
    // after the exception. In the other order the entry could appear even if the throw ended the
    // delivery.
    a->AddComponent<Thrower>();
    a->AddComponent<ClickOnly>();
    PointerDriver driver;
    driver.Tap(a);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "handler failed"));
    EXPECT_EQ(events, (std::vector<std::string>{"A:click"}));
}

TEST_F(EventSystemTest, AnObjectDestroyedDuringThePressGetsNothingMore) {
    struct DestroyOnDown : engine::Component, IPointerDownHandler {
        // Destroys the object at once, in the middle of its own press, so the rest of the tap has
        // to cope with a pressed object that no longer exists.
        void OnPointerDown(PointerEventData&) override { engine::DestroyImmediate(gameObject()); }
    };
    auto* a = MakeImage("A", canvas);
    a->AddComponent<DestroyOnDown>();
    a->AddComponent<ClickOnly>();
    auto* under = MakeImage("Under", canvas, {0, 0}, {400, 400});
    // Under was created last and would lie on top. Moving it to the front of the sibling list
    // draws it first, so the press reaches A, and only the release finds Under.
    under->SetAsFirstSibling();
    under->AddComponent<ClickOnly>();
    PointerDriver driver;
    driver.Tap({540, 960});
    EXPECT_TRUE(events.empty());  // no click: the pressed object is gone, and Under was not pressed
}

TEST_F(EventSystemTest, WithoutAnEventSystemPointersAreDropped) {
    auto* a = MakeImage("A", canvas);
    a->AddComponent<ClickOnly>();
    // The object goes immediately, so no event system exists by the time the input is injected.
    // The press and release land on the middle of A, which would otherwise be a click.
    engine::DestroyImmediate(EventSystem::current()->gameObject());
    Input::InjectPointerDown(0, {540, 960});
    Input::InjectPointerUp(0, {540, 960});
    Frame();
    EXPECT_TRUE(events.empty());
}

}  // namespace
