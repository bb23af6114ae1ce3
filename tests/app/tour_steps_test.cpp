// The tour's bookkeeping: its summary line and exit decision, which log lines fail a step, and the
// checks and names of its pictures.
#include "app/tour_steps.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using engine::render::Bitmap;
using stockgame::StepOutcome;
using stockgame::TourLedger;

// A screen counts as seen once, however many steps pass on it, and a skip does not make its screen
// seen. Here 4 records give 2 screens: CreateRoleUI has two passed steps but is listed once, and
// RankUI has just a skip. A skip is no failure either.
TEST(TourLedger, SummaryCountsScreensOncePassedStepsAndFailures) {
    TourLedger ledger;
    ledger.Record({"LoginUI", "start", StepOutcome::Passed, {}});
    ledger.Record({"CreateRoleUI", "pick-avatar", StepOutcome::Passed, {}});
    ledger.Record({"CreateRoleUI", "type-name", StepOutcome::Passed, {}});
    ledger.Record({"RankUI", "open-ranks", StepOutcome::Skipped, "RankUI is not in this build"});
    EXPECT_EQ(ledger.failures(), 0);
    EXPECT_EQ(ledger.Summary(), "tour: 2 screens seen (LoginUI, CreateRoleUI), 4 steps: 3 passed, 1 skipped, 0 failed");

    // A failure ends the tour: the steps after it count as failures too, and its screen is not "seen".
    ledger.Record({"HubUI", "register", StepOutcome::Failed, "it did not reach HubUI"});
    // Steps that did not run have no record, so their number is handed over. It joins both sums: 5
    // records + 3 = 8 steps, and 1 failed + 3 not run = 4 failures. The summary shows the "not
    // run" part now, while the line above, with none, leaves it out.
    ledger.set_notRun(3);
    EXPECT_EQ(ledger.failures(), 4);
    EXPECT_EQ(ledger.screensSeen(), (std::vector<std::string>{"LoginUI", "CreateRoleUI"}));
    EXPECT_EQ(ledger.Summary(),
              "tour: 2 screens seen (LoginUI, CreateRoleUI), 8 steps: 3 passed, 1 skipped, 1 failed, 3 not run");
}

// A soak's laps fold their passed records into counts: the summary and the screens seen stay as they
// were, the skips stay for what reads them, and the last record stays for the step that looks back at it.
TEST(TourLedger, FoldingKeepsTheSummaryTheSkipsAndTheLastRecord) {
    TourLedger ledger;
    ledger.Record({"HubUI", "arrive", StepOutcome::Passed, {}});
    ledger.Record({"RankUI", "open-ranks", StepOutcome::Skipped, "no rank today"});
    for (int lap = 0; lap < 3; ++lap) {
        ledger.Record({"MailUI", "open-mail", StepOutcome::Passed, {}});
        ledger.Record({"HubUI", "back-from-mail", StepOutcome::Passed, {}});
        ledger.Record({"ForumUI", "open-forum", StepOutcome::Passed, {}});
    }
    const std::string before = ledger.Summary();
    // 11 records go in: arrive, the skip and three laps of three. Five stay: arrive, the skip, the
    // first open-mail, the first open-forum and the last open-forum. The other six live on as
    // counts, which the summary must add to the records still held.
    ledger.Fold();
    EXPECT_EQ(ledger.Summary(), before);
    EXPECT_EQ(ledger.Summary(),
              "tour: 3 screens seen (HubUI, MailUI, ForumUI), 11 steps: 10 passed, 1 skipped, 0 failed");
    ASSERT_EQ(ledger.records().size(), 5u);  // each screen's first passed step, the skip, the last
    // The records kept stay in their order, so the skip is still second, after HubUI's first step.
    EXPECT_EQ(ledger.records()[1].outcome, StepOutcome::Skipped);
    EXPECT_EQ(ledger.records().back().step, "open-forum");

    ledger.Record({"MailUI", "open-mail", StepOutcome::Passed, {}});
    // The new open-mail becomes the last record. The open-forum that was last before is now an
    // ordinary repeat and folds away, so the size stays 5 + 1 - 1 = 5. The second Fold has nothing
    // left to fold and must not count a record twice: 10 + 1 = 11 passed.
    ledger.Fold();
    ledger.Fold();
    EXPECT_EQ(ledger.count(StepOutcome::Passed), 11);
    EXPECT_EQ(ledger.records().size(), 5u);  // the earlier last folded, the new one kept
    EXPECT_EQ(ledger.records().back().step, "open-mail");
}

// With no records the list of screens is still printed as an empty pair of brackets, so the line
// keeps its shape.
TEST(TourLedger, AnEmptyTourHasNoFailures) {
    TourLedger ledger;
    EXPECT_EQ(ledger.failures(), 0);
    EXPECT_EQ(ledger.Summary(), "tour: 0 screens seen (), 0 steps: 0 passed, 0 skipped, 0 failed");
}

// The level is judged first, then the text: from Warning up, a line counts against the step unless
// it contains an expected fragment. The HTTP 500 line contains "answered HTTP 500" and is excused,
// while the 503 line from the same address is not.
TEST(TourSteps, OnlyWarningsAndWorseThatTheStepDoesNotExpectCount) {
    const std::vector<std::string> expected{"answered HTTP 500"};
    struct Case {
        LogLevel level;
        const char* text;
        bool unexpected;
    } cases[] = {
        {LogLevel::Info, "tour: passed HubUI register", false},
        {LogLevel::Info, "an info line is never the step's fault", false},
        {LogLevel::Warning, "[Message] https://h/profile/changeName answered HTTP 500 with 40 bytes", false},
        {LogLevel::Warning, "[Message] https://h/profile/changeName answered HTTP 503 with 0 bytes", true},
        {LogLevel::Error, "a texture failed to load", true},
        {LogLevel::Exception, "std::bad_alloc", true},
    };
    for (const Case& c : cases) EXPECT_EQ(stockgame::IsUnexpectedLine(c.level, c.text, expected), c.unexpected) << c.text;
    EXPECT_TRUE(stockgame::IsUnexpectedLine(LogLevel::Warning, "anything", {}));
    // An empty fragment expects an empty line, and nothing else.
    EXPECT_FALSE(stockgame::IsUnexpectedLine(LogLevel::Error, "", {""}));
    // Any text contains the empty string, so a plain substring search would let an empty fragment
    // excuse each line. The empty fragment therefore needs its own rule.
    EXPECT_TRUE(stockgame::IsUnexpectedLine(LogLevel::Error, "a texture failed to load", {""}));
    EXPECT_TRUE(stockgame::IsUnexpectedLine(LogLevel::Error, "", {"answered HTTP 500"}));
}

TEST(TourSteps, APictureOfOneColourShowsNothing) {
    Bitmap flat(4, 3);
    // A pixel is four bytes, so the loop sets the fourth byte of each and all 12 pixels stay
    // equal.
    for (size_t i = 0; i < flat.pixels.size(); i += 4) flat.pixels[i + 3] = 255;
    EXPECT_TRUE(stockgame::ShowsNothing(flat));
    // A bitmap without pixels has no first pixel to compare with, and it counts as showing
    // nothing.
    EXPECT_TRUE(stockgame::ShowsNothing(Bitmap{}));
    Bitmap dot = flat;
    // One step of difference in one channel is enough, and at (3, 2) a scan that stops short of
    // the end would miss it.
    dot.at(3, 2)[0] = 1;  // the last pixel differs
    EXPECT_FALSE(stockgame::ShowsNothing(dot));
}

TEST(TourSteps, HalfSizeAveragesEachSquareOfFour) {
    Bitmap image(4, 2);
    const uint8_t values[] = {0, 100, 200, 255};
    // The left square gets four different values in channel 0, and the right square gets 80
    // throughout channel 1. Mixing up squares or channels would show in the results.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) {
            image.at(x, y)[0] = values[x * 2 + y];
            image.at(x + 2, y)[1] = 80;
        }
    const Bitmap half = stockgame::HalfSize(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    // The 2 rounds to the nearest value: 557 / 4 gives 139, where 555 / 4 would be cut to 138.
    EXPECT_EQ(half.at(0, 0)[0], 139);  // (0 + 100 + 200 + 255 + 2) / 4
    EXPECT_EQ(half.at(1, 0)[1], 80);
    // The rounding must not lift black: (0 + 2) / 4 is still 0.
    EXPECT_EQ(half.at(1, 0)[0], 0);
}

// The number is padded to two digits so that names sort in step order. Slashes, dots and spaces
// each become one dash, so the four characters " ../" give four dashes and no path can form.
TEST(TourSteps, ShotNamesAreNumberedAndSafeForFiles) {
    EXPECT_EQ(stockgame::ShotName(3, "CreateRoleUI", "pick-avatar"), "03_CreateRoleUI_pick-avatar.png");
    EXPECT_EQ(stockgame::ShotName(12, "HubUI", "escape/from ../x"), "12_HubUI_escape-from----x.png");
}

}  // namespace

namespace {

using stockgame::SoakSample;

TEST(TourSoak, Percentile99IsTheNearestRank) {
    EXPECT_EQ(stockgame::Percentile99({}), 0);
    EXPECT_EQ(stockgame::Percentile99({5}), 5);
    std::vector<double> hundred;
    // The values go in from high to low, so the function has to order them itself. For 100 values
    // the rank is 99, which holds the value 99.
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(stockgame::Percentile99(hundred), 99);
    hundred.push_back(1000);  // 101 values: the rank is 100, one below the outlier
    EXPECT_EQ(stockgame::Percentile99(hundred), 100);
}

TEST(TourSoak, JudgesTheEndsOfTheRun) {
    // Makes one sample a minute. The first field grows in a straight line from 100000 and the
    // others stay constant, so a case can fail for one reason alone.
    auto run = [](int minutes, double growthPerMinute, double p99) {
        std::vector<SoakSample> samples;
        for (int m = 0; m < minutes; ++m)
            samples.push_back({100000 * (1 + growthPerMinute * m), 5000, 40, 300, p99});
        return samples;
    };
    struct Case {
        const char* what;
        std::vector<SoakSample> minutes;
        bool flat, smooth;
        int window;
    };
    // The window is half the minutes, at most ten: 30 give 10, 6 give 3 and 1 gives 0. With 0.0012
    // a minute the windows centre on minutes 4.5 and 24.5, so 1.0294 / 1.0054 is about 2.4%
    // growth, past the limit that 2% still meets. A window of 0 cannot be called flat, but its
    // frames are still judged.
    const Case cases[] = {
        {"steady", run(30, 0, 9.0), true, true, 10},
        // 0.1% a minute: the last ten are 2% above the first ten.
        {"creeping", run(30, 0.001, 9.0), true, true, 10},
        {"growing", run(30, 0.0012, 9.0), false, true, 10},
        {"slow frames", run(30, 0, 17.0), true, false, 10},
        {"short run: halves", run(6, 0, 9.0), true, true, 3},
        {"one minute: nothing to compare", run(1, 0, 9.0), false, true, 0},
    };
    for (const Case& c : cases) {
        const auto verdict = stockgame::JudgeSoak(c.minutes);
        EXPECT_EQ(verdict.flat, c.flat) << c.what << ": " << verdict.summary;
        EXPECT_EQ(verdict.smooth, c.smooth) << c.what << ": " << verdict.summary;
        EXPECT_EQ(verdict.window, c.window) << c.what;
    }
    std::vector<SoakSample> leak = run(20, 0, 9.0);
    // The window is 10 of 20 minutes, so the first holds just 5000 and the last just 5500. The
    // other fields stand still, which shows that growth in one measure is enough to fail the run.
    for (size_t m = 10; m < leak.size(); ++m) leak[m].objects = 5500;
    const auto verdict = stockgame::JudgeSoak(leak);
    EXPECT_FALSE(verdict.flat);
    EXPECT_NE(verdict.summary.find("objects +10.0% (5000 -> 5500)"), std::string::npos) << verdict.summary;
}

}  // namespace
