#pragma once
// The reset stage: tears a session down after a fatal server error, a version file that kept failing or
// the player's return to login. It releases the resource centre's assets, destroys every global service on
// the reset kill list (those not kept across resets; the engine frees them at the end of the frame) and
// goes back to the init stage, which builds everything up again.

#include <string_view>

#include "flow/basic_stage.h"
#include "framework/reset_kill_list.h"

namespace Korvane {

class ResetStage : public BasicStage {
public:
    void Init() override { set_SceneName("ResetStage"); }
    void PreEnter() override;
    void Enter() override;
    void Exit() override {}
    void Update(float) override {}
    std::string_view TypeName() const override { return "ResetStage"; }

    static void ReleaseResourceCenter();
    static void KillSingleton();
    static KillWhenResetList& killWhenResetList() { return Korvane::killWhenResetList(); }
};

}  // namespace Korvane
