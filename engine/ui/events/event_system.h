#pragma once
// The event system: turns the frame's pointer and key input into events on UI objects.
//
// Pointer protocol, per pointer id (touches and the mouse alike):
// - down: the topmost ray-cast target under the pointer (DrawOrder::RaycastTop) is entered (with its
//   parents), and the nearest object from it up with a down handler takes the press (else the nearest
//   with a click handler); the nearest drag handler is noted and told a drag may start; a selection
//   elsewhere is cleared.
// - move: hover follows the pointer (touches only while pressed); once the pointer is pixelDragThreshold
//   pixels from the press, the drag handler gets begin-drag, then drag on every move. When the dragged
//   object is not the pressed one, the pressed one gets up and loses its click.
// - up: the pressed object gets up; it gets a click when the click handler under the pointer is the one
//   found at the press and it is still eligible (a drag handled by the pressed object itself keeps it
//   eligible); during a drag, the object under the pointer gets drop and the dragged one end-drag; a touch
//   then exits what it hovered.
// - scroll goes to the nearest scroll handler under the mouse.
// Each frame the selected object gets update-selected; Return submits, Escape cancels and the arrow keys
// move, on the selected object. Handler lookups walk up the parents; events reach every handler on the
// object found. With no enabled event system, pointer events are dropped.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/events/event_data.h"
#include "engine/ui/events/input.h"

namespace engine::ui {

class EventSystem : public Component {
public:
    // The first enabled event system.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    SceneObject* currentSelectedGameObject() const noexcept { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* go);
    void SetSelectedGameObject(SceneObject* go, BaseEventData& data);
    bool alreadySelecting() const noexcept { return selecting_; }
    // Whether the pointer is over a ray-cast target (the mouse when id is -1).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The pointer's data while it exists (touches from press to release).
    const PointerEventData* GetPointerData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

    // Dispatches the frame's input (the UI pass).
    static void ProcessFrame();

private:
    PointerEventData& Data(int id);
    void Raycast(PointerEventData& d);
    void Down(const PointerInput& e);
    void Move(const PointerInput& e);
    void Up(const PointerInput& e, bool cancelled);
    void Scroll(const PointerInput& e);
    void ProcessDrag(PointerEventData& d);
    void HandlePointerExitAndEnter(PointerEventData& d, SceneObject* newEnter);
    void ProcessSelectionAndKeys();

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine::ui
