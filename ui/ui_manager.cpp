#include "ui/ui_manager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "data/game_setting_system.h"
#include "data/settings/utility_config.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/io/assets.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/input.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/templates/template.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/logger.h"
#include "framework/timer.h"
#include "resources/pools/game_pool_manager.h"
#include "resources/center/resource_center.h"
#include "ui/overlay_canvas.h"
#include "ui/tips_ui.h"
#include "ui/ui_base.h"
#include "ui/ui_component_types.h"
#include "ui/ui_root.h"
#include "ui/ui_tip_base.h"
#include "ui/ui_utility_device.h"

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

}  // namespace

std::string UIManager::UIPrefabPath(UIType type) {
    std::string path = UtilityConfig::prefabsUIPath;
    path += UITypeAssetName(type);
    return path;
}

// ---- Initialisation ------------------------------------------------------------------------------------

void UIManager::Awake() {
    if (!ApplicationIsQuitting()) Initialise();
}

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
    storageType_ = UIUtility::GetStorageTypeByRamSize();
    storageTypeHistory_.push_back(storageType_);
    systemUIPermanentList_ = {UIType::UI_LOADING, UIType::UI_CONFIREM_DIALOG};
}

engine::ui::Canvas* UIManager::UICanvas() {
    if (!canvas_ && canvasObj_) canvas_ = canvasObj_->GetComponent<engine::ui::Canvas>();
    return canvas_.get();
}

engine::SceneObject* UIManager::UIRoot() const { return uiRoot_ ? uiRoot_.get() : canvasObj_.get(); }

engine::ui::Camera* UIManager::UICamera() {
    if (!uiCamera_ && uiCameraRoot_) uiCamera_ = uiCameraRoot_->GetComponent<engine::ui::Camera>();
    return uiCamera_.get();
}

// ---- Loading ---------------------------------------------------------------------------------------------

EStorageType UIManager::StorageFor(UIType type) {
    if (std::find(systemUIPermanentList_.begin(), systemUIPermanentList_.end(), type) != systemUIPermanentList_.end())
        return EStorageType::STORAGE_SYSTEM_UI_PERMANENT;
    const EStorageType storage = UIUtility::GetStorageTypeByRamSize();
    storageTypeHistory_.push_back(storage);
    return storage;
}

void UIManager::LoadUIGO(UIType type, bool async) {
    ResourceCenter* centre = ResourceCenter::Instance();
    if (!centre) return;
    auto item = ResourceItem::Make(UIPrefabPath(type), EResourceType::RES_GAMEOBJ, StorageFor(type), true, async);
    centre->LoadSingleResource(item, LoadingFinishedDelegate::Bind(this, &UIManager::OnLoadUIFinished), {},
                               ResourceArgs{type});
}

void UIManager::OnLoadUIFinished(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                                 const ResourceArgs& args) {
    const UIType* typeArg = args.empty() ? nullptr : std::any_cast<UIType>(&args[0]);
    if (!typeArg || !obj) return;  // a failed load leaves the waiting callbacks held
    const UIType type = *typeArg;
    uiLoadResourceDic_[type].push_back(item);
    if (!FindUI(type)) {
        auto* asset = dynamic_cast<engine::JsonAsset*>(obj);
        engine::SceneObject* go = asset ? engine::ui::Instantiate(*asset, uiRoot_.get()) : nullptr;
        UIBase* ui = go ? go->GetComponent<UIBase>() : nullptr;
        if (!ui) {
            UIError(name + " holds no screen");
            if (go) engine::Destroy(go);
        } else {
            PlaceScreen(go, type);
            uiScriptTable_[type] = ui;
            go->SetActive(false);
        }
    }
    UIBase* ui = FindUI(type);
    if (auto it = getScriptCBs_.find(type); it != getScriptCBs_.end() && ui) {
        const GetScriptCallback cb = std::move(it->second);
        getScriptCBs_.erase(it);
        DelegateExtended::SmartInvoke(cb, ui);
    }
    ui = FindUI(type);
    if (auto it = getGOCBs_.find(type); it != getGOCBs_.end() && ui) {
        const GetGOCallback cb = std::move(it->second);
        getGOCBs_.erase(it);
        DelegateExtended::SmartInvoke(cb, ui->gameObject());
    }
    if (auto it = initCBs_.find(type); it != initCBs_.end() && it->second) {
        const Callback<> cb = it->second;
        DelegateExtended::SmartInvoke(cb);
    }
}

void UIManager::PlaceScreen(engine::SceneObject* go, UIType type) {
    if (!uiRoot_) return;
    go->set_name(std::string(UITypeAssetName(type)));
    go->SetParent(uiRoot_.get(), true);
    engine::Transform* t = go->transform();
    t->set_localScale({1, 1, 1});
    t->set_localPosition({0, 0, 0});
    t->set_localRotation(engine::Quaternion());
    if (auto* rt = engine::ui::RectTransform::Of(go)) {
        rt->set_offsetMin({0, 0});
        rt->set_offsetMax({0, 0});
    }
}

UIBase* UIManager::FindUI(UIType type) const {
    auto it = uiScriptTable_.find(type);
    return it == uiScriptTable_.end() ? nullptr : it->second.get();
}

bool UIManager::IsVisible(UIType type) const {
    const UIBase* ui = FindUI(type);
    return ui && ui->gameObject()->activeSelf();
}

void UIManager::GetUI(UIType type, const GetScriptCallback& callback, bool async) {
    if (UIBase* ui = FindUI(type)) {
        DelegateExtended::SmartInvoke(callback, ui);
        return;
    }
    if (callback) getScriptCBs_[type] = RemoveThenAdd(getScriptCBs_[type], callback);
    LoadUIGO(type, async);
}

bool UIManager::TryGetUIBase(UIType type, UIBase*& script, const GetScriptCallback& callback, bool forceGet,
                             bool async) {
    if (UIBase* ui = FindUI(type)) {
        script = ui;
        DelegateExtended::SmartInvoke(callback, ui);
        return true;
    }
    script = nullptr;
    if (callback) getScriptCBs_[type] = RemoveThenAdd(getScriptCBs_[type], callback);
    if (forceGet) LoadUIGO(type, async);
    return false;
}

void UIManager::RegisterInitCB(UIType type, const Callback<>& callback) {
    if (callback) initCBs_[type] = callback;
}

void UIManager::RegisterGetGOCB(UIType type, const GetGOCallback& callback) {
    if (callback) getGOCBs_[type] = callback;
}

std::optional<bool> UIManager::DisplayWish(UIType type) const {
    auto it = uiDisplayStateInLoading_.find(type);
    if (it == uiDisplayStateInLoading_.end()) return std::nullopt;
    return it->second;
}

bool UIManager::ConsumeWish(UIType type, bool showing) {
    auto it = uiDisplayStateInLoading_.find(type);
    if (it == uiDisplayStateInLoading_.end()) return true;
    const bool wish = it->second;
    uiDisplayStateInLoading_.erase(it);
    return wish == showing;
}

// ---- Showing and hiding --------------------------------------------------------------------------------------

void UIManager::ShowUI(UIType type) {
    ResetShowUITimer(type);
    ShowNow(type);
}

void UIManager::ShowNow(UIType type) {
    shownUI_.push_back(type);
    uiDisplayStateInLoading_[type] = true;
    GetUI(type,
          GetScriptCallback::Make(
              this,
              [this, type](UIBase* ui) {
                  if (!ConsumeWish(type, true)) return;
                  ui->ShowUI();
                  fromUIType_ = ui->GetUIType();
              },
              PurposeToken{Purpose::ShowReady}),
          false);
}

void UIManager::ShowUI(UIType type, float delayTime) { ScheduleShow(type, nullptr, delayTime, false); }

void UIManager::ShowUIWithUIParams(UIType type, ShowUIParamsPtr params, float delayTime) {
    ScheduleShow(type, std::move(params), delayTime, true);
}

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
    if (!timer) return;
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
    shownUI_.push_back(type);
    showUIParams_[type] = std::move(params);
    uiDisplayStateInLoading_[type] = true;
    GetUI(type,
          GetScriptCallback::Make(
              this,
              [this, type](UIBase* ui) {
                  if (!ui) return;
                  if (!ConsumeWish(type, true)) return;
                  auto it = showUIParams_.find(type);
                  if (it == showUIParams_.end() || !it->second) return;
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
    std::vector<UIType> removeList;
    for (const auto& [type, ui] : uiScriptTable_) removeList.push_back(type);
    for (UIType type : removeList) HideUI(type);
}

void UIManager::EjectUI(UIType currentUIType, const Callback<UIType>& callback, UIType type) {
    UIBase* ui = FindUI(currentUIType);
    if (!ui) return;
    ResetShowUITimer(currentUIType);
    ui->HideUI(callback, type);
}

void UIManager::ResetShowUITimer(UIType type) {
    auto it = uiTimerIDs_.find(type);
    if (it == uiTimerIDs_.end()) return;
    if (Timer::CheckHasInstance()) Timer::Instance()->RemoveEvent(it->second);
    it->second = -1;
}

// ---- Page history and back ------------------------------------------------------------------------------------

void UIManager::ShowPreviousUI(UIType currentUIType) { ShowPreviousUI(currentUIType, nullptr); }

void UIManager::ShowPreviousUI(UIType currentUIType, ShowUIParamsPtr params) {
    UIBase* ui = FindUI(currentUIType);
    if (!ui) return;
    ResetShowUITimer(currentUIType);
    PopPage(currentUIType);
    if (pageHistory_.empty()) pageHistory_.push_back(UIType::UI_HUB);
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
               pageHistory_.back());
}

void UIManager::ReturnToHub(UIType currentUIType) { ReturnToHubAndGoNext(currentUIType, UIType::UI_NONE); }

void UIManager::ReturnToHubAndGoNext(UIType currentUIType, UIType nextUIType) {
    UIBase* ui = FindUI(currentUIType);
    if (!ui) return;
    ResetShowUITimer(currentUIType);
    pageHistory_.clear();
    // Going on to another screen leaves the hub below it.
    if (nextUIType != UIType::UI_NONE) pageHistory_.push_back(UIType::UI_HUB);
    const UIType target = nextUIType == UIType::UI_NONE ? UIType::UI_HUB : nextUIType;
    ui->HideUI(Callback<UIType>::Make(
                   this, [this](UIType next) { ShowUI(next); }, PurposeToken{Purpose::Back}),
               target);
}

void UIManager::RemoveUIFromHistory(UIType type) { std::erase(pageHistory_, type); }

void UIManager::PushPage(UIType type) {
    if (pageHistory_.empty() || pageHistory_.back() != type) pageHistory_.push_back(type);
}

void UIManager::PopPage(UIType type) {
    if (!pageHistory_.empty() && pageHistory_.back() == type) pageHistory_.pop_back();
}

// ---- Escape ----------------------------------------------------------------------------------------------------------

void UIManager::Update() { HandleEscape(); }

void UIManager::HandleEscape() {
    const float now = engine::Time::realtimeSinceStartup();
    if (engine::ui::Input::GetKey(engine::ui::KeyCode::Escape) && lastT_ < now) {
        lastT_ = now + ESC_REPEAT_SECONDS;
        if (!pageHistory_.empty()) {
            GetUI(pageHistory_.back(),
                  GetScriptCallback::Make(
                      this,
                      [](UIBase* ui) {
                          if (ui->gameObject()->activeInHierarchy()) ui->OnEscClick();
                      },
                      PurposeToken{Purpose::EscapeReady}),
                  false);
        }
    }
    if (engine::ui::Input::GetKeyDown(engine::ui::KeyCode::Z)) {
        Debug::LogWarning(fmt::format("[UIManager]PageHistory.Count = {}", pageHistory_.size()));
        for (size_t i = 0; i < pageHistory_.size(); ++i)
            Debug::LogWarning(fmt::format("[UIManager]PageHistory[{}] = {}", i,
                                          engine::EnumToString(pageHistory_[pageHistory_.size() - 1 - i])));
    }
}

// ---- Release -------------------------------------------------------------------------------------------------------

void UIManager::ReleaseUI(UIType type) {
    auto loads = uiLoadResourceDic_.find(type);
    if (loads == uiLoadResourceDic_.end()) {
        Debug::LogError(" Unload a never loaded UI prefab : " + engine::EnumToString(type));
    } else {
        std::vector<ResourceItemPtr> unload;
        for (const ResourceItemPtr& item : loads->second) {
            switch (item->storageType) {
                case EStorageType::STORAGE_SCENE:
                case EStorageType::STORAGE_UI_PERMANENT:
                    unload.push_back(item);
                    break;
                case EStorageType::STORAGE_SYSTEM_UI_PERMANENT:
                    break;
                default:
                    Debug::LogError(engine::EnumToString(type) +
                                    " is saving in unusual storage : " + StorageTypeName(item->storageType));
                    break;
            }
        }
        ResourceCenter* centre = ResourceCenter::CheckInstanceExist() ? ResourceCenter::Instance() : nullptr;
        for (const ResourceItemPtr& item : unload) {
            if (centre) centre->UnloadResource(*item, true);
            std::erase(loads->second, item);
        }
        if (loads->second.empty()) {
            if (UIBase* ui = FindUI(type)) {
                if (OverlayCanvas::CheckHasInstance()) OverlayCanvas::Instance()->ReturnChildToUI(type);
                engine::Destroy(ui->gameObject());
            }
            uiScriptTable_.erase(type);
            uiLoadResourceDic_.erase(loads);
        }
    }
    const std::vector<std::string> pool{GamePoolManager::GetUIPoolName(UITypeAssetName(type))};
    GamePoolManager::DestroyPool(&pool);
}

void UIManager::CleanAllUI(const Action<>&) {
    if (Timer::CheckHasInstance())
        for (const auto& [type, id] : uiTimerIDs_)
            if (id > 0) Timer::Instance()->RemoveEvent(id);
    uiTimerIDs_.clear();
    std::vector<UIType> types;
    for (const auto& [type, ui] : uiScriptTable_) types.push_back(type);
    for (UIType type : types) ReleaseUI(type);
    uiDisplayStateInLoading_.clear();
    initCBs_.clear();
    getScriptCBs_.clear();
    getGOCBs_.clear();
    pageHistory_.clear();
    preloadList_.clear();
}

void UIManager::PreloadUI(UIType type, bool doInit, const LoadingFinishedDelegate& finishCB, bool async,
                          bool ignoreRamSizeCheck) {
    const bool low = GameSettingSystem::Instance() && GameSettingSystem::Instance()->RamSize() == SystemRamSize::Low;
    if (low && !ignoreRamSizeCheck) {
        if (DelegateExtended::CheckAllValidity(finishCB)) finishCB.Invoke(nullptr, "", nullptr, ResourceArgs{});
        return;
    }
    if (UIBase* ui = FindUI(type)) {
        if (DelegateExtended::CheckAllValidity(finishCB))
            finishCB.Invoke(ui->gameObject(), UIPrefabPath(type), nullptr, ResourceArgs{});
        return;
    }
    if (std::find(preloadList_.begin(), preloadList_.end(), type) != preloadList_.end()) return;
    preloadList_.push_back(type);
    if (doInit) {
        LoadUIGO(type, true);
        return;
    }
    storageType_ = UIUtility::GetStorageTypeByRamSize();
    if (ResourceCenter* centre = ResourceCenter::Instance())
        centre->LoadSingleResource(
            ResourceItem::Make(UIPrefabPath(type), EResourceType::RES_GAMEOBJ, storageType_, true, async), finishCB);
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
    DelegateExtended::SmartInvoke(callback);
}

// ---- Screen facts --------------------------------------------------------------------------------------------------

engine::Vector2 UIManager::RealScreenSize() {
    if (!realScreenSize_) {
        engine::Vector2 size;
        if (engine::ui::Canvas* c = UICanvas())
            if (auto* rt = engine::ui::RectTransform::Of(c->gameObject())) size = rt->size();
        if (auto* root = engine::ui::RectTransform::Of(uiRoot_.get())) size = size + root->sizeDelta();
        realScreenSize_ = size;
    }
    return *realScreenSize_;
}

float UIManager::RealScreenBorderOffset() {
    float canvasWidth = 0;
    if (engine::ui::Canvas* c = UICanvas())
        if (auto* rt = engine::ui::RectTransform::Of(c->gameObject())) canvasWidth = rt->size().x;
    return (canvasWidth - RealScreenSize().x) * 0.5f;
}

void UIManager::SetCanvasIs3D(bool is3D) {
    engine::ui::Canvas* c = UICanvas();
    engine::ui::Camera* cam = UICamera();
    if (!c || !cam) return;
    cam->orthographic = !is3D;
    c->set_planeDistance(is3D ? 8.2f : 1.0f);
}

void UIManager::SetCameraClearFlags(engine::ui::CameraClearFlags flags) {
    if (engine::ui::Camera* cam = UICamera()) cam->clearFlags = flags;
}

}  // namespace Korvane
