#pragma once
// Says when each screen shown is ready for its picture (the runner's --screenshot): once it is active and
// its show tween ("UIFadeIn") has ended, at once for a screen without one. Dialogs, tips and the loading
// screen are screens too. A screen hidden and shown again is told again; other tweens (a looping spinner)
// do not hold the picture back.

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/component.h"

namespace Korvane {
class UIBase;
}

namespace stockgame {

class ScreenShots : public engine::Component {
public:
    // Called with the screen's object name, in the frame its picture should be taken.
    std::function<void(const std::string& screen)> onScreenReady;

    void LateUpdate() override;

    // Whether the screen's show tween has ended (true without one).
    static bool ShowTweenEnded(Korvane::UIBase& screen);

private:
    std::unordered_map<int32_t, bool> shown_;  // active screens by instance id: told yet
};

}  // namespace stockgame
