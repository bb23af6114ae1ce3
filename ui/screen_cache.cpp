/*
 * Keeps one screen per UIType together with the loaded resource items behind it. Get, a forced
 * TryGet and Preload with doInit go through Load; OnLoaded then records the item, instantiates the
 * screen if there is none, and answers the waiting callbacks. Preload without doInit hands its
 * load to the caller's delegate instead. Release gives the items back and destroys the screen once
 * no item is left, so an item in system-permanent storage keeps its screen alive. Initialise has
 * to run before the first load.
 */
#include "ui/screen_cache.h"

#include <algorithm>
#include <utility>

#include "data/game_setting_system.h"
#include "data/settings/utility_config.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/templates/template.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/logger.h"
#include "resources/center/resource_center.h"
#include "resources/pools/game_pool_manager.h"
#include "ui/overlay_canvas.h"
#include "ui/ui_base.h"
#include "ui/ui_utility_device.h"

namespace Korvane {
namespace {

struct LoadedToken {
    int id = 1;
};

}  // namespace

std::string ScreenCache::PrefabPath(UIType type) {
    std::string path = UtilityConfig::prefabsUIPath;
    path += UITypeAssetName(type);
    return path;
}

// Before this runs there is no root, so Place would do nothing, and the permanent list is empty,
// so StorageFor would class the loading screen by memory size like the others.
void ScreenCache::Initialise(engine::SceneObject* root) {
    root_ = root;
    storageType_ = UIUtility::GetStorageTypeByRamSize();
    storageTypeHistory_.push_back(storageType_);
    systemUIPermanentList_ = {UIType::UI_LOADING, UIType::UI_CONFIREM_DIALOG};
}

// The permanent list is checked first, so UI_LOADING gets system-permanent storage whatever the
// device's memory. Only choices made by memory size are added to the history.
EStorageType ScreenCache::StorageFor(UIType type) {
    if (std::find(systemUIPermanentList_.begin(), systemUIPermanentList_.end(), type) != systemUIPermanentList_.end())
        return EStorageType::STORAGE_SYSTEM_UI_PERMANENT;
    const EStorageType storage = UIUtility::GetStorageTypeByRamSize();
    storageTypeHistory_.push_back(storage);
    return storage;
}

// The type travels as the sole ResourceArgs entry; OnLoaded reads it back from args[0] to know
// which screen the load was for.
void ScreenCache::Load(UIType type, bool async) {
    ResourceCenter* centre = ResourceCenter::Instance();
    if (!centre) return;
    auto item = ResourceItem::Make(PrefabPath(type), EResourceType::RES_GAMEOBJ, StorageFor(type), true, async);
    centre->LoadSingleResource(item,
                               LoadingFinishedDelegate::Make(
                                   owner_,
                                   [this](engine::Object* obj, const std::string& name, const ResourceItemPtr& loaded,
                                          const ResourceArgs& args) { OnLoaded(obj, name, loaded, args); },
                                   LoadedToken{}),
                               {}, ResourceArgs{type});
}

void ScreenCache::OnLoaded(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                           const ResourceArgs& args) {
    const UIType* typeArg = args.empty() ? nullptr : std::any_cast<UIType>(&args[0]);
    if (!typeArg || !obj) return;  // a failed load leaves the waiting callbacks held
    const UIType type = *typeArg;
    // Recorded even when the screen already exists. Two Get calls made before the first load ends
    // start two loads: the second adds its item but no second screen, and Release later gives both
    // back.
    uiLoadResourceDic_[type].push_back(item);
    if (!Find(type)) {
        auto* asset = dynamic_cast<engine::JsonAsset*>(obj);
        engine::SceneObject* go = asset ? engine::ui::Instantiate(*asset, root_.get()) : nullptr;
        UIBase* ui = go ? go->GetComponent<UIBase>() : nullptr;
        if (!ui) {
            if (Logger::IsEnabled()) Logger::LogError(Logger::LogType::UI, name + " holds no screen");
            // An instance without a UIBase can't be entered in the table, so it is destroyed
            // rather than left under the root.
            if (go) engine::Destroy(go);
        } else {
            Place(go, type);
            uiScriptTable_[type] = ui;
            // The screen is in the table but inactive when the callbacks below receive it.
            go->SetActive(false);
        }
    }
    UIBase* ui = Find(type);
    if (auto it = getScriptCBs_.find(type); it != getScriptCBs_.end() && ui) {
        // Taken out of the map before the call, so a callback that registers again for this type
        // creates a new entry instead of having it erased afterwards.
        const GetScriptCallback cb = std::move(it->second);
        getScriptCBs_.erase(it);
        DelegateExtended::SmartInvoke(cb, ui);
    }
    // Looked up again because the callback just run may have released the screen.
    ui = Find(type);
    if (auto it = getGOCBs_.find(type); it != getGOCBs_.end() && ui) {
        const GetGOCallback cb = std::move(it->second);
        getGOCBs_.erase(it);
        DelegateExtended::SmartInvoke(cb, ui->gameObject());
    }
    if (auto it = initCBs_.find(type); it != initCBs_.end() && it->second) {
        // Copied and left in the map: unlike the two kinds above, an init callback runs again at
        // each later load of the type. The copy stays valid if the callback replaces its own
        // entry.
        const Callback<> cb = it->second;
        DelegateExtended::SmartInvoke(cb);
    }
}

void ScreenCache::Place(engine::SceneObject* go, UIType type) {
    if (!root_) return;
    go->set_name(std::string(UITypeAssetName(type)));
    go->SetParent(root_.get(), true);
    engine::Transform* t = go->transform();
    // The local values are reset after parenting, since changing the parent can alter them.
    t->set_localScale({1, 1, 1});
    t->set_localPosition({0, 0, 0});
    t->set_localRotation(engine::Quaternion());
    if (auto* rt = engine::ui::RectTransform::Of(go)) {
        rt->set_offsetMin({0, 0});
        rt->set_offsetMax({0, 0});
    }
}

// Null when the type has no table entry or when the entry's reference is empty.
UIBase* ScreenCache::Find(UIType type) const {
    auto it = uiScriptTable_.find(type);
    return it == uiScriptTable_.end() ? nullptr : it->second.get();
}

std::vector<UIType> ScreenCache::Types() const {
    std::vector<UIType> types;
    for (const auto& [type, ui] : uiScriptTable_) types.push_back(type);
    return types;
}

void ScreenCache::Get(UIType type, const GetScriptCallback& callback, bool async) {
    if (UIBase* ui = Find(type)) {
        DelegateExtended::SmartInvoke(callback, ui);
        return;
    }
    // Registered before Load, so the callback is already waiting if the load completes within the
    // call. It joins those already waiting, whereas RegisterInitCB and RegisterGetGOCB replace the
    // earlier one.
    if (callback) getScriptCBs_[type] = RemoveThenAdd(getScriptCBs_[type], callback);
    Load(type, async);
}

bool ScreenCache::TryGet(UIType type, UIBase*& script, const GetScriptCallback& callback, bool forceGet, bool async) {
    if (UIBase* ui = Find(type)) {
        script = ui;
        DelegateExtended::SmartInvoke(callback, ui);
        return true;
    }
    script = nullptr;
    if (callback) getScriptCBs_[type] = RemoveThenAdd(getScriptCBs_[type], callback);
    // Without forceGet the callback waits until some other call loads this type.
    if (forceGet) Load(type, async);
    return false;
}

void ScreenCache::RegisterInitCB(UIType type, const Callback<>& callback) {
    if (callback) initCBs_[type] = callback;
}

void ScreenCache::RegisterGetGOCB(UIType type, const GetGOCallback& callback) {
    if (callback) getGOCBs_[type] = callback;
}

void ScreenCache::Preload(UIType type, bool doInit, const LoadingFinishedDelegate& finishCB, bool async,
                          bool ignoreRamSizeCheck) {
    const bool low = GameSettingSystem::Instance() && GameSettingSystem::Instance()->RamSize() == SystemRamSize::Low;
    if (low && !ignoreRamSizeCheck) {
        // On a low-memory device the preload is skipped, but finishCB is still answered, with a
        // null object.
        if (DelegateExtended::CheckAllValidity(finishCB)) finishCB.Invoke(nullptr, "", nullptr, ResourceArgs{});
        return;
    }
    if (UIBase* ui = Find(type)) {
        if (DelegateExtended::CheckAllValidity(finishCB))
            finishCB.Invoke(ui->gameObject(), PrefabPath(type), nullptr, ResourceArgs{});
        return;
    }
    if (std::find(preloadList_.begin(), preloadList_.end(), type) != preloadList_.end()) return;
    // The type stays listed until ReleaseAll, and while it is listed a further preload starts no
    // load.
    preloadList_.push_back(type);
    if (doInit) {
        Load(type, true);
        return;
    }
    storageType_ = UIUtility::GetStorageTypeByRamSize();
    // This load bypasses OnLoaded: no screen is instantiated and no item is recorded for Release.
    if (ResourceCenter* centre = ResourceCenter::Instance())
        centre->LoadSingleResource(
            ResourceItem::Make(PrefabPath(type), EResourceType::RES_GAMEOBJ, storageType_, true, async), finishCB);
}

void ScreenCache::Release(UIType type) {
    auto loads = uiLoadResourceDic_.find(type);
    if (loads == uiLoadResourceDic_.end()) {
        Debug::LogError(" Unload a never loaded UI prefab : " + engine::EnumToString(type));
    } else {
        // Items are collected first and erased in a second loop, because erasing from the vector
        // while iterating over it would invalidate the iteration.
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
        // A system-permanent item is never collected above, so its list stays non-empty and the
        // screen survives.
        if (loads->second.empty()) {
            if (UIBase* ui = Find(type)) {
                // Objects moved to the overlay canvas are no longer under the screen, so they must
                // return before the destroy to go with it.
                if (OverlayCanvas::CheckHasInstance()) OverlayCanvas::Instance()->ReturnChildToUI(type);
                engine::Destroy(ui->gameObject());
            }
            uiScriptTable_.erase(type);
            uiLoadResourceDic_.erase(loads);
        }
    }
    // Runs whether or not the type had been loaded.
    const std::vector<std::string> pool{GamePoolManager::GetUIPoolName(UITypeAssetName(type))};
    GamePoolManager::DestroyPool(&pool);
}

// Drops only the items; the screens and their table entries stay. A later Release of such a type
// finds an empty list and destroys the screen.
void ScreenCache::ReleaseSystemScreens() {
    ResourceCenter* centre = ResourceCenter::CheckInstanceExist() ? ResourceCenter::Instance() : nullptr;
    for (auto& [type, items] : uiLoadResourceDic_) {
        auto systemScreen = [](const ResourceItemPtr& item) {
            return item->storageType == EStorageType::STORAGE_SYSTEM_UI_PERMANENT;
        };
        for (const ResourceItemPtr& item : items)
            if (centre && systemScreen(item)) centre->UnloadResource(*item, false);
        std::erase_if(items, systemScreen);
    }
}

void ScreenCache::ReleaseAll() {
    // Types() returns a copy, which matters because Release erases from the table being listed.
    for (UIType type : Types()) Release(type);
    initCBs_.clear();
    getScriptCBs_.clear();
    getGOCBs_.clear();
    preloadList_.clear();
}

}  // namespace Korvane
