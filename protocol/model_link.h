#pragma once
// What the message catalogue hands to the runtime model, which lives in the layer above: the account
// sheets built from reply rows, the event, boss-vote, red-point and tutorial stores, the rank page being
// fetched, and the records of the rank, peek, mail and notification lists. Protocol code names the model's
// types only through these declarations; their definitions are the model's, made where both layers are
// seen (app/protocol_model_link.cpp). Responses that hold record lists define their constructors and
// destructors there too, where the records are complete.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/json.h"

class AcctUIDataBase;
struct RankInfoData;
struct MailInfoData;
struct NotifyInfoData;
struct VoteProfitUIData;

namespace Korvane::ModelLink {

// The account queries' sheets.
enum class AcctSheet {
    ORDER_CHECK,
    DEAL_CHECK,
    UNREALIZED_PROFITLOST,
    REALIZED_PROFITLOST,
    REALIZED_PROFITLOST_INFO,
    STORAGE
};

// The sheet of the rows, or null when a row does not decode.
std::shared_ptr<AcctUIDataBase> BuildAcctSheet(AcctSheet sheet, const engine::Json& rows);
// A new, empty settlement sheet; it computes its rows from the player data.
std::shared_ptr<AcctUIDataBase> NewDailyVolumePaySheet();

// Each does nothing while its store is not there.
void UpdateEvents(const engine::Json& data);
void UpdateBossVoteInfo(const engine::Json& voteInfo);
void UpdateRedPoints(const engine::Json* data);
void UpdateTutorialBits(const std::string& bits);
// The 0-based index of the first row of the rank page being fetched; 0 with no page.
int32_t RankPageStartIndex();

// One player rank row as the decoder read it.
struct RankRow {
    std::string PlayerID;
    std::string PlayerName;
    int32_t Rank = 0;
    float Rate = 0;
    int64_t Assets = 0;
};

void Clear(std::vector<RankInfoData>& list);
void Clear(std::vector<MailInfoData>& list);
void Clear(std::vector<NotifyInfoData>& list);
void Clear(std::vector<VoteProfitUIData>& list);
void Append(std::vector<RankInfoData>& list, const RankRow& row);
// A mail or notification of an object row.
void Append(std::vector<MailInfoData>& list, const engine::Json& row);
void Append(std::vector<NotifyInfoData>& list, const engine::Json& row);
// A holding of an array value ([id, name, shares, average price]; an array of another length gives an
// empty one); false, with nothing added, for a value that is no array.
bool Append(std::vector<VoteProfitUIData>& list, const engine::Json& value);
size_t Size(const std::vector<RankInfoData>& list);

}  // namespace Korvane::ModelLink
