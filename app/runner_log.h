#pragma once
// What the runner prints of a game in progress: a line for every stage entered and every screen asked
// for. With `answerQuestions` (headless runs) it also plays the new player through the login stage's
// questions by pointer, as a player would, saying each step in the log: it accepts the terms, picks an
// avatar, types a name and registers. It acts only on a screen that has been up for a moment, one input
// per frame, so the game sees the same taps a player's hand would give it.

#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "flow/basic_stage.h"
#include "ui/ui_type.h"

namespace engine {
class SceneObject;
}

namespace stockgame {

class RunnerLog : public engine::Component {
public:
    bool answerQuestions = false;
    // The avatar the headless player picks.
    int avatarChoice = 1;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The headless player's name for a member: "玩家" and the member id's last six characters.
    static std::string PlayerName(const std::string& memberId);

private:
    void OnStageEntered(Korvane::BasicStage* stage);
    void OnScreenAsked(Korvane::UIType type);
    void Answer();
    // Taps the object's centre: down now, up in the next frame. False when it cannot be found.
    bool Tap(engine::SceneObject* target, const char* what);

    bool pointerDown_ = false;
    engine::Vector2 downAt_{};
    float waited_ = 0;
    int step_ = 0;
};

}  // namespace stockgame
