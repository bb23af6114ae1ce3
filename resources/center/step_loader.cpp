/*
 * Works through a shared list of waiting requests from a coroutine, always taking the front one.
 * Run removes nothing from the list itself, so it relies on the start callback and the load's
 * completion to take requests off.
 */
#include "resources/center/step_loader.h"

#include "resources/center/resource_log.h"

namespace Korvane {

void StepLoader::Start(engine::Component& owner) {
    if (running_) return;
    handle_ = owner.StartCoroutine(Run());
}

void StepLoader::Stop() {
    if (handle_) engine::Scheduler::Global().Kill(handle_);
    handle_ = {};
    // A killed routine never reaches the end of Run, so its state is reset here; otherwise Start
    // would refuse to run again.
    running_ = false;
    inProgress_.clear();
    current_.reset();
}

// Runs on the centre's component: it is never resumed once the centre is gone.
engine::Routine StepLoader::Run() {
    running_ = true;
    for (;;) {
        // Rebuilt each frame, so a request that goes into progress during this wait is waited for
        // too.
        inProgress_.clear();
        for (const auto& r : requests_.items())
            if (r->inProgress) inProgress_.push_back(r);
        if (inProgress_.empty()) break;
        co_yield engine::WaitOneFrame;
    }
    decidePriority_();
    while (!requests_.items().empty()) {
        ResourceItemPtr current = requests_.items().front();
        current_ = current;
        if (!current->inProgress) start_(current);
        while (current->inProgress) {
            if (!current_) {
                resource_log::DebugError("The Loading resource is null, stop waiting");
                break;
            }
            if (current_->isExpired) {
                resource_log::DebugError("The Loading resource: " + current_->resourceName +
                                         " has expired, stop waiting");
                break;
            }
            co_yield engine::WaitOneFrame;
        }
        // A synchronous request that has left the list lets the next one start in the same frame.
        const bool stuck = !requests_.items().empty() && requests_.items().front() == current;
        // A request that could not complete now is retried next frame rather than spun on.
        if (current->loadAsync || stuck) co_yield engine::WaitOneFrame;
    }
    running_ = false;
    current_.reset();
}

}  // namespace Korvane
