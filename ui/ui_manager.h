#pragma once
// The UI manager is the one door to the screens: every screen, the game flow and the platform bridge
// reach screens only through it. It is a facade over three parts, one job each: the screen cache
// (loading, keeping and releasing screens by type), the page history (what back returns to) and the
// message-box queue (the box waiting for the dialog and the one shown). Itself it shows and hides screens
// on request (now or after a delay of real time), turns a held Escape key into one back action every
// 0.5 s for the screen on top, and clears everything at the stage change (CleanAllUI).
//
// Display wishes: a show records true and a hide false for the type; when the screen is ready the wish is
// consumed, so whichever was asked last before a template finished loading wins.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/callback.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "framework/singleton.h"
#include "ui/message_box_queue.h"
#include "ui/page_history_stack.h"
#include "ui/screen_cache.h"
#include "ui/show_ui_params.h"
#include "ui/ui_type.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Camera;
class Canvas;
struct Material;
class RectTransform;
enum class CameraClearFlags;
}  // namespace engine::ui

namespace Korvane {

class ConfirmDialog;
class UIBase;

class UIManager : public Singleton<UIManager> {
public:
    static constexpr std::string_view kFullTypeName = "UIManager";
    static constexpr const char* SYSTEM_TIP_TITLE = "Confirm_Title_System_Tip";
    static constexpr const char* TEXT_OK = "C_OK";
    static constexpr const char* TEXT_CANCEL = "C_Cancel";
    static constexpr float ESC_REPEAT_SECONDS = 0.5f;

    using ConfirmCB = confirm_dialog_types::ConfirmCB;
    using CancelCB = confirm_dialog_types::CancelCB;
    using GetScriptCallback = ScreenCache::GetScriptCallback;
    using GetGOCallback = ScreenCache::GetGOCallback;
    using SystemMessage = Korvane::SystemMessage;
    // Told of every screen type asked to show, when it is asked.
    using ShowListener = Callback<UIType>;

    // A global service that a reset destroys.
    UIManager() { set_SingletonType(SingletonType::GlobalInstance); }

    // "Prefabs/UI/" + the type's string value.
    static std::string UIPrefabPath(UIType type) { return ScreenCache::PrefabPath(type); }

    // ---- Showing and hiding ----------------------------------------------------------------------------
    void ShowUI(UIType type);
    // After delayTime seconds of real time; now when it is not positive.
    void ShowUI(UIType type, float delayTime);
    void ShowUIWithUIParams(UIType type, ShowUIParamsPtr params, float delayTime);
    void ShowTipWithPosition(UIType type, ShowUIParamsPtr params, engine::ui::RectTransform* anchor);
    void ShowCenterTips(const std::string& tipText, int sfxType);
    void HideUI(UIType type);
    void HideAllUI();
    // Hides the screen directly; callback(type) runs when its eject animation is done.
    void EjectUI(UIType currentUIType, const Callback<UIType>& callback, UIType type);

    // ---- Page history and back ---------------------------------------------------------------------------
    void ShowPreviousUI(UIType currentUIType);
    void ShowPreviousUI(UIType currentUIType, ShowUIParamsPtr params);
    void ReturnToHub(UIType currentUIType);
    void ReturnToHubAndGoNext(UIType currentUIType, UIType nextUIType);
    void RemoveUIFromHistory(UIType type) { history_.Remove(type); }
    // Puts the type on top of the history unless it is there already.
    void PushPage(UIType type) { history_.Push(type); }
    // Takes the type off the top of the history when it is there.
    void PopPage(UIType type) { history_.Pop(type); }
    void CleanPageHistory() { history_.Clear(); }
    // Top last.
    std::vector<UIType>& PageHistory() noexcept { return history_.pages(); }
    const std::vector<UIType>& PageHistory() const noexcept { return history_.pages(); }
    int LastMenuPageIndex() const noexcept { return lastMenuPageIndex_; }
    void SaveLastMenuPageIndex(int index) noexcept { lastMenuPageIndex_ = index; }

    // ---- Message boxes -------------------------------------------------------------------------------------
    void ShowSystemMessage(std::string message, bool isOnlyConfirm, ConfirmCB confirmCB, bool isTimeStop,
                           CancelCB cancelCB, std::string confirmBtnName, std::string cancelBtnName, bool showBlackImg,
                           bool showBlurMask, bool attachToOverlay);
    void ShowMessageBox(std::string message, const std::string& titleID, bool isOnlyConfirm, ConfirmCB confirmCB,
                        bool isTimeStop, CancelCB cancelCB, std::string confirmBtnName, std::string cancelBtnName,
                        bool showBlackImg, bool showBlurMask, bool attachToOverlay, bool isOnlyFork);
    void ShowDisableConfirmMessageBox(std::string message, const std::string& titleID, ConfirmCB confirmCB,
                                      std::string confirmBtnName, bool showBlackImg, bool showBlurMask,
                                      bool attachToOverlay);
    // The visible box's close path (Escape's).
    void HideMessageBox();
    // The box now in the dialog, while the dialog shows it.
    const std::optional<SystemMessage>& ShownSystemMessage() const noexcept { return boxes_.shown(); }
    // The player's answer to the visible box, acted on now: false when no box is visible.
    bool ConfirmSystemMessage();
    bool CancelSystemMessage();
    // The dialog reports the end of its box.
    void OnMessageBoxClosed(uint64_t box);

    // ---- Queries and access ----------------------------------------------------------------------------------
    bool IsVisible(UIType type) const;
    bool CheckUI(UIType type) const { return FindUI(type) != nullptr; }
    UIBase* FindUI(UIType type) const { return screens_.Find(type); }
    void GetUI(UIType type, const GetScriptCallback& callback, bool async);
    template <class T>
    bool TryGetUI(UIType type, T*& script, const GetScriptCallback& callback = {}, bool forceGet = false,
                  bool async = false) {
        UIBase* ui = nullptr;
        const bool found = TryGetUIBase(type, ui, callback, forceGet, async);
        script = found ? dynamic_cast<T*>(ui) : nullptr;
        return found;
    }
    bool TryGetUIBase(UIType type, UIBase*& script, const GetScriptCallback& callback = {}, bool forceGet = false,
                      bool async = false);
    void RegisterInitCB(UIType type, const Callback<>& callback) { screens_.RegisterInitCB(type, callback); }
    void RegisterGetGOCB(UIType type, const GetGOCallback& callback) { screens_.RegisterGetGOCB(type, callback); }
    void GetAllMaterials(UIType type, std::vector<engine::ui::Material>& materials, const Callback<>& callback);
    void LoadRuntimeImages(UIType type, const Callback<>& callback);
    void PreloadUI(UIType type, bool doInit, const LoadingFinishedDelegate& finishCB, bool async,
                   bool ignoreRamSizeCheck) {
        screens_.Preload(type, doInit, finishCB, async, ignoreRamSizeCheck);
    }
    void ReleaseUI(UIType type) { screens_.Release(type); }
    // The stage change: every screen but the system-UI-permanent ones released, every wish, waiting
    // callback, the history and the preload list forgotten. The callback is not used.
    void CleanAllUI(const Action<>& callback);

    engine::ui::Canvas* UICanvas();
    // The UI root's object, or the canvas's own object when there is none.
    engine::SceneObject* UIRoot() const;
    engine::ui::Camera* UICamera();
    engine::Vector2 RealScreenSize();
    float RealScreenBorderOffset();
    engine::Vector2 GetGameUIResolution() const noexcept { return gameResolution_; }
    void SetCanvasIs3D(bool is3D);
    void SetCameraClearFlags(engine::ui::CameraClearFlags flags);
    void ShowLoadingIcon() {}
    void HideLoadingIcon() {}

    UIType FromUIType() const noexcept { return fromUIType_; }
    void SetFromUIType(UIType type) noexcept { fromUIType_ = type; }
    bool EscModeEnable() const noexcept { return escModeEnable_; }
    void SetEscModeEnable(bool on) noexcept { escModeEnable_ = on; }
    const std::vector<UIType>& preloadList() const noexcept { return screens_.preloadList(); }
    EStorageType storageType() const noexcept { return screens_.storageType(); }
    // Listeners outlive the manager (a reset keeps them): whoever adds one removes it.
    static void AddShowListener(const ShowListener& listener);
    static void RemoveShowListener(const ShowListener& listener);
    // The display wish recorded for the type, if any.
    std::optional<bool> DisplayWish(UIType type) const;

    void Awake() override;
    void Update() override;

protected:
    // Its message box and loading screen go with it: their loads are given back.
    void ExtendedOnDestroy() override { screens_.ReleaseSystemScreens(); }

private:
    void Initialise();
    // Consumes the wish for a show (true) or a hide (false): whether to go on.
    bool ConsumeWish(UIType type, bool showing);
    void ShowNow(UIType type);
    void ShowWithParamsNow(UIType type, ShowUIParamsPtr params);
    void ScheduleShow(UIType type, ShowUIParamsPtr params, float delayTime, bool withParams);
    void ResetShowUITimer(UIType type);
    void ShowMessageBox(MessageBoxQueue::Request request);
    void FillMessageBox(UIBase* ui);
    void HandleEscape();

    engine::Ref<engine::SceneObject> canvasObj_;
    engine::Ref<engine::ui::Canvas> canvas_;
    engine::Ref<engine::SceneObject> uiRoot_;
    engine::Ref<engine::SceneObject> uiCameraRoot_;
    engine::Ref<engine::ui::Camera> uiCamera_;
    engine::Vector2 gameResolution_;

    ScreenCache screens_{this};
    PageHistoryStack history_;
    MessageBoxQueue boxes_;

    std::map<UIType, bool> uiDisplayStateInLoading_;
    std::map<UIType, ShowUIParamsPtr> showUIParams_;
    std::map<UIType, engine::Ref<engine::ui::RectTransform>> showUIRect_;
    std::map<UIType, int> uiTimerIDs_;
    int lastMenuPageIndex_ = 0;
    UIType fromUIType_ = UIType::UI_NONE;
    bool escModeEnable_ = false;
    std::optional<engine::Vector2> realScreenSize_;
    float lastT_ = 0;
};

}  // namespace Korvane
