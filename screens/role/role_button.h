#pragma once
// A role button of the role-creation and role-change screens: the mark of the selected role and the mark
// of the player's current one.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace Korvane {

class RoleBurron : public engine::Component {
public:
    engine::Ref<engine::SceneObject> selectedFX;
    engine::Ref<engine::SceneObject> highlightFX;

    void SetSelected(bool on) {
        if (auto* fx = selectedFX.get()) fx->SetActive(on);
    }
    void SetHighlight(bool on) {
        if (auto* fx = highlightFX.get()) fx->SetActive(on);
    }
};

}  // namespace Korvane
