#include "engine/core/frame_pump.h"

#include <vector>

namespace engine {
namespace {
struct Pump {
    FramePumpId id;
    std::function<void()> fn;
    bool removed = false;
};
struct Pumps {
    std::vector<Pump> list;
    std::vector<Pump> added;  // during a run: the list must not move under the pump that is running
};
Pumps& pumps() {
    // Never destroyed: services that remove their pump from a static destructor must still find it.
    static auto* p = new Pumps;
    return *p;
}
FramePumpId nextId = 0;
bool running = false;

bool Remove(std::vector<Pump>& list, FramePumpId id, bool mark) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id != id) continue;
        if (mark)
            it->removed = true;
        else
            list.erase(it);
        return true;
    }
    return false;
}
}  // namespace

FramePumpId AddFramePump(std::function<void()> pump) {
    (running ? pumps().added : pumps().list).push_back({++nextId, std::move(pump)});
    return nextId;
}

void RemoveFramePump(FramePumpId id) {
    if (!Remove(pumps().list, id, running)) Remove(pumps().added, id, false);
}

void RunFramePumps() {
    Pumps& ps = pumps();
    running = true;
    for (Pump& p : ps.list)
        if (!p.removed) p.fn();
    running = false;
    std::erase_if(ps.list, [](const Pump& p) { return p.removed; });
    if (!ps.added.empty()) {
        for (Pump& p : ps.added) ps.list.push_back(std::move(p));
        ps.added.clear();
    }
}

}  // namespace engine
