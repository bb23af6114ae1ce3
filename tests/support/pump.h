#pragma once
// Runs frame pumps until a condition holds or a bound passes, so a missing completion fails a test
// instead of hanging it.

#include <functional>

namespace testsupport {

// True when `done` became true within `seconds` of wall time.
bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0);

}  // namespace testsupport
