#pragma once
// The base class of every screen. A screen is one instantiated template under the UI root, created once
// by the UI manager and then shown and hidden many times:
//   created (Init has run, inactive) -> shown (active, drawn above the other screens, on the page history
//   unless its mode excludes it) -> hiding (only with "EjectUI" tweens: still active, the hide completes
//   0.1 s of game time later; a second hide in that time replaces the first) -> hidden (inactive) -> shown
//   again, or released by the UI manager (unless its mode keeps its resources or the device has the high
//   memory class), to be created anew when next asked for.
// It also binds the shared top bar, answers back and Escape, and binds pointer callbacks to controls.
//
// Screens override Init, ShowUI, HideUI and OnEscClick, as a rule calling the base versions.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/widgets/image.h"
#include "framework/auto_unload_behaviour.h"
#include "framework/callback.h"
#include "resources/center/assets_collector.h"
#include "ui/show_ui_params.h"
#include "ui/ui_delegates.h"
#include "ui/ui_type.h"

namespace engine::ui {
class GraphicRaycaster;
class RectTransform;
}  // namespace engine::ui

namespace Korvane {

class ShareMenu;
class ShareMenuLabelItem;
class TweenAnimationManager;

class UIBase : public AutoUnloadBehaviour {
public:
    using VoidDelegate = ui_delegates::VoidDelegate;
    using EventDataDelegate = ui_delegates::EventDataDelegate;
    using AxisEventDateDelegate = ui_delegates::AxisEventDateDelegate;
    using HideCallback = Callback<UIType>;

    static constexpr std::string_view UI_FADE_IN = "UIFadeIn";
    static constexpr std::string_view EJECT_UI = "EjectUI";
    static constexpr float EJECT_DELAY = 0.1f;

    // The shared stack of screens and their parameters (nothing pushes to it).
    static std::vector<SourceUIParamInfo>& SourceHistory();

    // Set by the screen in Init.
    UIType uiType = UIType::UI_NONE;
    UIMode uiMode = UIMode::NORMAL;
    bool dontUnloadTexture = false;
    std::string TitleID;
    VoidDelegate backCB;
    // Set in the template.
    std::shared_ptr<UnloadAssetsSettings> unloadAssetsSettings;
    UIBackgroundInfo uiBackgroundInfo;
    engine::Ref<ShareMenu> shareMenu;
    bool isLockEscMode = false;
    bool autoRewindEjectionUI = true;
    std::vector<engine::Ref<engine::ui::RectTransform>> expandToFullScreen;
    std::vector<engine::Ref<engine::SceneObject>> hideGroup;

    UIType GetUIType() const noexcept { return uiType; }
    bool IsAlwaysKeep() const noexcept { return HasMode(uiMode, UIMode::ALAWAYS_KEEP); }
    bool IsLockEscMode() const noexcept { return isLockEscMode; }
    void SetIsLockEscMode(bool on) noexcept { isLockEscMode = on; }
    // Called by the fade-in's animation event.
    void UIFadeInFinish() { isLockEscMode = false; }
    bool GetIsActived() const;
    float ejectUICompleteTime() const noexcept { return ejectUICompleteTime_; }
    TweenAnimationManager* tweenManager() const noexcept;
    const std::vector<engine::Ref<engine::ui::Image>>& uiFadeInMasks() const noexcept { return uiFadeInMasks_; }

    // Held once.
    void RegisterEjectUICompleteCallback(const Callback<>& cb);
    void UnregisterEjectUICompleteCallback(const Callback<>& cb);
    void ClearEjectUICompleteCallback() { ejectUICompleteCallback_ = {}; }

    virtual void Init() {}
    virtual void OnEscClick();
    virtual void OnClickBackground() {}

    // Pointer bindings: the callback is held once on the object's listener (null clears that field).
    virtual void SetClickCB(engine::SceneObject* go, const VoidDelegate& cb) { SetClickCB(go, cb, false); }
    virtual void SetDownCB(engine::SceneObject* go, const VoidDelegate& cb) { SetDownCB(go, cb, false); }
    virtual void SetUpCB(engine::SceneObject* go, const VoidDelegate& cb) { SetUpCB(go, cb, false); }
    virtual void SetPressCB(engine::SceneObject* go, const VoidDelegate& cb) { SetPressCB(go, cb, false); }
    virtual void SetDragCB(engine::SceneObject* go, const EventDataDelegate& cb) { SetDragCB(go, cb, false); }
    virtual void SetEndDragCB(engine::SceneObject* go, const EventDataDelegate& cb) { SetEndDragCB(go, cb, false); }
    virtual void SetBeginDragCB(engine::SceneObject* go, const EventDataDelegate& cb) { SetBeginDragCB(go, cb, false); }
    virtual void SetDropCB(engine::SceneObject* go, const EventDataDelegate& cb) { SetDropCB(go, cb, false); }
    virtual void SetEnterCB(engine::SceneObject* go, const VoidDelegate& cb) { SetEnterCB(go, cb, false); }
    virtual void SetExitCB(engine::SceneObject* go, const VoidDelegate& cb) { SetExitCB(go, cb, false); }
    void SetClickCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch);
    void SetDownCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch);
    void SetUpCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch);
    void SetPressCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch);
    void SetDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool allowMultiTouch);
    void SetEndDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool allowMultiTouch);
    void SetBeginDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool allowMultiTouch);
    void SetDropCB(engine::SceneObject* go, const EventDataDelegate& cb, bool allowMultiTouch);
    void SetEnterCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch);
    void SetExitCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch);
    // The listener's current touch id; -1 for no object.
    static int GetCurrentTouchID(engine::SceneObject* go);

    // One material per distinct image texture under the screen; the callback is not run.
    virtual void GetAllMaterials(std::vector<engine::ui::Material>& materials, const Callback<>& callback);
    virtual void LoadRuntimeImages(const Callback<>& /*callback*/) {}

    virtual void ShowUI();
    virtual void ShowUI(const ShowUIParamsPtr& /*params*/) {}
    // Binds the top bar: the back callback, every button's index and selected mark, the menu handler.
    virtual void SetShareTitle();
    // Plays the eject tweens and completes the hide (callback(type), then the release rule) when they are
    // done, or at once without them. Nothing for a screen that is not shown: the callback is lost.
    virtual void HideUI(const HideCallback& callback, UIType type);
    virtual void OnLanguageChange() {}
    virtual void SetHideGroupVisible(bool visible);

    void SkipTweening(std::string_view id);
    void SetAllInputFieldToMultiLine();

    const engine::MethodTable* GetMethodTable() const override;

protected:
    virtual void OnPrePageButtonClick(engine::SceneObject* button);
    virtual void OnOnlyCloseUI(engine::SceneObject* object) { OnOnlyCloseUI(object, 0); }
    virtual void OnOnlyCloseUI(engine::SceneObject* object, uint32_t audioEventID);
    virtual void OnEjectUIComplete(const HideCallback& callback, UIType type);

    void OnCloseButtonClick(engine::SceneObject* button);
    void OnClickMenuForum();
    void OnClickMenuSimulate();
    void OnClickMenuRank();
    void OnBtnClickLockEsc();
    void ExpandSingleUIRectTransformToFullScreen(engine::ui::RectTransform* rect);
    void FadeIn();
    // Registers the screen's image textures for release at the next stage change.
    void DisposableAssetsCollect();

    void MiddleLayerAwake() override;
    void MiddleLayerOnDestroy() override { AutoUnloadBehaviour::MiddleLayerOnDestroy(); }
    void MiddleLayerOnEnable() override;
    void MiddleLayerOnDisable() override { AutoUnloadBehaviour::MiddleLayerOnDisable(); }
    void MiddleLayerUpdate() override;

private:
    void OnClickShareMenuBtn(ShareMenuLabelItem* item);
    Callback<ShareMenuLabelItem*> MenuHandler();

    engine::Ref<TweenAnimationManager> tweenManager_;
    std::vector<engine::Ref<engine::ui::GraphicRaycaster>> graphicRaycasters_;
    std::vector<engine::Ref<engine::SceneObject>> hiddenObjectList_;
    float ejectUICompleteTime_ = -1;
    Callback<> ejectUICompleteCallback_;
    Callback<> pendingHideCompletion_;
    std::vector<engine::Ref<engine::ui::Image>> uiFadeInMasks_;
};

}  // namespace Korvane
