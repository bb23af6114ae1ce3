#pragma once
// Process-wide state (static tables, class-level flags, caches) registers how to start afresh, once, at
// its first use. `Engine::Reset` runs every registered reset, newest first, so a test fixture starts
// everything anew with one call and no production header carries a hook for tests.
//
//     Table& Tables() {
//         static Table t;
//         static const bool registered = engine::RegisterReset([] { t = Table{}; });
//         (void)registered;
//         return t;
//     }

#include <functional>

namespace engine {

// Returns true so it can initialise a function-local static.
bool RegisterReset(std::function<void()> reset);

// Runs every registered reset, newest first. Resets registered while it runs wait for the next call.
void RunResets();

}  // namespace engine
