#include "support/reset_cases.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"

namespace testsupport {

void ExpectResetStartsAfresh(std::span<const ResetCase> cases) {
    for (const ResetCase& c : cases) {
        c.dirty();
        EXPECT_FALSE(c.fresh()) << c.name << ": the case changes nothing";
        c.dirty();  // again: looking may have used the change up
        engine::Engine::Reset();
        EXPECT_TRUE(c.fresh()) << c.name;
        engine::Engine::Reset();
    }
}

}  // namespace testsupport
