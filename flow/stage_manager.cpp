#include "flow/stage_manager.h"

#include <fmt/format.h>

#include "framework/logger.h"

namespace Korvane {

void StageManager::ChangeStage(StageType type, bool SkipStateMachineFlow, bool useQueue) {
    requests_.push_back({type, SkipStateMachineFlow, useQueue});
    currentStageType_ = type;
    if (Logger::IsEnabled()) {
        Logger::Log(Logger::LogType::Stage, fmt::format("change stage to {}", engine::EnumName(type)));
    }
}

void StageManager::RegisterReleaseAsset(const std::vector<engine::Object*>* assets) {
    if (!assets) return;
    if (!assetsCollector_) assetsCollector_ = std::make_unique<AssetsCollector>();
    for (engine::Object* asset : *assets)
        if (ResourcesExtended::CheckAsset(asset)) assetsCollector_->Register(asset);
}

}  // namespace Korvane
