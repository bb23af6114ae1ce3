#include "framework/time_range.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/logger.h"
#include "framework/reset_kill_list.h"
#include "framework/timer.h"
#include "prefs_fixture.h"

namespace {

using engine::DateTime;
using Korvane::TimeRange;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int offsetHours = 0) {
    return *DateTime::FromCivil(y, mo, d, h, mi, s, offsetHours * 60);
}

// The range reads the logger's switches, which live in the preference store.
class TimeRangeTest : public framework_tests::PrefsTest {};

struct Case {
    const char* pattern;
    DateTime reference;
    DateTime start;
    std::optional<DateTime> next;
};

TEST_F(TimeRangeTest, StartAndNextFollowTheRules) {
    const Case cases[] = {
        // Every day at 09:00 +8, before today's occurrence.
        {"-1:-1:-1:9:0:0:-1,8,60", At(2024, 6, 12, 8, 0, 0, 8), At(2024, 6, 11, 9, 0, 0, 8),
         At(2024, 6, 12, 9, 0, 0, 8)},
        // The same reference given at another offset.
        {"-1:-1:-1:9:0:0:-1,8,60", At(2024, 6, 12, 0), At(2024, 6, 11, 9, 0, 0, 8), At(2024, 6, 12, 9, 0, 0, 8)},
        {"*:*:*:9:0:0:-1,8", At(2024, 6, 12, 10, 0, 0, 8), At(2024, 6, 12, 9, 0, 0, 8), At(2024, 6, 13, 9, 0, 0, 8)},
        // Six fields: the missing weekday is Sunday.
        {"-1:-1:-1:9:0:0", At(2024, 6, 12, 8), At(2024, 6, 9, 9), At(2024, 6, 16, 9)},
        // Mondays, with the reference exactly on one.
        {"-1:-1:-1:0:0:0:1", At(2024, 6, 10), At(2024, 6, 10), At(2024, 6, 17)},
        // Every day of February, seen from March of a leap year.
        {"-1:2:-1:0:0:0:-1", At(2024, 3, 10), At(2024, 2, 29), At(2025, 2, 1)},
        {"-1:2:-1:0:0:0:-1", At(2023, 3, 10), At(2023, 2, 28), At(2024, 2, 1)},
        // Every day of July, seen from June: last year's last day, then this year's first.
        {"-1:7:-1:0:0:0:-1", At(2024, 6, 12), At(2023, 7, 31), At(2024, 7, 1)},
        // Inside the month, on its last day after the time: next year's first day.
        {"-1:6:-1:9:0:0:-1", At(2024, 6, 30, 10), At(2024, 6, 30, 9), At(2025, 6, 1, 9)},
        // The 15th of every month.
        {"-1:-1:15:9:0:0:-1", At(2024, 6, 12), At(2024, 5, 15, 9), At(2024, 6, 15, 9)},
        // One day each year.
        {"-1:3:1:9:0:0:-1", At(2024, 6, 12), At(2024, 3, 1, 9), At(2025, 3, 1, 9)},
        // Mondays of 2024 at the year's end: no next start.
        {"2024:-1:-1:10:0:0:1", At(2024, 12, 30, 12), At(2024, 12, 30, 10), std::nullopt},
        // Every day of a past year.
        {"2023:-1:-1:9:0:0:-1", At(2024, 6, 12), At(2023, 12, 31, 9), std::nullopt},
        // Every day of a future year.
        {"2025:-1:-1:9:0:0:-1", At(2024, 6, 12), At(2025, 1, 1, 9), At(2025, 1, 1, 9)},
        // The 15th of every month of this year, in January before the day.
        {"2024:-1:15:9:0:0:-1", At(2024, 1, 10), At(2024, 1, 15, 9), At(2024, 1, 15, 9)},
        {"2024:-1:15:9:0:0:-1", At(2024, 12, 20), At(2024, 12, 15, 9), std::nullopt},
        // Every day of one month of this year, on its first day before the time.
        {"2024:6:-1:9:0:0:-1", At(2024, 6, 1, 8), At(2024, 6, 1, 9), At(2024, 6, 1, 9)},
        {"2024:6:-1:9:0:0:-1", At(2024, 6, 30, 10), At(2024, 6, 30, 9), std::nullopt},
        // One fixed moment.
        {"2024:6:20:9:0:0:-1", At(2024, 6, 12), At(2024, 6, 20, 9), At(2024, 6, 20, 9)},
        {"2024:6:1:9:0:0:-1", At(2024, 6, 12), At(2024, 6, 1, 9), std::nullopt},
        // Wednesdays of July each year, seen from June.
        {"-1:7:-1:9:0:0:3", At(2024, 6, 12), At(2023, 7, 26, 9), At(2024, 7, 3, 9)},
        // ... and from early July, before the month's first Wednesday.
        {"-1:7:-1:9:0:0:3", At(2024, 7, 2), At(2023, 7, 26, 9), At(2024, 7, 3, 9)},
        // ... and from the month's last Wednesday.
        {"-1:7:-1:9:0:0:3", At(2024, 7, 31, 10), At(2024, 7, 31, 9), At(2025, 7, 2, 9)},
        // Wednesdays of July 2024, seen from June.
        {"2024:7:-1:9:0:0:3", At(2024, 6, 12), At(2024, 7, 3, 9), At(2024, 7, 3, 9)},
        // Wednesdays of 2025, seen from 2024.
        {"2025:-1:-1:9:0:0:3", At(2024, 6, 12), At(2025, 1, 1, 9), At(2025, 1, 1, 9)},
        // Wednesdays of 2024, in the year's first days before the first one.
        {"2024:-1:-1:9:0:0:3", At(2024, 1, 2), At(2024, 1, 3, 9), At(2024, 1, 3, 9)},
    };
    for (const Case& c : cases) {
        const TimeRange r(c.pattern, c.reference);
        EXPECT_TRUE(r.IsValid()) << c.pattern;
        EXPECT_EQ(r.startTime, c.start) << c.pattern << " start " << r.startTime.Format("yyyy-MM-dd HH:mm zzz");
        EXPECT_EQ(r.nextStartTime.has_value(), c.next.has_value()) << c.pattern;
        if (r.nextStartTime && c.next) {
            EXPECT_EQ(*r.nextStartTime, *c.next)
                << c.pattern << " next " << r.nextStartTime->Format("yyyy-MM-dd HH:mm");
        }
    }
}

TEST_F(TimeRangeTest, WindowIncludesBothEnds) {
    const TimeRange r("-1:-1:-1:9:0:0:-1,8,60", At(2024, 6, 12, 8, 0, 0, 8));
    EXPECT_EQ(r.period, 60);
    EXPECT_EQ(r.dayOfWeek, -1);
    EXPECT_FALSE(r.CheckTimeInTimeRange(At(2024, 6, 12, 8, 0, 0, 8)));
    EXPECT_TRUE(r.CheckTimeInTimeRange(At(2024, 6, 11, 9, 0, 0, 8)));
    EXPECT_TRUE(r.CheckTimeInTimeRange(At(2024, 6, 11, 10, 0, 0, 8)));
    EXPECT_FALSE(r.CheckTimeInTimeRange(At(2024, 6, 11, 10, 0, 1, 8)));
    EXPECT_FALSE(r.CheckTimeInTimeRange(At(2024, 6, 11, 8, 59, 59, 8)));

    const TimeRange open("-1:-1:-1:9:0:0:-1,8", At(2024, 6, 12, 8, 0, 0, 8));
    EXPECT_EQ(open.period, -1);
    EXPECT_TRUE(open.CheckTimeInTimeRange(At(2030, 1, 1)));
    const TimeRange unreadable("-1:-1:-1:9:0:0:-1,8,x", At(2024, 6, 12, 8, 0, 0, 8));
    EXPECT_EQ(unreadable.period, 0);
    EXPECT_TRUE(unreadable.CheckTimeInTimeRange(At(2024, 6, 11, 9, 0, 0, 8)));
    EXPECT_FALSE(unreadable.CheckTimeInTimeRange(At(2024, 6, 11, 9, 0, 1, 8)));
}

TEST_F(TimeRangeTest, MomentsThatDoNotExistAreNotValid) {
    for (const char* pattern : {"-1:-1:31:9:0:0:-1,8", "-1:-1:-1:-1:0:0:-1", "-1:-1:-1:9:61:0:-1", "2024:2:30:0:0:0:-1",
                                // Only -1 means any: lower years, months and dates name nothing.
                                "-2:-1:-1:9:0:0:-1", "-1:-5:-1:9:0:0:-1", "-1:-1:-2:9:0:0:-1", "-2:6:-1:9:0:0:3",
                                "2024:-2:-1:9:0:0:3", "-1:-1:-7:9:0:0:1",
                                // Month 0 never exists, with or without a weekday or a fixed year.
                                "-1:0:-1:9:0:0:-1", "-1:0:15:9:0:0:-1", "2024:0:-1:9:0:0:-1", "-1:0:-1:9:0:0:3",
                                "2024:0:-1:9:0:0:3", "2024:0:1:9:0:0:3"}) {
        const TimeRange r(pattern, At(2024, 6, 12));
        EXPECT_FALSE(r.IsValid()) << pattern;
        EXPECT_FALSE(r.nextStartTime.has_value()) << pattern;
        EXPECT_FALSE(r.CheckTimeInTimeRange(At(2024, 6, 12))) << pattern;
    }
}

TEST_F(TimeRangeTest, TimerOperationsBuildARangeAtTheGivenTime) {
    EXPECT_TRUE(Korvane::Timer::CheckTimeInTimeRange("-1:-1:-1:9:0:0:-1,8,60", At(2024, 6, 12, 9, 30, 0, 8)));
    EXPECT_FALSE(Korvane::Timer::CheckTimeInTimeRange("-1:-1:-1:9:0:0:-1,8,60", At(2024, 6, 12, 10, 30, 0, 8)));
    EXPECT_EQ(Korvane::Timer::GetNextStartTime("-1:-1:-1:9:0:0:-1,8", At(2024, 6, 12, 10, 0, 0, 8)),
              At(2024, 6, 13, 9, 0, 0, 8));
}

TEST_F(TimeRangeTest, OnlyAMissingReferenceTimeReadsTheTimerService) {
    struct ReferenceCase {
        std::optional<DateTime> checkTime;
        bool servicePresent;
    };
    const ReferenceCase cases[] = {{At(2024, 6, 12), false}, {std::nullopt, true}};
    for (const ReferenceCase& c : cases) {
        engine::Engine::Reset();
        const TimeRange text("-1:-1:-1:9:0:0:-1,8,60", c.checkTime);
        const TimeRange fields(-1, -1, -1, 9, 0, 0, -1, Korvane::TimeSpan{480}, 60, c.checkTime);
        EXPECT_EQ(Korvane::Timer::CheckHasInstance(true), c.servicePresent) << c.checkTime.has_value();
        size_t live = 0;
        for (const auto& go : Korvane::killWhenResetList()) live += go.alive() ? 1 : 0;
        EXPECT_EQ(live, c.servicePresent ? 1u : 0u) << c.checkTime.has_value();
    }
}

TEST_F(TimeRangeTest, LogsFieldsAndPeriodWhenTheGeneralLogIsOn) {
    engine::Application::set_isDevelopmentBuild(true);
    Korvane::Logger::SetEnabled(Korvane::Logger::LogType::General, true);
    const TimeRange r("-1:-1:-1:9:0:0:-1,8,60", At(2024, 6, 12));
    EXPECT_TRUE(log.Contains("Time String Array [3] is 9"));
    EXPECT_TRUE(log.Contains("TimeRange's Period: 60"));
    EXPECT_EQ(log.Count("Time String Array"), 7u);
}

}  // namespace
