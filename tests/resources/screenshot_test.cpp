// Screenshots of cameras, drawn by the headless renderer and written by the worker thread.
#include "resources/screenshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/io/paths.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/image.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using Korvane::Screenshot;
namespace ui = engine::ui;

// Opened as binary so that image bytes arrive unchanged. A file that cannot be opened gives an
// empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets up a camera that draws a red banner on a blue background, so a captured pixel tells by its
// colour what was drawn there. The file is written on another thread, and the log is how a test
// learns that this is over.
class ScreenshotTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The default screenshot folder lies below the app data directory, so this keeps the files
        // in the temporary folder and makes folder below match it.
        engine::SetAppDataDir(data.path());
        // The device is upright while the default capture is 1920 by 1080, so a capture must
        // follow its own size and not the screen's.
        context = engine::render::RenderContext::CreateHeadless(1080, 1920);
        renderer = std::make_unique<engine::render::UiRenderer>(*context);
        auto* camGo = SceneObject::Create("UICamera");
        camera = camGo->AddComponent<ui::Camera>();
        camera->orthographic = true;
        camera->clearFlags = ui::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        canvas = MakeCanvas();
        canvas->GetComponent<ui::Canvas>()->set_renderMode(ui::RenderMode::ScreenSpaceCamera);
        canvas->GetComponent<ui::Canvas>()->set_worldCamera(camera);
        // The whole screen red, but for the blue corners of the camera's background.
        banner = MakeImage("Banner", canvas, {}, {540, 960});
        banner->GetComponent<ui::Image>()->set_color({1, 0, 0, 1});
        folder = data / "screenshots";
    }
    void TearDown() override {
        // The renderer was built on the context and has to go before it.
        renderer.reset();
        context.reset();
        UITest::TearDown();
        engine::SetAppDataDir(std::nullopt);
    }
    // Runs frames until the capture has logged its write (or failure), within a bound.
    bool RunCapture(size_t logged) {
        // The lines are counted over the whole test, so a second capture waits for 2, not for 1
        // again.
        return engine::Engine::RunUntil(
            [&] {
                // Simulated frames pass faster than a file is written; the short sleep gives the
                // writing thread time.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return log.Count("Wrote screenshot") + log.Count("cannot be written") >= logged;
            },
            5000);
    }
    void Touch(const std::string& name) {
        fs::create_directories(folder);
        // The text lets a test see later that the file was not overwritten.
        std::ofstream(folder / name) << "kept";
    }

    testsupport::TempDir data;
    fs::path folder;
    std::unique_ptr<engine::render::RenderContext> context;
    std::unique_ptr<engine::render::UiRenderer> renderer;
    ui::Camera* camera = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* banner = nullptr;
};

TEST_F(ScreenshotTest, NumbersGoOnFromTheFilesThereAndSkipTakenNames) {
    Touch("screen_1920x1080_0.png");
    Touch("screen_1920x1080_1.png");
    Touch("screen_1920x1080_2.png");
    Touch("screen_640x480_0.png");    // another size: not counted
    Touch("screen_1920x1080_0.jpg");  // another format: not counted
    Screenshot shot;
    shot.captureWidth = 64;  // small images; the names below are formed for the sizes asked
    shot.captureHeight = 36;
    // Three files match this size and format, numbered 0 to 2, so the next number is 3.
    EXPECT_EQ(shot.UniqueFilename(1920, 1080), (folder / "screen_1920x1080_3.png").string());
    // Counted once: another size goes on from the same counter.
    EXPECT_EQ(shot.UniqueFilename(1280, 720), (folder / "screen_1280x720_4.png").string());
    // A name that is taken is skipped, never replaced.
    Touch("screen_1280x720_5.png");
    // The counter stands at 5, but that name is taken, so it moves on to 6.
    EXPECT_EQ(shot.UniqueFilename(1280, 720), (folder / "screen_1280x720_6.png").string());
    EXPECT_EQ(Read(folder / "screen_1280x720_5.png"), "kept");
}

TEST_F(ScreenshotTest, ResolutionsNameTheirSizes) {
    Screenshot shot;
    EXPECT_EQ(shot.Resolution(), Screenshot::EResolution::FHD);
    shot.captureWidth = 1280;
    shot.captureHeight = 720;
    // The resolution is worked out from width and height at each call, so setting the two fields
    // is enough.
    EXPECT_EQ(shot.Resolution(), Screenshot::EResolution::HD);
    shot.captureHeight = 800;
    // 1280 by 800 fits none of the named sizes.
    EXPECT_EQ(shot.Resolution(), Screenshot::EResolution::Custom);
    // Custom has no size of its own, so setting it leaves width and height alone, and so does an
    // unknown value such as 42 below.
    shot.set_Resolution(Screenshot::EResolution::Custom);
    EXPECT_EQ(shot.captureHeight, 800);
    shot.set_Resolution(static_cast<Screenshot::EResolution>(42));
    EXPECT_EQ(shot.captureWidth, 1280);
    shot.set_Resolution(Screenshot::EResolution::SD);
    EXPECT_EQ(shot.captureWidth, 720);
    EXPECT_EQ(shot.captureHeight, 480);
    shot.set_Resolution(Screenshot::EResolution::UHD_8K);
    EXPECT_EQ(shot.captureWidth, 7680);
}

TEST_F(ScreenshotTest, APpmIsTheHeaderAndThePixelsOfTheCamerasAndHiddenObjectsComeBack) {
    auto* overlay = MakeImage("Hint", canvas, {0, 400}, {100, 100});
    Screenshot shot;
    shot.format = Screenshot::EFormat::PPM;
    // True only means that the capture was accepted; the drawing follows in a later frame.
    ASSERT_TRUE(shot.CaptureScreenshot({camera}, {overlay}));
    EXPECT_FALSE(overlay->activeSelf());  // hidden at once, for the frame it waits
    ASSERT_TRUE(RunCapture(1));
    EXPECT_TRUE(overlay->activeSelf());
    const fs::path file = folder / "screen_1920x1080_0.ppm";
    ASSERT_TRUE(fs::exists(file));
    const std::string bytes = Read(file);
    const std::string header = "P6\n1920 1080\n255\n";
    // A P6 file holds three bytes a pixel without padding: 1920 * 1080 * 3 = 6220800, after a
    // header of 17 bytes.
    ASSERT_EQ(bytes.size(), header.size() + 1920u * 1080 * 3);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    auto pixel = [&](int x, int y) {
        // Rows run from the top, so (960, 540) lies at (540 * 1920 + 960) * 3 = 3113280 bytes past
        // the header.
        const size_t at = header.size() + (static_cast<size_t>(y) * 1920 + x) * 3;
        // Each char goes through uint8_t first; where char is signed, 0xFF would otherwise widen
        // to a negative number and spoil the other channels.
        return (uint32_t(uint8_t(bytes[at])) << 16) | (uint32_t(uint8_t(bytes[at + 1])) << 8) | uint8_t(bytes[at + 2]);
    };
    EXPECT_EQ(pixel(960, 540), 0xFF0000u);  // the banner, stretched onto the image
    EXPECT_EQ(pixel(10, 10), 0x0000FFu);    // the camera's background
    // The size in the log is that of the pixels alone, without the header.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Wrote screenshot " + file.string() + " of size 6220800"));
    // The images are kept for the next capture.
    EXPECT_TRUE(shot.renderTexture);
}

TEST_F(ScreenshotTest, PngAndRawCapturesAndImagesDroppedWhenNotKept) {
    Screenshot shot;
    shot.captureWidth = 120;
    shot.captureHeight = 90;
    // With this off, the off-screen images are dropped after the capture, which the two checks on
    // renderTexture and texture confirm.
    shot.optimizeForManyScreenshots = false;
    ASSERT_TRUE(shot.CaptureScreenshot({camera}));
    ASSERT_TRUE(RunCapture(1));
    const auto png = engine::render::DecodeImage(Read(folder / "screen_120x90_0.png"), "capture");
    // Stops the test here, since the lines below read through png.
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 120);
    EXPECT_EQ(png->at(60, 45)[0], 255);
    EXPECT_FALSE(shot.renderTexture);
    EXPECT_FALSE(shot.texture);

    shot.format = Screenshot::EFormat::RAW;
    shot.textureFormat = engine::render::TextureFormat::RGBA32;
    ASSERT_TRUE(shot.CaptureScreenshot({camera}));
    ASSERT_TRUE(RunCapture(2));
    // Raw output has no header: 120 * 90 pixels of four RGBA bytes are 43200. The number in the
    // name goes on to 1 although the format changed.
    EXPECT_EQ(fs::file_size(folder / "screen_120x90_1.raw"), 120u * 90 * 4);
}

TEST_F(ScreenshotTest, NoCamerasIsRefusedAndAnUnwritableFolderIsLogged) {
    Screenshot shot;
    // A null camera and an empty list are both turned down at once, before a file name or a frame
    // is used.
    EXPECT_FALSE(shot.CaptureScreenshot(nullptr));
    EXPECT_FALSE(shot.CaptureScreenshot(std::vector<ui::Camera*>{}));
    // The default folder is made when it is missing, as the captures above show; this path is not,
    // so the write fails.
    shot.folder = (data / "no/such/folder").string();
    shot.captureWidth = 32;
    shot.captureHeight = 32;
    auto* hidden = MakeUI("Hidden", canvas);
    // Still true, because the failure only shows when the file is written and is reported in the
    // log alone.
    ASSERT_TRUE(shot.CaptureScreenshot({camera}, {hidden}));
    ASSERT_TRUE(RunCapture(1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "screen_32x32_0.png cannot be written"));
    // A failed write must not leave the caller's objects hidden.
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(ScreenshotTest, WithoutADrawingDeviceNothingIsCapturedAndHiddenObjectsComeBack) {
    // Takes the device away in the same order as TearDown, whose own resets then find empty
    // pointers and do nothing.
    renderer.reset();
    context.reset();
    Screenshot shot;
    auto* hidden = MakeUI("Hidden", canvas);
    ASSERT_TRUE(shot.CaptureScreenshot({camera}, {hidden}));
    // RunCapture would not do here: neither of the lines it counts is logged, so it would run on
    // to its bound.
    Frame(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no off-screen image"));
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(fs::exists(folder / "screen_1920x1080_0.png"));
}

}  // namespace
