#include "engine/routine/scheduler.h"

#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
constexpr size_t kPrefetchAhead = 4;
}  // namespace

float WaitSeconds(float seconds) noexcept { return Time::realtimeSinceStartup() + seconds; }

Routine After(float seconds, std::function<void()> fn) {
    if (seconds > 0)
        co_yield WaitSeconds(seconds);
    else
        co_yield WaitOneFrame;
    fn();
}

Scheduler& Scheduler::Global() {
    // Never destroyed: a routine frame torn down at exit could otherwise reach freed engine state.
    static auto* s = new Scheduler;
    return *s;
}

uint32_t Scheduler::AllocSlot() {
    if (freeSlot_ != kNoSlot) {
        const uint32_t index = freeSlot_;
        freeSlot_ = slots_[index].nextFree;
        return index;
    }
    if (slots_.size() > kSlotMask) return kNoSlot;
    slots_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
}

RoutineHandle Scheduler::Start(Routine routine, RoutinePhase phase, std::string tag, ObjectRef owner) {
    if (!routine.valid()) return {};
    const uint32_t index = AllocSlot();
    if (index == kNoSlot) {
        Log::Error("routine not started: too many routines running");
        return {};
    }
    // Start numbers wrap after 2^40 starts, skipping 0 so that no handle reads as empty.
    lastStart_ = (lastStart_ + 1) & (UINT64_MAX >> kSlotBits);
    if (lastStart_ == 0) lastStart_ = 1;
    const RoutineHandle handle{(lastStart_ << kSlotBits) | index};

    // The first step runs before the record has a place in its phase, so that a routine started by that
    // step is stored (and resumed) before it, as with any routine started during a step.
    Record pending;
    pending.routine = std::move(routine);
    pending.slot = index;
    pending.hasOwner = !owner.empty_handle();
    Slot& s = slots_[index];
    s.id = handle.id;
    s.pending = &pending;
    s.owner = owner;
    s.phase = phase;
    s.tag = std::move(tag);
    ++running_;
    if (pending.hasOwner) ++owned_;

    if (!Resume([&pending]() -> Record& { return pending; })) return handle;  // ended: the handle stops nothing
    auto& list = phases_[static_cast<int>(phase)];
    Slot& placed = slots_[index];
    placed.pending = nullptr;
    placed.pos = static_cast<uint32_t>(list.size());
    list.push_back(std::move(pending));
    return handle;
}

template <class At>
bool Scheduler::Resume(At at) {
    Record& r = at();
    if (r.killed) return false;
    if (r.hasOwner && !slots_[r.slot].owner) {
        MarkKilled(r);
        return false;
    }
    // The frame leaves the record while it runs: the step may grow its phase's array, and a kill from inside
    // it must not destroy the running frame.
    Routine routine = std::move(r.routine);
    bool goesOn = false;
    try {
        goesOn = routine.Step();
    } catch (const std::exception& ex) {
        Log::Exception(ex);
    } catch (...) {
        Log::Exception("routine step threw a non-standard exception");
    }
    Record& after = at();
    if (after.killed) return false;  // killed by its own step; the frame goes with `routine`
    if (!goesOn) {
        MarkKilled(after);
        return false;
    }
    const float yielded = routine.yielded();
    after.routine = std::move(routine);
    if (yielded == WaitOneFrame) {
        after.notBeforeFrame = static_cast<int>(static_cast<unsigned>(Time::frameCount()) + 1u);
        after.resumeAt = -INFINITY;
    } else {
        Schedule(after, yielded);
    }
    return true;
}

void Scheduler::Schedule(Record& r, float yielded) {
    const int frame = Time::frameCount();
    const int next = static_cast<int>(static_cast<unsigned>(frame) + 1u);
    r.resumeAt = -INFINITY;
    if (yielded == WaitEndOfFrame) {
        r.waitEndOfFrame = true;
        // A wait made during the end-of-frame pass itself resumes at the next frame's end.
        r.notBeforeFrame = (passDepth_ > 0 && currentPhase_ == RoutinePhase::EndOfFrame) ? next : frame;
        endOfFrameWaiters_.push_back(slots_[r.slot].id);
        return;
    }
    r.notBeforeFrame = next;
    if (std::isfinite(yielded)) r.resumeAt = yielded;
}

void Scheduler::MarkKilled(Record& r) {
    if (r.killed) return;
    r.killed = true;
    Slot& s = slots_[r.slot];
    if (!s.pending) dirty_[static_cast<int>(s.phase)] = true;
    s.id = 0;
    s.pending = nullptr;
    s.owner.reset();
    s.tag.clear();
    s.nextFree = freeSlot_;
    freeSlot_ = r.slot;
    --running_;
    if (r.hasOwner) --owned_;
    // Destroyed last: the frame's destructors may start or kill routines.
    Routine doomed = std::move(r.routine);
}

int Scheduler::Kill(RoutineHandle handle) {
    const uint32_t index = SlotOf(handle.id);
    if (index == kNoSlot) return 0;
    MarkKilled(RecordOf(slots_[index]));
    return 1;
}

int Scheduler::KillIds(const std::vector<uint64_t>& ids) {
    // By id, as ending one may end or start others.
    for (uint64_t id : ids) {
        const uint32_t index = SlotOf(id);
        if (index != kNoSlot) MarkKilled(RecordOf(slots_[index]));
    }
    return static_cast<int>(ids.size());
}

int Scheduler::KillTag(std::string_view tag) {
    std::vector<uint64_t> victims;
    for (const Slot& s : slots_)
        if (s.id != 0 && s.tag == tag) victims.push_back(s.id);
    return KillIds(victims);
}

int Scheduler::KillOwner(const Object* owner) {
    if (!owner || owned_ == 0) return 0;
    const ObjectRef ref(owner);
    std::vector<uint64_t> victims;
    for (const Slot& s : slots_)
        if (s.id != 0 && !s.owner.empty_handle() && s.owner == ref) victims.push_back(s.id);
    return KillIds(victims);
}

int Scheduler::KillAll() {
    std::vector<uint64_t> victims;
    victims.reserve(running_);
    for (const Slot& s : slots_)
        if (s.id != 0) victims.push_back(s.id);
    return KillIds(victims);
}

void Scheduler::RunPhase(RoutinePhase phase) {
    const int frame = Time::frameCount();
    const float now = Time::realtimeSinceStartup();
    ++passDepth_;
    const RoutinePhase outerPhase = currentPhase_;
    currentPhase_ = phase;

    if (phase == RoutinePhase::EndOfFrame && !endOfFrameWaiters_.empty()) {
        std::vector<uint64_t> waiters;
        waiters.swap(endOfFrameWaiters_);
        for (uint64_t id : waiters) {
            const uint32_t index = SlotOf(id);
            if (index == kNoSlot) continue;
            const Slot& s = slots_[index];
            Record* const pending = s.pending;
            std::vector<Record>* const list = &phases_[static_cast<int>(s.phase)];
            const size_t pos = s.pos;
            auto at = [pending, list, pos]() -> Record& { return pending ? *pending : (*list)[pos]; };
            Record& e = at();
            if (!e.waitEndOfFrame) continue;
            if (frame - e.notBeforeFrame < 0) {
                endOfFrameWaiters_.push_back(id);
                continue;
            }
            e.waitEndOfFrame = false;
            Resume(at);
        }
    }

    auto& list = phases_[static_cast<int>(phase)];
    const size_t count = list.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        // Frames lie apart on the heap: ask for one a few records ahead so that its load overlaps this step.
        if (i + kPrefetchAhead < count) __builtin_prefetch(list[i + kPrefetchAhead].routine.frame());
        const Record& e = list[i];
        if (e.killed || e.waitEndOfFrame) continue;
        if (frame - e.notBeforeFrame < 0 || e.resumeAt > now) continue;
        Resume([&list, i]() -> Record& { return list[i]; });
    }

    currentPhase_ = outerPhase;
    --passDepth_;
    if (passDepth_ == 0) {
        for (int p = 0; p < 3; ++p)
            if (dirty_[p]) Compact(p);
    }
}

void Scheduler::Compact(int phase) {
    // Only between passes: no record of a phase is running then, so records may move.
    auto& list = phases_[phase];
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].killed) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        slots_[list[kept].slot].pos = static_cast<uint32_t>(kept);
        ++kept;
    }
    list.resize(kept);
    dirty_[phase] = false;
}

void Scheduler::Clear() {
    KillAll();
    if (passDepth_ == 0) {
        for (int p = 0; p < 3; ++p) Compact(p);
        endOfFrameWaiters_.clear();
        if (running_ == 0) {
            slots_.clear();
            freeSlot_ = kNoSlot;
        }
    }
}

}  // namespace engine
