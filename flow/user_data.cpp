/*
 * Turns the JSON blocks of server replies into the player's figures and announces changes to
 * listeners. The player-info block passes through the notifying setters, while the settlement,
 * holdings and group blocks are stored without a message, so screens have to read them back. A key
 * that is missing or of the wrong kind leaves the earlier value standing, except in the holdings'
 * totals, which are rebuilt from zero on each call. Settlement sums are not stored but worked out
 * from the raw figures at each read.
 */
#include "flow/user_data.h"

#include <algorithm>
#include <limits>

#include "data/excel/excel_tables.h"
#include "data/level_up_data_system.h"
#include "engine/text/decimal.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"
#include "framework/json_data_extended.h"
#include "framework/messenger.h"
#include "protocol/messages/dvp_msg_key.h"

namespace Korvane {
namespace {

namespace J = JsonDataExtended;

// Clamping comes before the cast: 3,000,000,000 becomes 2,147,483,647, where a bare cast would
// turn it negative.
int32_t SaturateToInt32(int64_t value) noexcept {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The decimal text rounded to the nearest whole number, halves to even; nothing when it is not a plain
// decimal or does not fit 32 bits.
std::optional<int64_t> RoundHalfEvenToInt32(const std::string& text) {
    const std::optional<engine::Decimal> value = engine::Decimal::Parse(text);
    if (!value) return std::nullopt;
    const engine::Decimal whole = value->Truncate();
    const engine::Decimal fraction = *value - whole;  // same sign as the value
    const engine::Decimal half = engine::Decimal::Scaled(5, 1);
    engine::Decimal rounded = whole;
    const engine::Decimal magnitude = fraction.Sign() < 0 ? -fraction : fraction;
    const int direction = value->Sign();
    // The remainder of an odd negative number is not 0 either, so one test serves both signs: 2.5
    // stays 2, 3.5 becomes 4 and -3.5 becomes -4.
    if (magnitude > half || (magnitude == half && (whole % 2) != 0)) rounded += direction;
    // Checked after rounding, because 2147483647.5 has a whole part that fits but rounds up past
    // the limit.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return rounded.ToInt64();
}

// The cost with its dealing fee: cost + ceil(cost x dealFee x 0.000001), exactly; no fee while dealFee is
// 0 or less.
int64_t CostWithFee(int64_t cost) {
    const Excel::GameSettingTable* rules = Excel::GameSettingTable::instance();
    const int32_t dealFee = rules ? rules->dealFee : 0;
    if (dealFee <= 0) return cost;
    // With a dealFee of 1500 and a cost of 1001 the fee is 1.5015, charged as 2, so the result is
    // 1003.
    const engine::Decimal fee = engine::Decimal(cost) * engine::Decimal::Scaled(dealFee, 6);
    return cost + fee.Ceiling().ToInt64();
}

// The field is assigned only after a successful read, so a failed one cannot disturb it.
void ReadInt32(const engine::Json* data, std::string_view key, int32_t& field) {
    int32_t value = 0;
    if (J::TryGetInt(data, key, value)) field = value;
}

void ReadInt64(const engine::Json* data, std::string_view key, int64_t& field) {
    int64_t value = 0;
    if (J::TryGetLong(data, key, value)) field = value;
}

}  // namespace

void UserData::set_Exp(int64_t value) {
    exp_ = value;
    if (userType_ != UserType::PLAYER) return;
    const int32_t previous = level_;
    level_ = LevelUpDataSystem::Instance()->GetLevelByExp(exp_);
    // A previous level of -1 means none was derived yet, so the first experience value sets the
    // level without announcing a level change.
    if (previous != -1 && previous != level_) {
        Messenger::SendGlobalMsg<int32_t>(MessageNameEnum::PLAYER_LV_CHANGED, level_);
    }
    Messenger::SendGlobalMsg<int64_t>(MessageNameEnum::PLAYER_EXP_CHANGED, exp_);
}

void UserData::set_RealCash(int64_t value) {
    const int64_t before = Cash();
    realCash_ = value;
    // The message carries the sum of both cash parts, not the part that was written.
    if (Cash() != before) Messenger::SendGlobalMsg<int64_t>(MessageNameEnum::PLAYER_CASH_CHANGED, Cash());
}

void UserData::set_Money(int64_t value) {
    const bool changed = money_ != value;
    money_ = value;
    if (changed) Messenger::SendGlobalMsg<int64_t>(MessageNameEnum::PLAYER_CASH_CHANGED, Cash());
}

void UserData::set_Peek(int64_t value) {
    const bool changed = peek_ != value;
    peek_ = value;
    if (changed) Messenger::SendGlobalMsg<int64_t>(MessageNameEnum::PLAYER_PEEK_CHANGED, peek_);
}

// Widening the first operand makes the whole addition 64-bit; two int32_t values added directly
// could overflow before the clamp.
int32_t UserData::ReceiveableDay1() const noexcept { return SaturateToInt32(int64_t(sellCash1_) + sellDayTrade1_); }
int32_t UserData::ReceiveableDay2() const noexcept { return SaturateToInt32(int64_t(sellCash2_) + sellDayTrade2_); }
int32_t UserData::PayableDay1() const noexcept { return SaturateToInt32(int64_t(buyCash1_) + buyDayTrade1_); }
int32_t UserData::PayableDay2() const noexcept { return SaturateToInt32(int64_t(buyCash2_) + buyDayTrade2_); }

// Positive when the day brings in more than it costs: sales of 500 and 200 against purchases of
// 300 and 100 give 300.
int32_t UserData::SettlementDay1() const noexcept {
    return SaturateToInt32(int64_t(sellCash1_) + sellDayTrade1_ - buyCash1_ - buyDayTrade1_);
}

int32_t UserData::SettlementDay2() const noexcept {
    return SaturateToInt32(int64_t(sellCash2_) + sellDayTrade2_ - buyCash2_ - buyDayTrade2_);
}

int64_t UserData::NetAssets() const noexcept {
    const int64_t day1 = int64_t(sellCash1_) + sellDayTrade1_ - buyCash1_ - buyDayTrade1_;
    const int64_t day2 = int64_t(sellCash2_) + sellDayTrade2_ - buyCash2_ - buyDayTrade2_;
    // The day sums stay unclamped here; securities_ was already clamped when the rows were added
    // up.
    return Cash() + securities_ + day1 + day2;
}

void UserData::UpdatePlayerInfo(const engine::Json* data) {
    if (!data) return;
    std::string text;
    if (J::TryGetString(data, PlayerInfoKey::KEY_ID, text)) ID_ = text;
    if (J::TryGetString(data, PlayerInfoKey::KEY_NAME, text)) Name_ = text;
    ReadInt32(data, PlayerInfoKey::KEY_CHARACTER, SelectedCharacter_);
    int64_t value = 0;
    if (J::TryGetLong(data, PlayerInfoKey::KEY_EXP, value)) set_Exp(value);
    // If money goes from 100 to 200 and cash from 50 to 80, listeners get two messages: 250 after
    // this line, then 280.
    if (J::TryGetLong(data, PlayerInfoKey::KEY_MONEY, value)) set_Money(value);
    if (J::TryGetLong(data, PlayerInfoKey::KEY_CASH, value)) set_RealCash(value);
    if (J::TryGetLong(data, PlayerInfoKey::KEY_PEEK, value)) set_Peek(value);
    ReadInt32(data, PlayerInfoKey::KEY_COUNT, count_);
    ReadInt64(data, PlayerInfoKey::KEY_COST, cost_);
    ReadInt64(data, PlayerInfoKey::KEY_USED_DAY_COUNT, usedCostCount_);
    // An unbound number is stored as an empty string, while a block without the key leaves the
    // optional as it was, unset at first.
    if (J::TryGetString(data, PlayerInfoKey::KEY_PHONE_VERIFICATION, text)) {
        // A JSON false reads as the same text.
        phoneVerification_ = text == EMPTY_PHONE_NUMBER ? std::string() : text;
    }
}

void UserData::UpdateDailyVolumePayInfo(const engine::Json* data) {
    if (!data) return;
    ReadInt32(data, DVPMsgKey::KEY_SC_1, sellCash1_);
    ReadInt32(data, DVPMsgKey::KEY_SC_2, sellCash2_);
    ReadInt32(data, DVPMsgKey::KEY_BC_1, buyCash1_);
    ReadInt32(data, DVPMsgKey::KEY_BC_2, buyCash2_);
    ReadInt32(data, DVPMsgKey::KEY_SDT_1, sellDayTrade1_);
    ReadInt32(data, DVPMsgKey::KEY_SDT_2, sellDayTrade2_);
    ReadInt32(data, DVPMsgKey::KEY_BDT_1, buyDayTrade1_);
    ReadInt32(data, DVPMsgKey::KEY_BDT_2, buyDayTrade2_);
}

void UserData::UpdateUnrealProfitToUserData(const engine::Json* rows) {
    // Cleared ahead of the check, so a reply without holdings does not leave the previous totals
    // on show.
    totalProfitRate_ = 0;
    securities_ = 0;
    totalProfit_ = 0;
    if (!rows || !rows->is_array() || rows->empty()) return;

    // Each row starts from zero: a row without one of the two figures counts it as 0.
    int64_t costSum = 0, securitiesSum = 0, profit = 0;
    for (const engine::Json& row : *rows) {
        int64_t c = 0, m = 0;
        const engine::Json* costValue = engine::json::Find(row, "cost");
        // A missing or non-string cost counts as 0 silently; only a string that cannot be rounded
        // is logged.
        if (costValue && costValue->is_string()) {
            if (const std::optional<int64_t> rounded = RoundHalfEvenToInt32(costValue->get_ref<const std::string&>())) {
                c = CostWithFee(*rounded);
                costSum += c;
            } else {
                Debug::LogError("[UserData] unrealised-profit row with an unreadable cost: " +
                                costValue->get_ref<const std::string&>());
            }
        }
        int32_t marketValue = 0;
        if (J::TryGetInt(&row, "marketvalue", marketValue)) {
            m = marketValue;
            securitiesSum += m;
        }
        profit += m - c;
    }
    securities_ = SaturateToInt32(securitiesSum);
    totalProfit_ = SaturateToInt32(profit);
    // The rate is a fraction, not a percentage: a profit of 200 on a cost of 1000 gives 0.2.
    // Without a positive cost it stays 0, which also avoids dividing by zero.
    if (costSum > 0) totalProfitRate_ = static_cast<float>(static_cast<double>(totalProfit_) / costSum);
}

void UserData::UpdateSelfSelectedGroupData(const engine::Json* groups, bool isInit) {
    if (!groups || !groups->is_object()) return;
    // Input that is not an object has returned by now, so it never wipes the groups, even with
    // isInit. Replacing the map here ends the life of every list handed out earlier.
    if (isInit || !selfSelectedGroup_) selfSelectedGroup_.emplace();
    for (auto it = groups->begin(); it != groups->end(); ++it) {
        const std::optional<int32_t> groupID = engine::ParseInt32(it.key());
        if (!it.value().is_object() || !groupID) continue;
        StockCodeList codes;
        // The codes sit in an object keyed "0", "1" and so on. Counting upwards keeps numeric
        // order, where sorting the keys as text would put "10" before "2". The keys must run
        // without gaps, as the index stops at the object's size.
        const size_t n = it.value().size();
        for (size_t i = 0; i < n; ++i) {
            const engine::Json* code = engine::json::Find(it.value(), std::to_string(i));
            if (code && code->is_string()) codes.push_back(code->get<std::string>());
        }
        (*selfSelectedGroup_)[*groupID] = std::move(codes);
    }
}

// The pointer leads into the stored map, so a caller's edits change the group itself.
UserData::StockCodeList* UserData::GetSelfSelectedGroup(int32_t groupID) {
    if (!selfSelectedGroup_) return nullptr;
    auto it = selfSelectedGroup_->find(groupID);
    return it == selfSelectedGroup_->end() ? nullptr : &it->second;
}

// A loaded but empty set of groups gives a non-null pointer, which tells it apart from nothing
// loaded.
const UserData::SelfSelectedGroups* UserData::GetSelfSelectedAllGroups() const {
    return selfSelectedGroup_ ? &*selfSelectedGroup_ : nullptr;
}

}  // namespace Korvane
