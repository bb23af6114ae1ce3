#pragma once
// The init stage, entered at start-up and after every reset: it brings the session's services up in a
// fixed list of phases (the version file with the server list, the resource centre, the text tables, the
// design tables, the runtime data) and then changes to the login stage. Each phase is a handler of the
// stage named by its phase's string value; a phase ends with ChangePhaseCB, which starts the next one of
// the list. The asset-bundle phases exist but are not in the list.
//
// A version file that cannot be fetched or read shows the connection-failure message; its OK fetches it
// again, and past the downloader's retry limit the reset stage is entered.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "flow/basic_stage.h"
#include "resources/version/server_xml_info.h"

namespace Korvane {

enum class InitStagePhaseType : int32_t {
    DOWNLOAD_VERSION_FILE_PHASE = 0,
    INIT_RESOURCE_CENTER_PHASE = 1,
    ASK_DOWNLOAD_PHASE = 2,
    DOWNLOAD_ASSET_BUNDLE_PHASE = 3,
    INIT_TEXT_TABLE_PHASE = 4,
    INIT_GAME_EXCEL_SYSTEM_PHASE = 5,
    INIT_DATA_PHASE = 6,
    GOTO_NEXT_STAGE_PHASE = 7,
};
ENGINE_ENUM_TABLE(InitStagePhaseType, "InitStagePhaseType",
                  ENGINE_ENUM_MEMBER(DOWNLOAD_VERSION_FILE_PHASE, "DownloadVersionFilePhase"),
                  ENGINE_ENUM_MEMBER(INIT_RESOURCE_CENTER_PHASE, "InitResourceCenterPhase"),
                  ENGINE_ENUM_MEMBER(ASK_DOWNLOAD_PHASE, "AskDownloadPhase"),
                  ENGINE_ENUM_MEMBER(DOWNLOAD_ASSET_BUNDLE_PHASE, "DonwloadAssetBundlePhase"),
                  ENGINE_ENUM_MEMBER(INIT_TEXT_TABLE_PHASE, "InitTextTablePhase"),
                  ENGINE_ENUM_MEMBER(INIT_GAME_EXCEL_SYSTEM_PHASE, "InitGameExcelSystemPhase"),
                  ENGINE_ENUM_MEMBER(INIT_DATA_PHASE, "InitDataPhase"),
                  ENGINE_ENUM_MEMBER(GOTO_NEXT_STAGE_PHASE, "GoToNextStagePhase"))

// The asset-bundle download figures; sizes in bytes.
struct DownloadInfo {
    float downloadABCompressedSize = 0;
    float downloadABUncompressedSize = 0;
    float downloadAudioSize = 0;
    float downloadVideoSize = 0;
    int32_t downloadABCount = 0;
    int32_t downloadABMAX = 0;
    int32_t downloadAudioCount = 0;
    int32_t downloadAudioMAX = 0;
    int32_t downloadVideoCount = 0;
    int32_t downloadVideoMAX = 0;
    float toMB = 1048576;

    float GetDownloadAudioSize() const { return downloadAudioSize / toMB; }
    float GetDownloadVideoSize() const { return downloadVideoSize / toMB; }
    float GetDownloadTotalSize() const {
        return (downloadABCompressedSize + downloadAudioSize + downloadVideoSize) / toMB;
    }
    float GetDownloadTotalSpaceSize() const {
        return (downloadABUncompressedSize + downloadAudioSize + downloadVideoSize) / toMB;
    }
    int32_t DownloadTotalCount() const { return downloadABCount + downloadAudioCount + downloadVideoCount; }
    int32_t DownloadTotalMAX() const { return downloadABMAX + downloadAudioMAX + downloadVideoMAX; }
};

class InitStage : public BasicStage {
public:
    void Init() override;
    void PreEnter() override;
    void Enter() override;
    void Exit() override {}
    void Update(float) override {}
    std::string_view TypeName() const override { return "InitStage"; }

    // Starts a phase (nothing for none); ends the current one and starts the next of the list.
    void ChangePhase(std::optional<InitStagePhaseType> phase);
    void ChangePhaseCB();

    void DownloadVersionFilePhase();
    void InitResourceCenterPhase();
    void AskDownloadPhase();
    void DonwloadAssetBundlePhase();
    void InitTextTablePhase();
    void InitGameExcelSystemPhase();
    void InitDataPhase();
    // The data phase's work: every runtime-data store dropped, then the tutorial and event stores made.
    void InitAllData();
    void GoToNextStagePhase();

    // The version file's record, or none; acts only while the stage is current and in the version phase.
    void OnVersionFileDownloaded(const XML::ServerXmlInfo* xml);

    const std::vector<std::optional<InitStagePhaseType>>& phaseOrders() const noexcept { return phaseOrders_; }
    std::optional<InitStagePhaseType> nowPhaseType() const noexcept { return nowPhaseType_; }
    const DownloadInfo& DLInfo() const noexcept { return dlInfo_; }

private:
    bool WaitsForVersionFile() const;
    void OnVersionFileFailed(const std::string& error);

    std::vector<std::optional<InitStagePhaseType>> phaseOrders_;
    std::optional<InitStagePhaseType> nowPhaseType_;
    DownloadInfo dlInfo_;
};

}  // namespace Korvane
