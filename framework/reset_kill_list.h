#pragma once
// The scene objects the reset stage destroys: every global service the singleton base created for a
// type that does not survive resets, in creation order. Held weakly: an object that already died with
// its scene reads as empty, and destroying it is a no-op. An engine reset empties it.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"

namespace Korvane {

using KillWhenResetList = std::vector<engine::Ref<engine::SceneObject>>;

inline KillWhenResetList& killWhenResetList() {
    static KillWhenResetList list;
    static const bool registered = engine::RegisterReset([] { list.clear(); });
    (void)registered;
    return list;
}

}  // namespace Korvane
