/*
 * Takes a picture through the given cameras and saves it as a numbered file over several frames.
 * CaptureScreenshot only starts CaptureRoutine, which hides objects, waits a frame, renders and
 * reads back on the frame loop, then hands the encoded bytes to a worker running WriteNew and
 * polls until it is done. The Screenshot may be destroyed during either wait, so the routine holds
 * a weak pointer to alive_ and tests it before touching self again.
 */
#include "resources/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/paths.h"
#include "engine/ui/canvas/camera.h"
#include "framework/coroutine_machine.h"

namespace Korvane {
namespace fs = std::filesystem;
namespace {

struct Size {
    int w, h;
};
// In the order of EResolution, whose value is the index: FHD = 3 selects {1920, 1080}. Custom = 6
// is one past the end and has no entry.
constexpr Size kSizes[] = {{7680, 4320}, {3840, 2160}, {2560, 1440}, {1920, 1080}, {1280, 720}, {720, 480}};

std::string Extension(Screenshot::EFormat f) {
    std::string name(engine::EnumName(f));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Creates the file only if no file of that name is there, writes the header and the data.
bool WriteNew(const std::string& file, const std::string& header, const std::string& data, std::string& error) {
    // O_EXCL makes the check and the creation one step, so a name taken since UniqueFilename chose
    // it fails with EEXIST and is not overwritten.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = errno == EEXIST ? "a file of that name is there already" : std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (const std::string* part : {&header, &data}) {
        size_t done = 0;
        while (ok && done < part->size()) {
            // A write may accept only part of the bytes, so done advances by that amount and the
            // loop sends the rest. EINTR means nothing was written, and the call is repeated.
            const ssize_t n = ::write(fd, part->data() + done, part->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = std::strerror(errno);
                ok = false;
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    // Some file systems report a failed write only at close. An error already recorded is kept,
    // since it came first.
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    // Reached only when this call created the file, so removing the partial one cannot delete an
    // older screenshot.
    if (!ok) ::unlink(file.c_str());
    return ok;
}

// Each way out after the hiding calls restore, so the hidden objects come back even when nothing
// is captured.
engine::Routine CaptureRoutine(Screenshot* self, std::weak_ptr<int> alive,
                               std::vector<engine::Ref<engine::ui::Camera>> cameras,
                               std::vector<engine::Ref<engine::SceneObject>> hidden) {
    auto restore = [&hidden] {
        for (auto& ref : hidden)
            if (engine::SceneObject* go = ref.get()) go->SetActive(true);
    };
    for (auto& ref : hidden)
        if (engine::SceneObject* go = ref.get()) go->SetActive(false);
    co_yield engine::WaitOneFrame;
    if (alive.expired()) {
        restore();
        co_return;
    }
    // Images kept from an earlier capture are reused with their rect, so a new captureWidth or
    // captureHeight takes effect only after ClearRenderTexture.
    if (!self->renderTexture) {
        self->rect = {0, 0, self->captureWidth, self->captureHeight};
        self->renderTexture = engine::render::RenderTexture::Create(self->captureWidth, self->captureHeight, 24);
        self->texture = self->renderTexture ? std::make_unique<engine::render::Texture2D>(
                                                  self->captureWidth, self->captureHeight, self->textureFormat, false)
                                            : nullptr;
    }
    if (!self->renderTexture || !self->texture) {
        engine::Log::Error("Screenshot: no off-screen image of " + std::to_string(self->captureWidth) + " x " +
                           std::to_string(self->captureHeight) + " could be made; nothing is captured");
        // Both are dropped together because the creation step tests renderTexture alone; a
        // leftover one would stop the next capture from retrying the texture.
        self->renderTexture.reset();
        self->texture.reset();
        restore();
        co_return;
    }
    for (auto& ref : cameras) {
        engine::ui::Camera* cam = ref.get();
        if (!cam) continue;
        // The camera's own target is put back right after its render, so its normal output is
        // redirected for this one call only.
        engine::render::RenderTexture* own = cam->targetTexture();
        cam->set_targetTexture(self->renderTexture.get());
        cam->Render();
        cam->set_targetTexture(own);
    }
    const ScreenshotRect r = self->rect;
    engine::render::RenderTexture::set_active(self->renderTexture.get());
    self->texture->ReadPixels(r.x, r.y, r.width, r.height, 0, 0);
    engine::render::RenderTexture::set_active(nullptr);

    const std::string file = self->UniqueFilename(r.width, r.height);
    std::string header, data;
    switch (self->format) {
        case Screenshot::EFormat::PNG:
            data = self->texture->EncodeToPNG();
            break;
        case Screenshot::EFormat::JPG:
            data = self->texture->EncodeToJPG();
            break;
        case Screenshot::EFormat::RAW: {
            const auto& raw = self->texture->GetRawTextureData();
            data.assign(raw.begin(), raw.end());
            break;
        }
        // PPM shares the raw bytes with RAW and differs by its header: a 1920 x 1080 picture
        // starts with "P6", "1920 1080" and "255", each on its own line.
        default: {
            header = fmt::format("P6\n{0} {1}\n255\n", r.width, r.height);
            const auto& raw = self->texture->GetRawTextureData();
            data.assign(raw.begin(), raw.end());
            break;
        }
    }
    // An empty name means the folder could not be made, which UniqueFilename has logged; the write
    // is skipped but the clean-up below still runs.
    if (!file.empty()) {
        // The worker owns the bytes and the name; the frame loop goes on while it writes.
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The jthread joins when it leaves scope, so the thread never outlives this block; waiting
        // on done first keeps that join from stalling a frame.
        std::jthread writer([file, header = std::move(header), data = std::move(data), done] {
            std::string error;
            if (WriteNew(file, header, data, error))
                engine::Log::Info(fmt::format("Wrote screenshot {0} of size {1}", file, data.size()));
            else
                engine::Log::Error("Screenshot " + file + " cannot be written: " + error);
            done->store(true);
        });
        while (!done->load()) co_yield engine::WaitOneFrame;
    }
    restore();
    if (!alive.expired() && !self->optimizeForManyScreenshots) self->ClearRenderTexture();
}

}  // namespace

Screenshot::Screenshot() = default;
Screenshot::~Screenshot() = default;

bool Screenshot::CaptureScreenshot(const std::vector<engine::ui::Camera*>* usedCameraList,
                                   const std::vector<engine::SceneObject*>* hideList) {
    if (!usedCameraList || usedCameraList->empty()) return false;
    // The raw pointers become Refs because the routine uses them after a frame has passed; it
    // skips those that give null by then.
    std::vector<engine::Ref<engine::ui::Camera>> cameras(usedCameraList->begin(), usedCameraList->end());
    std::vector<engine::Ref<engine::SceneObject>> hidden;
    if (hideList) hidden.assign(hideList->begin(), hideList->end());
    CoroutineMachine::StartCoroutine(CaptureRoutine(this, alive_, std::move(cameras), std::move(hidden)));
    // True means the capture was started. Later failures, such as a file that cannot be written,
    // appear only in the log.
    return true;
}

Screenshot::EResolution Screenshot::Resolution() const {
    for (size_t i = 0; i < std::size(kSizes); ++i)
        if (kSizes[i].w == captureWidth && kSizes[i].h == captureHeight) return static_cast<EResolution>(i);
    return EResolution::Custom;
}

void Screenshot::set_Resolution(EResolution resolution) {
    const auto i = static_cast<size_t>(resolution);
    // Rejects Custom, and a negative value too, which becomes a huge index once converted to
    // size_t.
    if (i >= std::size(kSizes)) return;
    captureWidth = kSizes[i].w;
    captureHeight = kSizes[i].h;
}

void Screenshot::ClearRenderTexture() {
    renderTexture.reset();
    texture.reset();
}

std::string Screenshot::UniqueFilename(int width, int height) {
    // A folder set by the caller is used as given and is not created here; the default one is made
    // once and then remembered.
    if (folder.empty()) {
        const fs::path dir = engine::AppDataDir() / "screenshots";
        std::string error;
        if (!engine::EnsurePrivateDir(dir, &error)) {
            engine::Log::Error("Screenshot: the folder " + dir.string() + " cannot be made: " + error);
            return {};
        }
        folder = dir.string();
    }
    const std::string ext = Extension(format);
    // With only screen_1920x1080_1.png present the count is 1, so number 1 is tried, found taken
    // and skipped; the result ends in _2 and counter is left at 3.
    if (counter < 0) {
        const std::string prefix = fmt::format("screen_{0}x{1}", width, height), suffix = "." + ext;
        int n = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.is_directory(ec)) continue;
            const std::string name = entry.path().filename().string();
            if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix)) ++n;
        }
        counter = n;
    }
    // Taken names are skipped: a screenshot never replaces a file.
    for (;;) {
        const std::string name = fmt::format("{0}/screen_{1}x{2}_{3}.{4}", folder, width, height, counter, ext);
        ++counter;
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling link counts as taken, just as
        // O_EXCL would refuse it in WriteNew.
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
}

}  // namespace Korvane
