#pragma once
// Background services (HTTP, background asset loads) hand their results to the main thread by being
// pumped once per frame, in the frame loop's async phase.

#include <cstdint>
#include <functional>

namespace engine {

using FramePumpId = uint64_t;

FramePumpId AddFramePump(std::function<void()> pump);
void RemoveFramePump(FramePumpId id);
// Runs every pump once, in the order added. Pumps added or removed during the run take effect next time.
void RunFramePumps();

}  // namespace engine
