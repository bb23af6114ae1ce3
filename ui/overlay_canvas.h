#pragma once
// The overlay canvas: one canvas above every screen to which objects are moved for a while (the message
// box when a box asks for it, the strip behind a screen notch). Each moved object carries an
// AttachToOverlayCanvas that remembers where it came from and how it was placed, moves it over, orders it
// among the other attached objects by priority (the lowest priority ends last, drawn on top) and puts it
// back when detached, when its screen's objects are returned, or (autoAttach) a frame after it is disabled.
// Attachments are tagged with the UIType of their screen so a screen's objects return together.
//
// The overlay canvas's object must also carry a canvas component; without one attaching does nothing.

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/routine/routine.h"
#include "framework/coroutine_machine.h"
#include "framework/singleton.h"
#include "ui/ui_type.h"

namespace engine::ui {
class RectTransform;
}

namespace Korvane {

class AttachToOverlayCanvas;

class OverlayCanvas : public Singleton<OverlayCanvas> {
public:
    static constexpr std::string_view kFullTypeName = "OverlayCanvas";

    // A global service that a reset destroys.
    OverlayCanvas() { set_SingletonType(SingletonType::GlobalInstance); }

    // Moves the object under the overlay canvas (its world placement kept), recording its parent once.
    void AddChild(engine::SceneObject* object);
    // Puts a recorded object back under the parent it had (its world placement kept).
    void RemoveChild(engine::SceneObject* object);
    // Detaches every attached object tagged `uiType`; every attached object for UI_NONE. Objects moved
    // without an attachment are never returned by this.
    void ReturnChildToUI(UIType uiType);
    // One entry per direct child of the overlay canvas: its attachment, or an empty handle.
    const std::vector<engine::Ref<AttachToOverlayCanvas>>& GetChildren();

    // Sorted by descending priority.
    const std::vector<engine::Ref<AttachToOverlayCanvas>>& attachList() const noexcept { return attachList_; }

private:
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<engine::SceneObject>>> origParentDict_;
    std::vector<engine::Ref<AttachToOverlayCanvas>> attachList_;
    std::vector<engine::Ref<AttachToOverlayCanvas>> children_;
    bool dirtyChildren_ = true;
};

class AttachToOverlayCanvas : public engine::Component {
public:
    enum class AdjustSizeDeltaType : int32_t { NONE = 0, SYNC = 1, CUSTOM = 2 };
    static constexpr int MAX_SIBLING_INDEX = 999;

    // Set in the template.
    int priority = 0;
    bool applyAnchorPositionOffset = true;
    AdjustSizeDeltaType adjustSizeDeltaType = AdjustSizeDeltaType::NONE;
    engine::Vector2 customSizeDelta;
    bool autoAttach = false;

    // The screen the object belongs to.
    UIType uiType = UIType::UI_NONE;
    UIType GetUIType() const noexcept { return uiType; }
    void SetUIType(UIType type) noexcept { uiType = type; }
    bool IsAttached() const noexcept { return isAttached_; }

    // One-time set-up: the overlay canvas in use and the local placement to restore.
    void Init();
    // Moves the object onto the overlay canvas; with ignoreInactive an object that is itself inactive stays.
    void Attach(bool ignoreInactive);
    void Detach();

    void Awake() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void RevertPosition();
    static engine::Routine ReturnNextFrame(engine::Ref<OverlayCanvas> canvas, UIType type);

    bool isAttached_ = false;
    engine::Ref<OverlayCanvas> overlayCanvas_;
    engine::Ref<engine::ui::RectTransform> rectTransform_;
    engine::Vector3 originalPosition_;
    engine::Quaternion originalRotation_;
    engine::Vector3 originalScale_{1, 1, 1};
    engine::Vector2 originalAnchoredPosition_;
    engine::Vector2 originalSizeDelta_;
    bool isSizeDeltaObtained_ = false;
    engine::Vector2 anchoredPositionOffset_;
    int originalSiblingIndex_ = 0;
    bool isInited_ = false;
    std::optional<CoroutineHandleCollection> coroutineHandleCollection_;
};
ENGINE_ENUM(AttachToOverlayCanvas::AdjustSizeDeltaType, "AttachToOverlayCanvas.AdjustSizeDeltaType", NONE, SYNC, CUSTOM)

}  // namespace Korvane
