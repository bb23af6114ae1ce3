#pragma once
// Where the centre's loads come from. Each started request goes to one load source: the app's built-in
// resources (LocalResourceLoader), or the asset bundles when that source is selected and the centre is
// ready. A source runs its work as routines on the centre's component, so they end with it, and ends every
// load it takes through ResourceRequests (Finish, or Complete for an outcome without a stored asset).

#include "engine/core/component.h"
#include "framework/resource_item.h"
#include "resources/center/resource_source.h"

namespace Korvane {

// The asset kind a request loads. Kinds without an asset of their own log "Resource Type Error" (while the
// logger is on) and load a template.
AssetKind GetSystemType(const ResourceItem& item);

class ResourceLoadSource {
public:
    virtual ~ResourceLoadSource() = default;
    // Starts the load of one waiting request; a synchronous one may complete inside the call.
    virtual void Load(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind) = 0;
};

}  // namespace Korvane
