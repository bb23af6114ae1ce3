#include "protocol/messages/event_messages.h"

#include "flow/user.h"
#include "framework/debug.h"

namespace Korvane {

void GetEventResponse::Decode(std::string_view content) {
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    const engine::Json* data = DataMember();
    if (data && data->is_object()) ModelLink::UpdateEvents(*data);
}

void GetBossEventInfoResponse::Decode(std::string_view content) {
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    const engine::Json* data = DataMember();
    const engine::Json* voteInfo = data && data->is_object() ? Member(data, VoteBossMsgKey::VOTE_INFO) : nullptr;
    if (voteInfo) ModelLink::UpdateBossVoteInfo(*voteInfo);
}

void PayVotePeekResponse::Decode(std::string_view content) {
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    const engine::Json* data = DataMember();
    if (!data || !data->is_object()) return;
    if (User* user = User::Instance()) user->UserData().UpdatePlayerInfo(data);
}

void VoteGetProfitResponse::Decode(std::string_view content) {
    Data = nullptr;
    ModelLink::Clear(dataList_);
    LastUpdateDT = engine::DateTime::Now();
    if (!ReadEnvelope(content)) return;
    Data = DataMember();
    if (!Data || !IsSuccess() || !Data->is_object()) return;
    if (const engine::Json* dt = Member(Data, "dt")) {
        const std::string text = engine::json::TextForm(*dt);
        if (auto parsed = engine::DateTime::Parse(text, engine::LocalOffsetMinutes())) {
            LastUpdateDT = *parsed;
        } else {
            Debug::LogError("[VoteGetProfitResponse] \"dt\" is not a date and time: " + text);
        }
    }
    const engine::Json* stock = Member(Data, EventMsgKey::STOCK);
    if (!stock || !stock->is_object()) return;
    for (const auto& [key, holding] : stock->items()) ModelLink::Append(dataList_, holding);
}

void GetBossEventInfoRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(VoteBossMsgKey::EVENT_ID, EventID);
}

void VoteBossRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(VoteBossMsgKey::CANDIDATE_GROUP, CandidateGroup);
    Add(VoteBossMsgKey::EVENT_ID, EventID);
}

void VoteGetProfitRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(EventMsgKey::TARGET_ID, TeamID);
    Add(EventMsgKey::EVENT_ID, EventID);
}

void PayVotePeekRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(VoteBossMsgKey::KEY_TARGET, TargetID);
    Add(VoteBossMsgKey::KEY_EVENT, EventID);
}

}  // namespace Korvane
