#pragma once
// UI events: what a widget raises (a click, a new value). Listeners come in two kinds:
// - persistent calls, set in an asset: a target object, a method name from the target's method table and
//   an argument (none, a fixed value, or the event's own arguments). A call is valid while its target is
//   alive and has a method of that name taking exactly those arguments; invalid ones are skipped.
// - runtime listeners added by code (engine delegates: a listener whose target was freed is skipped).
// Invoke runs the persistent calls first, then the runtime listeners, in the order they were added.

#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"

namespace engine::ui {

struct PersistentCall {
    enum class Mode { EventDefined, Void, Fixed };
    ObjectRef target;
    std::string method;
    Mode mode = Mode::EventDefined;
    std::any argument;  // Mode::Fixed
};

// Runs one persistent call with the given arguments; false when it is not valid (nothing ran).
bool InvokePersistentCall(const PersistentCall& call, const std::vector<std::any>& eventArgs);
bool IsPersistentCallValid(const PersistentCall& call, const std::vector<std::any>& eventArgs);

struct UIEventTag;

template <class... A>
class UIEvent {
public:
    using Listener = BasicDelegate<UIEventTag, A...>;

    void AddListener(const Listener& l) { runtime_ += l; }
    // A lambda acting for `owner` (skipped once the owner is freed), removable with RemoveAllListeners.
    template <class F>
    void AddListener(DelegateTarget owner, F&& fn) {
        runtime_ += Listener::Make(owner, std::forward<F>(fn), ++tokens_);
    }
    void RemoveListener(const Listener& l) { runtime_ -= l; }
    void RemoveAllListeners() { runtime_ = {}; }
    size_t listenerCount() const noexcept { return runtime_.length(); }

    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const noexcept { return persistent_; }
    std::vector<PersistentCall>& persistentCalls() noexcept { return persistent_; }
    int GetPersistentEventCount() const noexcept { return static_cast<int>(persistent_.size()); }
    // Every persistent call is valid for these arguments.
    bool AllPersistentCallsValid(A... args) const {
        const std::vector<std::any> list{std::any(args)...};
        for (const PersistentCall& c : persistent_)
            if (!IsPersistentCallValid(c, list)) return false;
        return true;
    }

    void Invoke(A... args) const {
        if (!persistent_.empty()) {
            const auto calls = persistent_;  // a call may change the list
            const std::vector<std::any> list{std::any(args)...};
            for (const PersistentCall& c : calls) InvokePersistentCall(c, list);
        }
        if (runtime_) runtime_.InvokeLive(args...);
    }

private:
    std::vector<PersistentCall> persistent_;
    Listener runtime_;
    uint64_t tokens_ = 0;
};

}  // namespace engine::ui
