/*
 * Turns a left click or a submit into onClick, both through the same active and interactable
 * check.
 */
#include "engine/ui/widgets/button.h"

namespace engine::ui {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine::ui
