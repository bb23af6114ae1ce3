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
    Fault f = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    return f;
}

}  // namespace server
