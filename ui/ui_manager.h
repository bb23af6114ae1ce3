#pragma once
// The UI manager owns every screen. It loads each screen's template once through the resource centre,
// instantiates it under the UI root and keeps it by UIType; shows and hides screens on request (now or
// after a delay of real time), remembers the opened screens in a page history and walks back through it,
// turns a held Escape key into one back action every 0.5 s for the screen on top, shows the message box
// and the centre tip, and releases screens and their assets when they are no longer wanted and when the
// stage changes (CleanAllUI). Every screen, the game flow and the platform bridge reach screens only
// through it.
//
// Display wishes: a show records true and a hide false for the type; when the screen is ready the wish is
// consumed, so whichever was asked last before a template finished loading wins.
//
// Message boxes: a box replaced while visible is closed at once (a two-button box runs its cancel callback
// once, a confirm-only box drops its callbacks), and a button acts only for the box that was clicked.
//
// Templates live in system-UI-permanent storage (the loading screen and the message box, never
// released), else in UI-permanent storage on a device of the high memory class (released at the stage
// change) or scene storage (released after each hide unless the screen keeps its resources).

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

// The message box's callback types; both take nothing.
namespace confirm_dialog_types {
using ConfirmCB = Callback<>;
using CancelCB = Callback<>;
}  // namespace confirm_dialog_types

class UIManager : public Singleton<UIManager> {
public:
    static constexpr std::string_view kFullTypeName = "UIManager";
    static constexpr const char* SYSTEM_TIP_TITLE = "Confirm_Title_System_Tip";
    static constexpr const char* TEXT_OK = "C_OK";
    static constexpr const char* TEXT_CANCEL = "C_Cancel";
    static constexpr float ESC_REPEAT_SECONDS = 0.5f;

    using ConfirmCB = confirm_dialog_types::ConfirmCB;
    using CancelCB = confirm_dialog_types::CancelCB;
    using GetScriptCallback = Callback<UIBase*>;
    using GetGOCallback = Callback<engine::SceneObject*>;

    // The box in the dialog, as it was asked for.
    struct SystemMessage {
        std::string title;
        std::string message;
        bool isOnlyConfirm = true;
        ConfirmCB confirmCB;
        bool isTimeStop = false;
        CancelCB cancelCB;
        std::string confirmBtnName;  // empty: the default caption
        std::string cancelBtnName;
        bool showBlackImg = false;
        bool showBlurMask = false;
        bool attachToOverlay = false;
        int sortingOrder = 160;
    };

    // A global service that a reset destroys.
    UIManager() { set_SingletonType(SingletonType::GlobalInstance); }

    // "Prefabs/UI/" + the type's string value.
    static std::string UIPrefabPath(UIType type);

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
    void RemoveUIFromHistory(UIType type);
    // Puts the type on top of the history unless it is there already.
    void PushPage(UIType type);
    // Takes the type off the top of the history when it is there.
    void PopPage(UIType type);
    void CleanPageHistory() { pageHistory_.clear(); }
    // Top last.
    std::vector<UIType>& PageHistory() noexcept { return pageHistory_; }
    const std::vector<UIType>& PagesHistory() const noexcept { return pageHistory_; }
    int LastMenuPageIndex() const noexcept { return lastMenuPageIndex_; }
    void SetLastMenuPageIndex(int index) noexcept { lastMenuPageIndex_ = index; }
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
    const std::optional<SystemMessage>& ShownSystemMessage() const noexcept { return shownMessage_; }
    // The player's answer to the visible box, acted on now: false when no box is visible.
    bool ConfirmSystemMessage();
    bool CancelSystemMessage();
    // The dialog reports the end of its box.
    void OnMessageBoxClosed(uint64_t box);

    // ---- Queries and access ----------------------------------------------------------------------------------
    bool IsVisible(UIType type) const;
    bool CheckUI(UIType type) const { return FindUI(type) != nullptr; }
    UIBase* FindUI(UIType type) const;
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
    void RegisterInitCB(UIType type, const Callback<>& callback);
    void RegisterGetGOCB(UIType type, const GetGOCallback& callback);
    void GetAllMaterials(UIType type, std::vector<engine::ui::Material>& materials, const Callback<>& callback);
    void LoadRuntimeImages(UIType type, const Callback<>& callback);
    void PreloadUI(UIType type, bool doInit, const LoadingFinishedDelegate& finishCB, bool async,
                   bool ignoreRamSizeCheck);
    void ReleaseUI(UIType type);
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
    // The types asked to show, in order (a trace that other layers' tests read).
    const std::vector<UIType>& ShownUI() const noexcept { return shownUI_; }
    const std::vector<UIType>& preloadList() const noexcept { return preloadList_; }
    EStorageType storageType() const noexcept { return storageType_; }
    // The display wish recorded for the type, if any.
    std::optional<bool> DisplayWish(UIType type) const;

    void Awake() override;
    void Update() override;

private:
    struct MessageBoxRequest;

    void Initialise();
    EStorageType StorageFor(UIType type);
    void LoadUIGO(UIType type, bool async);
    void OnLoadUIFinished(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                          const ResourceArgs& args);
    void PlaceScreen(engine::SceneObject* go, UIType type);
    // Consumes the wish for a show (true) or a hide (false): whether to go on.
    bool ConsumeWish(UIType type, bool showing);
    void ShowNow(UIType type);
    void ShowWithParamsNow(UIType type, ShowUIParamsPtr params);
    void ScheduleShow(UIType type, ShowUIParamsPtr params, float delayTime, bool withParams);
    void ResetShowUITimer(UIType type);
    void ShowMessageBox(MessageBoxRequest request);
    void FillMessageBox(UIBase* ui);
    void HandleEscape();

    engine::Ref<engine::SceneObject> canvasObj_;
    engine::Ref<engine::ui::Canvas> canvas_;
    engine::Ref<engine::SceneObject> uiRoot_;
    engine::Ref<engine::SceneObject> uiCameraRoot_;
    engine::Ref<engine::ui::Camera> uiCamera_;
    engine::Vector2 gameResolution_;

    std::map<UIType, engine::Ref<UIBase>> uiScriptTable_;
    std::map<UIType, std::vector<ResourceItemPtr>> uiLoadResourceDic_;
    std::map<UIType, bool> uiDisplayStateInLoading_;
    std::map<UIType, GetScriptCallback> getScriptCBs_;
    std::map<UIType, GetGOCallback> getGOCBs_;
    std::map<UIType, Callback<>> initCBs_;
    std::map<UIType, ShowUIParamsPtr> showUIParams_;
    std::map<UIType, engine::Ref<engine::ui::RectTransform>> showUIRect_;
    std::map<UIType, int> uiTimerIDs_;

    std::vector<UIType> pageHistory_;
    int lastMenuPageIndex_ = 0;
    std::vector<UIType> preloadList_;
    std::vector<UIType> systemUIPermanentList_;
    EStorageType storageType_ = EStorageType::STORAGE_SCENE;
    std::vector<EStorageType> storageTypeHistory_;
    UIType fromUIType_ = UIType::UI_NONE;
    bool escModeEnable_ = false;
    std::optional<engine::Vector2> realScreenSize_;
    float lastT_ = 0;
    std::vector<UIType> shownUI_;

    struct MessageBoxRequest {
        SystemMessage box;
        bool disableConfirm = false;
        bool disableCancel = false;
        bool isOnlyFork = false;
    };
    std::optional<MessageBoxRequest> staged_;
    std::optional<SystemMessage> shownMessage_;
    uint64_t shownBox_ = 0;
};

}  // namespace Korvane
