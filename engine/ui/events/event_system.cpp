/*
 * Turns the frame's pointer inputs and key presses into handler calls on scene objects.
 * ProcessFrame drains the input queue into the current system's Down, Move, Up and Scroll, which
 * update a record per pointer id, ray cast at its position and call handlers through
 * ExecuteEvents; selection and navigation keys come last. Negative ids are the mouse, whose record
 * outlives a release, while a touch's record is erased when it lifts. Handlers can change the
 * tree, the selection or the system itself, hence the handles and the repeated reads of the
 * selection.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/ui/canvas/draw_order.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/canvas/ui_pass.h"

namespace engine::ui {
namespace {

// Enabled systems in the order they were enabled; the first still alive is the current one.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> list;
    static const bool registered = RegisterReset([] { list.clear(); });
    (void)registered;
    return list;
}

constexpr float kDoubleClickTime = 0.3f;

// The nearest object that is an ancestor of both, where an object counts as its own ancestor: for
// a parent and its child it is the parent. Null if either is null or they share no tree.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (SceneObject* x = a; x; x = x->parent())
        for (SceneObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

SceneObject* BaseEventData::selectedObject() const { return system_ ? system_->currentSelectedGameObject() : nullptr; }

EventSystem* EventSystem::current() {
    auto& list = Systems();
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r.alive(); });
    return list.empty() ? nullptr : list.front().get();
}

void EventSystem::OnEnable() {
    EnsureUIPass();
    Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Systems(), Ref<EventSystem>(this));
    // Whatever was pressed or hovered is let go of, as a lifted finger would.
    for (auto& entry : pointers_) {
        auto& d = entry.second;  // not a structured binding: clang 14 cannot capture one
        if (d->pointerDrag && d->dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d->pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(*d); });
        HandlePointerExitAndEnter(*d, nullptr);
    }
    pointers_.clear();
}

void EventSystem::SetSelectedGameObject(SceneObject* go) {
    BaseEventData data(this);
    SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(SceneObject* go, BaseEventData& data) {
    // Handlers run while the selection is changing, so a nested call from OnSelect or OnDeselect
    // is refused, not left to interleave with this one.
    if (selecting_) {
        Log::Error("Attempting to select " + (go ? go->name() : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    if (go == selected_.get()) return;
    selecting_ = true;
    SceneObject* old = selected_.get();
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Set between the two calls: OnDeselect still sees the old object as selected, OnSelect
    // already the new one.
    selected_ = go;
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter.alive();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::Data(int id) {
    auto& slot = pointers_[id];
    if (!slot) {
        // The record lives behind a pointer, so references to it stay good when other ids are
        // added.
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = id;
    }
    return *slot;
}

void EventSystem::Raycast(PointerEventData& d) {
    auto hit = DrawOrder::RaycastTop(d.position);
    d.pointerCurrentRaycast = hit ? *hit : RaycastResult{};
    // Kept with the hit so handlers can convert positions; a miss clears it, so no camera from an
    // earlier hit lingers.
    d.camera_ = hit && hit->canvas ? hit->canvas->eventCamera() : nullptr;
}

// Moves the hover from d.pointerEnter to newEnter, where null means the pointer is over nothing.
// Only objects below the common ancestor are told: going from Panel/A to Panel/B, A gets an exit
// and B an enter, while Panel hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, SceneObject* newEnter) {
    Ref<SceneObject> next(newEnter);
    // With no new object, or no old one (it may have been destroyed), there is no chain to
    // compare, so what is left in hovered gets its exit. The loop runs over a copy because
    // handlers may change the list.
    if (!newEnter || !d.pointerEnter) {
        const auto hovered = d.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(it->get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        d.hovered.clear();
        if (!next) {
            d.pointerEnter.reset();
            return;
        }
    }
    if (d.pointerEnter == next) return;
    // The chains are taken before any handler runs: handlers may change the tree.
    SceneObject* root = CommonRoot(d.pointerEnter.get(), next.get());
    std::vector<Ref<SceneObject>> leaving, entering;
    for (SceneObject* t = d.pointerEnter.get(); t && t != root; t = t->parent()) leaving.emplace_back(t);
    for (SceneObject* t = next.get(); t && t != root; t = t->parent()) entering.emplace_back(t);
    for (const auto& t : leaving) {
        ExecuteEvents::Execute<IPointerExitHandler>(t.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        std::erase(d.hovered, t);
    }
    // Switched after the exits and before the enters, so exit handlers still read the old object
    // and enter handlers the new one.
    d.pointerEnter = next;
    for (const auto& t : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
        d.hovered.push_back(t);
    }
}

void EventSystem::Down(const PointerInput& e) {
    PointerEventData& d = Data(e.pointerId);
    d.Reset();
    // A press has no movement: without this, the distance from the last known position would show
    // up as a delta.
    d.delta = {};
    d.position = e.position;
    d.scrollDelta = {};
    Raycast(d);
    const Ref<SceneObject> hit = d.pointerCurrentRaycast.gameObject;
    HandlePointerExitAndEnter(d, hit.get());
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = e.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressCamera_ = d.camera_;
    d.pressed = true;

    // Deselects when the press lands outside the selected object. It runs before the down
    // handlers, so one that selects its own object is not undone.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit.get()) != selected_.get()) SetSelectedGameObject(nullptr, d);

    Ref<SceneObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    const Ref<SceneObject> click(ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get()));
    // If nothing took the press, the click handler stands in as the pressed object, so it still
    // counts towards repeated clicks and gets the pointer-up.
    if (pressed.empty_handle()) pressed = click;
    const float now = Time::unscaledTime();
    // Compares with the previous press, so clickTime and lastPress are overwritten only
    // afterwards. Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2, then 1 again, as
    // the last gap of 0.4 is too long.
    if (pressed && pressed == d.lastPress && now - d.clickTime < kDoubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    d.pointerClick = click;
    d.lastPress = pressed;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.get());
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.pointerDrag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        const Vector2 moved = d.position - d.pressPosition;
        const float t = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths, which saves the root: with a threshold of 10, a move of (6, 8)
        // gives 36 + 64 = 100 and just starts the drag. The distance is taken from the press
        // position, so slow movement adds up.
        if (!d.useDragThreshold || Vector2::Dot(moved, moved) >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // A drag taken by another object ends the press, as when a button sits inside a scrolling
    // area: the button gets its pointer-up and no click follows.
    if (!(d.pointerPress == d.pointerDrag)) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Move(const PointerInput& e) {
    PointerEventData& d = Data(e.pointerId);
    d.Reset();
    d.delta = e.position - d.position;
    d.position = e.position;
    Raycast(d);
    // The mouse hovers with or without a button held; a touch only while it is down.
    if (e.pointerId < 0 || d.pressed) HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.get());
    if (d.pressed) ProcessDrag(d);
}

// Ends a press; a pointer that is unknown or not pressed is ignored. The order is up, click, drop,
// end drag, and the record's press and drag fields are cleared only after the handlers that read
// them.
void EventSystem::Up(const PointerInput& e, bool cancelled) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end() || !it->second->pressed) return;
    // A release at a new position is first played as a move, so hover and drag catch up before the
    // press ends.
    if (!cancelled && it->second->position != e.position) Move(e);
    PointerEventData& d = *it->second;
    d.Reset();
    if (!cancelled) Raycast(d);
    // A cancelled press has no target, so it yields no click or drop, but the pointer-up and
    // end-drag are still sent.
    const Ref<SceneObject> hit = cancelled ? Ref<SceneObject>() : d.pointerCurrentRaycast.gameObject;
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());
    if (!cancelled && click && d.pointerClick.get() == click && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (!cancelled && d.pointerDrag && d.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit.get(), [&](IDropHandler& h) { h.OnDrop(d); });
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerClick.reset();
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.reset();
    d.pressed = false;
    if (e.pointerId >= 0) {
        HandlePointerExitAndEnter(d, nullptr);
        pointers_.erase(e.pointerId);
    } else if (!(hit == d.pointerEnter)) {
        HandlePointerExitAndEnter(d, hit.get());
    }
}

void EventSystem::Scroll(const PointerInput& e) {
    // Scrolling uses the mouse's record whatever id the input carries.
    PointerEventData& d = Data(-1);
    d.Reset();
    d.delta = e.position - d.position;
    d.position = e.position;
    d.scrollDelta = e.scrollDelta;
    Raycast(d);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(d); });
    // Cleared once delivered, so later events on this record do not read as scrolling.
    d.scrollDelta = {};
}

void EventSystem::ProcessSelectionAndKeys() {
    SceneObject* sel = selected_.get();
    if (sel) {
        BaseEventData data(this);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel,
                                                       [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
        if (data.used()) return;
    }
    // Read again because OnUpdateSelected may have changed or cleared the selection; the key
    // checks below do the same after each handler.
    if (!sendNavigationEvents || !(sel = selected_.get())) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        BaseEventData data(this);
        ExecuteEvents::Execute<ISubmitHandler>(sel, [&](ISubmitHandler& h) { h.OnSubmit(data); });
    }
    if (Input::GetKeyDown(KeyCode::Escape) && (sel = selected_.get())) {
        BaseEventData data(this);
        ExecuteEvents::Execute<ICancelHandler>(sel, [&](ICancelHandler& h) { h.OnCancel(data); });
    }
    const struct {
        KeyCode key;
        MoveDirection dir;
        Vector2 v;
    } arrows[] = {{KeyCode::LeftArrow, MoveDirection::Left, {-1, 0}},
                  {KeyCode::RightArrow, MoveDirection::Right, {1, 0}},
                  {KeyCode::UpArrow, MoveDirection::Up, {0, 1}},
                  {KeyCode::DownArrow, MoveDirection::Down, {0, -1}}};
    for (const auto& a : arrows) {
        if (!Input::GetKeyDown(a.key) || !(sel = selected_.get())) continue;
        AxisEventData data(this);
        data.moveDir = a.dir;
        data.moveVector = a.v;
        ExecuteEvents::Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.OnMove(data); });
    }
}

void EventSystem::ProcessFrame() {
    // Taken before looking for a system, so with none enabled the inputs are dropped instead of
    // piling up.
    std::vector<PointerInput> events = Input::TakePointerEvents();
    EventSystem* es = current();
    if (!es) return;
    Ref<EventSystem> self(es);
    for (const PointerInput& e : events) {
        // A handler may destroy the system in mid-loop; the handle then reads as empty and the
        // remaining events are dropped.
        if (!self) return;
        switch (e.kind) {
            case PointerInput::Kind::Down:
                es->Down(e);
                break;
            case PointerInput::Kind::Move:
                es->Move(e);
                break;
            case PointerInput::Kind::Up:
                es->Up(e, false);
                break;
            case PointerInput::Kind::Cancel:
                es->Up(e, true);
                break;
            case PointerInput::Kind::Scroll:
                es->Scroll(e);
                break;
        }
    }
    if (self) es->ProcessSelectionAndKeys();
}

}  // namespace engine::ui
