#pragma once
// The stage manager as the protocol and the model see it until the game flow is built: a global service,
// kept across resets, that takes stage change requests. It records each request and takes its type as the
// current stage; the loading flow (release, preload, scene load, enter) comes with the flow work.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "flow/stage_type.h"
#include "framework/singleton.h"
#include "resources/assets_collector.h"

namespace Korvane {

class StageManager : public Singleton<StageManager> {
public:
    static constexpr std::string_view kFullTypeName = "StageManager";

    struct ChangeRequest {
        StageType type = StageType::STAGE_INIT;
        bool skipStateMachineFlow = false;
        bool useQueue = false;
    };

    StageManager() {
        set_SingletonType(SingletonType::GlobalInstance);
        killWhenReset = false;
    }

    // Every caller passes false, false.
    void ChangeStage(StageType type, bool SkipStateMachineFlow, bool useQueue);

    StageType CurrentStageType() const noexcept { return currentStageType_; }
    // The changes asked for since this service was made, in order.
    const std::vector<ChangeRequest>& ChangeRequests() const noexcept { return requests_; }

    // Registers each stored asset of the list for release at the next stage change; nothing for none.
    void RegisterReleaseAsset(const std::vector<engine::Object*>* assets);
    // The assets registered so far; null before the first registration.
    const AssetsCollector* ReleaseAssetsCollector() const noexcept { return assetsCollector_.get(); }

private:
    std::unique_ptr<AssetsCollector> assetsCollector_;
    StageType currentStageType_ = StageType::STAGE_INIT;
    std::vector<ChangeRequest> requests_;
};

}  // namespace Korvane
