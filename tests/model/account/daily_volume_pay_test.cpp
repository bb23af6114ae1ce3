#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/user.h"
#include "model/account/account_fixture.h"
#include "model/account/daily_volume_pay_data.h"

namespace {

class DailyVolumePayTest : public model_tests::AccountTest {
protected:
    void Holidays(const std::vector<std::pair<std::string, bool>>& days) {
        auto* table = Table<Korvane::Excel::HolidayTable>();
        for (const auto& [day, noTrade] : days) table->Add(day, noTrade);
    }
    struct Expected {
        const char *previous, *trade, *pay1, *pay2;
    };
    static void CheckDays(const Expected& e, const std::string& when) {
        const auto days = DailyVolumePayData::GetDays(engine::DateTime::MarketNow());
        EXPECT_EQ(days.PreviousTradeDay.Format("yyyy/MM/dd"), e.previous) << when;
        EXPECT_EQ(days.TradeDay.Format("yyyy/MM/dd"), e.trade) << when;
        EXPECT_EQ(days.PayDay1.Format("yyyy/MM/dd"), e.pay1) << when;
        EXPECT_EQ(days.PayDay2.Format("yyyy/MM/dd"), e.pay2) << when;
    }
};

TEST_F(DailyVolumePayTest, TradeAndPayDaysAcrossWeekendsAndTheMorningCut) {
    Holidays({});
    struct Case {
        int month, day, hour, minute;
        Expected days;
        const char* when;
    };
    const std::vector<Case> cases = {
        {5, 6, 7, 0, {"2024/05/02", "2024/05/03", "2024/05/06", "2024/05/07"}, "Monday before the 07:30 cut"},
        {5, 6, 7, 30, {"2024/05/03", "2024/05/06", "2024/05/07", "2024/05/08"}, "Monday at the cut"},
        {5, 6, 8, 0, {"2024/05/03", "2024/05/06", "2024/05/07", "2024/05/08"}, "Monday morning"},
        {5, 10, 10, 0, {"2024/05/09", "2024/05/10", "2024/05/13", "2024/05/14"}, "Friday"},
        {5, 11, 12, 0, {"2024/05/09", "2024/05/10", "2024/05/13", "2024/05/14"}, "Saturday"},
        {5, 12, 23, 59, {"2024/05/09", "2024/05/10", "2024/05/13", "2024/05/14"}, "Sunday night"},
    };
    for (const Case& c : cases) {
        SetNow(2024, c.month, c.day, c.hour, c.minute);
        CheckDays(c.days, c.when);
    }
}

TEST_F(DailyVolumePayTest, HolidaysAreNoTradingDaysAndPayDaysOnlyWhenSettlementOnly) {
    Holidays({{"20240507", false}});
    SetNow(2024, 5, 8, 10, 0);
    CheckDays({"2024/05/06", "2024/05/08", "2024/05/09", "2024/05/10"}, "Wednesday after a closed Tuesday");
    SetNow(2024, 5, 6, 10, 0);
    CheckDays({"2024/05/03", "2024/05/06", "2024/05/08", "2024/05/09"}, "Monday before a closed Tuesday");

    Holidays({{"20240507", true}});
    SetNow(2024, 5, 6, 10, 0);
    CheckDays({"2024/05/03", "2024/05/06", "2024/05/07", "2024/05/08"}, "a settlement-only Tuesday");
    SetNow(2024, 5, 8, 10, 0);
    CheckDays({"2024/05/06", "2024/05/08", "2024/05/09", "2024/05/10"}, "no trading on it either way");
}

TEST_F(DailyVolumePayTest, ExchangeCalendarSettlesTwoDaysAfterTheTrade) {
    // The exchange's 2024 Dragon Boat holiday and 2025 Lunar New Year closures.
    Holidays({{"20240610", false},
              {"20250123", true},
              {"20250124", true},
              {"20250127", false},
              {"20250128", false},
              {"20250129", false},
              {"20250130", false},
              {"20250131", false}});
    SetNow(2024, 6, 7, 10, 0);
    CheckDays({"2024/06/06", "2024/06/07", "2024/06/11", "2024/06/12"}, "Friday before the holiday Monday");
    SetNow(2025, 1, 22, 10, 0);
    CheckDays({"2025/01/21", "2025/01/22", "2025/01/23", "2025/01/24"}, "the last trading day before the new year");
    SetNow(2025, 1, 24, 10, 0);
    CheckDays({"2025/01/21", "2025/01/22", "2025/01/23", "2025/01/24"}, "a settlement-only day");
    SetNow(2025, 2, 3, 10, 0);
    CheckDays({"2025/01/22", "2025/02/03", "2025/02/04", "2025/02/05"}, "the first trading day after it");
}

TEST_F(DailyVolumePayTest, TheDeviceTimeZoneDoesNotMatter) {
    Holidays({});
    SetNow(2024, 5, 6, 8, 0);  // Monday 08:00 in Taipei is Sunday 19:00 in UTC-5
    engine::SetLocalOffsetMinutes(-5 * 60);
    CheckDays({"2024/05/03", "2024/05/06", "2024/05/07", "2024/05/08"}, "UTC-5");
    engine::SetLocalOffsetMinutes(9 * 60);
    CheckDays({"2024/05/03", "2024/05/06", "2024/05/07", "2024/05/08"}, "UTC+9");
}

TEST_F(DailyVolumePayTest, TheSheetHasTwoRowsOfDatesAndAmounts) {
    Holidays({});
    SetNow(2024, 5, 10, 10, 0);
    DailyVolumePayData sheet;
    EXPECT_EQ(sheet.DataCount, 0);
    sheet.UpdateData({.SettlementDay1 = -100143,
                      .SettlementDay2 = 9370,
                      .ReceiveableDay1 = 0,
                      .ReceiveableDay2 = 109513,
                      .PayableDay1 = 100143,
                      .PayableDay2 = 100143});
    EXPECT_EQ(sheet.DataCount, 2);
    const auto& cols = sheet.AllDataDic();
    EXPECT_EQ(cols.at(0), (std::vector<std::string>{"2024/05/13", "2024/05/14"}));
    EXPECT_EQ(cols.at(1), (std::vector<std::string>{"2024/05/09", "2024/05/10"}));
    EXPECT_EQ(cols.at(2), (std::vector<std::string>{"-100,143", "9,370"}));
    EXPECT_EQ(cols.at(3), (std::vector<std::string>{"0", "109,513"}));
    EXPECT_EQ(cols.at(4), (std::vector<std::string>{"100,143", "100,143"}));
    EXPECT_TRUE(sheet.OrderIDList().empty());

    pages->Clear();
    DailyVolumePayData bare;
    bare.UpdateData({});
    EXPECT_TRUE(bare.AllDataDic().empty());
    EXPECT_EQ(bare.DataCount, 2);
}

TEST_F(DailyVolumePayTest, AmountsComeFromThePlayersSettlementBlock) {
    Holidays({});
    SetNow(2024, 5, 10, 10, 0);
    auto block = Parse(R"({"sell_cash_1": 50000, "sell_dt_1": 1000, "buy_cash_1": 20000, "buy_dt_1": 500,
                           "sell_cash_2": 0, "sell_dt_2": 0, "buy_cash_2": 100143, "buy_dt_2": 0})");
    Korvane::User::Instance()->UserData().UpdateDailyVolumePayInfo(&block);
    DailyVolumePayData sheet;
    sheet.UpdateData();
    const auto& cols = sheet.AllDataDic();
    EXPECT_EQ(cols.at(2), (std::vector<std::string>{"30,500", "-100,143"}));
    EXPECT_EQ(cols.at(3), (std::vector<std::string>{"51,000", "0"}));
    EXPECT_EQ(cols.at(4), (std::vector<std::string>{"20,500", "100,143"}));
}

TEST_F(DailyVolumePayTest, ATableOfNothingButHolidaysEndsTheSearch) {
    auto* table = Table<Korvane::Excel::HolidayTable>();
    engine::DateTime d = engine::DateTime::FromCivil(2024, 5, 10, 0, 0, 0, engine::kMarketOffsetMinutes).value();
    for (int i = 0; i < 4000; ++i) table->Add(d.AddDays(-i).Format("yyyyMMdd"), false);
    SetNow(2024, 5, 10, 10, 0);
    DailyVolumePayData::FixNowToAvailableTradeDay(engine::DateTime::MarketNow());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
