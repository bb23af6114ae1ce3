// Named delayed calls of components.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/send_message.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Waits `delay` seconds of scaled time (at least one frame), then calls the method if the component lives.
Routine InvokeAfter(Ref<Component> self, std::string method, float delay) {
    float waited = 0;
    do {
        co_yield WaitOneFrame;
        waited += Time::deltaTime();
    } while (waited < delay);
    Component* c = self.get();
    if (!c) co_return;
    c->CancelInvoke(method);  // forget this pending call before running it, so it may schedule itself again
    CallMethod(*c, method, nullptr);
}

}  // namespace

void Component::Invoke(std::string_view method, float delay) {
    if (destroyed_) return;
    RoutineHandle h = Scheduler::Global().Start(InvokeAfter(Ref<Component>(this), std::string(method), delay));
    invokes_.push_back({std::string(method), h});
}

void Component::CancelInvoke(std::string_view method) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](auto& p) { return p.method == method; });
    while (it != invokes_.end()) {
        RoutineHandle h = it->handle;
        invokes_.erase(it);
        Scheduler::Global().Kill(h);
        it = std::find_if(invokes_.begin(), invokes_.end(), [&](auto& p) { return p.method == method; });
    }
}

void Component::CancelInvoke() {
    auto pending = std::move(invokes_);
    invokes_.clear();
    for (auto& p : pending) Scheduler::Global().Kill(p.handle);
}

bool Component::IsInvoking(std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& p) { return p.method == method; });
}

}  // namespace engine
