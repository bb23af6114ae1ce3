/*
 * Runs the session's start-up as a chain of phases. Enter fills phaseOrders_ and starts the first
 * one; ChangePhase records the phase in nowPhaseType_ and calls its handler. The handler, or a
 * callback it handed to a service, then calls ChangePhaseCB, which finds nowPhaseType_ in the list
 * and starts its successor. ChangePhaseCB ends whichever phase is current, so a phase that
 * reported its end twice would cut the next one short.
 */
#include "flow/init_stage.h"

#include <algorithm>
#include <any>
#include <array>
#include <utility>

#include "data/excel/game_excel_system.h"
#include "data/settings/utility_config.h"
#include "data/text/text_table.h"
#include "engine/text/format.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "flow/stage_model.h"
#include "framework/common_func.h"
#include "framework/debug.h"
#include "protocol/network_handler.h"
#include "protocol/system_message_box.h"
#include "resources/bundles/download_manager.h"
#include "resources/center/resource_center.h"
#include "resources/version/xml_downloader.h"

namespace Korvane {
namespace {

using VersionDownloader = XmlDownloader<XML::ServerXmlInfo>;

// The phase's string value doubles as the handler's name in kHandlers; no phase gives an empty
// name, which matches no handler.
std::string HandlerName(std::optional<InitStagePhaseType> phase) {
    if (!phase) return {};
    return std::string(CommonFunc::GetStringValue(*phase).value_or(""));
}

using Handler = void (InitStage::*)();
// The name must match the phase's string in ENGINE_ENUM_TABLE letter for letter,
// "DonwloadAssetBundlePhase" included. With a mismatch ChangePhase finds no handler, only logs,
// and the chain halts at that phase.
struct NamedHandler {
    std::string_view name;
    Handler handler;
};
// The stage's public phase handlers, by name.
constexpr std::array<NamedHandler, 8> kHandlers{{
    {"DownloadVersionFilePhase", &InitStage::DownloadVersionFilePhase},
    {"InitResourceCenterPhase", &InitStage::InitResourceCenterPhase},
    {"AskDownloadPhase", &InitStage::AskDownloadPhase},
    {"DonwloadAssetBundlePhase", &InitStage::DonwloadAssetBundlePhase},
    {"InitTextTablePhase", &InitStage::InitTextTablePhase},
    {"InitGameExcelSystemPhase", &InitStage::InitGameExcelSystemPhase},
    {"InitDataPhase", &InitStage::InitDataPhase},
    {"GoToNextStagePhase", &InitStage::GoToNextStagePhase},
}};

// Uses the invariant culture so that the figures in the log do not follow the machine's number
// format.
std::string Figure(float value) { return engine::Format(engine::NumberCulture::Invariant(), "{0}", value); }

}  // namespace

void InitStage::Init() {
    set_SceneName("InitStage");
    // Past the retry limit of the version file the session starts over.
    VersionDownloader::changeToResetStage = Action<>::Make(
        this,
        [] {
            // The manager is looked up when the hook runs, not when it is set, and may be gone by
            // then.
            if (StageManager* stages = StageManager::Instance())
                stages->ChangeStage(StageType::STAGE_RESET, false, false);
        },
        &VersionDownloader::changeToResetStage);
}

void InitStage::PreEnter() { StageManager::Instance()->SetStageInfo(SceneName(), std::nullopt, std::nullopt, {}); }

void InitStage::Enter() {
    // After a reset the flag may still be set from the session before; LoginStage sets it again
    // once the game server accepts the login.
    if (PlatformCallbacks::CheckHasInstance()) PlatformCallbacks::Instance()->set_IsLoginGameServer(false);
    // The stage object is reused for every visit: without the clear, a second visit would append
    // the six phases again and leave twelve.
    phaseOrders_.clear();
    for (InitStagePhaseType phase :
         {InitStagePhaseType::DOWNLOAD_VERSION_FILE_PHASE, InitStagePhaseType::INIT_RESOURCE_CENTER_PHASE,
          InitStagePhaseType::INIT_TEXT_TABLE_PHASE, InitStagePhaseType::INIT_GAME_EXCEL_SYSTEM_PHASE,
          InitStagePhaseType::INIT_DATA_PHASE, InitStagePhaseType::GOTO_NEXT_STAGE_PHASE})
        phaseOrders_.emplace_back(phase);
    ChangePhase(phaseOrders_.front());
}

void InitStage::ChangePhase(std::optional<InitStagePhaseType> phase) {
    if (!phase) return;
    // Recorded before the handler is called, because a handler may finish at once and call
    // ChangePhaseCB from inside this call, as InitDataPhase does. ChangePhaseCB would otherwise
    // look up the previous phase and start this one again.
    nowPhaseType_ = phase;
    const std::string name = HandlerName(phase);
    Debug::Log("Change Phase: " + name);
    auto it = std::find_if(kHandlers.begin(), kHandlers.end(), [&](const NamedHandler& h) { return h.name == name; });
    if (it == kHandlers.end()) {
        Debug::Log("Change Phase: null phaseMeethod ");
        return;
    }
    (this->*(it->handler))();
}

void InitStage::ChangePhaseCB() {
    Debug::Log("ChangePhaseCB: " + HandlerName(nowPhaseType_));
    // From INIT_TEXT_TABLE_PHASE, third of the six, ++it reaches INIT_GAME_EXCEL_SYSTEM_PHASE. The
    // last entry has no successor and a phase outside the list, such as ASK_DOWNLOAD_PHASE, is not
    // found; both stop here. The search takes the first match, so a phase listed twice would lead
    // back to the successor of its first entry.
    auto it = std::find(phaseOrders_.begin(), phaseOrders_.end(), nowPhaseType_);
    if (it == phaseOrders_.end() || ++it == phaseOrders_.end()) return;
    ChangePhase(*it);
}

// --- Phases ---------------------------------------------------------------------------------------------------

void InitStage::DownloadVersionFilePhase() {
    const std::string url = PlatformCallbacks::Instance()->VersionFilePath();
    VersionDownloader::DownloadXml(
        url,
        VersionDownloader::CompleteCallback::Make(
            this, [this](const XML::ServerXmlInfo& xml) { OnVersionFileDownloaded(&xml); }, 1),
        {}, VersionDownloader::FailureCallback::Bind(this, &InitStage::OnVersionFileFailed));
}

// A download may end after the stage was left: a retry still under way when the reset stage began.
bool InitStage::WaitsForVersionFile() const {
    // nowPhaseType_ keeps its value when the stage is left, so the phase alone does not show that
    // the stage is still waiting; the manager's current stage is compared as well.
    if (nowPhaseType_ != InitStagePhaseType::DOWNLOAD_VERSION_FILE_PHASE) return false;
    const StageManager* stages = StageManager::CheckHasInstance() ? StageManager::Instance() : nullptr;
    return stages && stages->CurrentStage() == this;
}

void InitStage::OnVersionFileDownloaded(const XML::ServerXmlInfo* xml) {
    if (!WaitsForVersionFile()) return;
    // Without a record the platform's server and version are left as they are, but the phase still
    // ends.
    if (xml) {
        if (PlatformCallbacks::CheckHasInstance()) {
            PlatformCallbacks* platform = PlatformCallbacks::Instance();
            // Only the first server of the list is taken; an empty list leaves the platform's
            // server unchanged.
            if (const XML::ServerInfo* server = xml->GetServerInfoByIndex(0)) platform->SetServerInfo(server);
            // The version records are looked up by the platform name without its first character:
            // "/Abc" becomes "Abc". The name must not be empty, as substr(1) on an empty string
            // throws std::out_of_range.
            const std::string key = UtilityConfig::getPlatformNameForAssetBundle().substr(1);
            if (const XML::VersionInfo* version = xml->GetVersionInfoByPlatform(key)) platform->SetVersionInfo(version);
        } else {
            Debug::LogError("PlatformCallbacks is null");
        }
    }
    ChangePhaseCB();
}

// The file could not be fetched or read: the player is told and its OK fetches it again (past the retry
// limit the downloader asks for the reset stage).
void InitStage::OnVersionFileFailed(const std::string& error) {
    if (!WaitsForVersionFile()) return;
    Debug::LogError("[InitStage] the version file failed: " + error);
    const std::string textId(NetworkHandler::CONNECT_FAIL);
    std::string text;
    // The text tables load after this phase; the built-in ones serve until then.
    if (!TextTable::TryGetText(textId, text)) TextTable::InitTextTableInBuild();
    // ChangePhaseCB is not called on this path, so the chain stays in the version phase, and
    // WaitsForVersionFile stays true for the retry, until a download succeeds or the stage is
    // left.
    SystemMessageBox::Show({.message = TextTable::GetText(textId),
                            .confirmCB = Callback<>::Make(
                                this, [] { VersionDownloader::OnRetryMessageClick(); }, 1),
                            .showBlurMask = true});
}

void InitStage::InitResourceCenterPhase() {
    ResourceCenter* centre = ResourceCenter::Instance();
    if (!centre || centre->IsReady()) return;
    // The centre's ready callback ends the phase, so the text tables are not started before the
    // centre is up.
    centre->Init(ResourceCenter::ReadyCallback::Bind(this, &InitStage::ChangePhaseCB));
}

void InitStage::AskDownloadPhase() {
    ResourceCenter* centre = ResourceCenter::Instance();
    // Without asset bundles there is nothing to ask about, and the phase ends at once.
    if (!centre || !centre->IsLoadFromAssetBundle()) {
        ChangePhaseCB();
        return;
    }
    DownloadManager* downloads = DownloadManager::Instance();
    if (!downloads) return;  // the application is quitting
    // The compressed size is the amount to fetch, the uncompressed size the space it takes. With
    // no audio or video, 1572864 uncompressed bytes make 1.5 MB of space, which is above 0 and
    // keeps the phase open; 0 bytes end it here.
    dlInfo_.downloadABCompressedSize = downloads->GetNotCachedCompressedBundleSize();
    dlInfo_.downloadABUncompressedSize = downloads->GetNotCachedUncompressedBundleSize();
    // The totals add the audio and video figures in, so they are zeroed to leave the bundles alone
    // in the sums.
    dlInfo_.downloadAudioSize = 0;
    dlInfo_.downloadVideoSize = 0;
    dlInfo_.downloadAudioMAX = 0;
    dlInfo_.downloadVideoMAX = 0;
    dlInfo_.downloadABMAX = downloads->GetNotCahcedBundleListCount();
    Debug::LogError("Audio Size = " + Figure(dlInfo_.GetDownloadAudioSize()) +
                    " MB   count = " + std::to_string(dlInfo_.downloadAudioMAX));
    Debug::LogError("Download Size : " + Figure(dlInfo_.GetDownloadTotalSize()) +
                    " MB   count = " + std::to_string(dlInfo_.downloadABMAX));
    Debug::LogError("Space Size : " + Figure(dlInfo_.GetDownloadTotalSpaceSize()) + " MB");
    // With something to download the phase waits for a confirmation.
    if (!(dlInfo_.GetDownloadTotalSpaceSize() > 0)) ChangePhaseCB();
}

void InitStage::DonwloadAssetBundlePhase() {
    ResourceCenter* centre = ResourceCenter::Instance();
    // downloadABMAX is the count stored by AskDownloadPhase, which therefore has to run first; on
    // a new stage it is 0 and nothing is downloaded.
    if (!centre || !centre->IsLoadFromAssetBundle() || dlInfo_.downloadABMAX <= 0) {
        ChangePhaseCB();
        return;
    }
    DownloadManager* downloads = DownloadManager::Instance();
    if (!downloads) return;  // the application is quitting
    using Done = LoadingFinishedDelegate;
    const Done allDone = Done::Make(
        this,
        [this](engine::Object*, const std::string&, const ResourceItemPtr&, const ResourceArgs&) { ChangePhaseCB(); },
        1);
    // Each bundle's arguments are its package's name and whether it arrived.
    const Done oneDone = Done::Make(
        this,
        [this](engine::Object*, const std::string& name, const ResourceItemPtr&, const ResourceArgs& args) {
            // The pointer form of any_cast gives null instead of throwing when the type differs,
            // so a missing argument, one that is not a bool, and false all count as a failed
            // bundle.
            const bool* ok = args.size() > 1 ? std::any_cast<bool>(&args[1]) : nullptr;
            if (!ok || !*ok) {
                Debug::LogError("Download bundle failed : [" + name + "]");
                return;
            }
            // Only bundles that arrived are counted: if one of three fails, the last progress line
            // reads 2/3.
            ++dlInfo_.downloadABCount;
            Debug::LogError("download bundle -> <Color=red>[" + name + "]</color> " +
                            std::to_string(dlInfo_.DownloadTotalCount()) + "/" +
                            std::to_string(dlInfo_.DownloadTotalMAX()));
        },
        2);
    downloads->DownloadAllAssetBundle(allDone, oneDone);
}

void InitStage::InitTextTablePhase() {
    TextTable::Init(TextTable::DoneCallback::Bind(this, &InitStage::ChangePhaseCB));
}

void InitStage::InitGameExcelSystemPhase() {
    GameExcelSystem::Instance()->init(Callback<>::Bind(this, &InitStage::ChangePhaseCB), {});
}

void InitStage::InitDataPhase() {
    // The stores are dropped before the login stage begins, so what the login replies bring in
    // later is not lost.
    InitAllData();
    ChangePhaseCB();
}

void InitStage::InitAllData() { StageModel::ResetRuntimeData(); }

// Does not call ChangePhaseCB: the list ends here and the login stage takes over.
void InitStage::GoToNextStagePhase() { StageManager::Instance()->ChangeStage(StageType::STAGE_LOGIN, false, false); }

}  // namespace Korvane
