#pragma once
// CommonFunc's device helpers: the device's login token, unique ids, cache-busting paths, the Android API
// level in an operating-system description, leaving the application, the packing tag of a sprite, and
// moving a dialog's parts onto the overlay canvas.
//
// The login token is 128 bits from the operating system's random source, written as 32 hexadecimal
// digits; it is kept only in the preference file and never written to the log.

#include <string>
#include <string_view>

#include "ui/ui_type.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Image;
}

namespace CommonFunc {

inline constexpr std::string_view URL_WITH_QUERY = "{0}?v={1}_{2:X}";
inline constexpr std::string_view NON_PACKED = "Non-packed";

// The preference "LoginToken"; a new token is made and stored first when it is empty.
std::string GetLoginTokenString();
// The same under a per-account key.
std::string GetMultiAccountLoginTokenString(const std::string& key);
// A new token; empty (with a logged error) only when the random source fails.
std::string CreateLoginToken();

// "{seconds:X}-{random:X}", never equal to the previous one.
std::string GenUID();
// path + "?v=" + the device id + "_" + the current UTC time in 100 ns ticks since the year 1, in hex.
std::string GetUniquePostfixPath(std::string_view path);

// The level in the first word holding "API-" whose number after the dash parses; 0 when none does.
int DetectAndroidAPIVersion(std::string_view androidOperatingSystem);

// Asks the frame loop to quit.
void ExitApplication();

// The tag between the first and second "-" of a packed sprite's texture name ("prefix-TAG-size"). This
// engine has no sprite atlases of its own: a sprite counts as packed when its texture name holds a "-".
// NON_PACKED for no image, sprite or texture, outside play, or an unpacked sprite; a packed name
// without a second "-" is malformed and logged, and counts as unpacked.
std::string GetPackingTag(const engine::ui::Image* image);
std::string GetPackingTag(std::string_view textureName);

// Tags every overlay attachment on the object and below (inactive ones included) and attaches it.
void AttachToOverlayCanvas(engine::SceneObject* object, Korvane::UIType uiType);

}  // namespace CommonFunc
