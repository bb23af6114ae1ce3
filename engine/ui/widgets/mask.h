#pragma once
// Masks clip what is drawn under them to their rect and keep pointer hits inside it. Mask uses the
// graphic on its object as the shape (headless: its rect) and may hide that graphic; RectMask2D clips to
// the rect alone.

#include "engine/core/component.h"
#include "engine/ui/widgets/graphic.h"

namespace engine::ui {

class Mask : public Component, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic() const noexcept { return showMaskGraphic_; }
    void set_showMaskGraphic(bool on);
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
