#pragma once
// Loads from the app's built-in resources. A request's asset is looked up of its kind under three paths,
// taking the first that yields one: "ResourcesAB/" + name, name, "Debug/" + name. A synchronous request
// does the lookups inside the call; an asynchronous one starts a background load per path, one after the
// other, each finished on a later frame. With delayed loading on, every load first waits 5 frames.
//
// The asset-bundle source falls back here for a request no bundle holds: "ResourcesAB/" + name when asked,
// then the name, without delay and without a third path, each lookup logged.
//
// The waiting loads run as routines on the centre's component. A synchronous load without delay has
// nothing to wait for, so it runs in the call itself, as the routine's first step would, without a
// routine's cost (a component's default load is one).

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "engine/routine/routine.h"
#include "resources/center/resource_load_source.h"
#include "resources/center/resource_requests.h"

namespace Korvane {

class LocalResourceLoader final : public ResourceLoadSource {
public:
    // `delayed` tells, when a load starts, whether it waits 5 frames first.
    LocalResourceLoader(ResourceRequests& requests, std::function<bool()> delayed)
        : requests_(requests), delayed_(std::move(delayed)) {}

    void Load(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind) override;
    // The bundle source's fallback; `tryResourcesAB`: look under "ResourcesAB/" first.
    void LoadOutsideBundles(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind,
                            bool tryResourcesAB);

private:
    // The prefixes a load tries, in order.
    enum class Paths { Local, ResourcesABThenName, NameOnly };
    static std::span<const char* const> Prefixes(Paths paths);

    void Start(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind, bool delay, Paths paths);
    engine::Routine Run(ResourceItemPtr item, AssetKind kind, bool delay, Paths paths);
    // The lookups of a synchronous load, then its outcome.
    void LoadNow(const ResourceItemPtr& item, const AssetKind& kind, Paths paths);
    // Ends a load with what it found, or with the warning.
    void Finish(const ResourceItemPtr& item, engine::Object* found);

    ResourceRequests& requests_;
    std::function<bool()> delayed_;
    std::string path_;  // the path a synchronous load looks up, kept to spare an allocation per lookup
};

}  // namespace Korvane
