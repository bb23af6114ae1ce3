/*
 * Loads assets for a component through the ResourceLoader and keeps a list of those that arrived,
 * so they can be released together. Each load passes two delegates: the recorder, which puts the
 * item in loadResourceList_, and the caller's own finish delegate. Sprite loads take the same
 * path, with the target widget and the completion callback travelling in the argument list until
 * OnLoadSingleSprite unpacks them. Releases go through Release, which needs a loader that already
 * exists, whereas loads ask for the instance.
 */
#include "framework/auto_unload_behaviour.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "framework/application_status_sensor.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/logger.h"
#include "framework/resource_loader.h"
#include "framework/sprite_image.h"

namespace Korvane {
namespace {

// Falls back to the component's own name when it has no scene object, so building a log text never
// dereferences null.
std::string ObjectName(const engine::Component& c) { return c.gameObject() ? c.gameObject()->name() : c.name(); }

// Releases go to the live centre only: a centre made now would hold nothing, and making one while the
// engine tears scenes down would add an object to a dying world.
bool Release(const ResourceItem& item) {
    ResourceLoader* loader = ResourceLoader::Existing();
    // With no loader the answer is false, just as for an unconfirmed release, so UnloadResource
    // counts the item as failed.
    return loader && loader->UnloadResource(item, false);
}

}  // namespace

const LoadingFinishedDelegate& AutoUnloadBehaviour::Recorder() {
    // The same entry as binding AddToLoadList, made once and small enough to copy without allocating.
    if (!recorder_) {
        recorder_ = LoadingFinishedDelegate::Make(
            this,
            [this](engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                   const ResourceArgs& args) { AddToLoadList(obj, name, item, args); },
            &AutoUnloadBehaviour::AddToLoadList);
    }
    return recorder_;
}

// Only reports the early call; the load that asked for the check goes on. The doAwake_ flag is set
// by the base MiddleLayerAwake, so an override that leaves the base out triggers this error on
// loads that come through the item overload.
void AutoUnloadBehaviour::CheckAwake(const std::string& resourceName) const {
    if (doAwake_) return;
    const std::string go = ObjectName(*this);
    Debug::LogError("[AutoUnloadBehaviour] : Load <color=red>[" + resourceName +
                    "]</color> must after Awake   <color=red>[GoName = " + go + "] [script name = " + go + "]</color>");
}

bool AutoUnloadBehaviour::LoadSingleResource(std::string resourceName, LoadingFinishedDelegate finishDelegate,
                                             LoadingProgressDelegate progressDelegate, ResourceArgs args) {
    // A load by name alone gets scene storage; the next overload lets the caller choose the
    // storage.
    return LoadNamed(std::move(resourceName), EStorageType::STORAGE_SCENE, std::move(finishDelegate),
                     std::move(progressDelegate), std::move(args));
}

bool AutoUnloadBehaviour::LoadSingleResource(std::string resourceName, EStorageType eStorageType,
                                             LoadingFinishedDelegate finishDelegate,
                                             LoadingProgressDelegate progressDelegate, ResourceArgs args) {
    return LoadNamed(std::move(resourceName), eStorageType, std::move(finishDelegate), std::move(progressDelegate),
                     std::move(args));
}

// The rvalue references bind to the by-value parameters of the two overloads above, so name,
// delegates and arguments are moved once into the loader rather than at each step. Both overloads
// get a game object resource with instantLoad true and loadAsync false; other kinds need the
// overload that takes the resource type.
bool AutoUnloadBehaviour::LoadNamed(std::string&& resourceName, EStorageType eStorageType,
                                    LoadingFinishedDelegate&& finishDelegate,
                                    LoadingProgressDelegate&& progressDelegate, ResourceArgs&& args) {
    ResourceLoader* loader = ResourceLoader::Instance();
    if (!loader) return false;
    loader->LoadSingleResourceRecorded(
        ResourceItem::Make(std::move(resourceName), EResourceType::RES_GAMEOBJ, eStorageType, true, false), Recorder(),
        std::move(finishDelegate), std::move(progressDelegate), std::move(args));
    // The result is false whether or not a loader was there, so it must not be read as the outcome
    // of the load.
    return false;
}

bool AutoUnloadBehaviour::LoadSingleResource(std::string resourceName, EResourceType eResourceType,
                                             EStorageType eStorageType, bool instantLoad, bool loadAsync,
                                             LoadingFinishedDelegate finishDelegate,
                                             LoadingProgressDelegate progressDelegate, ResourceArgs args) {
    return LoadSingleResource(
        ResourceItem::Make(std::move(resourceName), eResourceType, eStorageType, instantLoad, loadAsync),
        std::move(finishDelegate), std::move(progressDelegate), std::move(args));
}

bool AutoUnloadBehaviour::LoadSingleResource(const ResourceItemPtr& item, LoadingFinishedDelegate finishDelegate,
                                             LoadingProgressDelegate progressDelegate, ResourceArgs args) {
    // A null item is checked under an empty name, so the check itself never dereferences it. The
    // overload with the explicit resource type ends here too and gets the same check.
    CheckAwake(item ? item->resourceName : std::string());
    ResourceLoader* loader = ResourceLoader::Instance();
    if (!loader) return false;
    loader->LoadSingleResourceRecorded(item, Recorder(), std::move(finishDelegate), std::move(progressDelegate),
                                       std::move(args));
    return false;
}

// A failed load is not recorded, so it is never released.
void AutoUnloadBehaviour::AddToLoadList(engine::Object* obj, const std::string& /*name*/, const ResourceItemPtr& item,
                                        const ResourceArgs& /*args*/) {
    if (obj && item) {
        // Duplicates are kept on purpose of the count: an item that arrives twice has two entries,
        // and UnloadResource then releases it twice, once per recorded load.
        loadResourceList_.push_back(item);
        return;
    }
    if (Logger::IsEnabled()) {
        Logger::LogError(Logger::LogType::ResourceCenter,
                         "<color=magenta>[AutoUnloadBehaviour]</color>  Load failed.  Name = [" +
                             (item ? item->resourceName : std::string()) + "]");
    }
}

void AutoUnloadBehaviour::LoadSingleSprite(engine::Ref<engine::Component> image, std::string fullPathName,
                                           Callback<bool> completeCB) {
    // OnLoadSingleSprite is virtual, so the bound member pointer reaches a derived class's
    // override. The argument order, widget first and completion second, is what the handler
    // expects, and the types stored in std::any must match its casts exactly, or it sees null.
    LoadSingleResource(std::move(fullPathName), EResourceType::RES_SPRITE, EStorageType::STORAGE_SCENE, true, true,
                       LoadingFinishedDelegate::Bind(this, &AutoUnloadBehaviour::OnLoadSingleSprite), {},
                       ResourceArgs{std::any(image), std::any(std::move(completeCB))});
}

void AutoUnloadBehaviour::LoadSingleSprite(engine::Ref<engine::Component> image, std::string_view spritePath,
                                           std::string_view spriteName, Callback<bool> completeCB) {
    // With "ui/" and "icon" the full name is "ui/icon", but with "ui" and "icon" it is "uiicon",
    // so the path must bring its own separator.
    std::string full(spritePath);
    full += spriteName;
    LoadSingleSprite(image, std::move(full), std::move(completeCB));
}

void AutoUnloadBehaviour::OnLoadSingleSprite(engine::Object* obj, const std::string& /*name*/,
                                             const ResourceItemPtr& /*item*/, const ResourceArgs& args) {
    bool success = false;
    const auto* image = args.empty() ? nullptr : std::any_cast<engine::Ref<engine::Component>>(&args[0]);
    // The typeid test accepts exactly SpriteAsset, not a class derived from it, which makes the
    // static_cast below valid. A failed load gives a null obj and falls through with success still
    // false.
    if (image && obj && typeid(*obj) == typeid(engine::SpriteAsset)) {
        // The load is asynchronous, so the widget may be gone when the asset arrives; the
        // reference is therefore resolved here and not when the load starts.
        if (engine::Component* widget = image->get()) {
            // A widget that does not implement SpriteImage shows nothing and logs nothing; the
            // completion just receives false.
            if (auto* target = dynamic_cast<SpriteImage*>(widget)) {
                target->ShowSprite(static_cast<engine::SpriteAsset*>(obj));
                success = true;
            }
        } else {
            Debug::LogError("OnLoadSingleSprite Image is null.");
        }
    }
    // The completion is optional for callers that bind this handler with fewer arguments; when
    // present and valid, it runs on failure as well as on success.
    if (args.size() < 2) return;
    if (const auto* done = std::any_cast<Callback<bool>>(&args[1])) {
        if (DelegateExtended::CheckAllValidity(*done)) done->Invoke(success);
    }
}

bool AutoUnloadBehaviour::TryGetResourceItem(std::string_view name, ResourceItemPtr& resourceItem) const {
    // Clearing the output first means that a miss leaves null and not an item from an earlier
    // search.
    resourceItem.reset();
    if (name.empty()) return false;
    for (const ResourceItemPtr& item : loadResourceList_) {
        if (item && item->resourceName == name) {
            resourceItem = item;
            return true;
        }
    }
    return false;
}

bool AutoUnloadBehaviour::UnloadSingleResource(const ResourceItemPtr& resourceItem) {
    if (!resourceItem) return false;
    // Removes one entry only: with A, B, A recorded, unloading A leaves B, A, so the second load
    // of A stays on record.
    auto it = std::find(loadResourceList_.begin(), loadResourceList_.end(), resourceItem);
    if (it != loadResourceList_.end()) loadResourceList_.erase(it);
    return Release(*resourceItem);
}

bool AutoUnloadBehaviour::UnloadResource() {
    if (ApplicationStatusSensor::IsQuitting()) return false;
    bool allReleased = true;
    // Iterates over a copy, so a change to loadResourceList_ during a release cannot invalidate
    // the loop.
    const std::vector<ResourceItemPtr> items = loadResourceList_;
    for (const ResourceItemPtr& item : items) {
        // A failure does not stop the loop: if the second of three items fails, the third is still
        // released and the result is false. An empty list gives true.
        if (Release(*item)) continue;
        allReleased = false;
        if (Logger::IsEnabled()) {
            Logger::Log(Logger::LogType::ResourceCenter,
                        "Unload " + item->resourceName + " by " + ObjectName(*this) + " failed");
        }
    }
    return allReleased;
}

}  // namespace Korvane
