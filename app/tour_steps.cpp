#include "app/tour_steps.h"

#include <algorithm>
#include <cstring>

namespace stockgame {

void TourLedger::Record(StepRecord record) { records_.push_back(std::move(record)); }

int TourLedger::count(StepOutcome outcome) const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [&](const StepRecord& r) { return r.outcome == outcome; }));
}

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
    std::string line = "tour: " + std::to_string(seen.size()) + " screens seen (" + names + "), " +
                       std::to_string(records_.size() + static_cast<size_t>(notRun_)) +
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
                            return fragment.empty() ? text.empty() : text.find(fragment) != std::string_view::npos;
                        });
}

bool ShowsNothing(const engine::render::Bitmap& image) {
    if (image.empty() || image.pixels.size() < 4) return true;
    const uint8_t* first = image.pixels.data();
    for (size_t i = 4; i + 4 <= image.pixels.size(); i += 4)
        if (std::memcmp(first, image.pixels.data() + i, 4) != 0) return false;
    return true;
}

engine::render::Bitmap HalfSize(const engine::render::Bitmap& image) {
    engine::render::Bitmap half(image.width / 2, image.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            uint8_t* out = half.at(x, y);
            for (int c = 0; c < 4; ++c) {
                const int sum = image.at(2 * x, 2 * y)[c] + image.at(2 * x + 1, 2 * y)[c] +
                                image.at(2 * x, 2 * y + 1)[c] + image.at(2 * x + 1, 2 * y + 1)[c];
                out[c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

std::string ShotName(int index, std::string_view screen, std::string_view step) {
    std::string name = (index < 10 ? "0" : "") + std::to_string(index) + "_" + std::string(screen) + "_" +
                       std::string(step);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        if (!plain) c = '-';
    }
    return name + ".png";
}

}  // namespace stockgame
