#include "engine/ui/events/ui_event.h"

#include "engine/core/component.h"
#include "engine/core/method_table.h"
#include "engine/core/scene_object.h"

namespace engine::ui {
namespace {

// What an asset can call on a scene object itself.
void SetActive(SceneObject* go, bool on) { go->SetActive(on); }
void SetAsLastSibling(SceneObject* go) { go->SetAsLastSibling(); }
void SetAsFirstSibling(SceneObject* go) { go->SetAsFirstSibling(); }

struct SceneObjectMethod {
    const char* name;
    std::function<bool(SceneObject*, const std::vector<std::any>&)> call;
};

const std::vector<SceneObjectMethod>& SceneObjectMethods() {
    static const std::vector<SceneObjectMethod> table = {
        {"SetActive",
         [](SceneObject* go, const std::vector<std::any>& a) {
             if (a.size() != 1 || a[0].type() != typeid(bool)) return false;
             SetActive(go, std::any_cast<bool>(a[0]));
             return true;
         }},
        {"SetAsLastSibling",
         [](SceneObject* go, const std::vector<std::any>&) {
             SetAsLastSibling(go);
             return true;
         }},
        {"SetAsFirstSibling",
         [](SceneObject* go, const std::vector<std::any>&) {
             SetAsFirstSibling(go);
             return true;
         }},
    };
    return table;
}

std::vector<std::any> Arguments(const PersistentCall& c, const std::vector<std::any>& eventArgs) {
    switch (c.mode) {
        case PersistentCall::Mode::EventDefined:
            return eventArgs;
        case PersistentCall::Mode::Void:
            return {};
        case PersistentCall::Mode::Fixed:
            return {c.argument};
    }
    return {};
}

}  // namespace

bool IsPersistentCallValid(const PersistentCall& c, const std::vector<std::any>& eventArgs) {
    Object* target = c.target.get();
    if (!target) return false;
    const std::vector<std::any> args = Arguments(c, eventArgs);
    if (auto* comp = dynamic_cast<Component*>(target)) {
        const MethodTable* table = comp->GetMethodTable();
        const MethodTable::Method* m = table ? table->FindFor(c.method, args) : nullptr;
        return m && (m->is_static || (m->accepts_target && m->accepts_target(comp)));
    }
    if (dynamic_cast<SceneObject*>(target)) {
        for (const auto& m : SceneObjectMethods())
            if (c.method == m.name)
                return c.method != "SetActive" || (args.size() == 1 && args[0].type() == typeid(bool));
    }
    return false;
}

bool InvokePersistentCall(const PersistentCall& c, const std::vector<std::any>& eventArgs) {
    Object* target = c.target.get();
    if (!target) return false;
    const std::vector<std::any> args = Arguments(c, eventArgs);
    if (auto* comp = dynamic_cast<Component*>(target)) {
        const MethodTable* table = comp->GetMethodTable();
        return table && table->Call(comp, c.method, args);
    }
    if (auto* go = dynamic_cast<SceneObject*>(target)) {
        for (const auto& m : SceneObjectMethods())
            if (c.method == m.name) return m.call(go, args);
    }
    return false;
}

}  // namespace engine::ui
