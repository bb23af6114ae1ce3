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
// - A handle names one routine for good: once that routine has ended, the handle reads as not running and
//   kills nothing, whatever runs in its place later. A later start's handle has a greater id.
//
// Each phase keeps its routines' records side by side in the order they were stored, so a pass walks one
// array; a handle reaches its record through a slot table (slot index plus a run-wide start number).

#include <cstdint>
#include <string>
#include <string_view>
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

    bool IsRunning(RoutineHandle handle) const noexcept { return SlotOf(handle.id) != kNoSlot; }
    // Each returns how many running routines it ended.
    int Kill(RoutineHandle handle);
    int KillTag(std::string_view tag);
    int KillOwner(const Object* owner);
    int KillAll();
    size_t RunningCount() const noexcept { return running_; }

    // Runs one pass of a phase. Called by the frame loop.
    void RunPhase(RoutinePhase phase);

    // Ends every routine without resuming it (engine reset).
    void Clear();

private:
    // What a pass reads for every routine; moved as a whole when a phase's array is compacted.
    struct Record {
        Routine routine;         // empty while its step runs and once killed
        float resumeAt = 0;      // resumes only at a time >= this (timed waits)
        int notBeforeFrame = 0;  // and in a frame >= this
        uint32_t slot = 0;
        bool killed = false;
        bool waitEndOfFrame = false;
        bool hasOwner = false;
    };
    // One per running routine; free slots are chained for reuse.
    struct Slot {
        uint64_t id = 0;            // 0 when free
        Record* pending = nullptr;  // set while Start runs the first step; the record is not in a phase yet
        ObjectRef owner;
        uint32_t pos = 0;  // index in its phase's array otherwise
        uint32_t nextFree = 0;
        RoutinePhase phase = RoutinePhase::Update;
        std::string tag;
    };
    static constexpr int kSlotBits = 24;
    static constexpr uint64_t kSlotMask = (uint64_t{1} << kSlotBits) - 1;
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    // The slot of the running routine with this id, or kNoSlot.
    uint32_t SlotOf(uint64_t id) const noexcept {
        const uint64_t index = id & kSlotMask;
        if (id == 0 || index >= slots_.size() || slots_[index].id != id) return kNoSlot;
        return static_cast<uint32_t>(index);
    }
    Record& RecordOf(const Slot& s) { return s.pending ? *s.pending : phases_[static_cast<int>(s.phase)][s.pos]; }

    // Runs one step of the record `at()` returns (looked up again after the step, which may move it);
    // returns false when the routine has ended (finished, killed, owner gone or thrown).
    template <class At>
    bool Resume(At at);
    void Schedule(Record& r, float yielded);
    void MarkKilled(Record& r);
    int KillIds(const std::vector<uint64_t>& ids);
    uint32_t AllocSlot();
    void Compact(int phase);

    std::vector<Record> phases_[3];
    std::vector<Slot> slots_;
    uint32_t freeSlot_ = kNoSlot;
    std::vector<uint64_t> endOfFrameWaiters_;
    uint64_t lastStart_ = 0;  // start number of the latest routine
    size_t running_ = 0;
    size_t owned_ = 0;  // running routines with an owner
    int passDepth_ = 0;
    bool dirty_[3] = {false, false, false};
    RoutinePhase currentPhase_ = RoutinePhase::Update;
};

}  // namespace engine
