/*
 * Works out the four dates of the settlement sheet from one moment and writes them, with the
 * player's amounts, into the sheet's columns. GetDays finds the current trading day first and
 * derives the other three dates from it, stepping one day and then walking to the nearest open
 * day. Both walks ask CheckDayIsAvailableByHolidayTable, whose flag decides which holidays count
 * as open. UpdateData pairs dates and amounts by position: the first call for a column belongs to
 * the first row, the second to the second.
 */
#include "model/account/daily_volume_pay_data.h"

#include "data/excel/excel_tables.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "model/account/acct_number_format.h"

namespace {

// Years of holidays in a row mean a broken table, not a calendar: stop there.
constexpr int kMaxDaysSkipped = 3660;

bool IsWeekend(const engine::DateTime& d) { return d.dayOfWeek() == 0 || d.dayOfWeek() == 6; }

std::string Key(const engine::DateTime& d) { return d.Format("yyyyMMdd"); }

engine::DateTime AtMarket(const engine::DateTime& d) { return d.ToOffset(engine::kMarketOffsetMinutes); }

}  // namespace

bool DailyVolumePayData::CheckDayIsAvailableByHolidayTable(const std::string& dayStr, bool isPay) {
    const auto* table = Korvane::Excel::HolidayTable::instance();
    Korvane::Excel::HolidayDef row;
    // With no table, or no row for the date, the day counts as open, so a missing table leaves
    // only the weekends skipped.
    if (!table || !table->TryGetValue(dayStr, row)) return true;
    return isPay && row.isNoTrade;
}

engine::DateTime DailyVolumePayData::FixNowToAvailableTradeDay(engine::DateTime tradeDay) {
    tradeDay = AtMarket(tradeDay);
    for (int i = 0; i < kMaxDaysSkipped; ++i) {
        if (!IsWeekend(tradeDay) && CheckDayIsAvailableByHolidayTable(Key(tradeDay), false)) return tradeDay;
        tradeDay = tradeDay.AddDays(-1);
    }
    // The caller still gets a date here: the day where the walk gave up, which was not checked
    // itself.
    Korvane::Debug::LogError("[DailyVolumePayData] no trading day in ten years before " + Key(tradeDay));
    return tradeDay;
}

engine::DateTime DailyVolumePayData::FixDayToAvailablePayDay(engine::DateTime payDay) {
    payDay = AtMarket(payDay);
    for (int i = 0; i < kMaxDaysSkipped; ++i) {
        if (!IsWeekend(payDay) && CheckDayIsAvailableByHolidayTable(Key(payDay), true)) return payDay;
        payDay = payDay.AddDays(1);
    }
    Korvane::Debug::LogError("[DailyVolumePayData] no pay day in ten years after " + Key(payDay));
    return payDay;
}

DailyVolumePayData::Days DailyVolumePayData::GetDays(const engine::DateTime& now) {
    const engine::DateTime market = AtMarket(now);
    const engine::DateTime cut = market.Date().AddMinutes(7 * 60 + 30);
    // Monday 07:00 is before the cut, so the walk starts on Sunday and, without holidays, lands on
    // Friday; at exactly 07:30 it starts on Monday itself.
    const engine::DateTime start = market < cut ? market.AddDays(-1) : market;
    Days days;
    days.TradeDay = FixNowToAvailableTradeDay(start);
    days.PreviousTradeDay = FixNowToAvailableTradeDay(days.TradeDay.AddDays(-1));
    // Without holidays, a Friday trade day has Thursday before it and is followed by pay days on
    // Monday and Tuesday, so each trade is paid two open days later.
    days.PayDay1 = FixDayToAvailablePayDay(days.TradeDay.AddDays(1));
    days.PayDay2 = FixDayToAvailablePayDay(days.PayDay1.AddDays(1));
    return days;
}

DailyVolumePayData::Amounts DailyVolumePayData::AmountsOf(const Korvane::UserData& user) {
    return {.SettlementDay1 = user.SettlementDay1(),
            .SettlementDay2 = user.SettlementDay2(),
            .ReceiveableDay1 = user.ReceiveableDay1(),
            .ReceiveableDay2 = user.ReceiveableDay2(),
            .PayableDay1 = user.PayableDay1(),
            .PayableDay2 = user.PayableDay2()};
}

void DailyVolumePayData::UpdateData() {
    auto* user = Korvane::User::Instance();
    // Without a user the two rows are still written, with real dates and zero amounts.
    UpdateData(user ? AmountsOf(user->UserData()) : Amounts{});
}

void DailyVolumePayData::UpdateData(const Amounts& amounts) {
    const Days days = GetDays(engine::DateTime::MarketNow());
    AddDateToDic(0, days.PayDay1.Format("yyyy/MM/dd"));
    AddDateToDic(0, days.PayDay2.Format("yyyy/MM/dd"));
    AddDateToDic(1, days.PreviousTradeDay.Format("yyyy/MM/dd"));
    AddDateToDic(1, days.TradeDay.Format("yyyy/MM/dd"));
    AddDateToDic(2, acct_format::NumberFormat(amounts.SettlementDay1));
    AddDateToDic(2, acct_format::NumberFormat(amounts.SettlementDay2));
    AddDateToDic(3, acct_format::NumberFormat(amounts.ReceiveableDay1));
    AddDateToDic(3, acct_format::NumberFormat(amounts.ReceiveableDay2));
    AddDateToDic(4, acct_format::NumberFormat(amounts.PayableDay1));
    AddDateToDic(4, acct_format::NumberFormat(amounts.PayableDay2));
    DataCount = 2;
}
