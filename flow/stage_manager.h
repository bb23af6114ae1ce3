#pragma once
// The stage manager: owns the four stages, updates the current one each frame and performs every change of
// stage through the loading flow, a state machine whose state updates are routines on the framework's
// routine runner:
//
//   ChangeStage: old stage Exit, exit callback, the old stage's preloaded items unloaded, new stage PreEnter
//   RELEASE_MEMORY_STATE: pools destroyed, screens cleaned, collected assets released, the message tables
//       cleaned; the "ReleaseMemory" scene replaces every loaded scene; the scene tables of the resource
//       centre are cleared; unused assets are unloaded
//   LOAD_RESOURCE_STATE: the stage's preload list loaded (empty for every stage)
//   LOAD_SCENE_STATE: the stage's scene and its additive scenes loaded; then LoadFinish, the new stage's
//       Enter, the enter callback, StageReady and the STAGE_READY message on the manager's object
//
// While a flow runs (or its custom lock is set) a change is queued when asked, else dropped; a queued type
// is changed to after the flow under way has sent STAGE_READY. Between the start of a change and the
// entering of the new stage there is no current stage. A scene the engine does not know is logged and left
// out, so the flow goes on. A global service kept across resets.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/enum_traits.h"
#include "engine/core/object.h"
#include "flow/basic_stage.h"
#include "flow/stage_type.h"
#include "framework/callback.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "framework/simple_state_machine.h"
#include "framework/singleton.h"
#include "resources/center/assets_collector.h"

namespace Korvane {

enum class LoadingFlowStateType : int32_t {
    NONE = 0,
    RELEASE_MEMORY_STATE = 1,
    LOAD_RESOURCE_STATE = 2,
    LOAD_SCENE_STATE = 3,
};
ENGINE_ENUM(LoadingFlowStateType, "LoadingFlowStateType", NONE, RELEASE_MEMORY_STATE, LOAD_RESOURCE_STATE,
            LOAD_SCENE_STATE)

class StageManager : public Singleton<StageManager> {
public:
    static constexpr std::string_view kFullTypeName = "StageManager";
    static constexpr const char* LOAD_LEVEL_ASYNC_PROGRESS = "LoadLevelAsyncProgress";
    static constexpr const char* LOAD_RESOURCE_PROGRESS = "LoadResourceProgress";
    static constexpr const char* ON_LOAD_LEVEL_ASYNC_PROGRESS = "OnLoadLevelAsyncProgress";
    static constexpr const char* ON_LOAD_GAMEPLAY_PREFABS_PROGRESS = "OnLoadGameplayPrefabsProgress";
    static constexpr const char* RELEASE_MEMORY_SCENE = "ReleaseMemory";

    using StageCallback = Action<BasicStage*>;
    using LoadLevelFinish = Callback<StageType>;

    StageManager();
    ~StageManager() override;

    // Builds the loading flow and the four stages (each Init once). Called once, by the entry component.
    void Init();
    // Every caller passes false, false.
    void ChangeStage(StageType type, bool SkipStateMachineFlow, bool useQueue);
    // What the flow loads for the next stage; called from a stage's PreEnter.
    void SetStageInfo(std::string sceneName, std::optional<std::vector<std::string>> additiveList,
                      std::optional<std::vector<std::string>> preloadList, std::string customMapData);
    // Replaces the stage of the type and runs its Init. A replaced stage is kept (callbacks may still name
    // it) until the manager goes.
    void AddStage(StageType type, std::unique_ptr<BasicStage> stage);
    // The registered stage of the type, or null.
    BasicStage* GetStage(StageType type) const;

    void Update() override;

    // Engine assets released at the next change (those that pass the asset check); null does nothing.
    void RegisterReleaseAsset(const std::vector<engine::Object*>* assets);
    void UnregisterReleaseAsset(const std::vector<engine::Object*>* assets);
    void ReleaseAssetsCollector();
    bool CheckAssetsCollectorIsDone() const;
    // The collector of those assets; null before the first registration.
    const AssetsCollector* releaseAssetsCollector() const noexcept { return releaseAssetsCollector_.get(); }

    // Each callback is held at most once.
    void RegisterEnterReleaseStateCallback(const Action<>& callback);
    void UnregisterEnterReleaseStateCallback(const Action<>& callback);
    void RegisterEnterStageCallback(const StageCallback& callback);
    void UnregisterEnterStageCallback(const StageCallback& callback);
    void RegisterExitStageCallback(const StageCallback& callback);
    void UnregisterExitStageCallback(const StageCallback& callback);
    LoadLevelFinish LoadFinish;

    // Sets or adds the progress entry (a non-empty name) and recomputes the mean with that state id.
    void UpdateLoadingProgress(const std::string& progressName, const std::string& stateID, float progress);

    // The scene bundles of a scene (and of the stage's additive and main scenes), when loading from bundles.
    static void LoadSceneBundle(const std::string& sceneName, const LoadingDelegate::VoidDelegate& finishDelegate);
    void LoadMainSceneAdditiveSceneBundle(const LoadingDelegate::VoidDelegate& finishDelegate);

    BasicStage* CurrentStage() const noexcept { return currentStage_; }
    StageType CurrentStageType() const noexcept { return currentStageType_; }
    bool StageReady() const noexcept { return stageReady_; }
    const std::string& LoadingStateID() const noexcept { return loadingStateID_; }
    float LoadingProgress() const noexcept { return loadingProgress_; }
    const std::string& MainSceneName() const noexcept { return mainSceneName_; }
    const std::map<std::string, std::vector<engine::ObjectRef>>& LoadedResourceDict() const noexcept {
        return loadedResourceDict_;
    }
    bool PreloadPhaseDone() const noexcept { return preloadPhaseDone_; }
    // The flow's state, and whether a change is under way (or the custom lock is set).
    LoadingFlowStateType FlowState() const { return stateMachine_->CurrentState().type; }
    bool IsChanging() const { return stateMachine_->IsLock(); }
    const std::map<std::string, float>& LoadingProgressDictionary() const noexcept {
        return loadingProgressDictionary_;
    }
    size_t QueuedChanges() const noexcept { return changeQueue_.size(); }

private:
    using Machine = StateMachine::SimpleStateMachine<LoadingFlowStateType>;

    void EnterNewStage(StageType type);
    void AddMemoryLine(std::string_view suffix) const;
    void RecomputeProgress(const std::string& stateID);
    void ReportSceneProgress(float progress);
    void ReportPreloadProgress(float progress);

    void OnEnterReleaseMemory();
    void OnLeaveReleaseMemory();
    void OnEnterLoadResource();
    void OnLeaveLoadResource();
    void OnEnterLoadScene();
    void OnLeaveLoadScene();
    void LoadStageScenes();
    void LoadReleaseScene();
    void EndReleaseMemory();
    bool LookAtStageLoads();
    void OnStageLoadCompleted(uint32_t watch);
    void FinishFlow();
    void OnPreloadFinished(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                           const ResourceArgs& args);
    void OnPreloadProgress(float progress, const std::string& name, const ResourceArgs& args);
    static engine::Routine ReleaseMemoryUpdate(engine::Ref<StageManager> self);
    static engine::Routine LoadResourceUpdate(engine::Ref<StageManager> self);
    static engine::Routine LoadSceneUpdate(engine::Ref<StageManager> self);

    std::map<StageType, std::unique_ptr<BasicStage>> stageInstance_;
    std::vector<std::unique_ptr<BasicStage>> replacedStages_;
    BasicStage* currentStage_ = nullptr;
    StageType currentStageType_ = StageType::STAGE_INIT;
    BasicStage* nextStage_ = nullptr;
    StageType nextStageType_ = StageType::STAGE_INIT;
    std::unique_ptr<Machine> stateMachine_;
    std::deque<StageType> changeQueue_;
    bool stageReady_ = false;

    std::string mainSceneName_;
    std::optional<std::vector<std::string>> additiveSceneList_;
    std::optional<std::vector<std::string>> preloadResourceList_;
    std::string mapDataName_;
    const std::vector<EStorageType> checkRefCountStorageType_{EStorageType::STORAGE_SCENE};

    std::vector<ResourceItemPtr> loadingItemList_;
    std::map<std::string, std::vector<engine::ObjectRef>> loadedResourceDict_;
    int32_t loadedCount_ = 0;
    std::map<std::string, float> loadingProgressDictionary_;
    float loadingProgress_ = 0;
    std::string loadingStateID_;

    std::vector<engine::AsyncOperationPtr> stageAOs_;
    bool addStageAODone_ = false;
    // Set when the completion of the last scene load was looked at; the watch tells this flow's loads apart
    // from those of an earlier one.
    bool stageAOsSeenDone_ = false;
    uint32_t stageAOsWatch_ = 0;
    engine::AsyncOperationPtr releaseAO_;
    engine::AsyncOperationPtr unloadUnusedAssetsAO_;
    int32_t loadSceneBundleNumber_ = 0;
    int32_t loadSceneBundleDoneNumber_ = 0;
    LoadingDelegate::VoidDelegate loadSceneBundleDoneCallback_;
    bool preloadPhaseDone_ = false;

    std::unique_ptr<AssetsCollector> releaseAssetsCollector_;
    Action<> enterReleaseStateCallback_;
    StageCallback enterStageCallback_;
    StageCallback exitStageCallback_;
};

}  // namespace Korvane
