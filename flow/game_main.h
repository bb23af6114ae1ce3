#pragma once
// The entry component, carried by the first scene. At creation it attaches the application-status sensor,
// starts the platform bridges and makes the process-wide engine settings; at start it initialises the
// device settings and the stage manager, shows the loading screen and waits, one frame at a time, until
// the host platform reports itself ready; then it hands over to the stage manager with the change to the
// init stage, and does nothing more.

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "framework/application_status_sensor.h"

namespace Korvane {

class GameMain : public engine::Component {
public:
    // The most the asset-bundle cache (BundleCache::Shared) may keep: 3 GiB.
    static constexpr uint64_t kCacheMaximumAvailableStorage = 3221225472ull;
    // The loading screen's tip, which must read before the text tables load.
    static constexpr const char* kLoadingTipsTextId = "UI_Loading_Tips";

    void Awake() override;
    void Start() override;

    ApplicationStatusSensor* AppStatusSensor() const { return appStatusSensor_.get(); }
    void set_AppStatusSensor(ApplicationStatusSensor* sensor) { appStatusSensor_ = sensor; }
    bool IsStageManagerInit() const noexcept { return isStageManagerInit_; }

    // Starts the waiting routine without initialising the stage manager; nothing calls it.
    void StartNormal();
    void GoToNextStage();

protected:
    virtual void DoAwake();
    virtual void InitStages();

private:
    static engine::Routine StartNoramlCoroutine(engine::Ref<GameMain> self);

    engine::Ref<ApplicationStatusSensor> appStatusSensor_;
    bool isStageManagerInit_ = false;
};

}  // namespace Korvane
