#include "support/golden.h"
#include "source_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

constexpr int kChannelTolerance = 24;
constexpr double kPixelShare = 0.002;  // of the pixels may be beyond the tolerance

std::filesystem::path GoldenFile(const std::string& folder, const std::string& name) {
    return std::filesystem::path(STOCKGAME_SOURCE_DIR) / folder / (name + ".png");
}

void Write(const std::filesystem::path& file, const engine::render::Bitmap& b) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << engine::render::EncodePng(b);
}

}  // namespace

::testing::AssertionResult MatchesGolden(const engine::render::Bitmap& frame, const std::string& name,
                                         const std::string& folder) {
    const char* update = std::getenv("STOCKGAME_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        Write(GoldenFile(folder, name), frame);
        return ::testing::AssertionSuccess() << "golden " << name << " written";
    }
    const auto golden = engine::render::LoadImageFile(GoldenFile(folder, name).string());
    const std::filesystem::path diff = std::filesystem::path("golden-diff") / (name + ".png");
    if (!golden) {
        Write(diff, frame);
        return ::testing::AssertionFailure()
               << "no golden picture " << GoldenFile(folder, name) << " (frame in " << diff << ")";
    }
    if (golden->width != frame.width || golden->height != frame.height) {
        Write(diff, frame);
        return ::testing::AssertionFailure() << name << ": " << frame.width << " x " << frame.height
                                             << " drawn, the golden is " << golden->width << " x " << golden->height;
    }
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < frame.pixels.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(int(frame.pixels[i + k]) - int(golden->pixels[i + k])));
        worst = std::max(worst, d);
        if (d > kChannelTolerance) ++off;
    }
    const size_t pixels = frame.pixels.size() / 4;
    if (static_cast<double>(off) > kPixelShare * static_cast<double>(pixels)) {
        Write(diff, frame);
        return ::testing::AssertionFailure()
               << name << ": " << off << " of " << pixels << " pixels differ from the golden (worst by " << worst
               << "); the frame is in " << std::filesystem::absolute(diff);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
