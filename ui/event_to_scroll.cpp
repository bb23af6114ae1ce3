/*
 * Tells a tap on a list row from a drag that should scroll the list. Start looks the scroll views
 * up once, the drag events go on to both, and OnDrag keeps the flag that OnPointerClick reads
 * before it calls OnClick. Each row has its own threshold; a single shared override waits for the
 * next drag to begin.
 */
#include "ui/event_to_scroll.h"

#include <cmath>

#include "engine/core/reset_registry.h"
#include "engine/ui/widgets/recycling_list.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace Korvane {
namespace {

struct DebugDragState {
    float debugDragSpeed = 8;
    bool isUpdateDebugSpeed = false;
};

DebugDragState& DragState() {
    static DebugDragState state;
    // The static initialiser registers the reset once, however often this function runs.
    static const bool registered = engine::RegisterReset([] { state = DebugDragState{}; });
    (void)registered;
    return state;
}

// A recycling list is a scroll view too; the row's "standard" scroll view is the nearest one that is not.
engine::ui::ScrollRect* NearestStandardScrollView(engine::SceneObject* go) {
    for (engine::SceneObject* n = go; n; n = n->parent())
        for (auto* s : n->GetComponents<engine::ui::ScrollRect>())
            if (!dynamic_cast<engine::ui::RecyclingList*>(s)) return s;
    return nullptr;
}

}  // namespace

float EventToScroll::DebugDrag() { return DragState().debugDragSpeed; }

void EventToScroll::SetDebugDrag(float value) {
    DragState().debugDragSpeed = value;
    DragState().isUpdateDebugSpeed = true;
}

void EventToScroll::Start() {
    scrollRect_ = NearestStandardScrollView(gameObject());
    recyclingList_ = gameObject()->GetComponentInParent<engine::ui::RecyclingList>();
}

void EventToScroll::OnInitializePotentialDrag(engine::ui::PointerEventData& d) {
    if (auto* s = scrollRect_.get()) s->OnInitializePotentialDrag(d);
    if (auto* r = recyclingList_.get()) r->OnInitializePotentialDrag(d);
    d.useDragThreshold = false;
}

void EventToScroll::OnBeginDrag(engine::ui::PointerEventData& d) {
    if (auto* s = scrollRect_.get()) s->OnBeginDrag(d);
    if (auto* r = recyclingList_.get()) r->OnBeginDrag(d);
    // The first row to begin a drag uses up the override; other rows keep their own dragSpeed.
    if (DragState().isUpdateDebugSpeed) {
        dragSpeed = DragState().debugDragSpeed;
        DragState().isUpdateDebugSpeed = false;
    }
}

void EventToScroll::OnDrag(engine::ui::PointerEventData& d) {
    if (auto* s = scrollRect_.get()) s->OnDrag(d);
    if (auto* r = recyclingList_.get()) r->OnDrag(d);
    const engine::Vector2 moved = d.pressPosition - d.position;
    // Judged afresh on each move: with dragSpeed 8, an offset of (5, 9) is a drag and (8, 8) is
    // not, so moving back near the press point makes it a tap again.
    isDraging_ =
        gameObject()->activeInHierarchy() && (std::fabs(moved.x) > dragSpeed || std::fabs(moved.y) > dragSpeed);
}

void EventToScroll::OnEndDrag(engine::ui::PointerEventData& d) {
    if (auto* s = scrollRect_.get()) s->OnEndDrag(d);
    if (auto* r = recyclingList_.get()) r->OnEndDrag(d);
    isDraging_ = false;
}

void EventToScroll::OnPointerClick(engine::ui::PointerEventData&) {
    // Relies on the click arriving before OnEndDrag, which clears the flag.
    if (!isDraging_) OnClick();
}

void EventToScroll::MiddleLayerOnDisable() {
    AutoUnloadBehaviour::MiddleLayerOnDisable();
    // A flag left set by an interrupted drag would swallow the next tap.
    isDraging_ = false;
}

}  // namespace Korvane
