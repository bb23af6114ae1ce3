#pragma once
// One stage of the game (init, login, hub, reset). The stage manager owns one object per stage type, made
// once and reused for every visit, so a stage keeps its fields between visits. A stage tells the manager
// what to load for it from PreEnter (SetStageInfo); Enter runs once the stage's scene is loaded.
//
// Stages are engine objects: callbacks bound to a stage hold it weakly, so a reply that arrives after the
// manager (and with it the stage) is gone runs nothing.

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace Korvane {

class BasicStage : public engine::Object {
public:
    const std::string& SceneName() const noexcept { return sceneName_; }
    void set_SceneName(std::string name) { sceneName_ = std::move(name); }

    virtual void Init() = 0;
    virtual void PreEnter() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Update(float deltaTime) = 0;

    // The stage's text form in log lines: its class name.
    virtual std::string_view TypeName() const = 0;

private:
    std::string sceneName_;
};

}  // namespace Korvane
