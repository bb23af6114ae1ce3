// The game's display without a window: frames drawn into memory, a screenshot per new screen, and the
// window's shape for a reference resolution.
#include "engine/render/display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/ui/widgets/image.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::render;

TEST(DisplayShapeTest, TheReferenceResolutionKeepsItsShapeInTheSpaceThereIs) {
    struct Case {
        float w, h;
        int availW, availH;
        WindowShape expected;
    };
    const Case cases[] = {
        {1080, 1920, 1728, 972, {546, 972}},   // portrait on a landscape desktop
        {1920, 1080, 1728, 972, {1728, 972}},  // landscape, filling it
        {1920, 1080, 800, 1200, {800, 450}},   // landscape on a tall one
        {0, 0, 1000, 1000, {562, 1000}},       // none: a portrait phone's
    };
    for (const Case& c : cases) EXPECT_EQ(FitWindow(c.w, c.h, c.availW, c.availH), c.expected) << c.w << "x" << c.h;
}

class DisplayTest : public testing_support::UITest {
protected:
    testsupport::TempDir dir;
};

TEST_F(DisplayTest, NumberedPicturesNeverReplaceAFile) {
    std::ofstream(dir / "screen_0.png") << "kept";
    std::ofstream(dir / "screen_2.png") << "kept";
    Bitmap b(4, 4);
    int next = 0;
    EXPECT_EQ(SaveNumberedPng(dir.path().string(), b, next), (dir / "screen_1.png").string());
    EXPECT_EQ(SaveNumberedPng(dir.path().string(), b, next), (dir / "screen_3.png").string());
    EXPECT_EQ(next, 4);
    std::ifstream in(dir / "screen_2.png");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "kept");
    // A folder that cannot be made is logged.
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(SaveNumberedPng((dir / "file/sub").string(), b, next), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be written"));
}

TEST_F(DisplayTest, HeadlessFramesAreDrawnAndEachSettledScreenIsSaved) {
    DisplayOptions options;
    options.headless = true;
    options.title = "test";
    options.screenshotFolder = (dir / "shots").string();
    Display display(options);
    auto* canvas = MakeCanvas();
    MakeImage("Screen A", canvas, {}, {1080, 1920})->GetComponent<engine::ui::Image>()->set_color({1, 0, 0, 1});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            display.BeginFrame();
            Frame();
            display.EndFrame();
        }
    };
    frames(40);
    EXPECT_FALSE(display.windowed());
    EXPECT_EQ(display.screenshots(), 1);
    frames(40);
    EXPECT_EQ(display.screenshots(), 1);  // nothing new shown
    MakeImage("Screen B", canvas, {}, {500, 500})->GetComponent<engine::ui::Image>()->set_color({0, 1, 0, 1});
    frames(10);
    EXPECT_EQ(display.screenshots(), 1);  // not settled yet
    frames(30);
    EXPECT_EQ(display.screenshots(), 2);
    const auto second = LoadImageFile((dir / "shots/screen_1.png").string());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 1080);
    EXPECT_EQ(second->at(540, 960)[1], 255);  // screen B in the middle
    EXPECT_EQ(second->at(10, 10)[0], 255);    // screen A around it
}

// Once the game says when a screen is ready, pictures are taken exactly then, also of a screen that never
// holds still.
TEST_F(DisplayTest, RequestedShotsAreTakenWhenAskedAndOnlyThen) {
    DisplayOptions options;
    options.headless = true;
    options.screenshotFolder = (dir / "shots").string();
    Display display(options);
    auto* canvas = MakeCanvas();
    MakeImage("Screen", canvas, {}, {100, 100});
    auto frame = [&](bool request, int times = 1) {
        for (int i = 0; i < times; ++i) {
            display.BeginFrame();
            Frame();
            if (request) display.RequestShot();
            display.EndFrame();
        }
    };
    frame(false, 3);
    frame(true);
    EXPECT_EQ(display.screenshots(), 1);
    frame(false, 40);  // held still, but the game says when
    EXPECT_EQ(display.screenshots(), 1);
    display.RequestShot();
    frame(true);  // twice in one frame: one picture
    EXPECT_EQ(display.screenshots(), 2);
}

}  // namespace
