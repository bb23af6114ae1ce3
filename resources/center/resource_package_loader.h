#pragma once
// Named packages of resources loaded together (LoadMultiResources). Each file is loaded through the centre
// with the caller's per-file callbacks followed by the package's own bookkeeping; the package's finish
// callback runs once every file has been answered, or at once when none of them started a load (all
// answered from the tables, queued behind other loads, or refused). A package name runs once at a time.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "resources/center/resource_tables.h"

namespace Korvane {

class ResourcePackageLoader {
public:
    // Loads one file as LoadSingleResource does: true only when a new load was started.
    using LoadOne = std::function<bool(const ResourceItemPtr&, const LoadingFinishedDelegate&,
                                       const LoadingProgressDelegate&, const ResourceArgs&)>;

    explicit ResourcePackageLoader(LoadOne loadOne) : loadOne_(std::move(loadOne)) {}

    // `owner` is the target of the package's per-file callbacks (none run once it is gone). The package's
    // callbacks are registered with packageArgs; each file is loaded with fileArgs (the package name first).
    void Load(engine::Ref<engine::Component> owner, const std::string& packageName,
              const std::vector<std::string>& names, const std::vector<ResourceItemPtr>& items,
              const LoadingFinishedDelegate& packageFinish, const LoadingProgressDelegate& packageProgress,
              const LoadingFinishedDelegate& oneFinish, const LoadingProgressDelegate& oneProgress,
              const ResourceArgs& packageArgs, const ResourceArgs& fileArgs);

    bool IsLoading(const std::string& packageName) const { return packageTable_.count(packageName) > 0; }

    // The pseudo-request that stands for a whole package: {name, RES_GAMEOBJ, STORAGE_ERROR, instant, sync}.
    static ResourceItemPtr PackageRequest(const std::string& packageName);

private:
    void OnLoadPackageObjFinish(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                                const ResourceArgs& args);
    void OnLoadPackageObjProgress(float progress, const std::string& name, const ResourceArgs& args);

    LoadOne loadOne_;
    ResourceNameMap<std::vector<std::string>> packageTable_;  // package name -> its resource names
};

}  // namespace Korvane
