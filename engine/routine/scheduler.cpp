#include "engine/routine/scheduler.h"

#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

float WaitSeconds(float seconds) noexcept { return Time::realtimeSinceStartup() + seconds; }

Scheduler& Scheduler::Global() {
    // Never destroyed: a routine frame torn down at exit could otherwise reach freed engine state.
    static auto* s = new Scheduler;
    return *s;
}

RoutineHandle Scheduler::Start(Routine routine, RoutinePhase phase, std::string tag, ObjectRef owner) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.id = ++nextId_;
    e.routine = std::move(routine);
    e.phase = phase;
    e.tag = std::move(tag);
    e.hasOwner = !owner.empty_handle();
    e.owner = owner;
    byId_[e.id] = &e;
    RoutineHandle handle{e.id};
    if (!StepEntry(e)) {
        byId_.erase(e.id);
        return handle;  // ended in its first step: the handle stops nothing
    }
    phases_[static_cast<int>(phase)].push_back(std::move(entry));
    return handle;
}

bool Scheduler::StepEntry(Entry& e) {
    if (e.killed) return false;
    if (e.hasOwner && !e.owner) {
        MarkKilled(e);
        return false;
    }
    bool goesOn = false;
    e.running = true;
    try {
        goesOn = e.routine.Step();
    } catch (const std::exception& ex) {
        Log::Exception(ex);
    } catch (...) {
        Log::Exception("routine step threw a non-standard exception");
    }
    e.running = false;
    if (e.killed) {
        e.routine.Reset();
        return false;
    }
    if (!goesOn) {
        MarkKilled(e);
        return false;
    }
    Schedule(e);
    return true;
}

void Scheduler::Schedule(Entry& e) {
    const float v = e.routine.yielded();
    const int frame = Time::frameCount();
    const int next = static_cast<int>(static_cast<unsigned>(frame) + 1u);
    e.resumeAt = -INFINITY;
    if (v == WaitEndOfFrame) {
        e.waitEndOfFrame = true;
        // A wait made during the end-of-frame pass itself resumes at the next frame's end.
        e.notBeforeFrame = (passDepth_ > 0 && currentPhase_ == RoutinePhase::EndOfFrame) ? next : frame;
        endOfFrameWaiters_.push_back(e.id);
        return;
    }
    e.notBeforeFrame = next;
    if (std::isfinite(v)) e.resumeAt = v;
}

void Scheduler::MarkKilled(Entry& e) {
    if (e.killed) return;
    e.killed = true;
    byId_.erase(e.id);
    dirty_[static_cast<int>(e.phase)] = true;
    if (!e.running) e.routine.Reset();
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return byId_.count(handle.id) != 0; }

int Scheduler::Kill(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end()) return 0;
    MarkKilled(*it->second);
    return 1;
}

int Scheduler::KillTag(std::string_view tag) {
    std::vector<Entry*> victims;
    for (auto& [id, e] : byId_)
        if (e->tag == tag) victims.push_back(e);
    for (Entry* e : victims) MarkKilled(*e);
    return static_cast<int>(victims.size());
}

int Scheduler::KillOwner(const Object* owner) {
    if (!owner) return 0;
    const ObjectRef ref(owner);
    std::vector<Entry*> victims;
    for (auto& [id, e] : byId_)
        if (e->hasOwner && e->owner == ref) victims.push_back(e);
    for (Entry* e : victims) MarkKilled(*e);
    return static_cast<int>(victims.size());
}

int Scheduler::KillAll() {
    std::vector<Entry*> victims;
    victims.reserve(byId_.size());
    for (auto& [id, e] : byId_) victims.push_back(e);
    for (Entry* e : victims) MarkKilled(*e);
    return static_cast<int>(victims.size());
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
            auto it = byId_.find(id);
            if (it == byId_.end()) continue;
            Entry& e = *it->second;
            if (!e.waitEndOfFrame) continue;
            if (frame - e.notBeforeFrame < 0) {
                endOfFrameWaiters_.push_back(id);
                continue;
            }
            e.waitEndOfFrame = false;
            StepEntry(e);
        }
    }

    auto& list = phases_[static_cast<int>(phase)];
    const size_t count = list.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *list[i];
        if (e.killed || e.waitEndOfFrame) continue;
        if (frame - e.notBeforeFrame < 0 || e.resumeAt > now) continue;
        StepEntry(e);
    }

    currentPhase_ = outerPhase;
    --passDepth_;
    if (passDepth_ == 0) {
        for (int p = 0; p < 3; ++p)
            if (dirty_[p]) Compact(phases_[p]);
    }
}

void Scheduler::Compact(std::vector<std::unique_ptr<Entry>>& list) {
    std::erase_if(list, [](const std::unique_ptr<Entry>& e) { return e->killed && !e->running; });
    dirty_[&list - phases_] = false;
}

void Scheduler::Clear() {
    KillAll();
    if (passDepth_ == 0) {
        for (auto& list : phases_) Compact(list);
        endOfFrameWaiters_.clear();
    }
}

}  // namespace engine
