#include "flow/user_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "flow/user.h"
#include "session_fixture.h"

using namespace Korvane;

namespace {

// A parsed document that converts to the pointer the readers take, alive for the full expression.
struct Doc {
    engine::Json value;
    operator const engine::Json*() const { return &value; }  // NOLINT
};
Doc J(const char* text) { return {*engine::json::Parse(text)}; }

class PlayerData : public flow_tests::SessionTest {
protected:
    UserData data;
};

TEST_F(PlayerData, ExperienceSendsLevelChangesOnlyAfterTheFirstDerivation) {
    data.set_Exp(50);
    EXPECT_EQ(data.Level(), 1);
    data.set_Exp(50);   // unchanged: still announced
    data.set_Exp(120);  // crosses into level 2
    EXPECT_EQ(data.Level(), 2);
    EXPECT_EQ(messages, (std::vector<std::string>{"PLAYER_EXP_CHANGED:50", "PLAYER_EXP_CHANGED:50",
                                                  "PLAYER_LV_CHANGED:2", "PLAYER_EXP_CHANGED:120"}));
}

TEST_F(PlayerData, PlayerInfoBlockReadsEachKeyByItsKindInOrder) {
    data.UpdatePlayerInfo(J(R"({"peek": 3, "cash": 900, "money": 100, "exp": 120, "character": "4",
        "name": "Ann", "id": 77, "count": 5, "cost": 6000000000, "used_day_count": 250,
        "phone_verification": "0912345678"})"));
    EXPECT_EQ(data.ID().value_or(""), "77");  // any kind, as text
    EXPECT_EQ(data.Name().value_or(""), "Ann");
    EXPECT_EQ(data.SelectedCharacter(), 4);
    EXPECT_EQ(data.Exp(), 120);
    EXPECT_EQ(data.Money(), 100);
    EXPECT_EQ(data.RealCash(), 900);
    EXPECT_EQ(data.Cash(), 1000);
    EXPECT_EQ(data.Peek(), 3);
    EXPECT_EQ(data.Count(), 5);
    EXPECT_EQ(data.Cost(), 6000000000);
    EXPECT_EQ(data.UsedCostCount(), 250);
    EXPECT_EQ(data.DailyQuota(), 750);
    EXPECT_EQ(data.PhoneVerification().value_or("-"), "0912345678");
    // Experience first, then money (with the old cash), then cash, then peek.
    EXPECT_EQ(messages, (std::vector<std::string>{"PLAYER_EXP_CHANGED:120", "PLAYER_CASH_CHANGED:100",
                                                  "PLAYER_CASH_CHANGED:1000", "PLAYER_PEEK_CHANGED:3"}));

    // Readers that refuse a value keep the field: 64-bit figures only as JSON integers, 32-bit ones
    // refuse a long instead of truncating it.
    messages.clear();
    data.UpdatePlayerInfo(J(R"({"exp": "500", "money": 1.0, "cash": "7", "peek": null,
        "count": 4294967296, "character": "x", "cost": "1"})"));
    EXPECT_EQ(data.Exp(), 120);
    EXPECT_EQ(data.Money(), 100);
    EXPECT_EQ(data.RealCash(), 900);
    EXPECT_EQ(data.Peek(), 3);
    EXPECT_EQ(data.Count(), 5);
    EXPECT_EQ(data.SelectedCharacter(), 4);
    EXPECT_EQ(data.Cost(), 6000000000);
    EXPECT_TRUE(messages.empty());

    // Unchanged money and peek send nothing; unchanged cash neither.
    data.UpdatePlayerInfo(J(R"({"money": 100, "cash": 900, "peek": 3})"));
    EXPECT_TRUE(messages.empty());
    data.UpdatePlayerInfo(nullptr);
    data.UpdatePlayerInfo(J("[1, 2]"));
    EXPECT_EQ(data.Name().value_or(""), "Ann");
}

TEST_F(PlayerData, PhoneBindingFalseMeansNoNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"phone_verification": "False"})", ""},
        {R"({"phone_verification": false})", ""},
        {R"({"phone_verification": "0987654321"})", "0987654321"},
        {R"({"phone_verification": "false"})", "false"},  // only the exact text means unbound
    };
    for (auto [block, expected] : cases) {
        data.UpdatePlayerInfo(J(block));
        EXPECT_EQ(data.PhoneVerification().value_or("-"), expected) << block;
    }
}

TEST_F(PlayerData, SettlementFiguresAndNetAssets) {
    data.UpdatePlayerInfo(J(R"({"cash": 1000000})"));
    data.UpdateDailyVolumePayInfo(J(R"({"sell_cash_1": 6000, "sell_dt_1": "4000", "buy_cash_1": 20000,
        "buy_dt_1": 10000, "sell_cash_2": 0, "sell_dt_2": 0, "buy_cash_2": 0, "buy_dt_2": 0, "id": "p"})"));
    data.UpdateUnrealProfitToUserData(J(R"([{"marketvalue": 50000}])"));
    EXPECT_EQ(data.ReceiveableDay1(), 10000);
    EXPECT_EQ(data.PayableDay1(), 30000);
    EXPECT_EQ(data.SettlementDay1(), -20000);
    EXPECT_EQ(data.NetAssets(), 1030000);

    data.UpdateDailyVolumePayInfo(J(R"({"sell_dt_2": 12, "buy_dt_2": "3"})"));
    EXPECT_EQ(data.sellDayTrade2(), 12);
    EXPECT_EQ(data.buyDayTrade2(), 3);
    EXPECT_EQ(data.SettlementDay2(), 9);
    EXPECT_EQ(data.sellCash1(), 6000);  // absent keys keep their values
}

TEST_F(PlayerData, SettlementSumsBeyond32BitsSaturateAndNetAssetsStayExact) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    data.UpdateDailyVolumePayInfo(J(R"({"sell_cash_1": 2147483647, "sell_dt_1": 2147483647, "buy_cash_2": 2147483647,
        "buy_dt_2": 2147483647})"));
    EXPECT_EQ(data.ReceiveableDay1(), max);
    EXPECT_EQ(data.SettlementDay1(), max);
    EXPECT_EQ(data.PayableDay2(), max);
    EXPECT_EQ(data.SettlementDay2(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(data.NetAssets(), 0);  // 2 max - 2 max
}

TEST_F(PlayerData, HoldingsTotalsFromUnrealisedProfitRows) {
    struct Case {
        const char* rows;
        int32_t securities, profit;
        float rate;
    };
    // Fee 1425 millionths, rounded up: cost 10000 pays 15, 100 pays 1, 0.4 rounds to 0 and pays nothing.
    const Case cases[] = {
        {"[]", 0, 0, 0},
        {R"([{"cost": "10000", "marketvalue": 12000}])", 12000, 1985, 1985.0f / 10015},
        // A numeric cost adds nothing: the row's cost is 0.
        {R"([{"cost": 10000, "marketvalue": "500"}])", 500, 500, 0},
        // Each row starts from zero: a missing figure is 0, never the previous row's.
        {R"([{"cost": "100", "marketvalue": 90}, {"cost": "200"}, {"marketvalue": 50}])", 140, -162, -162.0f / 302},
        // Halves to even: 2.5 -> 2, 3.5 -> 4, -0.5 -> 0.
        {R"([{"cost": "2.5", "marketvalue": 0}, {"cost": "3.5", "marketvalue": 0}])", 0, -8, -1.0f},
        {R"([{"cost": "0.4", "marketvalue": 1}])", 1, 1, 0},
        // Unreadable and out-of-range costs are skipped.
        {R"([{"cost": "abc", "marketvalue": 1}, {"cost": "3000000000", "marketvalue": 2}])", 3, 3, 0},
        // Totals beyond 32 bits saturate.
        {R"([{"marketvalue": 2147483647}, {"marketvalue": 2147483647}])", 2147483647, 2147483647, 0},
    };
    for (const Case& c : cases) {
        data.UpdateUnrealProfitToUserData(J(c.rows));
        EXPECT_EQ(data.Securities(), c.securities) << c.rows;
        EXPECT_EQ(data.ProfitLose(), c.profit) << c.rows;
        EXPECT_FLOAT_EQ(data.TotalProfitRate(), c.rate) << c.rows;
    }

    // Anything but an array (a failed reply's data object) leaves the totals at 0.
    data.UpdateUnrealProfitToUserData(J(R"([{"cost": "100", "marketvalue": 90}])"));
    data.UpdateUnrealProfitToUserData(J(R"({"detail": []})"));
    EXPECT_EQ(data.Securities(), 0);
    EXPECT_EQ(data.ProfitLose(), 0);

    SetDealFee(0);
    data.UpdateUnrealProfitToUserData(J(R"([{"cost": "10000", "marketvalue": 12000}])"));
    EXPECT_EQ(data.ProfitLose(), 2000);
}

TEST_F(PlayerData, SelfSelectedGroups) {
    EXPECT_EQ(data.GetSelfSelectedAllGroups(), nullptr);
    EXPECT_EQ(data.GetSelfSelectedGroup(1), nullptr);

    data.UpdateSelfSelectedGroupData(J(R"({"1": {"0": "2330", "1": "2317"}, "2": {}, "x": {"0": "1"},
        "3": ["1101"], "4": {"0": "1101", "1": 5}})"),
                                     true);
    ASSERT_NE(data.GetSelfSelectedGroup(1), nullptr);
    EXPECT_EQ(*data.GetSelfSelectedGroup(1), (std::vector<std::string>{"2330", "2317"}));
    EXPECT_TRUE(data.GetSelfSelectedGroup(2)->empty());
    EXPECT_EQ(data.GetSelfSelectedGroup(3), nullptr);  // not an object
    EXPECT_EQ(*data.GetSelfSelectedGroup(4), (std::vector<std::string>{"1101"}));
    EXPECT_EQ(data.GetSelfSelectedAllGroups()->size(), 3u);

    // Without isInit only the named groups change; with it the reply replaces them all.
    data.UpdateSelfSelectedGroupData(J(R"({"2": {"0": "2603"}})"), false);
    EXPECT_EQ(*data.GetSelfSelectedGroup(2), (std::vector<std::string>{"2603"}));
    EXPECT_NE(data.GetSelfSelectedGroup(1), nullptr);
    data.UpdateSelfSelectedGroupData(J("{}"), false);
    EXPECT_EQ(data.GetSelfSelectedAllGroups()->size(), 3u);
    data.UpdateSelfSelectedGroupData(J("[]"), true);  // not an object: nothing
    EXPECT_EQ(data.GetSelfSelectedAllGroups()->size(), 3u);
    data.UpdateSelfSelectedGroupData(J("{}"), true);
    EXPECT_TRUE(data.GetSelfSelectedAllGroups()->empty());
}

TEST_F(PlayerData, UserHoldsOneDataUntilReset) {
    User* user = User::Instance();
    UserData& first = user->UserData();
    first.set_SelectedCharacter(2);
    EXPECT_EQ(&User::Instance()->UserData(), &first);
    EXPECT_EQ(User::Instance()->UserData().SelectedCharacter(), 2);
    bool listed = false;  // a reset destroys it
    for (const auto& go : killWhenResetList()) listed = listed || go.get() == user->gameObject();
    EXPECT_TRUE(listed);
}

}  // namespace
