/*
 * Gives each field name of these rows and messages one shared spelling, so that code using them
 * need not repeat the text. The constants are compile-time views of string literals, which need no
 * set-up and stay valid for the whole run.
 */
#pragma once

#include <string_view>

namespace Korvane {

// The keys of account rows and of the order messages.
struct AccountMsgKey {
    // Static constexpr members are implicitly inline since C++17, so several source files can
    // include this header without a separate definition.
    static constexpr std::string_view ACCT_ORDER_ID = "order_id";
    static constexpr std::string_view ACCT_STOCK_ID = "stock_id";
    static constexpr std::string_view ACCT_PRODUCT = "stockname";
    static constexpr std::string_view ACCT_BUY_SALE = "bs";
    // This and ACCT_SALE are one-letter side codes that go with the "bs" field, not field names
    // themselves.
    static constexpr std::string_view ACCT_BUY = "B";
    static constexpr std::string_view ACCT_SALE = "S";
    static constexpr std::string_view ACCT_MARKET = "market";
    static constexpr std::string_view ACCT_ORDER_TYPE = "order_type";
    // The text does not follow the constant's name: the order state is "wtype", and "order_type"
    // is a separate field.
    static constexpr std::string_view ACCT_ORDER_STATE = "wtype";
    static constexpr std::string_view ACCT_PRICE_TYPE = "price_type";
    static constexpr std::string_view ACCT_PRICE = "price";
    static constexpr std::string_view ACCT_NOW_PRICE = "nowprice";
    static constexpr std::string_view ACCT_MARKET_PRICE = "marketvalue";
    static constexpr std::string_view ACCT_DEAL_MONEY = "priceqty";
    // The leading c varies in meaning: cost in "cprice", cancel in "cvol", change in "cdate" and
    // "ctime".
    static constexpr std::string_view ACCT_COST_PRICE = "cprice";
    static constexpr std::string_view ACCT_COST = "cost";
    static constexpr std::string_view ACCT_PROFIT = "profit";
    static constexpr std::string_view ACCT_PROFIT_RATIO = "profitratio";
    static constexpr std::string_view ACCT_ORCN = "orcn";
    static constexpr std::string_view ACCT_COUNT = "count";
    static constexpr std::string_view ACCT_CANCEL_COUNT = "cvol";
    static constexpr std::string_view ACCT_DEAL_COUNT = "dvol";
    static constexpr std::string_view ACCT_WORTH_COUNT = "wvol";
    static constexpr std::string_view ACCT_UINT = "uint";
    static constexpr std::string_view ACCT_ORDER_DATE = "odate";
    static constexpr std::string_view ACCT_ORDER_TIME = "otime";
    static constexpr std::string_view ACCT_CHANGE_DATE = "cdate";
    static constexpr std::string_view ACCT_CHANGE_TIME = "ctime";
    static constexpr std::string_view ACCT_DEAL_TIME = "dtime";
    static constexpr std::string_view ACCT_BEGIN_DATE = "begin";
    static constexpr std::string_view ACCT_END_DATE = "end";
    static constexpr std::string_view ACCT_TRADE_DATE = "tdate";
    static constexpr std::string_view ACCT_ACTION = "act";
    static constexpr std::string_view ACCT_ACTION_TYPE = "atype";
    static constexpr std::string_view ACCT_ORDER_BUY = "bvol";
    static constexpr std::string_view ACCT_ORDER_SALE = "svol";
    // The added d marks the deal counterpart of an order field: "bvol" becomes "dbvol" and "svol"
    // becomes "dsvol".
    static constexpr std::string_view ACCT_DEAL_BUY = "dbvol";
    static constexpr std::string_view ACCT_DEAL_SALE = "dsvol";
    static constexpr std::string_view ACCT_ERROR_MSG = "errmsg";
};

}  // namespace Korvane
