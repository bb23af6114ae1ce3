#pragma once
// The framework's callback types. `Callback<A...>` (zero to ten arguments) carries completions and
// notifications; `Action<A...>` (zero to four) is the platform's action family. Both are multicast lists of
// entries with optional targets (see engine/core/delegate.h). Each arity and argument list is its own
// type, and the two families never mix: the messengers match listeners by exact type.
//
// Calls that may outlive their targets go through DelegateExtended, which adds the quit gate.

#include <functional>

#include "engine/core/delegate.h"
#include "engine/routine/routine.h"

namespace Korvane {

struct CallbackFamily {};
struct ActionFamily {};

template <class... A>
requires(sizeof...(A) <= 10) using Callback = engine::BasicDelegate<CallbackFamily, A...>;

template <class... A>
requires(sizeof...(A) <= 4) using Action = engine::BasicDelegate<ActionFamily, A...>;

// Produces the routine that runs while a state is current.
using StateDelegate = std::function<engine::Routine()>;

}  // namespace Korvane
