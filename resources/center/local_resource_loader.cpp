/*
 * Looks for an asset in the current resource source under a short list of path prefixes and hands
 * the first hit, or null, to requests_. The public calls choose the prefixes and the delay; Start
 * then either runs LoadNow within the call or starts Run as a routine on the owner. Both mark the
 * item as in progress before searching and try the prefixes in the same order.
 */
#include "resources/center/local_resource_loader.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "resources/center/resource_log.h"

namespace Korvane {

namespace {

// The order matters, as the first hit ends the search. An item named icon is tried as
// ResourcesAB/icon, then icon, then Debug/icon.
constexpr const char* kLocal[] = {"ResourcesAB/", "", "Debug/"};
constexpr const char* kResourcesABThenName[] = {"ResourcesAB/", ""};
constexpr const char* kNameOnly[] = {""};

// What a routine started on the component needs: an object active in the hierarchy.
bool CanRunRoutines(const engine::Component& owner) {
    return owner.gameObject() && owner.gameObject()->activeInHierarchy();
}

// The bundle source's log line before each of its lookups.
void LogFallback(const char* prefix, const std::string& name) {
    if (!resource_log::LoggerEnabled()) return;
    if (*prefix) {
        resource_log::Info("Try to load from local resource: " + std::string(prefix) + name);
    } else {
        resource_log::Info("Load from ResourcesAB failed, try to load from local resource: " + name);
    }
}

}  // namespace

std::span<const char* const> LocalResourceLoader::Prefixes(Paths paths) {
    switch (paths) {
        case Paths::ResourcesABThenName:
            return kResourcesABThenName;
        case Paths::NameOnly:
            return kNameOnly;
        case Paths::Local:
            break;
    }
    return kLocal;
}

void LocalResourceLoader::Load(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind) {
    // delayed_ may be unset, which counts as no delay.
    Start(owner, item, kind, delayed_ && delayed_(), Paths::Local);
}

void LocalResourceLoader::LoadOutsideBundles(engine::Component& owner, const ResourceItemPtr& item,
                                             const AssetKind& kind, bool tryResourcesAB) {
    Start(owner, item, kind, false, tryResourcesAB ? Paths::ResourcesABThenName : Paths::NameOnly);
}

void LocalResourceLoader::Start(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind,
                                bool delay, Paths paths) {
    // A load that needs no waiting is done inside this call, so its result is handed on before
    // Start returns unless the lookup throws. An owner that cannot run routines goes to
    // StartCoroutine, the same as for a load that waits.
    if (!delay && !item->loadAsync && CanRunRoutines(owner)) {
        // As the routine's first step; what it throws is logged and ends the load, as the scheduler does.
        try {
            LoadNow(item, kind, paths);
        } catch (const std::exception& ex) {
            engine::Log::Exception(ex);
        } catch (...) {
            engine::Log::Exception("routine step threw a non-standard exception");
        }
        return;
    }
    owner.StartCoroutine(Run(item, kind, delay, paths));
}

void LocalResourceLoader::LoadNow(const ResourceItemPtr& item, const AssetKind& kind, Paths paths) {
    item->inProgress = true;
    ResourceSource& source = CurrentResourceSource();
    engine::Object* found = nullptr;
    for (const char* prefix : Prefixes(paths)) {
        if (paths != Paths::Local) LogFallback(prefix, item->resourceName);
        // path_ is reused from load to load, which saves allocations once it has grown. Run has
        // its own string, because several routines may be suspended at once and would overwrite a
        // shared one.
        path_.assign(prefix).append(item->resourceName);
        found = source.Load(path_, kind);
        if (found) break;
    }
    Finish(item, found);
}

// A miss is passed on as null and not dropped, so a search that finds nothing still completes its
// item.
void LocalResourceLoader::Finish(const ResourceItemPtr& item, engine::Object* found) {
    if (!found && resource_log::LoggerEnabled())
        resource_log::Warning("Load from Resource fail : " + item->resourceName);
    requests_.Finish(item, found);
}

// Runs on the centre's component: it is never resumed once the centre is gone.
engine::Routine LocalResourceLoader::Run(ResourceItemPtr item, AssetKind kind, bool delay, Paths paths) {
    item->inProgress = true;
    if (delay)
        for (int i = 0; i < 5; ++i) co_yield engine::WaitOneFrame;
    // Fetched after the delay, so a source changed during those frames is the one used.
    ResourceSource& source = CurrentResourceSource();
    engine::ObjectRef found;
    std::string path;
    for (const char* prefix : Prefixes(paths)) {
        if (paths != Paths::Local) LogFallback(prefix, item->resourceName);
        path.assign(prefix).append(item->resourceName);
        if (!item->loadAsync) {
            found = source.Load(path, kind);
        } else {
            const std::shared_ptr<PendingAssetLoad> pending = source.LoadAsync(path, kind);
            while (pending && !pending->isDone()) co_yield engine::WaitOneFrame;
            // A null pending load counts as not found, and the search goes on with the next
            // prefix.
            found = pending ? pending->asset() : nullptr;
        }
        if (found) break;
    }
    Finish(item, found.get());
}

}  // namespace Korvane
