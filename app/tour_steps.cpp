/*
 * Keeps the tour's books and judges its evidence without touching the game. Step records pile up
 * in a ledger; folding thins the passed ones into a count, and the totals and summary add that
 * count back, so they read the same before and after. The free functions keep no state: they sort
 * log lines, test and shrink pictures, build file names, and turn the soak's minute samples into a
 * verdict with its text.
 */
#include "app/tour_steps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace stockgame {

void TourLedger::Record(StepRecord record) { records_.push_back(std::move(record)); }

// Records A, A, B, B, B, all passed, become the first A, the first B and the last B, with two
// folded. Keeping each screen's first pass preserves what screensSeen() returns, order included.
// Calling it again is fine: the count accumulates, and a record kept only for being last is folded
// once others follow it.
void TourLedger::Fold() {
    std::vector<std::string> seen;
    std::vector<StepRecord> kept;
    for (size_t i = 0; i < records_.size(); ++i) {
        StepRecord& r = records_[i];
        const bool passed = r.outcome == StepOutcome::Passed;
        const bool first = passed && std::find(seen.begin(), seen.end(), r.screen) == seen.end();
        // The screen name has to be copied here, before the record is moved into `kept` below.
        if (first) seen.push_back(r.screen);
        if (!passed || first || i + 1 == records_.size())
            kept.push_back(std::move(r));
        else
            ++foldedPassed_;
    }
    records_ = std::move(kept);
}

int TourLedger::count(StepOutcome outcome) const {
    const int folded = outcome == StepOutcome::Passed ? foldedPassed_ : 0;
    return folded + static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                                   [&](const StepRecord& r) { return r.outcome == outcome; }));
}

// Steps that never ran count as failures, so a tour cut short cannot total zero.
int TourLedger::failures() const { return count(StepOutcome::Failed) + (notRun_ > 0 ? notRun_ : 0); }

std::vector<std::string> TourLedger::screensSeen() const {
    std::vector<std::string> seen;
    for (const StepRecord& r : records_)
        if (r.outcome == StepOutcome::Passed && std::find(seen.begin(), seen.end(), r.screen) == seen.end())
            seen.push_back(r.screen);
    return seen;
}

std::string TourLedger::Summary() const {
    const std::vector<std::string> seen = screensSeen();
    std::string names;
    for (const std::string& s : seen) names += (names.empty() ? "" : ", ") + s;
    // The step total is records kept, plus passes folded, plus steps not run; the first two alone
    // cover passed, skipped and failed.
    std::string line = "tour: " + std::to_string(seen.size()) + " screens seen (" + names + "), " +
                       std::to_string(records_.size() + static_cast<size_t>(foldedPassed_ + notRun_)) +
                       " steps: " + std::to_string(count(StepOutcome::Passed)) + " passed, " +
                       std::to_string(count(StepOutcome::Skipped)) + " skipped, " +
                       std::to_string(count(StepOutcome::Failed)) + " failed";
    if (notRun_ > 0) line += ", " + std::to_string(notRun_) + " not run";
    return line;
}

bool IsUnexpectedLine(engine::LogLevel level, std::string_view text, const std::vector<std::string>& expected) {
    if (level == engine::LogLevel::Info) return false;
    return std::none_of(expected.begin(), expected.end(),
                        [&](const std::string& fragment) {
                            // Searching for an empty string succeeds in every text, so without
                            // this case one empty fragment would excuse every warning.
                            return fragment.empty() ? text.empty() : text.find(fragment) != std::string_view::npos;
                        });
}

bool ShowsNothing(const engine::render::Bitmap& image) {
    if (image.empty() || image.pixels.size() < 4) return true;
    const uint8_t* first = image.pixels.data();
    // Pixels are compared as four whole bytes with the first one, so a difference in the fourth
    // channel alone also counts as content.
    for (size_t i = 4; i + 4 <= image.pixels.size(); i += 4)
        if (std::memcmp(first, image.pixels.data() + i, 4) != 0) return false;
    return true;
}

engine::render::Bitmap HalfSize(const engine::render::Bitmap& image) {
    // Integer division drops the last column or row of an odd size: a width of 5 gives 2, and
    // column 4 is never read.
    engine::render::Bitmap half(image.width / 2, image.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            uint8_t* out = half.at(x, y);
            for (int c = 0; c < 4; ++c) {
                const int sum = image.at(2 * x, 2 * y)[c] + image.at(2 * x + 1, 2 * y)[c] +
                                image.at(2 * x, 2 * y + 1)[c] + image.at(2 * x + 1, 2 * y + 1)[c];
                // Adding 2 rounds to nearest instead of down: 1, 2, 2, 2 sum to 7 and give 2. Four
                // times 255 still gives 255, so the cast cannot overflow.
                out[c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

std::string ShotName(int index, std::string_view screen, std::string_view step) {
    std::string name = (index < 10 ? "0" : "") + std::to_string(index) + "_" + std::string(screen) + "_" +
                       std::string(step);
    // Works byte by byte, so a character of several UTF-8 bytes becomes several dashes. The
    // extension is added afterwards because its dot would be replaced too: 7, "LoginUI", "tap ok"
    // gives "07_LoginUI_tap-ok.png".
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        if (!plain) c = '-';
    }
    return name + ".png";
}

double Percentile99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The rank counts from 1: 150 values give 148.5, rounded up to the 149th smallest. With fewer
    // than 100 values the result is simply the largest.
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

SoakVerdict JudgeSoak(const std::vector<SoakSample>& minutes, int window) {
    SoakVerdict verdict;
    const int n = static_cast<int>(minutes.size());
    // Half the run at most, so the two windows never overlap: 15 minutes give windows of 7, and
    // the middle minute is in neither.
    verdict.window = std::max(0, std::min(window, n / 2));
    std::ostringstream text;
    text << "soak: " << n << " minutes, windows of " << verdict.window << ":";
    struct Figure {
        const char* name;
        double SoakSample::*field;
    };
    static const Figure figures[] = {{"resident", &SoakSample::residentKb},
                                     {"private", &SoakSample::privateKb},
                                     {"objects", &SoakSample::objects},
                                     {"open files", &SoakSample::openFiles},
                                     {"textures", &SoakSample::textures}};
    auto mean = [&](int from, int count, double SoakSample::*field) {
        double sum = 0;
        for (int i = from; i < from + count; ++i) sum += minutes[static_cast<size_t>(i)].*field;
        return count > 0 ? sum / count : 0.0;
    };
    // With under two minutes there is nothing to compare, and the means of 0 would otherwise pass
    // as no change.
    if (verdict.window == 0) verdict.flat = false;
    for (const Figure& f : figures) {
        const double first = mean(0, verdict.window, f.field);
        const double last = mean(n - verdict.window, verdict.window, f.field);
        // Growth from zero has no ratio, so it is reported as 100% and fails the limit.
        const double change = first > 0 ? (last - first) / first * 100.0 : (last > 0 ? 100.0 : 0.0);
        // A fall counts as much as a rise: 200 to 205 is +2.5% and not flat, while exactly 2%
        // still passes.
        if (std::abs(change) > 2.0) verdict.flat = false;
        text << (f.name == figures[0].name ? " " : ", ") << f.name << " " << std::showpos << std::fixed
             << std::setprecision(1) << change << "%" << std::noshowpos << " (" << std::setprecision(0) << first
             << " -> " << last << ")";
    }
    double worst = 0;
    for (const SoakSample& m : minutes) worst = std::max(worst, m.frameP99Ms);
    // One slow minute is enough to fail, and a run without samples is not smooth.
    verdict.smooth = !minutes.empty() && worst < 16.7;
    text << "; frame p99 at worst " << std::setprecision(2) << worst << " ms";
    text << (verdict.flat && verdict.smooth ? ": flat and smooth" : verdict.flat ? ": flat, NOT smooth" : ": NOT flat");
    verdict.summary = text.str();
    return verdict;
}

}  // namespace stockgame
