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

    UserType userType() const noexcept { return userType_; }
    const std::optional<std::string>& ID() const noexcept { return ID_; }
    const std::optional<std::string>& Name() const noexcept { return Name_; }
    // Negative: no role yet.
    int32_t SelectedCharacter() const noexcept { return SelectedCharacter_; }
    void set_SelectedCharacter(int32_t value) noexcept { SelectedCharacter_ = value; }

    // Experience. Writing recomputes the level for a player: PLAYER_LV_CHANGED (the new level) when a
    // derived level changed, then PLAYER_EXP_CHANGED (the experience) on every write.
    virtual int64_t Exp() const { return exp_; }
    virtual void set_Exp(int64_t value);
    // -1 until derived from the experience.
    virtual int32_t Level() const { return level_; }

    int64_t RealCash() const noexcept { return realCash_; }
    // PLAYER_CASH_CHANGED with the new Cash when Cash changed.
    void set_RealCash(int64_t value);
    int64_t Money() const noexcept { return money_; }
    // PLAYER_CASH_CHANGED with the new Cash when the money changed.
    void set_Money(int64_t value);
    int64_t Peek() const noexcept { return peek_; }
    // PLAYER_PEEK_CHANGED with the new value when it changed.
    void set_Peek(int64_t value);

    int32_t Count() const noexcept { return count_; }
    int64_t Cost() const noexcept { return cost_; }
    int64_t UsedCostCount() const noexcept { return usedCostCount_; }
    // Empty when no number is bound.
    const std::optional<std::string>& PhoneVerification() const noexcept { return phoneVerification_; }

    // The settlement figures of the two days, as the server sent them.
    int32_t sellCash1() const noexcept { return sellCash1_; }
    int32_t sellCash2() const noexcept { return sellCash2_; }
    int32_t buyCash1() const noexcept { return buyCash1_; }
    int32_t buyCash2() const noexcept { return buyCash2_; }
    int32_t sellDayTrade1() const noexcept { return sellDayTrade1_; }
    int32_t sellDayTrade2() const noexcept { return sellDayTrade2_; }
    int32_t buyDayTrade1() const noexcept { return buyDayTrade1_; }
    int32_t buyDayTrade2() const noexcept { return buyDayTrade2_; }

    int32_t ReceiveableDay1() const noexcept;
    int32_t ReceiveableDay2() const noexcept;
    int32_t PayableDay1() const noexcept;
    int32_t PayableDay2() const noexcept;
    int32_t SettlementDay1() const noexcept;
    int32_t SettlementDay2() const noexcept;
    int64_t Cash() const noexcept { return realCash_ + money_; }
    int64_t NetAssets() const noexcept;
    int64_t DailyQuota() const noexcept { return Cash() - usedCostCount_; }
    // The holdings' market value, unrealised profit or loss and its rate.
    int32_t Securities() const noexcept { return securities_; }
    int64_t ProfitLose() const noexcept { return totalProfit_; }
    float TotalProfitRate() const noexcept { return totalProfitRate_; }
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
    UserType userType_ = UserType::PLAYER;
    std::optional<std::string> ID_;
    std::optional<std::string> Name_;
    int32_t SelectedCharacter_ = 0;
    int64_t realCash_ = 0;
    int64_t exp_ = 0;
    int32_t level_ = -1;
    int32_t count_ = 0;
    int64_t cost_ = 0;
    int64_t peek_ = 0;
    int64_t usedCostCount_ = 0;
    int32_t sellCash1_ = 0;
    int32_t sellCash2_ = 0;
    int32_t buyCash1_ = 0;
    int32_t buyCash2_ = 0;
    int32_t sellDayTrade1_ = 0;
    int32_t sellDayTrade2_ = 0;
    int32_t buyDayTrade1_ = 0;
    int32_t buyDayTrade2_ = 0;
    float totalProfitRate_ = 0;
    int32_t securities_ = 0;
    int32_t totalProfit_ = 0;
    int64_t money_ = 0;
    std::optional<std::string> phoneVerification_;
    std::optional<SelfSelectedGroups> selfSelectedGroup_;
};

}  // namespace Korvane
