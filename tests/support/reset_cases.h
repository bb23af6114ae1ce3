#pragma once
// Tables of process-wide states that one engine reset must start afresh.

#include <functional>
#include <span>

namespace testsupport {

struct ResetCase {
    const char* name;
    std::function<void()> dirty;  // changes the state
    std::function<bool()> fresh;  // whether the state is as a fresh process has it
};

// For each case: dirtying it shows (so the case tests something), and an engine reset undoes it.
void ExpectResetStartsAfresh(std::span<const ResetCase> cases);

}  // namespace testsupport
