/*
 * Turns pointer, selection and interactability changes into one visible state of a widget. The
 * event handlers record their change in a flag and then call EvaluateAndTransition, which derives
 * the state from the flags and hands it to DoStateTransition to show. The state itself is not
 * stored, so a new cause of change has to update its flag first and evaluate afterwards. While the
 * component is inactive, evaluation shows nothing; OnEnable catches up by applying the current
 * state without a fade.
 */
#include "engine/ui/widgets/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/widgets/animator.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/image.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    // Cleared so that a later OnEnable does not bring the widget back pressed, selected or
    // highlighted.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    // Back to the look of the normal state, at once.
    if (transition == Transition::ColorTint && targetGraphic_)
        targetGraphic_->CrossFadeColor(Color::white(), 0, true, true);
    if (transition == Transition::SpriteSwap)
        if (Image* img = image()) img->set_overrideSprite(nullptr);
}

void Selectable::set_interactable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // A widget switched off gives up the selection if it holds it; switching it on again does not
    // take the selection back.
    if (!on)
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::set_targetGraphic(Graphic* g) {
    targetGraphic_ = g;
    // Instant, so the new graphic takes on the current look without a visible fade.
    EvaluateAndTransition(true);
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }
Animator* Selectable::animator() const { return GetComponent<Animator>(); }

// The order of the tests is the precedence: Disabled hides a press, a press hides the selection,
// and the selection hides the hover. A widget that is selected and still has the pointer over it
// after a release therefore reads Selected, not Highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (transition) {
        case Transition::None:
            return;
        case Transition::ColorTint: {
            Graphic* g = targetGraphic_.get();
            if (!g) return;
            const Color c = state == SelectionState::Normal        ? colors.normalColor
                            : state == SelectionState::Highlighted ? colors.highlightedColor
                            : state == SelectionState::Pressed     ? colors.pressedColor
                            : state == SelectionState::Selected    ? colors.selectedColor
                                                                   : colors.disabledColor;
            // The multiplier scales alpha as well as the colour: at 2, the default pressedColor
            // goes from 0.7843137 to about 1.57 per channel and its alpha from 1 to 2.
            const float m = colors.colorMultiplier;
            g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0.0f : colors.fadeDuration, true, true);
            return;
        }
        case Transition::SpriteSwap: {
            Image* img = image();
            if (!img) return;
            // Normal has no sprite of its own: null takes the override away, and a state whose
            // sprite is unset does the same.
            SpriteAsset* s = state == SelectionState::Highlighted ? spriteState.highlightedSprite.get()
                             : state == SelectionState::Pressed   ? spriteState.pressedSprite.get()
                             : state == SelectionState::Selected  ? spriteState.selectedSprite.get()
                             : state == SelectionState::Disabled  ? spriteState.disabledSprite.get()
                                                                  : nullptr;
            img->set_overrideSprite(s);
            return;
        }
        case Transition::Animation: {
            Animator* a = animator();
            if (!a) return;
            const AnimationTriggers& t = animationTriggers;
            // All five are reset first, so a trigger still set from an earlier state cannot stand
            // beside the new one, for example Pressed next to Selected after a quick click.
            for (const std::string* name :
                 {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger, &t.disabledTrigger})
                a->ResetTrigger(*name);
            const std::string& trigger = state == SelectionState::Normal        ? t.normalTrigger
                                         : state == SelectionState::Highlighted ? t.highlightedTrigger
                                         : state == SelectionState::Pressed     ? t.pressedTrigger
                                         : state == SelectionState::Selected    ? t.selectedTrigger
                                                                                : t.disabledTrigger;
            a->SetTrigger(trigger);
            return;
        }
    }
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Skipped during a selection change, so a call made from within one does not start another.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable() && navigation != NavigationMode::None)
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), d);
    // Recorded even when the widget is not interactable. The state still reads Disabled then, but
    // becomes Pressed if set_interactable(true) comes while the button is held.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

}  // namespace engine::ui
