#include "framework/delegate_extended.h"

namespace Korvane {
namespace {

// The method a listener names: the first of that name whose parameters fit, else the first of that name.
const engine::MethodTable::Method* FindMethod(const TriggerListener& l, const std::vector<std::any>& args) {
    if (!l.methods) return nullptr;
    if (const auto* m = l.methods->FindFor(l.methodName, args)) return m;
    return l.methods->Find(l.methodName);
}

}  // namespace

bool DelegateExtended::CheckAllValidity(const TriggerEvent* trigger, const std::vector<std::any>& args) {
    if (!trigger || ApplicationStatusSensor::IsQuitting()) return false;
    for (const TriggerListener& l : trigger->listeners) {
        if (l.target.empty_handle()) continue;
        const auto* method = FindMethod(l, args);
        if (!method) continue;
        const bool fits = CheckParameters(method->params, args);
        const bool acceptable = l.target.alive() ? fits : method->is_static && fits;
        if (!acceptable) return false;
    }
    return true;
}

void DelegateExtended::SafetyInvoke(const TriggerEvent* trigger, const std::vector<std::any>& args) {
    if (!trigger || ApplicationStatusSensor::IsQuitting()) return;
    // A listener may change the trigger entry; walk a copy.
    const std::vector<TriggerListener> listeners = trigger->listeners;
    for (const TriggerListener& l : listeners) {
        if (l.target.empty_handle()) continue;
        const auto* method = FindMethod(l, args);
        if (!method || !CheckParameters(method->params, args)) continue;
        if (engine::Object* target = l.target.get()) {
            method->Call(target, args);
        } else if (method->is_static) {
            method->invoke(nullptr, args);
        }
    }
}

}  // namespace Korvane
