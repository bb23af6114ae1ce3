#include "engine/core/reset_registry.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> resets;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

bool RegisterReset(std::function<void()> reset) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.resets.push_back(std::move(reset));
    return true;
}

void RunResets() {
    auto& r = TheRegistry();
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(r.mutex);
        copy = r.resets;
    }
    // Outside the lock: a reset may touch state whose first use registers another reset.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)();
}

}  // namespace engine
