// UI templates (scene-object trees with components, references and nested templates), from the
// built-in resources or a bundle, instantiated and freed.
#include "engine/core/scene_object.h"
#include "engine/text/json.h"
#include "engine/ui/templates/template.h"
#include "fuzz_support.h"
#include "ui/ui_component_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    Korvane::RegisterUIComponentTypes();
    auto json = engine::json::Parse(fuzz_support::Text(data, size));
    if (!json) return 0;
    if (engine::SceneObject* root = engine::ui::InstantiateJson(*json, "fuzz")) engine::DestroyImmediate(root);
    return 0;
}
