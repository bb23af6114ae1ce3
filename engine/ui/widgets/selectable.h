#pragma once
// Selectables: the interactive widgets' base. A selectable is interactable when its flag is set and every
// canvas group above it allows interaction; it shows its state (normal, highlighted, pressed, selected,
// disabled) by one transition: tinting its target graphic, swapping the target image's sprite, or
// setting the animator trigger of that state on its object. Pressing it selects it in the event system.

#include <string>

#include "engine/core/component.h"
#include "engine/core/enum_traits.h"
#include "engine/io/assets.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/widgets/graphic.h"

namespace engine::ui {

class Animator;
class Image;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    Ref<SpriteAsset> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class NavigationMode { None, Automatic };

    bool interactable() const noexcept { return interactable_; }
    void set_interactable(bool on);
    // The flag and the canvas groups above.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    // Pressing selects the widget unless navigation is off.
    NavigationMode navigation = NavigationMode::Automatic;
    Graphic* targetGraphic() const noexcept { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* g);
    Image* image() const;
    Animator* animator() const;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const noexcept { return pointerInside_; }
    bool isPointerDown() const noexcept { return pointerDown_; }
    bool hasSelection() const noexcept { return hasSelection_; }

    // Makes it the event system's selected object.
    virtual void Select();

    void OnPointerDown(PointerEventData& d) override;
    void OnPointerUp(PointerEventData& d) override;
    void OnPointerEnter(PointerEventData& d) override;
    void OnPointerExit(PointerEventData& d) override;
    void OnSelect(BaseEventData& d) override;
    void OnDeselect(BaseEventData& d) override;
    void OnMove(AxisEventData&) override {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void EvaluateAndTransition(bool instant = false);
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
};
ENGINE_ENUM(Selectable::Transition, "Selectable.Transition", None, ColorTint, SpriteSwap, Animation)
ENGINE_ENUM(Selectable::NavigationMode, "Navigation.Mode", None, Automatic)

}  // namespace engine::ui
