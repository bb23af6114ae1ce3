#pragma once
// The boss event's messages: the list of running events, the vote information, the vote, the pay-to-peek
// purchase and the peeked holdings of one team. Their integer keys are JSON numbers. The event list and
// the vote information go into the event runtime data (ignored while it holds no event); the purchase
// reply is a player-info block.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/datetime.h"
#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"
#include "protocol/model_link.h"

namespace Korvane {

struct EventMsgKey {
    static constexpr std::string_view TARGET_ID = "target_id";
    static constexpr std::string_view EVENT_ID = "event_id";
    static constexpr std::string_view STOCK = "stock";
};

struct VoteBossMsgKey {
    static constexpr std::string_view VOTE_INFO = "voteInfo";
    static constexpr std::string_view CANDIDATE_LIST = "candidateList";
    static constexpr std::string_view VOTE_COUNT = "vote_count";
    static constexpr std::string_view PR = "pr";
    static constexpr std::string_view PF = "pf";
    static constexpr std::string_view VIEW = "view";
    static constexpr std::string_view NAME = "name";
    static constexpr std::string_view TEAM = "team";
    static constexpr std::string_view EVENT_ID = "event_id";
    static constexpr std::string_view CANDIDATE_GROUP = "candidate_group";
    static constexpr std::string_view WIN_GROUP = "win_group";
    static constexpr std::string_view KEY_TARGET = "target_id";
    static constexpr std::string_view KEY_EVENT = "event_id";
};

// A: an object "data" into the event runtime data.
class GetEventResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
};

// A: "data"."voteInfo" into the boss event.
class GetBossEventInfoResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
};

class VoteBossResponse : public GetBossEventInfoResponse {};

// A: an object "data" is a player-info block.
class PayVotePeekResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
};

// B: "data"; on success "dt" is when the holdings were last updated and "stock" holds one
// [id, name, shares, average price] array per holding. LastUpdateDT is the decoding time whenever the
// reply gives none.
class VoteGetProfitResponse : public HttpJsonResponse {
public:
    VoteGetProfitResponse();
    ~VoteGetProfitResponse() override;
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }
    const engine::DateTime& LastUpdateDT() const noexcept { return LastUpdateDT_; }
    const std::vector<VoteProfitUIData>& DataList() const noexcept { return dataList_; }

private:
    std::vector<VoteProfitUIData> dataList_;
    const engine::Json* Data_ = nullptr;
    engine::DateTime LastUpdateDT_;
};

class GetEventRequest : public JsonRequest<GetEventResponse> {
public:
    GetEventRequest() : JsonRequest("getEvent", URL_API_FORMAT_WITH_EVENT) {}
};

class GetBossEventInfoRequest : public JsonRequest<GetBossEventInfoResponse> {
public:
    GetBossEventInfoRequest() : JsonRequest("voteInfo", URL_API_FORMAT_WITH_EVENT) {}
    void PackMessage() override;
    int32_t EventID() const noexcept { return EventID_; }
    void set_EventID(int32_t value) noexcept { EventID_ = value; }

private:
    int32_t EventID_ = 0;
};

class VoteBossRequest : public JsonRequest<VoteBossResponse> {
public:
    VoteBossRequest() : JsonRequest("vote", URL_API_FORMAT_WITH_EVENT) {}
    void PackMessage() override;
    int32_t CandidateGroup() const noexcept { return CandidateGroup_; }
    void set_CandidateGroup(int32_t value) noexcept { CandidateGroup_ = value; }
    int32_t EventID() const noexcept { return EventID_; }
    void set_EventID(int32_t value) noexcept { EventID_ = value; }

private:
    int32_t CandidateGroup_ = 0;
    int32_t EventID_ = 0;
};

class VoteGetProfitRequest : public JsonRequest<VoteGetProfitResponse> {
public:
    VoteGetProfitRequest() : JsonRequest("getVotePeek", URL_API_FORMAT_WITH_EVENT) {}
    void PackMessage() override;
    int32_t TeamID() const noexcept { return TeamID_; }
    void set_TeamID(int32_t value) noexcept { TeamID_ = value; }
    int32_t EventID() const noexcept { return EventID_; }
    void set_EventID(int32_t value) noexcept { EventID_ = value; }

private:
    int32_t TeamID_ = 0;
    int32_t EventID_ = 0;
};

class PayVotePeekRequest : public JsonRequest<PayVotePeekResponse> {
public:
    PayVotePeekRequest() : JsonRequest("payVotePeek", URL_API_FORMAT_WITH_EVENT) {}
    void PackMessage() override;
    int32_t TargetID() const noexcept { return TargetID_; }
    void set_TargetID(int32_t value) noexcept { TargetID_ = value; }
    int32_t EventID() const noexcept { return EventID_; }
    void set_EventID(int32_t value) noexcept { EventID_ = value; }

private:
    int32_t TargetID_ = 0;
    int32_t EventID_ = 0;
};

}  // namespace Korvane
