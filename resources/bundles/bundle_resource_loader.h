#pragma once
// The resource centre's asset-bundle source, used while the centre is ready and its source is ASSET_BUNDLE.
//
// A request whose resource a bundle holds (the download manager's path cache says which) waits in the
// bundle load queue; the centre's late update starts at most DownloadThreadLimit bundle loads at once, each
// a routine that has the manager download the bundle (dependencies first), then takes the asset from it,
// stores it counted 1 as the built-in path does, and unloads the bundle and its dependencies once no
// waiting request and no running scene-bundle load needs them. A request no bundle holds falls back to the
// built-in resources. Bundle packages download a list of bundles one at a time; scene bundles hand their
// scenes to the engine's scene loader and stay loaded until the next stage change.
//
// Sound forms: a bundle whose download fails (after the manager's retries), or that the configured manager
// will not download, ends what waits for it: the request fails, the package bundle's callback gets false
// and the package completes, and the scene-bundle load calls its callback (the scene then cannot load).
// Nothing waits forever. Every routine runs on the centre's component and ends with it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/loading_delegate.h"
#include "resources/bundles/asset_bundle.h"
#include "resources/center/local_resource_loader.h"
#include "resources/center/resource_load_source.h"
#include "resources/center/resource_requests.h"
#include "resources/center/resource_tables.h"

namespace Korvane {

class ResourceCenter;
class DownloadManager;

class BundleResourceLoader final : public ResourceLoadSource {
public:
    BundleResourceLoader(ResourceCenter& centre, ResourceRequests& requests, LocalResourceLoader& local)
        : centre_(centre), requests_(requests), local_(local) {}

    // The bundle branch of a load.
    void Load(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind) override;
    // Starts the queued bundle download and bundle loads there is room for.
    void LateUpdate(engine::Component& owner);

    // Bundle packages.
    void AddToBundlePackage(const std::string& bundleName, const std::string& bundlePackageName);
    void DownloadBundlePackage(engine::Component& owner, const std::string& bundlePackageName,
                               const LoadingFinishedDelegate& finishDelegate,
                               const LoadingFinishedDelegate& oneFinishDelegate,
                               const LoadingProgressDelegate& progressDelegate);
    void StartDownloadBundle(engine::Component& owner, const std::string& bundleName);
    void CheckDownloadBundleDone(engine::Object* obj, const std::string& bundleName, const ResourceItemPtr& item,
                                 const ResourceArgs& args);

    // Scene bundles.
    void GetSceneResource(engine::Component& owner, const std::string& sceneName,
                          const LoadingDelegate::VoidDelegate& finishDelegate);
    void ClearSceneABTable(bool unloadBundles);
    // Disposes the bundle and its dependencies unless a waiting request (but `ignoring`) or a running
    // scene-bundle load needs them.
    void TryToUnloadDependBundle(const std::string& bundleName, std::string_view ignoring = {});

    // Drops the expired requests from the bundle load queue.
    void DropExpired();

    const std::vector<ResourceItemPtr>& resourcesLoadQuene() const noexcept { return resourcesLoadQuene_; }
    const std::vector<std::string>& nowLoadingResourceList() const noexcept { return nowLoadingResourceList_; }
    const std::vector<std::string>& bundleLoadQueue() const noexcept { return bundleLoadQueue_; }
    const std::vector<std::string>& nowLoadingBundleList() const noexcept { return nowLoadingBundleList_; }
    const std::vector<std::string>& sceneDependBundleLoadingList() const noexcept {
        return sceneDependBundleLoadingList_;
    }
    // The scene bundle stored under its name, or null.
    AssetBundle* SceneBundle(const std::string& sceneBundleName) const;
    size_t SceneBundleCount() const noexcept { return sceneABTable_.size(); }
    bool HasBundlePackage(const std::string& bundlePackageName) const {
        return bundleNameTable_.count(bundlePackageName) > 0;
    }

private:
    engine::Routine LoadAssetBundle(ResourceItemPtr item, AssetKind kind);
    engine::Routine DownloadBundle(std::string bundlePackageName, std::string bundleName,
                                   LoadingFinishedDelegate finishDelegate, LoadingProgressDelegate progressDelegate);
    engine::Routine LoadSceneBundle(std::string sceneBundleName, LoadingDelegate::VoidDelegate finishDelegate);

    // Ends a package bundle's download: out of the download slot, into the package's done list, its
    // callback told the outcome, its registrations removed.
    void EndPackageBundle(const std::string& bundlePackageName, const std::string& bundleName,
                          const LoadingFinishedDelegate& finishDelegate, bool success);

    ResourceCenter& centre_;
    ResourceRequests& requests_;
    LocalResourceLoader& local_;
    std::vector<ResourceItemPtr> resourcesLoadQuene_;
    std::vector<std::string> nowLoadingResourceList_;
    std::vector<std::string> bundleLoadQueue_;
    std::vector<std::string> nowLoadingBundleList_;
    ResourceNameMap<std::vector<std::string>> bundleNameTable_;  // package -> its bundles
    ResourceNameMap<engine::Ref<AssetBundle>> sceneABTable_;
    std::vector<std::string> sceneDependBundleLoadingList_;
};

}  // namespace Korvane
