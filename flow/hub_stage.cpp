/*
 * Prepares the hub's data, asks for the events and opens the screen from the reply. Both callbacks
 * end in OnGetDataMsgSequenceComplete, so the loading screen stays up until one of them runs.
 */
#include "flow/hub_stage.h"

#include <memory>

#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "flow/stage_model.h"
#include "flow/stage_ui.h"
#include "protocol/messages/event_messages.h"
#include "protocol/network_handler.h"

namespace Korvane {

void HubStage::PreEnter() { StageManager::Instance()->SetStageInfo(SceneName(), std::nullopt, std::nullopt, {}); }

void HubStage::Enter() {
    // Runs before the request goes out, so the stores are new by the time a reply opens the hub.
    StageModel::PrepareHubData();
    SendGetEventInfo();
}

void HubStage::SendGetEventInfo() {
    auto request = std::make_shared<GetEventRequest>();
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &HubStage::GetEventResponse));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &HubStage::GetEventFailed));
    NetworkHandler::Instance()->SendRequest(std::move(request));
}

// The event store was filled while the reply was decoded; the answer itself is not looked at.
void HubStage::GetEventResponse(HttpJsonResponsePtr, int64_t) { OnGetDataMsgSequenceComplete(); }
void HubStage::GetEventFailed(HttpJsonResponsePtr) { OnGetDataMsgSequenceComplete(); }

void HubStage::OnGetDataMsgSequenceComplete() {
    StageUI::ShowHub();
    StageUI::HideLoading();
    PlatformCallbacks* platform = PlatformCallbacks::Instance();
    if (platform && !platform->AlreadyShowAnnouncement()) {
        // The flag lives in PlatformCallbacks, not in the stage, so a later visit to the hub skips
        // the announcement while it stands.
        platform->set_AlreadyShowAnnouncement(true);
        StageUI::ShowAnnouncement();
    }
}

}  // namespace Korvane
