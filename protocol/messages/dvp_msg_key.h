#pragma once

#include <string_view>

namespace Korvane {

// The keys of the daily-volume-pay block. The day-2 day-trade sales key is the local server's choice.
struct DVPMsgKey {
    static constexpr std::string_view KEY_ID = "id";
    static constexpr std::string_view KEY_SC_1 = "sell_cash_1";
    static constexpr std::string_view KEY_SC_2 = "sell_cash_2";
    static constexpr std::string_view KEY_SDT_1 = "sell_dt_1";
    static constexpr std::string_view KEY_SDT_2 = "sell_dt_2";
    static constexpr std::string_view KEY_BC_1 = "buy_cash_1";
    static constexpr std::string_view KEY_BC_2 = "buy_cash_2";
    static constexpr std::string_view KEY_BDT_1 = "buy_dt_1";
    static constexpr std::string_view KEY_BDT_2 = "buy_dt_2";
};

}  // namespace Korvane
