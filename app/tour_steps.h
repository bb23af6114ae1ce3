#pragma once
// The bookkeeping of the scripted tour, apart from the game it drives: which steps passed, failed or were
// skipped, which screens were seen, which warning and error lines a step did not expect, and the checks
// on its screenshots. The tour itself (app/tour.h) feeds it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/bitmap.h"

namespace stockgame {

enum class StepOutcome { Passed, Failed, Skipped };

struct StepRecord {
    std::string screen;
    std::string step;
    StepOutcome outcome = StepOutcome::Passed;
    std::string note;  // why it failed or was skipped
};

class TourLedger {
public:
    void Record(StepRecord record);
    // Steps never started because an earlier one failed.
    void set_notRun(int n) noexcept { notRun_ = n; }

    // The records kept: every step's, less the passed ones folded into counts. The last is always kept.
    const std::vector<StepRecord>& records() const noexcept { return records_; }
    // Keeps of the passed records only each screen's first and the last record; the others count on.
    void Fold();
    int failures() const;
    int count(StepOutcome outcome) const;
    // Distinct screens of the passed steps, in the order first seen.
    std::vector<std::string> screensSeen() const;
    // "tour: 5 screens seen (LoginUI, ...), 24 steps: 20 passed, 4 skipped, 0 failed"
    std::string Summary() const;

private:
    std::vector<StepRecord> records_;
    int foldedPassed_ = 0;
    int notRun_ = 0;
};

// Whether a log line is one the step must answer for: warnings and worse, unless one of the step's
// expected fragments is in its text (an empty fragment stands for an empty line only).
bool IsUnexpectedLine(engine::LogLevel level, std::string_view text, const std::vector<std::string>& expected);

// A picture that shows nothing: every pixel the same colour (or no pixels at all).
bool ShowsNothing(const engine::render::Bitmap& image);

// Half the width and height, each pixel the mean of four (the gallery's pictures).
engine::render::Bitmap HalfSize(const engine::render::Bitmap& image);

// "<nn>_<screen>_<step>.png", the number zero-padded to two places; characters a file name should not
// carry become '-'.
std::string ShotName(int index, std::string_view screen, std::string_view step);

// ---- The soak: the tour's laps for a while, sampled each minute ---------------------------------------------

struct SoakSample {
    double residentKb = 0;
    double objects = 0;
    double openFiles = 0;
    double textures = 0;
    double frameP99Ms = 0;  // of the frames of that minute
    double privateKb = 0;   // resident, less what files back
};

// The 99th percentile (nearest rank) of the values; 0 for none.
double Percentile99(std::vector<double> values);

struct SoakVerdict {
    bool flat = true;      // every figure's mean over the last window is within 2% of the first's
    bool smooth = true;    // every minute's frame p99 is under 16.7 ms
    int window = 0;        // minutes compared at each end
    std::string summary;   // "soak: 30 minutes, windows of 10: resident +0.4%, objects +0.0%, ..."
};

// The first and last `window` minutes compared (fewer when the run is shorter than two windows: half
// of it each).
SoakVerdict JudgeSoak(const std::vector<SoakSample>& minutes, int window = 10);

}  // namespace stockgame
