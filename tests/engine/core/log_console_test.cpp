// What the console shows of a log entry: each of its lines tagged with the level.
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

TEST(LogConsole, EveryLineOfAnEntryCarriesTheLevelTag) {
    struct Case {
        engine::LogLevel level;
        const char* text;
        const char* console;
    };
    const Case cases[] = {
        {engine::LogLevel::Info, "one line", "[Info] one line\n"},
        {engine::LogLevel::Info, "safe area: (x:0.00)\n w,h: 1080, 1920",
         "[Info] safe area: (x:0.00)\n[Info]  w,h: 1080, 1920\n"},
        {engine::LogLevel::Error, "a\nb\n", "[Error] a\n[Error] b\n[Error] \n"},
        {engine::LogLevel::Warning, "", "[Warning] \n"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Log::ConsoleText(c.level, c.text), c.console) << c.text;
}

}  // namespace
