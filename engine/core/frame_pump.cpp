#include "engine/core/frame_pump.h"

#include <vector>

namespace engine {
namespace {
struct Pump {
    FramePumpId id;
    std::function<void()> fn;
    bool removed = false;
};
std::vector<Pump>& pumps() {
    // Never destroyed: services that remove their pump from a static destructor must still find it.
    static auto* p = new std::vector<Pump>;
    return *p;
}
FramePumpId nextId = 0;
bool running = false;
}  // namespace

FramePumpId AddFramePump(std::function<void()> pump) {
    pumps().push_back({++nextId, std::move(pump)});
    return nextId;
}

void RemoveFramePump(FramePumpId id) {
    auto& ps = pumps();
    for (auto it = ps.begin(); it != ps.end(); ++it) {
        if (it->id != id) continue;
        if (running)
            it->removed = true;
        else
            ps.erase(it);
        return;
    }
}

void RunFramePumps() {
    auto& ps = pumps();
    running = true;
    const size_t n = ps.size();
    for (size_t i = 0; i < n; ++i) {
        if (ps[i].removed) continue;
        auto fn = ps[i].fn;  // the vector may grow while it runs
        fn();
    }
    running = false;
    std::erase_if(ps, [](const Pump& p) { return p.removed; });
}

}  // namespace engine
