#pragma once
// Number cultures (separators for formatting and parsing) and the market's date conventions. The game
// never reads the process locale; the device culture is injected (zh-TW by default, the market's own).

#include <string>

namespace engine {

struct NumberCulture {
    std::string name = "zh-TW";
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    std::string negativeSign = "-";
    std::string percentSymbol = "%";
    int groupSize = 3;

    static const NumberCulture& ZhTW();
    static const NumberCulture& Invariant();

    // The device's culture; defaults to zh-TW. Tests may set another.
    static const NumberCulture& Current();
    static void SetCurrent(const NumberCulture& culture);
};

// Date conventions of the market's culture: what DateTime's "/" forms, "tt" and lenient parsing follow.
struct DateCulture {
    std::string name = "zh-TW";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDatePattern = "yyyy/M/d";
    std::string longTimePattern = "tt hh:mm:ss";
    std::string amDesignator = "上午";
    std::string pmDesignator = "下午";

    static const DateCulture& ZhTW();
};

}  // namespace engine
