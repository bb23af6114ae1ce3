#pragma once
// The hub stage, where a logged-in player spends the session: on entering it makes the market and shop
// data anew, brings up the rank, simulation and red-point services, fetches the current events and then
// opens the hub screen (and, once per login, the announcement). A failed event request opens the hub all
// the same.

#include <cstdint>
#include <string_view>

#include "flow/basic_stage.h"
#include "protocol/http_json_request.h"

namespace Korvane {

class HubStage : public BasicStage {
public:
    void Init() override { set_SceneName("HubStage"); }
    void PreEnter() override;
    void Enter() override;
    void Exit() override {}
    void Update(float) override {}
    std::string_view TypeName() const override { return "HubStage"; }

    void SendGetEventInfo();
    void GetEventResponse(HttpJsonResponsePtr response, int64_t status);
    void GetEventFailed(HttpJsonResponsePtr response);
    void OnGetDataMsgSequenceComplete();
};

}  // namespace Korvane
