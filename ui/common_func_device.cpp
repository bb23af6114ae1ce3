/*
 * Gathers small helpers around the device and the packed names of textures. Token functions
 * forward to the login token module, while GenUID and GetUniquePostfixPath build their strings
 * from the clock. The only state kept between calls is GenUID's last id and its draw count. The
 * two GetPackingTag overloads form a chain: the image one finds the sprite's name, and the text
 * one cuts the tag out of it.
 */
#include "ui/common_func_device.h"

#include <chrono>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "data/login_token.h"
#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/native/device.h"
#include "engine/text/number_parse.h"
#include "engine/ui/widgets/image.h"
#include "framework/debug.h"
#include "framework/logger.h"
#include "ui/overlay_canvas.h"

namespace CommonFunc {
namespace {

// Held in a function-local static, so the string exists before its first use and the reset handler
// is registered once. After a reset it is empty, and the next id has nothing to be compared with.
std::string& LastGenUID() {
    static std::string last;
    static const bool registered = engine::RegisterReset([] { last.clear(); });
    (void)registered;
    return last;
}

// Whole seconds since 1970-01-01 08:00:00 UTC, rounded half to even.
int64_t SecondsSinceEpochAt8() {
    using namespace std::chrono;
    const double s = duration<double>(system_clock::now().time_since_epoch()).count() - 8 * 3600.0;
    return static_cast<int64_t>(std::nearbyint(s));
}

}  // namespace

std::string CreateLoginToken() { return Korvane::login_token::Create(); }

std::string GetLoginTokenString() { return Korvane::login_token::Get(); }

std::string GetMultiAccountLoginTokenString(const std::string& key) { return Korvane::login_token::GetForAccount(key); }

std::string GenUID() {
    // A reference, so the assignment after the loop updates the stored value that the next call
    // compares against.
    std::string& last = LastGenUID();
    static uint64_t draws = 0;
    std::string id;
    do {
        // A new generator each time, seeded from the clock (and a count, so two within a tick differ).
        std::mt19937 random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                                  static_cast<int64_t>(++draws * 2654435761u)));
        std::uniform_int_distribution<int32_t> below(0, 999999999);
        // Both halves are upper-case hex without padding: 255 seconds and a draw of 4096 would
        // give "FF-1000". The length of an id therefore varies.
        id = fmt::format("{:X}-{:X}", SecondsSinceEpochAt8(), below(random));
    } while (id == last);
    last = id;
    return id;
}

std::string GetUniquePostfixPath(std::string_view path) {
    using namespace std::chrono;
    // .NET ticks: 100 ns since 0001-01-01; the Unix epoch is 621355968000000000 of them.
    const int64_t ticks =
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100 + 621355968000000000LL;
    return fmt::format("{}?v={}_{:X}", path, engine::Device().deviceId, ticks);
}

int DetectAndroidAPIVersion(std::string_view os) {
    // Words are split at spaces; in a word holding "API-", the text from its first dash to the next one
    // (or the word's end) must be a whole number, else the word is passed over.
    std::string_view rest(os);
    // Each pass takes one word off the front of rest, so the loop ends even when nothing matches.
    // Two spaces in a row give an empty word, which is skipped.
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        if (word.find("API-") == std::string_view::npos) continue;
        // The search is for the word's first dash, not the one after "API". "API-29" and
        // "API-29-x" both give "29", but "x-API-29" gives "API", which does not parse, so the scan
        // goes on to the next word.
        const size_t dash = word.find('-');
        const size_t next = word.find('-', dash + 1);
        const std::string_view number =
            word.substr(dash + 1, next == std::string_view::npos ? std::string_view::npos : next - dash - 1);
        if (auto level = engine::ParseInt32(number)) return *level;
    }
    return 0;
}

void ExitApplication() { engine::Application::Quit(); }

std::string GetPackingTag(std::string_view name) {
    const size_t first = name.find('-');
    if (first == std::string_view::npos) return std::string(NON_PACKED);
    const size_t second = name.find('-', first + 1);
    if (second == std::string_view::npos) {
        if (Korvane::Logger::IsEnabled())
            Korvane::Logger::LogError(Korvane::Logger::LogType::UI,
                                      "Packed texture name without a second '-': " + std::string(name));
        return std::string(NON_PACKED);
    }
    // For "ui-common-512" the dashes are at 2 and 9, so six characters from index 3 give "common".
    // Two dashes side by side give an empty tag, not NON_PACKED.
    return std::string(name.substr(first + 1, second - first - 1));
}

std::string GetPackingTag(const engine::ui::Image* image) {
    if (!image || !engine::Application::isPlaying()) return std::string(NON_PACKED);
    const engine::SpriteAsset* sprite = image->sprite();
    if (!sprite) return std::string(NON_PACKED);
    return GetPackingTag(std::string_view(sprite->name()));
}

void AttachToOverlayCanvas(engine::SceneObject* object, Korvane::UIType uiType) {
    if (!object) return;
    for (auto* attach : object->GetComponentsInChildren<Korvane::AttachToOverlayCanvas>(true)) {
        // The type goes in before Attach runs, so the part already carries its owner's type when
        // it is attached.
        attach->uiType = uiType;
        attach->Attach(true);
    }
}

}  // namespace CommonFunc
