/*
 * Starts and stops routines on the engine's global scheduler and gives callers the handles in a
 * CoroutineHandleCollection. A start checks for quitting, makes sure the service exists, then
 * hands the routine over; the stop methods go to the scheduler by tag, by handle or for
 * everything.
 */
#include "framework/coroutine_machine.h"

namespace Korvane {

// The array is present even for a count of zero or less, which gives length 0; a count of 3 gives
// three empty handles for SetItem to fill.
CoroutineHandleCollection::CoroutineHandleCollection(std::optional<std::string> tag, int count)
    : handleTag_(std::move(tag)), handles_(std::vector<engine::RoutineHandle>(count > 0 ? size_t(count) : 0)) {}

CoroutineHandleCollection::CoroutineHandleCollection(std::optional<std::string> tag, engine::RoutineHandle handle)
    : handleTag_(std::move(tag)), handle_(handle) {}

int CoroutineHandleCollection::Length() const noexcept {
    // The array decides the length whenever it is present; the single handle counts only without
    // it.
    if (handles_) return static_cast<int>(handles_->size());
    return handle_ ? 1 : 0;
}

engine::RoutineHandle CoroutineHandleCollection::Item(int index) const noexcept {
    if (handles_) {
        if (index >= 0 && size_t(index) < handles_->size()) return (*handles_)[size_t(index)];
    }
    if (index == 0 && handle_) return *handle_;
    return {};
}

void CoroutineHandleCollection::SetItem(int index, engine::RoutineHandle handle) noexcept {
    if (handles_ && index >= 0 && size_t(index) < handles_->size()) {
        (*handles_)[size_t(index)] = handle;
    } else if (index == 0) {
        // Index 0 on a collection without an array creates the single handle, so Length() goes
        // from 0 to 1. Other indexes out of range are ignored.
        handle_ = handle;
    }
}

// Only forgets the handles; no routine is stopped, and they can no longer be stopped through this
// collection.
void CoroutineHandleCollection::Clear() noexcept {
    handleTag_.reset();
    handles_.reset();
    handle_.reset();
}

void CoroutineMachine::EnsureService() { (void)Instance(); }

CoroutineHandleCollection CoroutineMachine::StartCoroutine(Tag tag, Phase phase, engine::Routine routine) {
    if (Quitting()) return CoroutineHandleCollection::Empty();
    EnsureService();
    // A missing tag reaches the scheduler as an empty string, which the stop by tags skips, so an
    // untagged routine has to be stopped by handle or with all the others. The tag is moved only
    // after this call has read it.
    const engine::RoutineHandle h = engine::Scheduler::Global().Start(std::move(routine), phase, tag.value_or(""));
    return CoroutineHandleCollection(std::move(tag), h);
}

CoroutineHandleCollection CoroutineMachine::StartCoroutines(Tag tag, Phase phase, Routines routines) {
    if (Quitting() || !routines) return CoroutineHandleCollection::Empty();
    // One routine takes the single-handle form, so handles() is empty here and callers should use
    // Length() and Item(), which cover both forms.
    if (routines->size() == 1) return StartCoroutine(std::move(tag), phase, std::move(routines->front()));
    EnsureService();
    // The tag is copied, not moved, because each start in the loop still reads it.
    CoroutineHandleCollection result(tag, static_cast<int>(routines->size()));
    for (size_t i = 0; i < routines->size(); ++i) {
        result.SetItem(static_cast<int>(i),
                       engine::Scheduler::Global().Start(std::move((*routines)[i]), phase, tag.value_or("")));
    }
    return result;
}

void CoroutineMachine::StopAllCoroutines() {
    if (!Quitting()) engine::Scheduler::Global().KillAll();
}

int CoroutineMachine::StopCoroutines(const std::vector<std::string>* tags) {
    if (Quitting()) return 0;
    if (!tags) return engine::Scheduler::Global().KillAll();
    int stopped = 0;
    for (const std::string& tag : *tags)
        if (!tag.empty()) stopped += engine::Scheduler::Global().KillTag(tag);
    return stopped;
}

int CoroutineMachine::StopCoroutines(const std::vector<CoroutineHandleCollection>* collections) {
    if (Quitting()) return 0;
    if (!collections) return engine::Scheduler::Global().KillAll();
    int stopped = 0;
    // Length() and Item() hide whether a collection holds one handle or an array, so both forms
    // are stopped alike.
    for (const CoroutineHandleCollection& c : *collections)
        for (int i = 0; i < c.Length(); ++i) stopped += engine::Scheduler::Global().Kill(c.Item(i));
    return stopped;
}

}  // namespace Korvane
