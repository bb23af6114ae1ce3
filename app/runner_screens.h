#pragma once
// What the runner shows of a game whose screens are not built yet: a line for every stage entered and
// every screen asked for, and a scripted stand-in for the two questions the login asks a new player (the
// terms, answered with acceptance; role creation, answered with a name made from the member id and the
// first role), each answer said in the log. It answers in the frame after the question, as a player
// would, and only while the login stage is current.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "flow/basic_stage.h"
#include "screens/login/eula_show_ui_param.h"
#include "ui/ui_type.h"

namespace stockgame {

class RunnerScreens : public engine::Component {
public:
    // Also the stand-in's answers; without them the questions wait.
    bool answerQuestions = true;
    // The parameters of the latest terms question.
    std::weak_ptr<Korvane::EULAShowUIParam> termsAsked;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The stand-in's name for a member: "玩家" and the member id's last six characters.
    static std::string StandInName(const std::string& memberId);

private:
    void OnStageEntered(Korvane::BasicStage* stage);
    void OnScreenAsked(Korvane::UIType type);

    // Asked since the last frame.
    std::vector<Korvane::UIType> asked_;
};

}  // namespace stockgame
