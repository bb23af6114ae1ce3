/*
 * Decodes the boss event's replies and packs the matching requests. Event, vote and purchase
 * replies are passed on to shared runtime or player data and leave nothing in the response, while
 * the peeked holdings are kept in the response for its reader. The requests let the base class
 * pack first and then add their own ids.
 */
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
    // The object check comes before the lookup, so a "data" of another kind ends as null and the
    // vote information stays as it was.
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
    Data_ = nullptr;
    ModelLink::Clear(dataList_);
    // Set before anything can fail, so each early return, and a "dt" that does not parse, leaves
    // the decoding time in place.
    LastUpdateDT_ = engine::DateTime::Now();
    if (!ReadEnvelope(content)) return;
    Data_ = DataMember();
    // Data_ is already set here, so a reply with a failure status still exposes its "data", but
    // with an empty holdings list.
    if (!Data_ || !IsSuccess() || !Data_->is_object()) return;
    if (const engine::Json* dt = Member(Data_, "dt")) {
        const std::string text = engine::json::TextForm(*dt);
        if (auto parsed = engine::DateTime::Parse(text, engine::LocalOffsetMinutes())) {
            LastUpdateDT_ = *parsed;
        } else {
            Debug::LogError("[VoteGetProfitResponse] \"dt\" is not a date and time: " + text);
        }
    }
    const engine::Json* stock = Member(Data_, EventMsgKey::STOCK);
    if (!stock || !stock->is_object()) return;
    // The member's key is not used; the row is built from the holding's array alone.
    for (const auto& [key, holding] : stock->items()) ModelLink::Append(dataList_, holding);
}

void GetBossEventInfoRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(VoteBossMsgKey::EVENT_ID, EventID_);
}

void VoteBossRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(VoteBossMsgKey::CANDIDATE_GROUP, CandidateGroup_);
    Add(VoteBossMsgKey::EVENT_ID, EventID_);
}

void VoteGetProfitRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    // The team travels as "target_id", the same text that PayVotePeekRequest sends through
    // VoteBossMsgKey::KEY_TARGET.
    Add(EventMsgKey::TARGET_ID, TeamID_);
    Add(EventMsgKey::EVENT_ID, EventID_);
}

void PayVotePeekRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(VoteBossMsgKey::KEY_TARGET, TargetID_);
    Add(VoteBossMsgKey::KEY_EVENT, EventID_);
}

}  // namespace Korvane
