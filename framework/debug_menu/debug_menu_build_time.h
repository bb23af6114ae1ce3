#pragma once
// The program's build time for the debug menu's title row. The build records it as the days since
// 1 January 2000 and the two-second steps since that day's midnight.

#include <string>

namespace Korvane {

class DebugMenuBuildTime {
public:
    // "yyyy-MM-dd HH:mm" of this build.
    static std::string GetScriptBuildDateTime();
    // "yyyy-MM-dd HH:mm" of 1 January 2000, 00:00 plus `days` days and 2 x `twoSecondSteps` seconds.
    static std::string FormatBuildTime(int days, int twoSecondSteps);
};

}  // namespace Korvane
