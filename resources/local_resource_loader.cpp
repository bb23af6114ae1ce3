/*
 * Loads one resource item in a routine owned by the caller's component, trying a few path prefixes
 * in turn, then hands the result to requests_ whether or not something was found.
 */
#include "resources/local_resource_loader.h"

#include <memory>
#include <string>

#include "resources/resource_log.h"

namespace Korvane {

void LocalResourceLoader::Load(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind) {
    // delayed_ is asked once, as the load starts; when unset, there is no delay.
    owner.StartCoroutine(Run(item, kind, delayed_ && delayed_()));
}

// Runs on the centre's component: it is never resumed once the centre is gone.
engine::Routine LocalResourceLoader::Run(ResourceItemPtr item, AssetKind kind, bool delay) {
    item->inProgress = true;
    if (delay)
        for (int i = 0; i < 5; ++i) co_yield engine::WaitOneFrame;
    ResourceSource& source = CurrentResourceSource();
    engine::ObjectRef found;
    std::string path;
    // The first hit wins, so an asset under ResourcesAB/ hides one of the same name at the root.
    for (const char* prefix : {"ResourcesAB/", "", "Debug/"}) {
        path.assign(prefix).append(item->resourceName);
        if (!item->loadAsync) {
            found = source.Load(path, kind);
        } else {
            const std::shared_ptr<PendingAssetLoad> pending = source.LoadAsync(path, kind);
            while (pending && !pending->isDone()) co_yield engine::WaitOneFrame;
            found = pending ? pending->asset() : nullptr;
        }
        if (found) break;
    }
    if (!found && resource_log::LoggerEnabled())
        resource_log::Warning("Load from Resource fail : " + item->resourceName);
    // Reached with null on failure too, so a failed request is also finished.
    requests_.Finish(item, found.get());
}

}  // namespace Korvane
