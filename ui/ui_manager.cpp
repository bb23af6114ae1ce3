/*
 * Carries out requests to show, hide and step between screens, handing loading to the screen cache
 * and back order to the page history. A show or hide goes through the same steps: drop the type's
 * delayed show, record the wish in a map, ask the cache for the screen, and let the callback act
 * only if the wish still agrees. Parameters and anchors wait in maps keyed by type, so a callback
 * reads the latest ones. Moves between pages instead hide the current screen directly and show the
 * next from its hide callback. Initialise has to find the canvas, root and camera before the cache
 * is set up.
 */
#include "ui/ui_manager.h"

#include <utility>

#include "data/game_setting_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/input.h"
#include "engine/ui/layout/rect_transform.h"
#include "framework/delegate_extended.h"
#include "framework/logger.h"
#include "framework/timer.h"
#include "ui/tips_ui.h"
#include "ui/ui_base.h"
#include "ui/ui_component_types.h"
#include "ui/ui_root.h"
#include "ui/ui_tip_base.h"

namespace Korvane {
namespace {

// Identities of the manager's own callbacks: one per purpose, so a waiting callback of a purpose is held
// once per type.
enum class Purpose : int32_t { ShowReady = 1, ParamsReady, TipReady, HideReady, EscapeReady, FillBox, Delayed, Back };
struct PurposeToken {
    Purpose purpose;
};

void UIError(const std::string& text) {
    if (Logger::IsEnabled()) Logger::LogError(Logger::LogType::UI, text);
}

// Show listeners are injected, not state: a reset keeps them.
UIManager::ShowListener& ShowListeners() {
    static UIManager::ShowListener listeners;
    return listeners;
}

void NotifyShow(UIType type) {
    // Works on a copy, so a listener that adds or removes listeners while being called does not
    // change the list being walked.
    const UIManager::ShowListener listeners = ShowListeners();
    listeners.InvokeLive(type);
}

}  // namespace

void UIManager::AddShowListener(const ShowListener& listener) {
    // Removed before it is added, so adding the same listener twice still gives one call per show.
    ShowListeners() = RemoveThenAdd(ShowListeners(), listener);
}

void UIManager::RemoveShowListener(const ShowListener& listener) { ShowListeners() -= listener; }

// ---- Initialisation ------------------------------------------------------------------------------------

void UIManager::Awake() {
    if (!ApplicationIsQuitting()) Initialise();
}

// Each missing object ends the setup with an error, before screens_.Initialise at the end. What
// was found up to then stays set: with a canvas but no root, UIRoot() falls back to the canvas
// object.
void UIManager::Initialise() {
    RegisterUIComponentTypes();
    engine::SceneObject* canvas = engine::FindSceneObject("Canvas");
    if (!canvas) {
        UIError("[UIManager] the object \"Canvas\" cannot be found");
        return;
    }
    canvasObj_ = canvas;
    engine::SceneObject* rootObject = nullptr;
    for (Korvane::UIRoot* root : canvas->GetComponentsInChildren<Korvane::UIRoot>(true)) {
        // The canvas object itself may carry a UIRoot; it is passed over because screens belong
        // under a separate root. The first other one is taken and the search stops.
        if (root->gameObject() == canvas) continue;
        const bool notch = GameSettingSystem::Instance() && GameSettingSystem::Instance()->IsIPhoneX();
        root->SetUIRootRectTransform(notch ? UIRootType::IPHONE_X : UIRootType::NORMAL);
        rootObject = root->gameObject();
        break;
    }
    if (!rootObject) {
        UIError("Cannot find UI Root");
        return;
    }
    uiRoot_ = rootObject;
    // Screens left under the root by a manager a reset destroyed belong to no one: the loading screen
    // among them would stay up over every screen, deaf to hides. This manager makes its own.
    for (size_t i = 0; i < rootObject->childCount(); ++i) {
        // Looks at direct children only, and leaves those without a UIBase in place.
        engine::SceneObject* child = rootObject->GetChild(i);
        if (child && child->GetComponent<UIBase>()) engine::Destroy(child);
    }
    engine::SceneObject* camera = engine::FindSceneObject("UICamera");
    if (!camera) {
        UIError("UICamera not found");
        return;
    }
    uiCameraRoot_ = camera;
    if (auto* scaler = canvas->GetComponent<engine::ui::CanvasScaler>()) gameResolution_ = scaler->referenceResolution;
    screens_.Initialise(rootObject);
}

engine::ui::Canvas* UIManager::UICanvas() {
    // Looked up on first use and again whenever the reference has become empty; null until
    // Initialise has found the canvas object.
    if (!canvas_ && canvasObj_) canvas_ = canvasObj_->GetComponent<engine::ui::Canvas>();
    return canvas_.get();
}

engine::SceneObject* UIManager::UIRoot() const { return uiRoot_ ? uiRoot_.get() : canvasObj_.get(); }

engine::ui::Camera* UIManager::UICamera() {
    if (!uiCamera_ && uiCameraRoot_) uiCamera_ = uiCameraRoot_->GetComponent<engine::ui::Camera>();
    return uiCamera_.get();
}

// ---- Access --------------------------------------------------------------------------------------------------

bool UIManager::IsVisible(UIType type) const {
    const UIBase* ui = FindUI(type);
    // Tests the screen's own active flag, not that of its parents. A screen that is not loaded
    // counts as not visible.
    return ui && ui->gameObject()->activeSelf();
}

void UIManager::GetUI(UIType type, const GetScriptCallback& callback, bool async) {
    screens_.Get(type, callback, async);
}

bool UIManager::TryGetUIBase(UIType type, UIBase*& script, const GetScriptCallback& callback, bool forceGet,
                             bool async) {
    return screens_.TryGet(type, script, callback, forceGet, async);
}

std::optional<bool> UIManager::DisplayWish(UIType type) const {
    auto it = uiDisplayStateInLoading_.find(type);
    // Reads the wish without consuming it. No value means none is pending, which differs from
    // false, a pending hide.
    if (it == uiDisplayStateInLoading_.end()) return std::nullopt;
    return it->second;
}

bool UIManager::ConsumeWish(UIType type, bool showing) {
    auto it = uiDisplayStateInLoading_.find(type);
    // No wish left means an earlier callback has used it up, so this one goes ahead.
    if (it == uiDisplayStateInLoading_.end()) return true;
    const bool wish = it->second;
    // Erased even when it disagrees. Say a show and then a hide both wait and run in that order:
    // the show finds false and stops, and the hide then finds no wish and goes ahead.
    uiDisplayStateInLoading_.erase(it);
    return wish == showing;
}

// ---- Showing and hiding --------------------------------------------------------------------------------------

void UIManager::ShowUI(UIType type) {
    // Without this, a delayed show asked for earlier would still fire and show the screen a second
    // time, perhaps after it was closed.
    ResetShowUITimer(type);
    ShowNow(type);
}

void UIManager::ShowNow(UIType type) {
    NotifyShow(type);
    // Recorded before the request, so the callback finds it even if it runs inside GetUI.
    uiDisplayStateInLoading_[type] = true;
    GetUI(type,
          GetScriptCallback::Make(
              this,
              [this, type](UIBase* ui) {
                  if (!ConsumeWish(type, true)) return;
                  ui->ShowUI();
                  // Set after the call, so during ui->ShowUI() this code has not yet replaced the
                  // earlier type.
                  fromUIType_ = ui->GetUIType();
              },
              PurposeToken{Purpose::ShowReady}),
          false);
}

void UIManager::ShowUI(UIType type, float delayTime) { ScheduleShow(type, nullptr, delayTime, false); }

void UIManager::ShowUIWithUIParams(UIType type, ShowUIParamsPtr params, float delayTime) {
    ScheduleShow(type, std::move(params), delayTime, true);
}

// Common path of the delayed and parameter shows. withParams is kept apart from params, so a null
// params from ShowUIWithUIParams still takes the parameter path. A new request replaces the type's
// pending one, even when the new delay is zero.
void UIManager::ScheduleShow(UIType type, ShowUIParamsPtr params, float delayTime, bool withParams) {
    ResetShowUITimer(type);
    if (delayTime <= 0) {
        if (withParams) {
            ShowWithParamsNow(type, std::move(params));
        } else {
            ShowNow(type);
        }
        return;
    }
    Timer* timer = Timer::Instance();
    // With no timer the delayed show is dropped, and the previous one has already been cancelled.
    if (!timer) return;
    // The id is kept so that a later show, hide or back for this type can cancel the event. The
    // parameters travel in the callback and reach showUIParams_ only when it fires.
    uiTimerIDs_[type] = timer->AddIgnoreTimeScaleEvent(delayTime,
                                                       TimerEventDelegete::Make(
                                                           this,
                                                           [this, type, params, withParams](const std::any&) {
                                                               if (withParams) {
                                                                   ShowWithParamsNow(type, params);
                                                               } else {
                                                                   ShowNow(type);
                                                               }
                                                           },
                                                           PurposeToken{Purpose::Delayed}),
                                                       1);
}

void UIManager::ShowWithParamsNow(UIType type, ShowUIParamsPtr params) {
    NotifyShow(type);
    // One slot per type: if two parameter shows are asked for before the screen is ready, the
    // callback uses the second one's parameters.
    showUIParams_[type] = std::move(params);
    uiDisplayStateInLoading_[type] = true;
    GetUI(type,
          GetScriptCallback::Make(
              this,
              [this, type](UIBase* ui) {
                  if (!ui) return;
                  if (!ConsumeWish(type, true)) return;
                  auto it = showUIParams_.find(type);
                  // Null parameters end the show here, after the wish has been consumed.
                  if (it == showUIParams_.end() || !it->second) return;
                  // Holds its own share of the parameters, so they survive if ui->ShowUI leads to
                  // another show of this type that replaces the map entry. The completion callback
                  // below still needs them.
                  const ShowUIParamsPtr stored = it->second;
                  ui->ShowUI(stored);
                  fromUIType_ = ui->GetUIType();
                  if (DelegateExtended::CheckAllValidity(stored->completeCallback))
                      stored->completeCallback.Invoke(ui->GetUIType());
              },
              PurposeToken{Purpose::ParamsReady}),
          false);
}

void UIManager::ShowTipWithPosition(UIType type, ShowUIParamsPtr params, engine::ui::RectTransform* anchor) {
    showUIParams_[type] = std::move(params);
    showUIRect_[type] = anchor;
    uiDisplayStateInLoading_[type] = true;
    GetUI(type,
          GetScriptCallback::Make(
              this,
              [this, type](UIBase* ui) {
                  if (!ConsumeWish(type, true)) return;
                  // Placed before it is shown. A screen that is not a UITipBase is shown without
                  // being placed.
                  if (auto* tip = dynamic_cast<UITipBase*>(ui)) tip->UpdateUIPosition(showUIRect_[type].get());
                  ui->ShowUI(showUIParams_[type]);
              },
              PurposeToken{Purpose::TipReady}),
          false);
}

void UIManager::ShowCenterTips(const std::string& tipText, int sfxType) {
    auto params = std::make_shared<SimpleCenterTipsUIParams>();
    params->tipStr = tipText;
    params->tipFxType = sfxType;
    ShowUIWithUIParams(UIType::UI_SIMPLE_CENTER_TIPS, std::move(params), 0);
}

void UIManager::HideUI(UIType type) {
    ResetShowUITimer(type);
    // Recorded even when the screen is not found, because its template may still be loading for a
    // show. That show's callback then reads false and leaves the screen hidden.
    if (type != UIType::UI_NONE) uiDisplayStateInLoading_[type] = false;
    if (!FindUI(type)) return;
    GetUI(type,
          GetScriptCallback::Make(
              this,
              [this, type](UIBase* ui) {
                  if (!ConsumeWish(type, false)) return;
                  ui->HideUI({}, ui->GetUIType());
              },
              PurposeToken{Purpose::HideReady}),
          false);
}

void UIManager::HideAllUI() {
    for (UIType type : screens_.Types()) HideUI(type);
}

void UIManager::EjectUI(UIType currentUIType, const Callback<UIType>& callback, UIType type) {
    UIBase* ui = FindUI(currentUIType);
    // A screen that is not loaded ends the call here, and the callback does not run.
    if (!ui) return;
    ResetShowUITimer(currentUIType);
    ui->HideUI(callback, type);
}

void UIManager::ResetShowUITimer(UIType type) {
    auto it = uiTimerIDs_.find(type);
    if (it == uiTimerIDs_.end()) return;
    if (Timer::CheckHasInstance()) Timer::Instance()->RemoveEvent(it->second);
    // The entry stays with -1 as a mark for no pending event; CleanAllUI skips such ids.
    it->second = -1;
}

// ---- Page history and back ------------------------------------------------------------------------------------

void UIManager::ShowPreviousUI(UIType currentUIType) { ShowPreviousUI(currentUIType, nullptr); }

void UIManager::ShowPreviousUI(UIType currentUIType, ShowUIParamsPtr params) {
    UIBase* ui = FindUI(currentUIType);
    if (!ui) return;
    ResetShowUITimer(currentUIType);
    // Taken only once the screen is known to exist, so a call for an unloaded type leaves the
    // history alone. The result is handed to HideUI, which passes it to the callback as next.
    const UIType previous = history_.Back(currentUIType);
    ui->HideUI(Callback<UIType>::Make(
                   this,
                   [this, params](UIType next) {
                       if (params) {
                           ShowUIWithUIParams(next, params, 0);
                       } else {
                           ShowUI(next);
                       }
                   },
                   PurposeToken{Purpose::Back}),
               previous);
}

void UIManager::ReturnToHub(UIType currentUIType) { ReturnToHubAndGoNext(currentUIType, UIType::UI_NONE); }

void UIManager::ReturnToHubAndGoNext(UIType currentUIType, UIType nextUIType) {
    UIBase* ui = FindUI(currentUIType);
    if (!ui) return;
    ResetShowUITimer(currentUIType);
    history_.Clear();
    // Going on to another screen leaves the hub below it.
    if (nextUIType != UIType::UI_NONE) history_.Push(UIType::UI_HUB);
    // UI_NONE stands for no further screen, so ReturnToHub ends up at UI_HUB with an empty
    // history.
    const UIType target = nextUIType == UIType::UI_NONE ? UIType::UI_HUB : nextUIType;
    ui->HideUI(Callback<UIType>::Make(
                   this, [this](UIType next) { ShowUI(next); }, PurposeToken{Purpose::Back}),
               target);
}

// ---- Escape ----------------------------------------------------------------------------------------------------------

void UIManager::Update() { HandleEscape(); }

void UIManager::HandleEscape() {
    const float now = engine::Time::realtimeSinceStartup();
    // lastT_ holds the time up to which Escape is ignored, not the time of the last press. With
    // the key held from 10.0, the first action sets it to 10.5, and the next comes on the first
    // frame after 10.5.
    if (engine::ui::Input::GetKey(engine::ui::KeyCode::Escape) && lastT_ < now) {
        // The wait starts even when the history is empty and there is nothing to go back from.
        lastT_ = now + ESC_REPEAT_SECONDS;
        if (!PageHistory().empty()) {
            GetUI(PageHistory().back(),
                  GetScriptCallback::Make(
                      this,
                      [](UIBase* ui) {
                          // The top page can be in the history while it or a parent is inactive;
                          // it then gets no back action.
                          if (ui->gameObject()->activeInHierarchy()) ui->OnEscClick();
                      },
                      PurposeToken{Purpose::EscapeReady}),
                  false);
        }
    }
    // Stands outside the Escape block, so the repeat interval does not hold it back.
    if (engine::ui::Input::GetKeyDown(engine::ui::KeyCode::Z)) history_.LogWarnings();
}

// ---- Release -------------------------------------------------------------------------------------------------------

void UIManager::CleanAllUI(const Action<>&) {
    // Pending events are cancelled while their ids are still known; clearing the map first would
    // let old shows fire after the stage change. With ids 7 and -1, only 7 is removed.
    if (Timer::CheckHasInstance())
        for (const auto& [type, id] : uiTimerIDs_)
            if (id > 0) Timer::Instance()->RemoveEvent(id);
    uiTimerIDs_.clear();
    screens_.ReleaseAll();
    uiDisplayStateInLoading_.clear();
    history_.Clear();
}

void UIManager::GetAllMaterials(UIType type, std::vector<engine::ui::Material>& materials, const Callback<>& callback) {
    if (UIBase* ui = FindUI(type)) {
        ui->GetAllMaterials(materials, callback);
        return;
    }
    UIError("GetAllMaterials: UI Type " + engine::EnumToString(type) + " is not loaded yet!");
}

void UIManager::LoadRuntimeImages(UIType type, const Callback<>& callback) {
    if (UIBase* ui = FindUI(type)) {
        ui->LoadRuntimeImages(callback);
        return;
    }
    UIError("LoadRuntimeImages: UI Type " + engine::EnumToString(type) + " is not loaded yet!");
    // Runs although nothing was loaded, so a caller waiting for the images can carry on.
    DelegateExtended::SmartInvoke(callback);
}

// ---- Screen facts --------------------------------------------------------------------------------------------------

engine::Vector2 UIManager::RealScreenSize() {
    // Computed once and kept, so later changes to the canvas or root size do not show in the
    // result.
    if (!realScreenSize_) {
        engine::Vector2 size;
        if (engine::ui::Canvas* c = UICanvas())
            if (auto* rt = engine::ui::RectTransform::Of(c->gameObject())) size = rt->size();
        // sizeDelta is added to the canvas size: a canvas 2400 wide with a root delta of -200
        // gives 2200.
        if (auto* root = engine::ui::RectTransform::Of(uiRoot_.get())) size = size + root->sizeDelta();
        realScreenSize_ = size;
    }
    return *realScreenSize_;
}

float UIManager::RealScreenBorderOffset() {
    float canvasWidth = 0;
    if (engine::ui::Canvas* c = UICanvas())
        if (auto* rt = engine::ui::RectTransform::Of(c->gameObject())) canvasWidth = rt->size().x;
    // Half of the width the root leaves free, the margin on one side: (2400 - 2200) * 0.5 = 100.
    return (canvasWidth - RealScreenSize().x) * 0.5f;
}

void UIManager::SetCanvasIs3D(bool is3D) {
    engine::ui::Canvas* c = UICanvas();
    engine::ui::Camera* cam = UICamera();
    // Needs both, so the projection and the plane distance change together or not at all.
    if (!c || !cam) return;
    cam->orthographic = !is3D;
    c->set_planeDistance(is3D ? 8.2f : 1.0f);
}

void UIManager::SetCameraClearFlags(engine::ui::CameraClearFlags flags) {
    if (engine::ui::Camera* cam = UICamera()) cam->clearFlags = flags;
}

}  // namespace Korvane
