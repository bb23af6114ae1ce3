#pragma once
// An operation that completes on a later frame (scene loads, background asset loads, unloading unused
// assets). Owners advance it from the frame loop; callers poll progress/isDone or subscribe to completed.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float progress() const noexcept { return progress_; }
    bool isDone() const noexcept { return done_; }

    // Runs at completion, on the main thread; at once when already done.
    void OnCompleted(std::function<void(AsyncOperation&)> fn) {
        if (done_)
            fn(*this);
        else
            completed_.push_back(std::move(fn));
    }

    // For the owner of the operation.
    void SetProgress(float p) noexcept { progress_ = p; }
    void Complete() {
        if (done_) return;
        progress_ = 1.0f;
        done_ = true;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& fn : callbacks) fn(*this);
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
