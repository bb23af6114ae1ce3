#pragma once
// Toggles and toggle groups. A click flips a toggle; its graphic (the check mark) shows while it is on.
// In a group at most one toggle is on; unless the group allows switching off, the one that is on cannot
// be turned off by itself and the group turns its first toggle on when none is.

#include <vector>

#include "engine/ui/widgets/selectable.h"
#include "engine/ui/events/ui_event.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Graphic* graphic() const noexcept { return graphic_.get(); }
    void set_graphic(Graphic* g);
    ToggleGroup* group() const noexcept { return group_.get(); }
    void set_group(ToggleGroup* g);
    UIEvent<bool> onValueChanged;

    bool isOn() const noexcept { return isOn_; }
    void set_isOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(PointerEventData& d) override;
    void OnSubmit(BaseEventData& d) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void InternalToggle();
    void PlayEffect();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};
ENGINE_ENUM(Toggle::ToggleTransition, "Toggle.ToggleTransition", None, Fade)

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns the others off (with their callbacks when asked).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off, turns the first toggle on when none is.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
