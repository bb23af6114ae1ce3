#pragma once
// The screens by type: each screen's template is loaded once through the resource centre and
// instantiated under the UI root; callers waiting for a screen are answered when it is ready; screens
// and their assets are released on request and at the stage change.
//
// Templates live in system-UI-permanent storage (the loading screen and the message box, never
// released), else in UI-permanent storage on a device of the high memory class (released at the stage
// change) or scene storage (released after each hide unless the screen keeps its resources).

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/callback.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "ui/ui_type.h"

namespace engine {
class SceneObject;
}

namespace Korvane {

class UIBase;

class ScreenCache {
public:
    using GetScriptCallback = Callback<UIBase*>;
    using GetGOCallback = Callback<engine::SceneObject*>;

    // Load callbacks act for `owner`, so none runs once it is gone.
    explicit ScreenCache(engine::Object* owner) : owner_(owner) {}

    // "Prefabs/UI/" + the type's string value.
    static std::string PrefabPath(UIType type);

    // Screens go under `root`; the loading screen and the message box become system-UI-permanent.
    void Initialise(engine::SceneObject* root);
    EStorageType storageType() const noexcept { return storageType_; }
    const std::vector<UIType>& preloadList() const noexcept { return preloadList_; }

    UIBase* Find(UIType type) const;
    std::vector<UIType> Types() const;
    // The screen now when it is loaded, else once its template is (loading it).
    void Get(UIType type, const GetScriptCallback& callback, bool async);
    // The screen now when it is loaded; else the callback waits, and the template loads only when forced.
    bool TryGet(UIType type, UIBase*& script, const GetScriptCallback& callback, bool forceGet, bool async);
    void RegisterInitCB(UIType type, const Callback<>& callback);
    void RegisterGetGOCB(UIType type, const GetGOCallback& callback);
    void Preload(UIType type, bool doInit, const LoadingFinishedDelegate& finishCB, bool async,
                 bool ignoreRamSizeCheck);
    void Release(UIType type);
    // Every screen but the system-UI-permanent ones released; every waiting callback and the preload list
    // forgotten.
    void ReleaseAll();
    // The system-UI-permanent screens' loads given back, for when the cache's owner goes: the next owner
    // loads them anew, so the resource centre's count must not keep this one's.
    void ReleaseSystemScreens();

private:
    EStorageType StorageFor(UIType type);
    void Load(UIType type, bool async);
    void OnLoaded(engine::Object* obj, const std::string& name, const ResourceItemPtr& item, const ResourceArgs& args);
    void Place(engine::SceneObject* go, UIType type);

    engine::Object* owner_;
    engine::Ref<engine::SceneObject> root_;
    std::map<UIType, engine::Ref<UIBase>> uiScriptTable_;
    std::map<UIType, std::vector<ResourceItemPtr>> uiLoadResourceDic_;
    std::map<UIType, GetScriptCallback> getScriptCBs_;
    std::map<UIType, GetGOCallback> getGOCBs_;
    std::map<UIType, Callback<>> initCBs_;
    std::vector<UIType> preloadList_;
    std::vector<UIType> systemUIPermanentList_;
    EStorageType storageType_ = EStorageType::STORAGE_SCENE;
    std::vector<EStorageType> storageTypeHistory_;
};

}  // namespace Korvane
