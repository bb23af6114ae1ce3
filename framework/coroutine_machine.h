#pragma once
// The framework's global routine runner: a thin layer over the engine's scheduler for routines that are
// not tied to a screen or scene object (state updates, asset release, downloads). Routines run on the
// global scheduler with no owner, so they go on whatever happens to this service's own object; while the
// application quits nothing starts and nothing stops.
//
// The operations are static: they need nothing of the service object, and a caller must not depend on
// Instance() (which answers nothing after quit). Each start still makes the service on first use, so it
// lives, and dies with the reset, like every other global service.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/routine/scheduler.h"
#include "framework/singleton.h"

namespace Korvane {

// What one start call started: a tag and either one handle or an array of handles. Copied by value.
class CoroutineHandleCollection {
public:
    CoroutineHandleCollection() = default;
    CoroutineHandleCollection(std::optional<std::string> tag, int count);
    CoroutineHandleCollection(std::optional<std::string> tag, engine::RoutineHandle handle);

    static CoroutineHandleCollection Empty() { return {}; }

    const std::optional<std::string>& handleTag() const noexcept { return handleTag_; }
    const std::optional<std::vector<engine::RoutineHandle>>& handles() const noexcept { return handles_; }
    const std::optional<engine::RoutineHandle>& handle() const noexcept { return handle_; }

    int Length() const noexcept;
    // The handle at index; the empty handle where there is none.
    engine::RoutineHandle Item(int index) const noexcept;
    void SetItem(int index, engine::RoutineHandle handle) noexcept;
    void Clear() noexcept;

private:
    std::optional<std::string> handleTag_;
    std::optional<std::vector<engine::RoutineHandle>> handles_;
    std::optional<engine::RoutineHandle> handle_;
};

class CoroutineMachine : public Singleton<CoroutineMachine> {
public:
    static constexpr std::string_view kFullTypeName = "CoroutineMachine";
    using Phase = engine::RoutinePhase;
    using Tag = std::optional<std::string>;
    using Routines = std::optional<std::vector<engine::Routine>>;  // nullopt: no array

    static constexpr float WaitOneFrame = engine::WaitOneFrame;
    static float WaitSeconds(float waitTime) noexcept { return engine::WaitSeconds(waitTime); }

    CoroutineMachine() { set_SingletonType(SingletonType::GlobalInstance); }

    static CoroutineHandleCollection StartCoroutine(engine::Routine routine) {
        return StartCoroutine(Tag(), Phase::Update, std::move(routine));
    }
    static CoroutineHandleCollection StartCoroutine(Tag tag, engine::Routine routine) {
        return StartCoroutine(std::move(tag), Phase::Update, std::move(routine));
    }
    static CoroutineHandleCollection StartCoroutine(Phase phase, engine::Routine routine) {
        return StartCoroutine(Tag(), phase, std::move(routine));
    }
    static CoroutineHandleCollection StartCoroutine(Tag tag, Phase phase, engine::Routine routine);

    static CoroutineHandleCollection StartCoroutines(Routines routines) {
        return StartCoroutines(Tag(), Phase::Update, std::move(routines));
    }
    static CoroutineHandleCollection StartCoroutines(Tag tag, Routines routines) {
        return StartCoroutines(std::move(tag), Phase::Update, std::move(routines));
    }
    static CoroutineHandleCollection StartCoroutines(Phase phase, Routines routines) {
        return StartCoroutines(Tag(), phase, std::move(routines));
    }
    static CoroutineHandleCollection StartCoroutines(Tag tag, Phase phase, Routines routines);

    // Every routine of the scheduler.
    static void StopAllCoroutines();
    // Null stops every routine. Empty tags are skipped. Returns the number stopped.
    static int StopCoroutines(const std::vector<std::string>* tags);
    static int StopCoroutines(const std::vector<std::string>& tags) { return StopCoroutines(&tags); }
    // Null stops every routine. Returns the number stopped.
    static int StopCoroutines(const std::vector<CoroutineHandleCollection>* collections);
    static int StopCoroutines(const std::vector<CoroutineHandleCollection>& collections) {
        return StopCoroutines(&collections);
    }

    // The engine's per-object routines are switched off on this service: they start and stop nothing.
    void StopCoroutine(engine::RoutineHandle) {}

private:
    static bool Quitting() noexcept { return ApplicationIsQuitting(); }
    static void EnsureService();
};

}  // namespace Korvane
