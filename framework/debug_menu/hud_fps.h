#pragma once
// The frame-rate averager of the debug overlay: the mean of the per-frame rates (1 / real step) over
// each half second, kept as text with two decimals. The time of the last update is shared by every
// averager. A frame without a real step (the first update, a paused clock, or a second averager updated in
// the same frame) is left out instead of adding an infinite rate.

#include <string>

namespace Korvane {

class HUDFPS {
public:
    static constexpr float updateInterval = 0.5f;

    void Update();
    // The last average ("60.00"); empty until the first half second has passed.
    const std::string& ToString() const { return format; }

private:
    float timeleft = 0;
    float accum = 0;
    int frames = 0;
    std::string format;
    bool isInited = false;
};

}  // namespace Korvane
