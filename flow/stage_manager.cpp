/*
 * Runs the change from one game stage to the next. ChangeStage leaves the old stage and starts a
 * flow of three states: memory is released, the new stage's resources are preloaded, then its
 * scenes are loaded. Each state has an enter callback, a routine that waits and a leave callback,
 * and leaving the scene state enters the new stage. A stage's PreEnter can name its scenes and
 * resources through SetStageInfo before the flow starts; the states share that data and one table
 * of progress values.
 */
#include "flow/stage_manager.h"

#include <malloc.h>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/text/format.h"
#include "flow/hub_stage.h"
#include "flow/init_stage.h"
#include "flow/login_stage.h"
#include "flow/reset_stage.h"
#include "flow/stage_ui.h"
#include "framework/coroutine_machine.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/log_collector.h"
#include "framework/logger.h"
#include "framework/messenger.h"
#include "resources/pools/game_pool_manager.h"
#include "resources/center/resource_center.h"
#include "resources/center/resource_source.h"

namespace Korvane {
namespace {

using State = LoadingFlowStateType;

void LogStage(std::string_view text) {
    if (Logger::IsEnabled()) Logger::Log(Logger::LogType::Stage, text);
}

// The allocator's bytes in use: the engine's total allocated memory as far as this process can tell.
uint64_t TotalAllocatedMemory() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<uint64_t>(info.uordblks) + static_cast<uint64_t>(info.hblkhd);
}

// The centre only when it exists and is ready: a flow must not make it just to ask.
ResourceCenter* ReadyCentre() {
    if (!ResourceCenter::CheckInstanceExist()) return nullptr;
    ResourceCenter* centre = ResourceCenter::Instance();
    return centre && centre->IsReady() ? centre : nullptr;
}

}  // namespace

// The machine is made here as well as in Init, so ChangeStage can ask for its lock before Init has
// run. The manager must survive a reset, because ResetStage calls it right after killing the other
// services.
StageManager::StageManager() {
    set_SingletonType(SingletonType::GlobalInstance);
    killWhenReset = false;
    stateMachine_ = std::make_unique<Machine>(State::NONE);
}

StageManager::~StageManager() = default;

// Adds the states in the order the flow runs them. The routines hold the manager through an
// engine::Ref, because it may be destroyed while one of them is waiting; they test the reference
// after a wait before touching a member.
void StageManager::Init() {
    stateMachine_ = std::make_unique<Machine>(State::NONE);
    stateMachine_->AddState(
        State::RELEASE_MEMORY_STATE, Callback<>::Bind(this, &StageManager::OnEnterReleaseMemory),
        [self = engine::Ref<StageManager>(this)] { return ReleaseMemoryUpdate(self); },
        Callback<>::Bind(this, &StageManager::OnLeaveReleaseMemory));
    stateMachine_->AddState(
        State::LOAD_RESOURCE_STATE, Callback<>::Bind(this, &StageManager::OnEnterLoadResource),
        [self = engine::Ref<StageManager>(this)] { return LoadResourceUpdate(self); },
        Callback<>::Bind(this, &StageManager::OnLeaveLoadResource));
    stateMachine_->AddState(
        State::LOAD_SCENE_STATE, Callback<>::Bind(this, &StageManager::OnEnterLoadScene),
        [self = engine::Ref<StageManager>(this)] { return LoadSceneUpdate(self); },
        Callback<>::Bind(this, &StageManager::OnLeaveLoadScene));

    stageInstance_.clear();
    AddStage(StageType::STAGE_INIT, std::make_unique<InitStage>());
    AddStage(StageType::STAGE_LOGIN, std::make_unique<LoginStage>());
    AddStage(StageType::STAGE_RESET, std::make_unique<ResetStage>());
    AddStage(StageType::STAGE_HUB, std::make_unique<HubStage>());
    stageAOs_.clear();
}

// Takes ownership of the stage; a null stage is ignored. A stage replaced under the same type
// moves to replacedStages_ instead of being destroyed, since currentStage_ and nextStage_ are
// plain pointers that may still name it. The new stage is in the table before its Init runs, so
// GetStage already finds it there.
void StageManager::AddStage(StageType type, std::unique_ptr<BasicStage> stage) {
    if (!stage) return;
    BasicStage* added = stage.get();
    auto& slot = stageInstance_[type];
    if (slot) replacedStages_.push_back(std::move(slot));
    slot = std::move(stage);
    added->Init();
}

BasicStage* StageManager::GetStage(StageType type) const {
    auto it = stageInstance_.find(type);
    return it == stageInstance_.end() ? nullptr : it->second.get();
}

// Refuses a change while the machine is locked: with useQueue the type waits for FinishFlow,
// without it the request is dropped. An unregistered type is logged and leaves the current stage
// running.
void StageManager::ChangeStage(StageType type, bool SkipStateMachineFlow, bool useQueue) {
    if (stateMachine_->IsLock()) {
        if (useQueue) changeQueue_.push_back(type);
        return;
    }
    BasicStage* next = GetStage(type);
    if (!next) {
        Debug::LogError(fmt::format("[StageManager] no stage is registered for {}", engine::EnumName(type)));
        return;
    }
    // The custom lock covers Exit, the exit callbacks and PreEnter, so a ChangeStage called from
    // one of them is queued or dropped instead of starting a second change inside this one.
    stateMachine_->customLock = true;
    nextStageType_ = type;
    nextStage_ = next;

    if (BasicStage* old = currentStage_) {
        old->Exit();
        DelegateExtended::SafetyInvoke(exitStageCallback_, old);
    }
    currentStage_ = nullptr;

    const std::vector<ResourceItemPtr> items = std::move(loadingItemList_);
    loadingItemList_.clear();
    if (ResourceCenter* centre = items.empty() ? nullptr : ResourceCenter::Instance())
        for (const ResourceItemPtr& item : items)
            if (item) centre->UnloadResource(*item, true);
    loadedResourceDict_.clear();
    loadingProgressDictionary_.clear();

    // The short way enters the stage at once, without PreEnter, release, preload or scene load.
    // The lock goes first, so the stage's Enter can ask for another change.
    if (SkipStateMachineFlow) {
        stateMachine_->customLock = false;
        EnterNewStage(type);
        return;
    }
    loadingProgressDictionary_[LOAD_LEVEL_ASYNC_PROGRESS] = 0;
    nextStage_->PreEnter();
    stateMachine_->customLock = false;
    stateMachine_->Switch(State::RELEASE_MEMORY_STATE);
}

// Stores what the coming flow loads, so it has to be called before the load states run, as
// ResetStage does from PreEnter. Without a preload list resources get no progress entry here, and
// LoadResourceUpdate passes straight on.
void StageManager::SetStageInfo(std::string sceneName, std::optional<std::vector<std::string>> additiveList,
                                std::optional<std::vector<std::string>> preloadList, std::string customMapData) {
    mapDataName_ = std::move(customMapData);
    mainSceneName_ = std::move(sceneName);
    additiveSceneList_ = std::move(additiveList);
    loadedCount_ = 0;
    if (preloadList) {
        preloadResourceList_ = std::move(preloadList);
        loadingProgressDictionary_.try_emplace(LOAD_RESOURCE_PROGRESS, 0.0f);
    } else {
        preloadResourceList_.reset();
    }
}

void StageManager::Update() {
    if (currentStage_) currentStage_->Update(engine::Time::deltaTime());
}

// LoadFinish runs first, while currentStage_ is still unset and currentStageType_ still names the
// stage left behind.
void StageManager::EnterNewStage(StageType type) {
    if (!LoadFinish.empty()) DelegateExtended::SafetyInvoke(LoadFinish, type);
    currentStage_ = nextStage_;
    if (!currentStage_) return;
    LogStage(fmt::format("start {}", currentStage_->TypeName()));
    currentStageType_ = type;
    // The stage may start another change from its Enter; the callback still names the stage entered.
    BasicStage* entered = currentStage_;
    entered->Enter();
    DelegateExtended::SafetyInvoke(enterStageCallback_, entered);
}

// --- Release memory -------------------------------------------------------------------------------------------

void StageManager::OnEnterReleaseMemory() {
    stageReady_ = false;
    const std::vector<std::string> allPools;
    GamePoolManager::DestroyPool(&allPools);
    DelegateExtended::SafetyInvoke(enterReleaseStateCallback_);
    StageUI::CleanAllUI();
    if (releaseAssetsCollector_) releaseAssetsCollector_->ReleaseAssets();
    Messenger::Cleanup();
}

// Waits for the collector's release, replaces the old scenes with the empty one, then clears the
// resource tables and sweeps unused assets. The sweep comes last, because assets still held by a
// scene or a table would not count as unused.
engine::Routine StageManager::ReleaseMemoryUpdate(engine::Ref<StageManager> self) {
    while (self && self->releaseAssetsCollector_ && !self->releaseAssetsCollector_->isDone())
        co_yield engine::WaitOneFrame;
    if (!self) co_return;

    if (!self->releaseAO_) {
        // At this frame's end, after its updates: nothing of the old scenes goes away under them, and the
        // empty scene costs no frame of its own.
        co_yield engine::WaitEndOfFrame;
        if (!self) co_return;
        self->LoadReleaseScene();
    }
    while (self && self->releaseAO_ && !self->releaseAO_->isDone()) co_yield engine::WaitOneFrame;
    if (!self) co_return;

    ResourceCenter* centre = ResourceCenter::Instance();
    if (centre) {
        for (EStorageType type : self->checkRefCountStorageType_) centre->ClearResourceTableByType(type, true);
        centre->ClearSceneABTable();
    }

    if (!self->unloadUnusedAssetsAO_) self->unloadUnusedAssetsAO_ = CurrentResourceSource().UnloadUnused();
    if (const engine::AsyncOperationPtr sweep = self->unloadUnusedAssetsAO_) {
        // The sweep ends in this frame's pumps; the flow goes on from there instead of a frame later.
        // By address: the operation holds this callback, which must not hold it in turn.
        sweep->OnCompleted([self, op = sweep.get()](engine::AsyncOperation&) {
            // Once OnLeaveReleaseMemory has reset the operation the addresses differ, so a late
            // completion is ignored.
            if (self && self->unloadUnusedAssetsAO_.get() == op) self->EndReleaseMemory();
        });
        co_return;
    }
    self->EndReleaseMemory();
}

// "ReleaseMemory" holds nothing, so it is loaded at once; the operation stands for that load.
void StageManager::LoadReleaseScene() {
    // When the scene is missing releaseAO_ stays null, and the routine goes on without waiting for
    // it.
    if (!engine::SceneManager::LoadScene(RELEASE_MEMORY_SCENE, engine::LoadSceneMode::Single)) {
        Debug::LogError("[StageManager] the scene ReleaseMemory is not in the build");
        return;
    }
    releaseAO_ = std::make_shared<engine::AsyncOperation>();
    releaseAO_->Complete();
}

// Moves on only from the release state, so a late call cannot cut a later state short.
void StageManager::EndReleaseMemory() {
    if (stateMachine_->CurrentState().type != State::RELEASE_MEMORY_STATE) return;
    stateMachine_->Next();
}

void StageManager::OnLeaveReleaseMemory() {
    // Both must be empty for the next flow, as ReleaseMemoryUpdate starts a load or a sweep only
    // when it finds none.
    releaseAO_.reset();
    unloadUnusedAssetsAO_.reset();
    if (ResourceCenter::CheckInstanceExist()) ResourceCenter::Instance()->MarkExpiredSceneResource();
    // A full garbage collection has no counterpart: assets were freed by the sweep itself.
}

// --- Load resources ---------------------------------------------------------------------------------------------

void StageManager::OnEnterLoadResource() { preloadPhaseDone_ = false; }

// Starts the preloads without waiting between them; OnPreloadFinished counts them and moves the
// machine on. With no preload list it calls that method once with an empty name, which counts
// nothing and goes straight to the next state.
engine::Routine StageManager::LoadResourceUpdate(engine::Ref<StageManager> self) {
    if (!self) co_return;
    if (!self->preloadResourceList_) {
        self->OnPreloadFinished(nullptr, std::string(), nullptr, {});
        co_return;
    }
    const std::vector<std::string> names = *self->preloadResourceList_;
    for (const std::string& name : names) {
        if (!self) co_return;
        self->loadedResourceDict_.try_emplace(name);
        self->AddMemoryLine(") before LoadSingleResource");
        ResourceCenter::Instance()->LoadSingleResource(
            name, EStorageType::STORAGE_SCENE,
            LoadingFinishedDelegate::Bind(self.get(), &StageManager::OnPreloadFinished),
            LoadingProgressDelegate::Bind(self.get(), &StageManager::OnPreloadProgress));
    }
}

void StageManager::OnPreloadProgress(float progress, const std::string&, const ResourceArgs&) {
    ReportPreloadProgress(progress);
}

void StageManager::ReportPreloadProgress(float progress) {
    auto it = loadingProgressDictionary_.find(LOAD_RESOURCE_PROGRESS);
    if (it == loadingProgressDictionary_.end()) return;
    it->second = progress;
    RecomputeProgress(ON_LOAD_GAMEPLAY_PREFABS_PROGRESS);
}

// A null object with a name is still counted, so a failed resource reported that way does not hold
// up the flow; only an object that came with its item is kept for unloading at the next change.
// With a list of three names, the first two calls raise loadedCount_ to 1 and 2, and the third
// makes it 3 and moves on.
void StageManager::OnPreloadFinished(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                                     const ResourceArgs&) {
    if (obj && item) loadingItemList_.push_back(item);
    if (!name.empty()) {
        loadedResourceDict_[name].emplace_back(obj);
        ++loadedCount_;
    }
    if (!preloadResourceList_ || loadedCount_ == static_cast<int32_t>(preloadResourceList_->size()))
        stateMachine_->Next();
    AddMemoryLine(") after LoadSingleResource Finished");
}

void StageManager::OnLeaveLoadResource() { ReportPreloadProgress(1.0f); }

// --- Load scenes --------------------------------------------------------------------------------------------------

void StageManager::OnEnterLoadScene() {
    AddMemoryLine(") before LoadScene");
    // Without bundles LoadStageScenes runs inside this call; with them it runs when the last
    // bundle has reported, and LoadSceneUpdate waits on addStageAODone_ meanwhile.
    LoadMainSceneAdditiveSceneBundle(LoadingDelegate::VoidDelegate::Bind(this, &StageManager::LoadStageScenes));
    preloadPhaseDone_ = true;
}

void StageManager::LoadSceneBundle(const std::string& sceneName, const LoadingDelegate::VoidDelegate& finishDelegate) {
    ResourceCenter::Instance()->GetSceneResource(sceneName, finishDelegate);
}

void StageManager::LoadMainSceneAdditiveSceneBundle(const LoadingDelegate::VoidDelegate& finishDelegate) {
    ResourceCenter* centre = ReadyCentre();
    if (!centre || !centre->IsLoadFromAssetBundle()) {
        LoadingDelegate::VoidFinishNotify(finishDelegate);
        return;
    }
    addStageAODone_ = false;
    std::vector<std::string> scenes = additiveSceneList_.value_or(std::vector<std::string>{});
    scenes.push_back(mainSceneName_);
    // With two additive scenes the number is 3, and only the third report passes the finish on.
    // The counters and the callback are set before the first request, since a bundle that is
    // already there could report within the call.
    loadSceneBundleNumber_ = static_cast<int32_t>(scenes.size());
    loadSceneBundleDoneNumber_ = 0;
    loadSceneBundleDoneCallback_ = finishDelegate;
    const auto oneDone = LoadingDelegate::VoidDelegate::Make(
        this,
        [this] {
            if (++loadSceneBundleDoneNumber_ != loadSceneBundleNumber_) return;
            // Taken out of the member before it is called, so a new load started from it can store
            // its own callback.
            const LoadingDelegate::VoidDelegate done = std::move(loadSceneBundleDoneCallback_);
            loadSceneBundleDoneCallback_ = {};
            LoadingDelegate::VoidFinishNotify(done);
        },
        1);
    for (const std::string& scene : scenes) LoadSceneBundle(scene, oneDone);
}

// Starts the scene loads: the main scene replaces what is loaded and the additive ones join it. A
// scene missing from the build is logged and left out, so the flow still finishes.
void StageManager::LoadStageScenes() {
    addStageAODone_ = true;
    stageAOs_.clear();
    stageAOsSeenDone_ = false;
    if (auto op = engine::SceneManager::LoadSceneAsync(mainSceneName_, engine::LoadSceneMode::Single)) {
        stageAOs_.push_back(std::move(op));
    } else {
        Debug::LogError(fmt::format("[StageManager] the stage scene {} is not in the build", mainSceneName_));
    }
    if (additiveSceneList_) {
        for (const std::string& scene : *additiveSceneList_) {
            if (!engine::SceneManager::IsInBuild(scene)) {
                Logger::LogError(Logger::LogType::Stage,
                                 fmt::format("The scene {} is not found among the scenes of the build", scene));
                continue;
            }
            if (auto op = engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive))
                stageAOs_.push_back(std::move(op));
        }
    }
    additiveSceneList_.reset();
    // The loads are looked at as they complete too, at the end of the frame that loads them, so the finish
    // one frame later is not one more frame behind.
    const uint32_t watch = ++stageAOsWatch_;
    const std::vector<engine::AsyncOperationPtr> ops = stageAOs_;
    for (const engine::AsyncOperationPtr& op : ops)
        op->OnCompleted([self = engine::Ref<StageManager>(this), watch](engine::AsyncOperation&) {
            if (self) self->OnStageLoadCompleted(watch);
        });
}

// Adds up the progress of the scene loads and reports the mean; true when all of them are done.
bool StageManager::LookAtStageLoads() {
    float sum = 0;
    bool allDone = true;
    for (const auto& op : stageAOs_) {
        sum += op->progress();
        allDone = allDone && op->isDone();
    }
    ReportSceneProgress(sum / static_cast<float>(stageAOs_.size()));
    return allDone;
}

void StageManager::OnStageLoadCompleted(uint32_t watch) {
    if (watch != stageAOsWatch_ || stageAOsSeenDone_ || stageAOs_.empty()) return;
    if (LookAtStageLoads()) stageAOsSeenDone_ = true;
}

// Looks at the loads once a frame and finishes one frame after they are seen done. When they
// complete at the end of frame 10, OnStageLoadCompleted sets the flag then, and the routine
// resumes in frame 11 and finishes; without the flag it would first see them done in frame 11 and
// finish in frame 12. With no loads it finishes at once.
engine::Routine StageManager::LoadSceneUpdate(engine::Ref<StageManager> self) {
    while (self && !self->addStageAODone_) co_yield engine::WaitOneFrame;
    if (!self) co_return;
    while (!self->stageAOs_.empty()) {
        const bool allDone = self->stageAOsSeenDone_ || self->LookAtStageLoads();
        co_yield engine::WaitOneFrame;
        if (!self) co_return;
        if (allDone || self->stageAOsSeenDone_) break;
    }
    self->FinishFlow();
}

// Done leaves the scene state, which enters the new stage, before stageReady_ is set and
// STAGE_READY is sent. One queued change is then started; the others wait for a later FinishFlow.
void StageManager::FinishFlow() {
    stageAOs_.clear();
    stateMachine_->Done();
    stageReady_ = true;
    Messenger::SendSceneObjectMsg<>(engine::Ref<engine::SceneObject>(gameObject()), MessageNameEnum::STAGE_READY);
    if (!changeQueue_.empty()) {
        const StageType queued = changeQueue_.front();
        changeQueue_.pop_front();
        ChangeStage(queued, false, false);
    }
}

void StageManager::OnLeaveLoadScene() {
    // Memory lines carry currentStageType_, so this one is booked under the old stage and the one
    // after EnterNewStage under the new.
    AddMemoryLine(") after LoadScene");
    ReportSceneProgress(1.0f);
    EnterNewStage(nextStageType_);
    AddMemoryLine(") after LoadScene OnLeaveLoadSceneState");
}

// --- Progress and memory lines --------------------------------------------------------------------------------------

void StageManager::ReportSceneProgress(float progress) {
    auto it = loadingProgressDictionary_.find(LOAD_LEVEL_ASYNC_PROGRESS);
    if (it == loadingProgressDictionary_.end()) return;
    it->second = progress;
    RecomputeProgress(ON_LOAD_LEVEL_ASYNC_PROGRESS);
}

// A name not in the table yet is added and shares in the mean: beside one entry at 1, a new one at
// 0 brings the progress down to 0.5.
void StageManager::UpdateLoadingProgress(const std::string& progressName, const std::string& stateID, float progress) {
    if (progressName.empty()) return;
    loadingProgressDictionary_[progressName] = progress;
    RecomputeProgress(stateID);
}

void StageManager::RecomputeProgress(const std::string& stateID) {
    float sum = 0;
    for (const auto& [name, value] : loadingProgressDictionary_) sum += value;
    loadingProgress_ =
        loadingProgressDictionary_.empty() ? 0 : sum / static_cast<float>(loadingProgressDictionary_.size());
    loadingStateID_ = stateID;
}

// The suffix closes the bracket opened here: 1234567 bytes with ") before LoadScene" give
// "Memory:(1,234,567) before LoadScene".
void StageManager::AddMemoryLine(std::string_view suffix) const {
    if (!LogCollector::IsEnable()) return;
    LogCollector* collector = LogCollector::Instance();
    if (!collector) return;
    const std::string memory = engine::Format(engine::NumberCulture::Invariant(), "{0:N0}", TotalAllocatedMemory());
    collector->AddLog(LogCollector::LogType::MEMORY, "Memory:(" + memory + std::string(suffix),
                      engine::EnumName(currentStageType_));
}

// --- Released assets and callbacks ------------------------------------------------------------------------------------

void StageManager::RegisterReleaseAsset(const std::vector<engine::Object*>* assets) {
    if (!assets) return;
    // Made on first use; assets registered here are released when the next flow enters its release
    // state, or earlier through ReleaseAssetsCollector.
    if (!releaseAssetsCollector_) releaseAssetsCollector_ = std::make_unique<AssetsCollector>();
    for (engine::Object* asset : *assets)
        if (ResourcesExtended::CheckAsset(asset)) releaseAssetsCollector_->Register(asset);
}

void StageManager::UnregisterReleaseAsset(const std::vector<engine::Object*>* assets) {
    if (!releaseAssetsCollector_) releaseAssetsCollector_ = std::make_unique<AssetsCollector>();
    if (!assets) return;
    for (engine::Object* asset : *assets) releaseAssetsCollector_->Unregister(asset);
}

void StageManager::ReleaseAssetsCollector() {
    if (releaseAssetsCollector_) releaseAssetsCollector_->ReleaseAssets();
}

bool StageManager::CheckAssetsCollectorIsDone() const {
    return !releaseAssetsCollector_ || releaseAssetsCollector_->isDone();
}

// An equal callback is taken out before it is added, so registering twice does not make it run
// twice. Registrations outlast a stage change.
void StageManager::RegisterEnterReleaseStateCallback(const Action<>& callback) {
    enterReleaseStateCallback_ = RemoveThenAdd(enterReleaseStateCallback_, callback);
}
void StageManager::UnregisterEnterReleaseStateCallback(const Action<>& callback) {
    enterReleaseStateCallback_ -= callback;
}
void StageManager::RegisterEnterStageCallback(const StageCallback& callback) {
    enterStageCallback_ = RemoveThenAdd(enterStageCallback_, callback);
}
void StageManager::UnregisterEnterStageCallback(const StageCallback& callback) { enterStageCallback_ -= callback; }
void StageManager::RegisterExitStageCallback(const StageCallback& callback) {
    exitStageCallback_ = RemoveThenAdd(exitStageCallback_, callback);
}
void StageManager::UnregisterExitStageCallback(const StageCallback& callback) { exitStageCallback_ -= callback; }

}  // namespace Korvane
