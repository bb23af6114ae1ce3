/*
 * Gathers compile-time strings and one conversion, from a one-letter order condition to its
 * three-letter name. The constants are constexpr views of literals, so reading one allocates
 * nothing and does not depend on start-up order. The conversion returns a string of its own, so
 * its result does not depend on the lifetime of the argument.
 */
#pragma once
// Constants of the trading screens: text ids (those beginning "C_"), order-condition codes, colour
// formats for gains and losses, and date formats.

#include <string>
#include <string_view>

namespace Korvane {

struct UIConst {
    static constexpr std::string_view C_STOCK = "C_Stock";
    static constexpr std::string_view C_STOCK_LOAN = "C_StockLoan";
    static constexpr std::string_view C_LOAN_STOCK = "C_LoanStock";
    static constexpr std::string_view C_DAY_TRADING = "C_DayTrading";
    // The four ids above with "_Full" added, so "C_Stock" becomes "C_Stock_Full".
    static constexpr std::string_view CFull_STOCK = "C_Stock_Full";
    static constexpr std::string_view CFull_STOCK_LOAN = "C_StockLoan_Full";
    static constexpr std::string_view CFull_LOAN_STOCK = "C_LoanStock_Full";
    static constexpr std::string_view CFull_DAY_TRADING = "C_DayTrading_Full";
    static constexpr std::string_view C_BUY = "C_Buy";
    static constexpr std::string_view C_SALE = "C_Sale";
    static constexpr std::string_view C_UP = "C_Up";
    static constexpr std::string_view C_DOWN = "C_Down";
    // These names lack the C_ prefix, though their values carry it.
    static constexpr std::string_view AMOUNT_CASH = "C_Amount_Cash";
    static constexpr std::string_view AMOUNT_MONEY = "C_Amount_Money";
    static constexpr std::string_view AMOUNT_PEEK = "C_Amount_Peek";
    static constexpr std::string_view AMOUNT_EXP = "C_Amount_Exp";
    static constexpr std::string_view ROD = "ROD";
    static constexpr std::string_view IOC = "IOC";
    static constexpr std::string_view FOK = "FOK";
    static constexpr std::string_view CHAR_FOK = "F";
    static constexpr std::string_view CHAR_IOC = "I";
    static constexpr std::string_view CHAR_ROD = "R";
    // The text goes in at {0}, and the tags around it limit the colour to that text.
    static constexpr std::string_view FMT_COLOR_RED = "<color=#EA2A2A>{0}</color>";
    static constexpr std::string_view FMT_COLOR_GREEN = "<color=#008709>{0}</color>";
    static constexpr std::string_view ZERO = "0";
    static constexpr std::string_view ONE = "1";
    // Case matters in these patterns: MM is the month, mm the minutes.
    static constexpr std::string_view FMT_DATE = "yyyy/MM/dd";
    static constexpr std::string_view FMT_TIME = "HH:mm:ss";
    static constexpr std::string_view FMT_MSG_DATE = "yyyyMMdd";
    static constexpr std::string_view NEW_LINE = "\n";

    // "F", "I" and "R" (exactly, case-sensitive) as their condition names; anything else unchanged.
    static std::string ConditionCharToString(std::string_view code) {
        // "F" gives "FOK", while "f" and "FOK" come back as they are, so converting a name twice
        // does no harm.
        if (code == CHAR_FOK) return std::string(FOK);
        if (code == CHAR_IOC) return std::string(IOC);
        if (code == CHAR_ROD) return std::string(ROD);
        return std::string(code);
    }
};

}  // namespace Korvane
