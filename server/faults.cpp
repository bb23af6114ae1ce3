/*
 * Keeps the armed faults and a per-API tally of taken ones in two maps under one mutex, so Take
 * finds, tallies and counts down in one step.
 */
#include "server/faults.h"

namespace server {

void FaultSwitches::Set(const std::string& api, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[api] = fault;
}

void FaultSwitches::Clear(const std::string& api) {
    std::lock_guard lock(mutex_);
    faults_.erase(api);
}

void FaultSwitches::ClearAll() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultSwitches::Take(std::string_view api) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(api);
    if (it == faults_.end()) return std::nullopt;
    // Copied before the countdown, which may erase the entry.
    Fault f = it->second;
    if (auto count = taken_.find(api); count != taken_.end())
        ++count->second;
    else
        taken_.emplace(std::string(api), 1);
    // From times = 2, the second take erases the entry; 0 or less never runs out.
    if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    return f;
}

int FaultSwitches::Taken(std::string_view api) {
    std::lock_guard lock(mutex_);
    auto it = taken_.find(api);
    return it == taken_.end() ? 0 : it->second;
}

}  // namespace server
