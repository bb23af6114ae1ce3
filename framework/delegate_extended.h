#pragma once
// The one gate every kept callback goes through. A callback often outlives the screen that registered it
// (a request, a load or a timer still holds its completion); these utilities call only entries whose
// target still exists, and nothing at all once the application has begun to quit.

#include <any>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/method_table.h"
#include "engine/core/object.h"
#include "framework/application_status_sensor.h"
#include "framework/callback.h"

namespace Korvane {

// A listener bound by method name in asset data: the method is looked up by name in the method table
// of the target's class (kept with the listener, since a destroyed target can no longer be asked).
struct TriggerListener {
    engine::ObjectRef target;  // never set: the listener has no target object at all
    const engine::MethodTable* methods = nullptr;
    std::string methodName;
};

// The listeners of one pointer-event trigger entry, in order.
struct TriggerEvent {
    std::vector<TriggerListener> listeners;
};

class DelegateExtended {
public:
    // The liveness of the callback's (last) entry; false for no callback and while quitting.
    template <class Tag, class... A>
    static bool CheckValidity(const engine::BasicDelegate<Tag, A...>& callback) noexcept {
        if (callback.empty() || ApplicationStatusSensor::IsQuitting()) return false;
        return callback.entries().back().IsLive();
    }

    // Every entry live; false for no callback and while quitting.
    template <class Tag, class... A>
    static bool CheckAllValidity(const engine::BasicDelegate<Tag, A...>& callback) noexcept {
        return !ApplicationStatusSensor::IsQuitting() && callback.AllLive();
    }
    template <class Tag, class... A>
    static bool Validity(const engine::BasicDelegate<Tag, A...>& callback) noexcept {
        return CheckAllValidity(callback);
    }
    template <class... A>
    static bool CheckMethodValidity(const Callback<A...>& callback) noexcept {
        return CheckAllValidity(callback);
    }
    template <class... A>
    static bool CheckActionValidity(const Action<A...>& action) noexcept {
        return CheckAllValidity(action);
    }

    template <class Tag, class... A>
    static size_t GetLength(const engine::BasicDelegate<Tag, A...>& callback) noexcept {
        return callback.length();
    }
    static size_t GetLength(const TriggerEvent* trigger) noexcept { return trigger ? trigger->listeners.size() : 0; }

    // Some entry of `callback` has `other`'s callback type and `other`'s (last) function; targets are
    // not compared.
    template <class D1, class D2>
    static bool Contains(const D1& callback, const D2& other) noexcept {
        if constexpr (std::is_same_v<D1, D2>) {
            return callback.ContainsFunction(other);
        } else {
            return false;
        }
    }

    // Each live entry in order; dead ones are skipped silently. Nothing while quitting.
    template <class Tag, class... A, class... Args>
    static void SafetyInvoke(const engine::BasicDelegate<Tag, A...>& callback, Args&&... args) {
        if (callback.empty() || ApplicationStatusSensor::IsQuitting()) return;
        callback.InvokeLive(std::forward<Args>(args)...);
    }

    // One entry: run it when live. Several: a direct call when all are live, else the live ones.
    // Nothing while quitting.
    template <class Tag, class... A, class... Args>
    static void SmartInvoke(const engine::BasicDelegate<Tag, A...>& callback, Args&&... args) {
        if (callback.empty() || ApplicationStatusSensor::IsQuitting()) return;
        callback.InvokeSmart(std::forward<Args>(args)...);
    }
    template <class... A, class... Args>
    static void CallbackSmartInvoke(const Callback<A...>& callback, Args&&... args) {
        SmartInvoke(callback, std::forward<Args>(args)...);
    }
    template <class... A, class... Args>
    static void ActionSmartInvoke(const Action<A...>& action, Args&&... args) {
        SmartInvoke(action, std::forward<Args>(args)...);
    }

    // Trigger entries bound by method name. Null means no trigger event.
    static bool CheckAllValidity(const TriggerEvent* trigger, const std::vector<std::any>& args);
    static void SafetyInvoke(const TriggerEvent* trigger, const std::vector<std::any>& args);
    static bool CheckParameters(std::span<const engine::MethodParam> parameters, const std::vector<std::any>& args) {
        return engine::CheckParameters(parameters, args);
    }
};

}  // namespace Korvane
