#pragma once
// The step-by-step loader of the centre's non-immediate loading modes: one routine on the centre's
// component ("SBSLoad") that first waits while any waiting request is already in progress, applies the
// mode's background-loading priority, then starts the waiting requests one at a time in arrival order,
// waiting one frame at a time while the current one loads (and one frame more after an asynchronous one).
// It ends by itself when no request waits; the next request starts it again.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/routine/scheduler.h"
#include "resources/center/resource_requests.h"

namespace Korvane {

class StepLoader {
public:
    using StartLoad = std::function<void(const ResourceItemPtr&)>;

    // `start` starts one request's load; `decidePriority` applies the loading mode's priority.
    StepLoader(ResourceRequests& requests, StartLoad start, std::function<void()> decidePriority)
        : requests_(requests), start_(std::move(start)), decidePriority_(std::move(decidePriority)) {}

    // Starts the routine on `owner` unless it runs already.
    void Start(engine::Component& owner);
    // Stops the routine and forgets the requests it was waiting on.
    void Stop();

    bool inSBSLoading() const noexcept { return running_; }
    const ResourceItemPtr& inProgressResourceItem() const noexcept { return current_; }

private:
    engine::Routine Run();

    ResourceRequests& requests_;
    StartLoad start_;
    std::function<void()> decidePriority_;
    bool running_ = false;
    engine::RoutineHandle handle_;
    ResourceItemPtr current_;
    std::vector<ResourceItemPtr> inProgress_;
};

}  // namespace Korvane
