#pragma once
// Account tests: the fee settings of the Taiwan market (0.1425 % fee, 0.3 % tax), a settings row for
// every account page with enough columns for any builder, and readable kind texts.

#include <string>
#include <vector>

#include "data/excel/excel_tables.h"
#include "engine/text/json.h"
#include "model/model_fixture.h"

namespace model_tests {

class AccountTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        settings = Table<Korvane::Excel::GameSettingTable>();
        Fees(1425, 3);
        settings->marketCloseTime = "13:30:00";
        pages = Table<Korvane::Excel::AcctUISettingTable>();
        for (const char* page : {"ORDER_CHECK", "DEAL_CHECK", "UNREALIZED_PROFITLOST", "REALIZED_PROFITLOST",
                                 "REALIZED_PROFITLOST_INFO", "SETTLEMENT", "STORAGE"})
            Columns(page, 11);
        for (auto [id, text] : std::vector<std::pair<std::string, std::string>>{{"C_Stock", "現股"},
                                                                                {"C_DayTrading", "當沖"},
                                                                                {"C_Buy", "買"},
                                                                                {"C_Sale", "賣"},
                                                                                {"C_Stock_Full", "現股交易"},
                                                                                {"C_LoanStock_Full", "融資"},
                                                                                {"C_DayTrading_Full", "現股當沖"}})
            Text(id, text);
    }

    void Fees(int dealFee, int tradeTex) {
        settings->dealFee = dealFee;
        settings->tradeTex = tradeTex;
    }
    // The settings row of a page with `count` column titles.
    void Columns(const std::string& page, size_t count) {
        pages->Clear();
        for (const auto& p : pageColumns_)
            if (p.first != page) pages->Add(p.first, false, false, false, std::vector<std::string>(p.second, "t"));
        pages->Add(page, false, false, false, std::vector<std::string>(count, "t"));
        std::erase_if(pageColumns_, [&](const auto& p) { return p.first == page; });
        pageColumns_.emplace_back(page, count);
    }

    static engine::Json Parse(const std::string& text) { return engine::json::Parse(text).value(); }

    Korvane::Excel::GameSettingTable* settings = nullptr;
    Korvane::Excel::AcctUISettingTable* pages = nullptr;

private:
    std::vector<std::pair<std::string, size_t>> pageColumns_;
};

}  // namespace model_tests
