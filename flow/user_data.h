#pragma once
// The logged-in player's data: identity, role, experience and level, the two parts of the cash, peek
// points, today's trading quota, two days of settlement amounts, the holdings' totals, the bound phone and
// the self-selected stock groups. Server replies fill it (the request sender's side hooks and several
// reply decoders); screens read it and listen to the messages its notifying setters send.
//
// Sums that the player data declares 32-bit are worked out in 64 bits and saturated to the 32-bit range,
// so a large settlement figure gives the nearest representable value instead of wrapping. The 64-bit
// totals (net assets) use the exact sums.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/text/json.h"

namespace Korvane {

enum class UserType : int32_t { PLAYER = 0 };
ENGINE_ENUM(UserType, "UserType", PLAYER)

class UserData {
public:
    // The keys of the player-info block.
    struct PlayerInfoKey {
        static constexpr std::string_view KEY_ID = "id";
        static constexpr std::string_view KEY_NAME = "name";
        static constexpr std::string_view KEY_CHARACTER = "character";
        static constexpr std::string_view KEY_COUNT = "count";
        static constexpr std::string_view KEY_COST = "cost";
        static constexpr std::string_view KEY_EXP = "exp";
        static constexpr std::string_view KEY_MONEY = "money";
        static constexpr std::string_view KEY_CASH = "cash";
        static constexpr std::string_view KEY_PEEK = "peek";
        static constexpr std::string_view KEY_USED_DAY_COUNT = "used_day_count";
        static constexpr std::string_view KEY_PHONE_VERIFICATION = "phone_verification";
    };
    // The phone binding's value when no number is bound.
    static constexpr std::string_view EMPTY_PHONE_NUMBER = "False";

    using StockCodeList = std::vector<std::string>;
    using SelfSelectedGroups = std::map<int32_t, StockCodeList>;

    virtual ~UserData() = default;

    UserType userType = UserType::PLAYER;
    std::optional<std::string> ID;
    std::optional<std::string> Name;
    int32_t SelectedCharacter = 0;  // negative: no role yet
    int32_t count = 0;
    int64_t cost = 0;
    int64_t usedCostCount = 0;
    int32_t sellCash1 = 0;
    int32_t sellCash2 = 0;
    int32_t buyCash1 = 0;
    int32_t buyCash2 = 0;
    int32_t sellDayTrade1 = 0;
    int32_t sellDayTrade2 = 0;
    int32_t buyDayTrade1 = 0;
    int32_t buyDayTrade2 = 0;
    float totalProfitRate = 0;
    int32_t securities = 0;   // market value of the holdings
    int32_t totalProfit = 0;  // unrealised profit or loss of the holdings
    std::optional<std::string> phoneVerification;
    std::optional<SelfSelectedGroups> selfSelectedGroup;

    // Experience. Writing recomputes the level for a player: PLAYER_LV_CHANGED (the new level) when a
    // derived level changed, then PLAYER_EXP_CHANGED (the experience) on every write.
    virtual int64_t Exp() const { return exp; }
    virtual void set_Exp(int64_t value);
    // -1 until derived from the experience.
    virtual int32_t Level() const { return level; }

    int64_t RealCash() const noexcept { return realCash; }
    // PLAYER_CASH_CHANGED with the new Cash when Cash changed.
    void set_RealCash(int64_t value);
    int64_t Money() const noexcept { return money; }
    // PLAYER_CASH_CHANGED with the new Cash when the money changed.
    void set_Money(int64_t value);
    int64_t Peek() const noexcept { return peek; }
    // PLAYER_PEEK_CHANGED with the new value when it changed.
    void set_Peek(int64_t value);

    int32_t Count() const noexcept { return count; }
    int64_t Cost() const noexcept { return cost; }
    int64_t UsedCostCount() const noexcept { return usedCostCount; }
    const std::optional<std::string>& PhoneVerification() const noexcept { return phoneVerification; }

    int32_t ReceiveableDay1() const noexcept;
    int32_t ReceiveableDay2() const noexcept;
    int32_t PayableDay1() const noexcept;
    int32_t PayableDay2() const noexcept;
    int32_t SettlementDay1() const noexcept;
    int32_t SettlementDay2() const noexcept;
    int64_t Cash() const noexcept { return realCash + money; }
    int64_t NetAssets() const noexcept;
    int64_t DailyQuota() const noexcept { return Cash() - usedCostCount; }
    int32_t Securities() const noexcept { return securities; }
    int64_t ProfitLose() const noexcept { return totalProfit; }
    float TotalProfitRate() const noexcept { return totalProfitRate; }
    int64_t LoanCash() const noexcept { return 0; }

    // A player-info block: each key only when present and of a kind its reader accepts (64-bit figures
    // only as JSON integers, 32-bit ones also as integer text). Absent data changes nothing.
    void UpdatePlayerInfo(const engine::Json* data);
    // The daily-volume-pay block; sends no message.
    void UpdateDailyVolumePayInfo(const engine::Json* data);
    // The holdings' totals from the unrealised-profit rows; anything but a non-empty array leaves them 0.
    void UpdateUnrealProfitToUserData(const engine::Json* rows);
    // The self-selected groups of a reply: with isInit the reply replaces every group, without it only
    // the groups it names.
    void UpdateSelfSelectedGroupData(const engine::Json* groups, bool isInit);

    // The group's codes, or null when no groups are loaded or the id is unknown. Valid until the groups
    // are next updated.
    StockCodeList* GetSelfSelectedGroup(int32_t groupID);
    // Null before the first load.
    const SelfSelectedGroups* GetSelfSelectedAllGroups() const;

private:
    int64_t realCash = 0;
    int64_t exp = 0;
    int32_t level = -1;
    int64_t peek = 0;
    int64_t money = 0;
};

}  // namespace Korvane
