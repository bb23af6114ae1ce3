/*
 * Reads the rank pages and packs the queries for them. One decoder serves both player ranks, with
 * rich_ choosing whether a row's score becomes Assets or Rate. Values are read through their text
 * form, and one that does not parse is logged without stopping the rest of the page.
 */
#include "protocol/messages/rank_messages.h"

#include <algorithm>
#include <limits>

#include "engine/text/decimal.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"
#include "framework/json_data_extended.h"

namespace Korvane {
namespace {

void Unreadable(std::string_view key, const engine::Json& value) {
    Debug::LogError("[Rank] \"" + std::string(key) + "\" does not parse: " + engine::json::TextForm(value));
}

}  // namespace

std::optional<float> RankScoreRate(const engine::Json& value) {
    // Works on the text because the float nearest to 0.07 lies slightly above it, and a ceiling
    // taken on that would give 0.08.
    const std::optional<engine::Decimal> score = engine::Decimal::Parse(engine::json::TextForm(value));
    if (!score) return std::nullopt;
    return score->Round(2, engine::Rounding::Ceiling).ToFloat();
}

void PlayerRankResponse::Decode(std::string_view content) {
    Data_ = nullptr;
    // Has to be empty before the rows are read, since its size numbers them.
    ModelLink::Clear(RankList_);
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    Data_ = DataMember();
    // Data_ stays set when "data" is no object; only the fields and rows go unread.
    if (!Data_ || !Data_->is_object()) return;

    if (const engine::Json* rank = Member(Data_, RankMsgKey::USER_RANK)) {
        if (auto v = engine::ParseInt32(engine::json::TextForm(*rank))) {
            UserRank_ = *v;
        } else {
            Unreadable(RankMsgKey::USER_RANK, *rank);
        }
    }
    if (const engine::Json* score = Member(Data_, RankMsgKey::USER_RATE)) {
        if (auto v = RankScoreRate(*score)) {
            UserRate_ = *v;
        } else {
            Unreadable(RankMsgKey::USER_RATE, *score);
        }
    }
    const engine::Json* rows = Member(Data_, RankMsgKey::RANK_INFO);
    if (!rows || !rows->is_array()) return;
    // Taken from the rank page at decode time, not from the request, so that page must still be
    // the one this reply answers.
    const int32_t start = ModelLink::RankPageStartIndex();
    for (const engine::Json& row : *rows) {
        // A skipped row uses up no rank; the next good row takes its number.
        if (!row.is_object()) continue;
        ModelLink::RankRow info;
        std::string text;
        if (JsonDataExtended::TryGetString(&row, "id", text)) info.PlayerID = text;
        if (JsonDataExtended::TryGetString(&row, "name", text)) info.PlayerName = text;
        if (const engine::Json* score = Member(&row, RankMsgKey::RANK_SCORE)) {
            if (rich_) {
                if (auto v = engine::ParseInt64(engine::json::TextForm(*score))) {
                    info.Assets = *v;
                } else {
                    Unreadable(RankMsgKey::RANK_SCORE, *score);
                }
            } else if (auto v = RankScoreRate(*score)) {
                info.Rate = *v;
            } else {
                Unreadable(RankMsgKey::RANK_SCORE, *score);
            }
        }
        // Ranks are 1-based and come from the list position: start 20 with 3 rows already appended
        // gives 24. The sum is made in 64 bits so that it cannot overflow before the next line
        // caps it at the int32_t maximum.
        const int64_t rank = int64_t(start) + int64_t(ModelLink::Size(RankList_)) + 1;
        info.Rank = static_cast<int32_t>(std::min<int64_t>(rank, std::numeric_limits<int32_t>::max()));
        ModelLink::Append(RankList_, info);
    }
}

void ForumRankResponse::Decode(std::string_view content) {
    Data_ = nullptr;
    if (ReadEnvelope(content) && IsSuccess()) Data_ = DataMember();
}

void RankGetInfoRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Debug::Log("[RankGetInfoRequest] Type: " + std::to_string(ResetType_) +
               " StarIdx: " + std::to_string(RankStartIndex_));
    // The index is 0-based, so "20" asks for the page that begins at rank 21.
    Add(RankMsgKey::GET_RANK_INDEX, std::to_string(RankStartIndex_));
    Add(RankMsgKey::GET_TYPE, std::to_string(ResetType_));
}

void RichRankGetInfoRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Debug::Log("[RichRankGetInfoRequest] StarIdx: " + std::to_string(RankStartIndex_));
    Add(RankMsgKey::GET_RANK_INDEX, std::to_string(RankStartIndex_));
}

}  // namespace Korvane
