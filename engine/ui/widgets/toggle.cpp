/*
 * Flips toggles and keeps the members of a group exclusive. Clicks, submits and setters end in
 * Toggle::Set, which asks the group whether a switch-off is allowed and has it turn the others
 * off, and that calls Set again on each of them. Toggles are registered with their group while
 * enabled, and the group's checks see registered toggles alone. The group holds them as Ref, so
 * its loops test for null before use or drop dead entries first.
 */
#include "engine/ui/widgets/toggle.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine::ui {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::set_graphic(Graphic* g) {
    graphic_ = g;
    PlayEffect();
}

void Toggle::set_group(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    // An inactive toggle is left out here; its OnEnable registers it later.
    if (g && isActiveAndEnabled()) g->RegisterToggle(this);
    // Joining a group while on makes this the one that is on.
    if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the group is asked: AnyTogglesOn must see the new state, both to notice that
    // the last toggle is going off and to let the others go off when this one comes on.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Switching off the last toggle of a group without allowSwitchOff is undone here. The code
        // below still runs, so listeners then receive true.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    Graphic* g = graphic_.get();
    if (!g) return;
    // Keeps the graphic's own colour and fades just its alpha, to 1 when on and 0 when off.
    Color t = g->tint();
    t.a = isOn_ ? 1.0f : 0.0f;
    g->CrossFadeColor(t, toggleTransition == ToggleTransition::None ? 0.0f : 0.1f, true, true);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

// ---- ToggleGroup ------------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
    // A second registration is ignored, so set_group and OnEnable can both register the same
    // toggle.
    if (!t || std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) != toggles_.end()) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { std::erase(toggles_, Ref<Toggle>(t)); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A copy, because the callbacks run inside the loop and may register or unregister toggles,
    // which would invalidate the iterators.
    const auto list = toggles_;
    for (const Ref<Toggle>& ref : list) {
        Toggle* t = ref.get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->set_isOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

// Active here means on, not enabled. The result follows the order of registration.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifted for the loop, since Toggle::Set would otherwise turn the last one back on. Afterwards
    // the group can stay with none on until EnsureValidState runs.
    allowSwitchOff = true;
    const auto list = toggles_;
    for (const Ref<Toggle>& ref : list)
        if (Toggle* t = ref.get()) sendCallback ? t->set_isOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    // Dead entries go first, because the code below uses the toggles without a null check.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t.alive(); });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->set_isOn(true);
    // Only one may be on.
    bool seen = false;
    for (const Ref<Toggle>& ref : toggles_) {
        Toggle* t = ref.get();
        if (!t->isOn()) continue;
        // The earliest registered toggle that is on wins: with A off and B and C on, B stays and C
        // goes off without an event.
        if (seen) t->SetIsOnWithoutNotify(false);
        seen = true;
    }
}

}  // namespace engine::ui
