/*
 * Connects a component's enabled flag and routines to the world and the scheduler, which do the
 * actual waking, sleeping and running.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

Component::Component() = default;

Component::~Component() { World::Get().Unregister(this); }

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; nothing wakes or sleeps.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (on)
        World::Get().Wake(this);
    else
        World::Get().Sleep(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" + (owner_ ? owner_->name() : "") +
                       "' is inactive!",
                   this);
        return {};
    }
    // Not cleared when routines stop; it only lets a component that never started one skip the
    // scheduler call in StopAllCoroutines.
    hasRoutines_ = true;
    return Scheduler::Global().Start(std::move(routine), RoutinePhase::Update, {}, ObjectRef(this));
}

void Component::StopCoroutine(RoutineHandle handle) { Scheduler::Global().Kill(handle); }

void Component::StopAllCoroutines() {
    if (hasRoutines_) Scheduler::Global().KillOwner(this);
}

}  // namespace engine
