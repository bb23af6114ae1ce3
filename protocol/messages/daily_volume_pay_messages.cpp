/*
 * Decodes the settlement and stock-group replies and packs the group requests. A set request needs
 * its list built first, by changing one code or replacing them all; both ways end in Prepare,
 * whose text PackMessage then adds to the message. The player's own group is edited during that
 * step, before any reply arrives.
 */
#include "protocol/messages/daily_volume_pay_messages.h"

#include <algorithm>

#include "flow/user.h"
#include "framework/debug.h"

namespace Korvane {

void DailyVolumePayResponse::Decode(std::string_view content) {
    // Both results are dropped before the envelope is read, so a reply that fails there leaves
    // nothing from an earlier one.
    Data_ = nullptr;
    AcctAllData_.reset();
    if (!ReadEnvelope(content)) return;
    Data_ = DataMember();
    if (!Data_) return;
    if (IsSuccess()) {
        AcctAllData_ = ModelLink::NewDailyVolumePaySheet();
    } else {
        TakeTextDataAsMessage();
    }
}

void SelfSelectedResponse::Decode(std::string_view content) {
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    const engine::Json* groups = Member(DataMember(), SelfSelectedMsgKey::KEY_SELF_SELECTED);
    if (!groups || !groups->is_object()) return;
    if (User* user = User::Instance()) user->UserData().UpdateSelfSelectedGroupData(groups, isInit_);
}

void SelfSelectedGetRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(SelfSelectedMsgKey::KEY_GROUP_ID, groupID_);
}

void SelfSelectedSetRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(SelfSelectedMsgKey::KEY_GROUP_ID, groupID_);
    Add(SelfSelectedMsgKey::KEY_SELECTED_DATA, TextOrNull(selectedData_));
}

void SelfSelectedSetRequest::Prepare(const std::vector<std::string>& codes) {
    // Starting from an object, not a default value, keeps an empty list an empty object.
    engine::Json list = engine::Json::object();
    for (size_t i = 0; i < codes.size(); ++i) list[std::to_string(i)] = codes[i];
    selectedData_ = engine::json::Write(list);
    Debug::LogError(*selectedData_);
}

bool SelfSelectedSetRequest::ChangeStockCodeList(int32_t groupID, const std::string& stockCode, bool isInsert) {
    if (stockCode.empty()) return false;
    User* user = User::Instance();
    // groupID only finds the local group here; the id that is sent comes from set_GroupID, so
    // callers must set both alike.
    UserData::StockCodeList* group = user ? user->UserData().GetSelfSelectedGroup(groupID) : nullptr;
    if (!group) {
        if (!isInsert) return false;
        Prepare({stockCode});
        return true;
    }
    const auto at = std::find(group->begin(), group->end(), stockCode);
    if (isInsert) {
        if (at != group->end()) return false;
        group->push_back(stockCode);
    } else {
        if (at == group->end()) return false;
        // Only the first match goes. RefreshAll does not filter duplicates, so a second copy of
        // the code would remain.
        group->erase(at);
    }
    Prepare(*group);
    return true;
}

bool SelfSelectedSetRequest::RefreshAll(int32_t groupID, const engine::Json* array) {
    if (!array || !array->is_array()) return false;
    User* user = User::Instance();
    UserData::StockCodeList* group = user ? user->UserData().GetSelfSelectedGroup(groupID) : nullptr;
    UserData::StockCodeList fresh;
    // A reference, so clearing and filling act on the player's group itself; without one, the
    // local list is filled and only sent.
    UserData::StockCodeList& codes = group ? *group : fresh;
    codes.clear();
    for (const engine::Json& element : *array) codes.push_back(engine::json::TextForm(element));
    Prepare(codes);
    return true;
}

}  // namespace Korvane
