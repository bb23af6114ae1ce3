// The runtime model behind the message catalogue's model link: sheets, stores and records of the replies.
#include "protocol/model_link.h"

#include "app/runtime_store.h"
#include "model/account/daily_volume_pay_data.h"
#include "model/account/order_check_ui_data.h"
#include "model/account/profit_ui_data.h"
#include "model/event/boss_event_runtime_info.h"
#include "model/event/event_runtime_data.h"
#include "model/event/vote_profit_ui_data.h"
#include "model/notify/mail_records.h"
#include "model/notify/notify_red_point_system.h"
#include "model/rank/rank_data_system.h"
#include "model/rank/rank_info_data.h"
#include "model/tutorial/tutorial_runtime_data.h"
#include "protocol/messages/event_messages.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/rank_messages.h"

namespace Korvane {

using stockgame::ExistingStore;

namespace ModelLink {

// The leading :: is needed: inside ModelLink the plain name finds this function, which hides the
// global template of the same name. Each case picks the row type, and the result is returned as a
// pointer to the common base.
std::shared_ptr<AcctUIDataBase> BuildAcctSheet(AcctSheet sheet, const engine::Json& rows) {
    switch (sheet) {
        case AcctSheet::ORDER_CHECK:
            return ::BuildAcctSheet<OrderCheckUIData>(rows);
        case AcctSheet::DEAL_CHECK:
            return ::BuildAcctSheet<DealDetailData>(rows);
        case AcctSheet::UNREALIZED_PROFITLOST:
            return ::BuildAcctSheet<UnrealProfitUIData>(rows);
        case AcctSheet::REALIZED_PROFITLOST:
            return ::BuildAcctSheet<RealProfitUIData>(rows);
        case AcctSheet::REALIZED_PROFITLOST_INFO:
            return ::BuildAcctSheet<RealProfitDetailUIData>(rows);
        case AcctSheet::STORAGE:
            return ::BuildAcctSheet<StorageData>(rows);
    }
    // Reached when sheet holds a value with no case, as a number cast to the enum can. The switch
    // has no default, so compilers that check enum switches can point out an enumerator left out.
    return nullptr;
}

// Takes no rows, unlike the sheets above: the caller gets a default-constructed object.
std::shared_ptr<AcctUIDataBase> NewDailyVolumePaySheet() { return std::make_shared<DailyVolumePayData>(); }

// Without an event store the update is dropped, not kept for later.
void UpdateEvents(const engine::Json& data) {
    if (auto events = ExistingStore<EventRuntimeData>()) events->UpdateByServerData(&data);
}

void UpdateBossVoteInfo(const engine::Json& voteInfo) {
    // Get() is called only while the runtime data manager exists; a reply that arrives without one
    // is ignored.
    if (!RuntimeDataSystem::RuntimeDataManager::CheckHasInstance()) return;
    if (auto boss = BossEventRuntimeInfo::Get()) boss->UpdateVoteInfo(voteInfo);
}

// A null data is not filtered out here; it reaches UpdateDataByServer as it came.
void UpdateRedPoints(const engine::Json* data) {
    if (NotifyRedPointSystem* redPoints = NotifyRedPointSystem::Instance()) redPoints->UpdateDataByServer(data);
}

void UpdateTutorialBits(const std::string& bits) {
    if (auto tutorial = ExistingStore<TutorialRuntimeData>()) tutorial->UpdateBitString(bits);
}

// 0 is also the answer when there is no rank system or no current page, so a caller cannot tell
// these from a page that starts at index 0.
int32_t RankPageStartIndex() {
    if (!RankDataSystem::CheckHasInstance()) return 0;
    const RankUIPageInfo* page = RankDataSystem::Instance()->CurPageInfo();
    return page ? page->CurStartIdx : 0;
}

// Clearing a vector destroys its elements, which needs their complete type. These overloads do it
// here, where the record headers are included, so callers can work with forward declarations.
void Clear(std::vector<RankInfoData>& list) { list.clear(); }
void Clear(std::vector<MailInfoData>& list) { list.clear(); }
void Clear(std::vector<NotifyInfoData>& list) { list.clear(); }
void Clear(std::vector<VoteProfitUIData>& list) { list.clear(); }

// The values are matched to the record's fields by position, so their order here must follow
// RankInfoData.
void Append(std::vector<RankInfoData>& list, const RankRow& row) {
    list.push_back({row.PlayerID, row.PlayerName, row.Rank, row.Rate, row.Assets});
}
void Append(std::vector<MailInfoData>& list, const engine::Json& row) { list.push_back(MailInfoData::FromJson(row)); }
void Append(std::vector<NotifyInfoData>& list, const engine::Json& row) {
    list.push_back(NotifyInfoData::FromJson(row));
}
// The one Append that can refuse a row: when FromJson yields nothing, the list stays as it was and
// the result is false.
bool Append(std::vector<VoteProfitUIData>& list, const engine::Json& value) {
    std::optional<VoteProfitUIData> holding = VoteProfitUIData::FromJson(value);
    if (!holding) return false;
    list.push_back(std::move(*holding));
    return true;
}

// Even the size needs the complete record type, as it depends on the element's size.
size_t Size(const std::vector<RankInfoData>& list) { return list.size(); }

}  // namespace ModelLink

// The responses that hold record lists are made and destroyed where the records are complete.
PlayerRankResponse::PlayerRankResponse(bool rich) : rich_(rich) {}
PlayerRankResponse::~PlayerRankResponse() = default;
// Constructors belong here as well as destructors, since one that fails midway has to destroy the
// list already built.
VoteGetProfitResponse::VoteGetProfitResponse() = default;
VoteGetProfitResponse::~VoteGetProfitResponse() = default;
MailGetAllResponse::MailGetAllResponse() = default;
MailGetAllResponse::~MailGetAllResponse() = default;
NotificationResponse::NotificationResponse() = default;
NotificationResponse::~NotificationResponse() = default;

}  // namespace Korvane
