#pragma once
// The base of screens, panels, list items and per-scene services. It splits each engine notification into
// a framework layer (MiddleLayer..., overridden by base classes such as the screen base) and a game layer
// (Extended..., overridden by concrete screens), run in a fixed order so a concrete class never has to
// call its framework base. It also loads assets through the resource centre for the component, records
// every asset that arrived, and releases them all when the component is destroyed.
//
// An override of MiddleLayerAwake or MiddleLayerOnDestroy must run the base's: the first marks the
// component as woken, the second releases its assets.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "framework/callback.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"

namespace Korvane {

class AutoUnloadBehaviour : public engine::Component {
public:
    static constexpr std::string_view PIC_FORMAT = "{0}{1}";

    // Engine notifications, split into the two layers. Destruction runs the game layer first, so it may
    // still use the component's assets.
    void Awake() final {
        MiddleLayerAwake();
        ExtendedAwake();
    }
    void OnEnable() final {
        MiddleLayerOnEnable();
        ExtendedOnEnable();
    }
    void OnDisable() final {
        MiddleLayerOnDisable();
        ExtendedOnDisable();
    }
    void Update() final {
        MiddleLayerUpdate();
        ExtendedUpdate();
    }
    void OnDestroy() final {
        ExtendedOnDestroy();
        MiddleLayerOnDestroy();
    }

    // Loads through the resource centre; the outcome reaches the caller only through finishDelegate, after
    // the arrived asset has been recorded. Each answers false.
    bool LoadSingleResource(std::string resourceName, LoadingFinishedDelegate finishDelegate,
                            LoadingProgressDelegate progressDelegate = {}, ResourceArgs args = {});
    bool LoadSingleResource(std::string resourceName, EStorageType eStorageType, LoadingFinishedDelegate finishDelegate,
                            LoadingProgressDelegate progressDelegate = {}, ResourceArgs args = {});
    bool LoadSingleResource(std::string resourceName, EResourceType eResourceType, EStorageType eStorageType,
                            bool instantLoad, bool loadAsync, LoadingFinishedDelegate finishDelegate,
                            LoadingProgressDelegate progressDelegate = {}, ResourceArgs args = {});
    bool LoadSingleResource(const ResourceItemPtr& item, LoadingFinishedDelegate finishDelegate,
                            LoadingProgressDelegate progressDelegate = {}, ResourceArgs args = {});

    // The recording step of every load.
    void AddToLoadList(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                       const ResourceArgs& args);

    // Loads the sprite into an image widget (a component implementing SpriteImage) and reports success.
    void LoadSingleSprite(engine::Ref<engine::Component> image, std::string fullPathName, Callback<bool> completeCB);
    // The path is the folder path followed directly by the name (no separator added).
    void LoadSingleSprite(engine::Ref<engine::Component> image, std::string_view spritePath,
                          std::string_view spriteName, Callback<bool> completeCB);

    // The first recorded item of exactly that name.
    bool TryGetResourceItem(std::string_view name, ResourceItemPtr& resourceItem) const;
    // Forgets the first record of the item (if any) and releases it through the resource centre either way.
    bool UnloadSingleResource(const ResourceItemPtr& resourceItem);
    // Releases every recorded item (the list keeps them); true when every release was confirmed. Nothing
    // while the application quits.
    bool UnloadResource();

    const std::vector<ResourceItemPtr>& loadResourceList() const noexcept { return loadResourceList_; }
    bool doAwake() const noexcept { return doAwake_; }

protected:
    virtual void MiddleLayerAwake() { doAwake_ = true; }
    virtual void ExtendedAwake() {}
    virtual void MiddleLayerOnDestroy() { UnloadResource(); }
    virtual void ExtendedOnDestroy() {}
    virtual void MiddleLayerOnEnable() {}
    virtual void ExtendedOnEnable() {}
    virtual void MiddleLayerOnDisable() {}
    virtual void ExtendedOnDisable() {}
    virtual void MiddleLayerUpdate() {}
    virtual void ExtendedUpdate() {}
    // The finish handler of LoadSingleSprite; args are [image, completion, success].
    virtual void OnLoadSingleSprite(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                                    const ResourceArgs& args);

private:
    void CheckAwake(const std::string& resourceName) const;
    // The body of the two overloads by name; they pass their arguments on by reference.
    bool LoadNamed(std::string&& resourceName, EStorageType eStorageType, LoadingFinishedDelegate&& finishDelegate,
                   LoadingProgressDelegate&& progressDelegate, ResourceArgs&& args);
    // AddToLoadList of this component, run before the caller's finish callback of every load.
    const LoadingFinishedDelegate& Recorder();

    std::vector<ResourceItemPtr> loadResourceList_;
    LoadingFinishedDelegate recorder_;  // AddToLoadList for this component, made at the first load
    bool doAwake_ = false;
};

}  // namespace Korvane
