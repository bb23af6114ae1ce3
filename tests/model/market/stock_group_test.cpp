/*
 * Tests the runtime containers built from the stock name, category and group tables, and the JSON
 * text they return. SetUp fills the tables, including ids that lead nowhere, and Build creates the
 * categories and then the groups, which need the category container to exist. Tests then query the
 * containers for a category's stocks, a group's categories, the list of groups and the category
 * before or after a given one. An empty string means there is no answer, while "[]" is a list
 * without entries.
 */
#include "model/market/stock_group_runtime_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/json.h"
#include "model/model_fixture.h"
#include "model/runtime_data/runtime_data_manager.h"

namespace {

using Korvane::Excel::StockCatTable;
using Korvane::Excel::StockGroupTable;
using Korvane::Excel::StockNameTable;

class StockGroupTest : public model_tests::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* names = Table<StockNameTable>();
        names->Add("2330", "台積電", 1);
        names->Add("2317", "鴻海", 1);
        names->Add("0050", "元大台灣50", 1);
        auto* cats = Table<StockCatTable>();
        // 9999 is missing from the name table, so category A ends up with 2330 alone.
        cats->Add("A", "半導體", std::vector<std::string>{"2330", "9999"});
        cats->Add("B", "電子", std::vector<std::string>{"2317"});
        cats->Add("C", "ETF", std::vector<std::string>{"0050", "2330"});
        cats->Add("E", "空", std::vector<std::string>{});
        groups = Table<StockGroupTable>();
        // The order of ids matters: it is the order in which categories are listed and stepped
        // through.
        groups->Add(7, "上市", std::vector<std::string>{"A", "B", "C"});
        groups->Add(8, "單一", std::vector<std::string>{"A", "E"});
        // E has no stocks and Z is in no table, so this group names two categories and keeps
        // neither. The next group names none at all, and the two cases give different answers.
        groups->Add(9, "無", std::vector<std::string>{"E", "Z"});
        groups->Add(10, "沒有分類", std::vector<std::string>{});
    }
    void Build() {
        auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance();
        // Has to precede the group container: a group container created first stores no groups, as
        // the test with missing tables shows.
        categories = manager->Create<StockCategoryRuntimeData>(true);
        data = manager->Create<StockGroupRuntimeData>(true);
    }
    static std::string Next(StockGroupRuntimeData& d, const char* request) {
        const std::string json = d.GetNextCategoryStocks(request);
        auto parsed = engine::json::Parse(json);
        // Text that does not parse is returned in angle brackets, so an empty answer reads "<>"
        // and a malformed one is visible in the failure message.
        return parsed ? engine::json::TextForm((*parsed)["categoryId"]) : "<" + json + ">";
    }

    StockGroupTable* groups = nullptr;
    std::shared_ptr<StockCategoryRuntimeData> categories;
    std::shared_ptr<StockGroupRuntimeData> data;
};

TEST_F(StockGroupTest, CategoriesKeepTheStocksTheNameTableKnows) {
    Build();
    // Compared as exact text: key order, the lack of spaces and unescaped Chinese characters are
    // all part of the expected result.
    EXPECT_EQ(categories->GetStocks("A"), R"({"categoryId":"A","categoryName":"半導體","stocks":["2330"]})");
    EXPECT_EQ(categories->GetStocks("C"), R"({"categoryId":"C","categoryName":"ETF","stocks":["0050","2330"]})");
    EXPECT_EQ(categories->GetStocks("E"), "");  // no stock ids: not stored
    EXPECT_EQ(categories->GetStocks("Q"), "");
}

TEST_F(StockGroupTest, GroupListsCategoriesAndTheTableOfGroups) {
    Build();
    // Lists all four groups, even 10, which is not stored, because this list comes from the table
    // and not from the stored groups. The numeric ids appear as strings.
    EXPECT_EQ(data->GetStockGroups(),
              R"([{"Key1":"7","Key2":"上市"},{"Key1":"8","Key2":"單一"},{"Key1":"9","Key2":"無"},)"
              R"({"Key1":"10","Key2":"沒有分類"}])");
    EXPECT_EQ(data->GetCategorys(7), R"([{"Key1":"A","Key2":"半導體"},{"Key1":"B","Key2":"電子"},)"
                                     R"({"Key1":"C","Key2":"ETF"}])");
    // Group 8 also names E, which was not stored as a category and is left out.
    EXPECT_EQ(data->GetCategorys(8), R"([{"Key1":"A","Key2":"半導體"}])");
    EXPECT_EQ(data->GetCategorys(9), "[]");  // stored with no category
    EXPECT_EQ(data->GetCategorys(10), "");   // no category ids: not stored
    EXPECT_EQ(data->GetCategorys(99), "");

    data->Clear();  // the table stays with a cleared group container
    EXPECT_EQ(data->GetCategorys(7), "");
    EXPECT_NE(data->GetStockGroups(), "[]");
}

// Group 7 holds A, B, C in that order, so forward from C wraps to A and back from A wraps to C. An
// unknown category is treated as A, hence B forward and C back. Group 8 keeps only A, so a step
// ends where it began.
TEST_F(StockGroupTest, NextCategoryWrapsWithinTheGroup) {
    Build();
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"plus": true, "group": 7, "category": "C"})", "A"},
        {R"({"plus": false, "group": "7", "category": "A"})", "C"},
        {R"({"plus": "TRUE", "group": 7, "category": "A"})", "B"},
        {R"({"plus": true, "group": 7, "category": "Q"})", "B"},  // not in the group: as if the first
        {R"({"plus": false, "group": 7, "category": "Q"})", "C"},
        {R"({"group": 7, "category": "B"})", "C"},                 // no "plus": forward
        {R"({"plus": 1, "group": 7, "category": "B"})", "A"},      // the text of 1 is no boolean: back
        {R"({"plus": true, "group": 8, "category": "A"})", "A"},   // a single category
        {R"({"plus": true, "group": 9, "category": "A"})", "<>"},  // no categories
        {R"({"plus": true, "group": 99})", "<>"},
        {R"({"plus": true, "category": "A"})", "<>"},  // no group: 0
        {R"([1, 2])", "<>"},
        {R"(not json)", "<>"},
    };
    for (const auto& [request, category] : cases) EXPECT_EQ(Next(*data, request), category) << request;
}

TEST_F(StockGroupTest, MissingTablesOrCategoriesGiveEmptyContainers) {
    auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance();
    // Group 9 with its unusable ids still yields "[]" after Build; here even group 7 yields an
    // empty string, since nothing is stored without categories.
    auto lonely = manager->Create<StockGroupRuntimeData>(true);  // no category container yet
    EXPECT_EQ(lonely->GetCategorys(7), "");
    EXPECT_NE(lonely->GetStockGroups(), "[]");

    // The dictionary is emptied and both table instances are destroyed before Build, so the new
    // containers find no rows. With the group table gone the group list becomes "[]", unlike after
    // Clear, which leaves the table in place.
    Korvane::GameExcelSystem::Instance()->excelDic.clear();
    StockGroupTable::Destroy();
    StockCatTable::Destroy();
    Build();
    EXPECT_EQ(data->GetStockGroups(), "[]");
    EXPECT_EQ(categories->GetStocks("A"), "");
}

}  // namespace
