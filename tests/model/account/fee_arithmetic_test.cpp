/*
 * Checks the money arithmetic behind the account pages: broker fee, transaction tax, average and
 * break-even price, profit rate, and the texts made from such numbers. Several tests walk a table
 * of cases and print the case's description when one fails. The rates are shared state outside the
 * functions, so a test that needs particular ones calls Fees before it asks AcctUIDataBase. Floats
 * are compared for exact equality, so rounding has to land on the very float that the two-decimal
 * literal gives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/culture.h"
#include "model/account/account_fixture.h"
#include "model/account/acct_number_format.h"
#include "model/account/acct_ui_data_base.h"
#include "ui/common_func_format.h"

namespace {

using model_tests::AccountTest;

// The two rates use different units: dealFee counts millionths of the value, tradeTex thousandths.
// With 1425 and 3, a value of 100000 gives 100000 * 1425 / 1000000 = 142.5, so a fee of 143, and
// 100000 * 3 / 1000 = 300 of tax.
struct MoneyCase {
    int dealFee, tradeTex;
    int64_t value;
    int64_t fee, tax, costWithFee;
    const char* why;
};

TEST_F(AccountTest, FeesAndTaxesRoundUpToWholeUnits) {
    const std::vector<MoneyCase> cases = {
        {1425, 3, 100000, 143, 300, 100143, "142.5 rounded up"},
        {1425, 3, 1, 1, 1, 2, "a fraction of a unit still costs one"},
        {1425, 3, 333, 1, 1, 334, "0.999 rounded up"},
        {1425, 3, 0, 0, 0, 0, "nothing traded"},
        {1425, 3, -1000, -1, -3, -1001, "a negative value moves toward zero"},
        // Published rates: broker fee 0.1425 % and securities transaction tax 0.3 % of the value.
        {1425, 3, 1000000, 1425, 3000, 1001425, "NT$1,000,000 of stock"},
        {1425, 3, 40000, 57, 120, 40057, "one lot of 1,000 shares at NT$40"},
        {1425, 1, 1000000, 1425, 1000, 1001425, "an exchange-traded fund's tax of 0.1 %"},
        {0, 0, 100000, 0, 0, 100000, "no fee, no tax"},
        {-5, -1, 100000, 0, 0, 100000, "a rate below 1 counts as none"},
        {1425, 3, std::numeric_limits<int32_t>::max(), 3060165, 6442451, 2150543812, "beyond 32 bits, no overflow"},
    };
    for (const MoneyCase& c : cases) {
        Fees(c.dealFee, c.tradeTex);
        EXPECT_EQ(AcctUIDataBase::GetFeeByValue(c.value), c.fee) << c.why;
        EXPECT_EQ(AcctUIDataBase::GetTexByValue(c.value), c.tax) << c.why;
        // The cost takes in the fee but not the tax: 100000 + 143 = 100143, with the 300 of tax
        // left out.
        EXPECT_EQ(AcctUIDataBase::GetCostWithFee(c.value), c.costWithFee) << c.why;
    }
}

TEST_F(AccountTest, WithoutTheSettingsTableThereIsNoFee) {
    // Both the table's own instance and its entry in excelDic are removed, so no rate is left to
    // find and the cost equals the bare value.
    Korvane::Excel::GameSettingTable::Destroy();
    Korvane::GameExcelSystem::Instance()->excelDic.erase("GameSettingTable");
    EXPECT_EQ(AcctUIDataBase::GetCostWithFee(100000), 100000);
}

struct PriceCase {
    int64_t cost, count;
    float average, breakEven;
    const char* why;
};

// The average is cost / count. The break-even price also covers selling: cost / (count * (1 - fee
// rate - tax rate)), so 1000 shares count as 995.575. For 58625 over 2500 shares that is 58625 /
// 2488.9375 = 23.554..., which becomes 23.56.
TEST_F(AccountTest, AverageAndBreakEvenPricesRoundUpToTheCent) {
    const std::vector<PriceCase> cases = {
        {100001, 1000, 100.01f, 100.45f, "100.001 rounded up"},
        {100000, 1000, 100.0f, 100.45f, "exact average; 100.444... rounded up"},
        {100143, 1000, 100.15f, 100.59f, "100143 / 995.575 = 100.588..."},
        {58625, 2500, 23.45f, 23.56f, "a holding at a grid price"},
    };
    for (const PriceCase& c : cases) {
        EXPECT_EQ(AcctUIDataBase::GetAveragePrice(c.cost, c.count), c.average) << c.why;
        EXPECT_EQ(AcctUIDataBase::GetBalencePrice(c.cost, c.count), c.breakEven) << c.why;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// The rate is profit * 100 / cost, kept to two decimals. A profit of 1 on 800 is exactly 0.125, a
// tie, so it becomes 0.13.
TEST_F(AccountTest, ProfitRatesRoundHalvesAwayFromZero) {
    struct Case {
        int64_t cost, profit;
        float rate;
    };
    for (const Case& c : std::vector<Case>{{1000, 5, 0.5f},
                                           {3000, 1, 0.03f},
                                           {800, 1, 0.13f},
                                           {800, -1, -0.13f},  // not the even neighbour 0.12
                                           {100143, 4857, 4.85f},
                                           {100143, 9370, 9.36f},
                                           {1, 3000000000LL, 3e11f}})
        EXPECT_EQ(AcctUIDataBase::GetProfitRatio(c.cost, c.profit), c.rate) << c.cost << " " << c.profit;
}

TEST_F(AccountTest, DivisionsByZeroGiveZeroAndOneLogLine) {
    struct Case {
        const char* what;
        float (*run)();
    };
    const std::vector<Case> cases = {
        {"average of no shares", [] { return AcctUIDataBase::GetAveragePrice(1000, 0); }},
        {"break-even of no shares", [] { return AcctUIDataBase::GetBalencePrice(1000, 0); }},
        {"rate of no cost", [] { return AcctUIDataBase::GetProfitRatio(0, 50); }},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case makes the count of 1 belong to that call alone.
        engine::CaptureLog cap;
        EXPECT_EQ(c.run(), 0.0f) << c.what;
        EXPECT_EQ(cap.Count(engine::LogLevel::Warning), 1u) << c.what;
    }
    // These rates leave nothing of a sale: 600000 / 1000000 + 400 / 1000 is 1, so the break-even
    // divisor is zero, and the third pair adds up to 1.4, which makes it negative. Both give 0 and
    // a warning, not an infinite or negative price.
    for (auto [fee, tax] : {std::pair{600000, 400}, std::pair{1000000, 0}, std::pair{900000, 500}}) {
        Fees(fee, tax);
        engine::CaptureLog cap;
        EXPECT_EQ(AcctUIDataBase::GetBalencePrice(100000, 1000), 0.0f) << fee << " " << tax;
        EXPECT_EQ(cap.Count(engine::LogLevel::Warning), 1u);
    }
}

// A kind is the order type followed by the side. Without a side the whole text is empty even when
// the type is known, while an unknown type such as 9 leaves the side standing alone.
TEST_F(AccountTest, KindTypeAndColourTexts) {
    auto kind = [](const char* row) {
        auto json = engine::json::Parse(row);
        return AcctUIDataBase::GetKindString(json ? &*json : nullptr);
    };
    EXPECT_EQ(kind(R"({"order_type": 1, "bs": "B"})"), "現股買");
    EXPECT_EQ(kind(R"({"order_type": "4", "bs": "S"})"), "當沖賣");
    EXPECT_EQ(kind(R"({"order_type": 9, "bs": "B"})"), "買");
    EXPECT_EQ(kind(R"({"order_type": 1, "bs": ""})"), "");
    EXPECT_EQ(kind(R"({"order_type": 1})"), "");
    EXPECT_EQ(AcctUIDataBase::GetKindString(nullptr), "");

    EXPECT_EQ(AcctUIDataBase::GetTypeString(2), "融資");
    EXPECT_EQ(AcctUIDataBase::GetTypeString(7), "現股交易");

    // Zero gets no colour tag; gains are red and losses green, as is usual on the Taiwan market.
    // For floats the flag adds the plus sign and the percent sign.
    EXPECT_EQ(AcctUIDataBase::AddColorToStringByPosOrNeg(0), "0");
    EXPECT_EQ(AcctUIDataBase::AddColorToStringByPosOrNeg(1234), "<color=#EA2A2A>1,234</color>");
    EXPECT_EQ(AcctUIDataBase::AddColorToStringByPosOrNeg(-5), "<color=#008709>-5</color>");
    EXPECT_EQ(AcctUIDataBase::AddColorToStringByPosOrNeg(int64_t{-3000000000}),
              "<color=#008709>-3,000,000,000</color>");
    EXPECT_EQ(AcctUIDataBase::AddColorToStringByPosOrNeg(4.85f, true), "<color=#EA2A2A>+4.85%</color>");
    EXPECT_EQ(AcctUIDataBase::AddColorToStringByPosOrNeg(-0.13f, true), "<color=#008709>-0.13%</color>");
    EXPECT_EQ(AcctUIDataBase::AddColorToStringByPosOrNeg(0.0f, true), "+0.00%");
    EXPECT_EQ(AcctUIDataBase::AddColorToStringByPosOrNeg(2.5f, false), "<color=#EA2A2A>2.50</color>");
}

TEST_F(AccountTest, SheetNumbersTakeTheSharedShapesInTheDevicesCulture) {
    const engine::NumberCulture german{.name = "de-DE", .groupSeparator = ".", .decimalSeparator = ","};
    for (const engine::NumberCulture* culture : {&engine::NumberCulture::ZhTW(), &german}) {
        engine::NumberCulture::SetCurrent(*culture);
        for (int64_t v : {int64_t{0}, int64_t{-5}, int64_t{1234567}, int64_t{-3000000000}})
            EXPECT_EQ(acct_format::NumberFormat(v), CommonFunc::NumberFormat(v)) << v;
        for (float v : {0.0f, 100.59f, -0.125f, 1234567.0f, 4.85f, -2.57f}) {
            EXPECT_EQ(acct_format::NumberFormat(v), CommonFunc::NumberFormat(v)) << v;
            EXPECT_EQ(acct_format::NumberRateFormat(v), CommonFunc::NumberRateFormat(v, true)) << v;
        }
    }
    // The loop only proves that the two formatters agree, so a literal text pins the shape itself.
    // A failed EXPECT does not leave the test, so this reset is reached even then.
    engine::NumberCulture::SetCurrent(engine::NumberCulture::ZhTW());
    EXPECT_EQ(acct_format::NumberFormat(int64_t{1234567}), "1,234,567");
}

}  // namespace
