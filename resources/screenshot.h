#pragma once
// Screenshots of chosen cameras: each camera renders into an off-screen image of a fixed size, which is
// read back, encoded (PNG, JPG, the raw pixels, or PPM: the raw pixels after a "P6" header) and written
// to a numbered file in the "screenshots" folder of the app's data folder by a worker thread, so the
// frame loop goes on meanwhile. Objects named by the caller are hidden while the picture is taken. Nothing
// in the game calls it; it is a ready tool.
//
// Files are named "screen_<w>x<h>_<n>.<ext>". The number starts at the count of the folder's files of
// that size and extension, is shared by every size afterwards, and skips names that are taken: a
// screenshot never replaces a file (a name taken between the choice and the write fails, logged).
//
// The raw pixels are the read-back texture's: RGB24 by default, rows from the top.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/render/render_texture.h"

namespace engine {
class SceneObject;
namespace ui {
class Camera;
}
}  // namespace engine

namespace Korvane {

struct ScreenshotRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Screenshot {
public:
    enum class EFormat { RAW = 0, JPG = 1, PNG = 2, PPM = 3 };
    enum class EResolution { UHD_8K = 0, UHD_4K = 1, QHD = 2, FHD = 3, HD = 4, SD = 5, Custom = 6 };

    Screenshot();
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    int captureWidth = 1920;
    int captureHeight = 1080;
    bool optimizeForManyScreenshots = true;
    EFormat format = EFormat::PNG;
    engine::render::TextureFormat textureFormat = engine::render::TextureFormat::RGB24;
    std::string folder;  // formed on first use when empty
    ScreenshotRect rect;
    std::unique_ptr<engine::render::RenderTexture> renderTexture;
    std::unique_ptr<engine::render::Texture2D> texture;
    int counter = -1;  // the next file number; -1 until counted

    // False, doing nothing, for no cameras; otherwise starts the capture on the routine runner.
    bool CaptureScreenshot(const std::vector<engine::ui::Camera*>* usedCameraList,
                           const std::vector<engine::SceneObject*>* hideList = nullptr);
    bool CaptureScreenshot(const std::vector<engine::ui::Camera*>& usedCameraList,
                           const std::vector<engine::SceneObject*>& hideList = {}) {
        return CaptureScreenshot(&usedCameraList, &hideList);
    }

    EResolution Resolution() const;
    // UHD_8K .. SD set both sizes; anything else changes nothing.
    void set_Resolution(EResolution resolution);

    // Drops both off-screen images, so the next capture makes new ones at the size then set.
    void ClearRenderTexture();

    // The next free file name for a size (the folder formed and the counter counted first); empty when
    // the folder cannot be made.
    std::string UniqueFilename(int width, int height);

private:
    struct Capture;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // routines test it after each resume
};

ENGINE_ENUM(Screenshot::EFormat, "Screenshot.EFormat", RAW, JPG, PNG, PPM)
ENGINE_ENUM(Screenshot::EResolution, "Screenshot.EResolution", UHD_8K, UHD_4K, QHD, FHD, HD, SD, Custom)

}  // namespace Korvane
