#pragma once
// What the device settings need of the UI layer above: the Android API level in an operating-system
// description (CommonFunc's). The UI defines it.

#include <string_view>

namespace CommonFunc {

int DetectAndroidAPIVersion(std::string_view androidOperatingSystem);

}  // namespace CommonFunc
