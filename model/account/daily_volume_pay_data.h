#pragma once
// The settlement sheet: what the trades of the last two trading days bring in and cost on their pay
// days. Two rows (previous trading day, current trading day), each with its pay date, trade date, net
// settlement, receivable and payable. Trading days skip weekends and every date in the holiday table;
// pay days skip weekends and the holidays that are not settlement-only days. The trading day rolls over
// at 07:30, and every date is the market's (UTC+8), whatever the device's time zone.

#include <cstdint>
#include <string>

#include "engine/text/datetime.h"
#include "flow/user_data.h"
#include "model/account/acct_ui_data_base.h"

class DailyVolumePayData : public AcctUIDataBase {
public:
    // The amounts of the two pay days, as the player data keeps them.
    struct Amounts {
        int64_t SettlementDay1 = 0, SettlementDay2 = 0;
        int64_t ReceiveableDay1 = 0, ReceiveableDay2 = 0;
        int64_t PayableDay1 = 0, PayableDay2 = 0;
    };
    // The four dates of the sheet.
    struct Days {
        engine::DateTime PreviousTradeDay, TradeDay, PayDay1, PayDay2;
    };

    DailyVolumePayData() { Setup(AcctPageType::SETTLEMENT, nullptr); }

    // Fills the two rows for the current moment from the player's data; DataCount becomes 2.
    void UpdateData();
    void UpdateData(const Amounts& amounts);
    static Amounts AmountsOf(const Korvane::UserData& user);

    static Days GetDays(const engine::DateTime& now);
    // The nearest trading day at or before the day / pay day at or after it.
    static engine::DateTime FixNowToAvailableTradeDay(engine::DateTime tradeDay);
    static engine::DateTime FixDayToAvailablePayDay(engine::DateTime payDay);
    // A trading day is not in the holiday table; a pay day is not, or is a settlement-only day.
    static bool CheckDayIsAvailableByHolidayTable(const std::string& dayStr, bool isPay);
};
