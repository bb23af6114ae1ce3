#pragma once
// The routine scheduler: runs routines in three frame phases, with tags, handles and owners.
//
// - Start runs the routine's first step inside the call. A routine that ends in that step is never stored.
// - Nothing started or resumed in frame N resumes again in frame N (except a WaitEndOfFrame yield, which
//   resumes in the end-of-frame pass of the frame it was made in).
// - Fully re-entrant: a step may start and kill routines, itself included (its current step finishes, and it
//   is not resumed again). Routines started during a pass wait for the next pass.
// - An owner (any engine object) ties a routine to its life: once the owner is gone the routine's frame is
//   destroyed without resuming it.
// - An exception thrown by a step is logged and ends that routine only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

enum class RoutinePhase : uint8_t { Update = 0, LateUpdate = 1, EndOfFrame = 2 };

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Scheduler {
public:
    static Scheduler& Global();

    RoutineHandle Start(Routine routine, RoutinePhase phase = RoutinePhase::Update, std::string tag = {},
                        ObjectRef owner = {});

    bool IsRunning(RoutineHandle handle) const;
    // Each returns how many running routines it ended.
    int Kill(RoutineHandle handle);
    int KillTag(std::string_view tag);
    int KillOwner(const Object* owner);
    int KillAll();
    size_t RunningCount() const { return byId_.size(); }

    // Runs one pass of a phase. Called by the frame loop.
    void RunPhase(RoutinePhase phase);

    // Ends every routine without resuming it (engine reset).
    void Clear();

private:
    struct Entry {
        uint64_t id = 0;
        Routine routine;
        RoutinePhase phase = RoutinePhase::Update;
        std::string tag;
        ObjectRef owner;
        bool hasOwner = false;
        bool killed = false;
        bool running = false;
        bool waitEndOfFrame = false;
        int notBeforeFrame = 0;  // resumes only in a frame >= this
        float resumeAt = 0;      // and at a time >= this (for timed waits)
    };

    // Runs one step; returns false when the entry has ended (finished, killed, owner gone or thrown).
    bool StepEntry(Entry& e);
    void Schedule(Entry& e);
    void MarkKilled(Entry& e);
    void Compact(std::vector<std::unique_ptr<Entry>>& list);

    std::vector<std::unique_ptr<Entry>> phases_[3];
    std::vector<uint64_t> endOfFrameWaiters_;
    std::unordered_map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 0;
    int passDepth_ = 0;
    bool dirty_[3] = {false, false, false};
    RoutinePhase currentPhase_ = RoutinePhase::Update;
};

}  // namespace engine
