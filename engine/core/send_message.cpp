/*
 * Dispatches calls by name: the object is found by its name, then each of its components gets the
 * call through its class's method table.
 */
#include "engine/core/send_message.h"

#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

bool CallMethod(Component& target, std::string_view method, const std::string* text) {
    const MethodTable* table = target.GetMethodTable();
    if (!table) return false;
    return text ? table->CallWithText(&target, method, *text) : table->Call(&target, method);
}

bool SendMessage(std::string_view objectName, std::string_view method, std::string_view text) {
    SceneObject* go = FindSceneObject(objectName);
    if (!go) {
        Log::Error("SendMessage: no active object named '" + std::string(objectName) + "'");
        return false;
    }
    const std::string arg(text);
    bool handled = false;
    // Handles instead of raw pointers, because a called method may free components of this object;
    // freed ones read as empty and are skipped.
    std::vector<Ref<Component>> comps = ComponentRefs(*go);
    // The |= does not short-circuit, so components after the first receiver are called too.
    for (auto& ref : comps)
        if (Component* c = ref.get()) handled |= CallMethod(*c, method, &arg);
    if (!handled)
        Log::Error("SendMessage " + std::string(method) + " has no receiver on '" + std::string(objectName) + "'");
    return handled;
}

}  // namespace engine
