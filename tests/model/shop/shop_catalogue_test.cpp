/*
 * Fills the shop item table row by row, builds the catalogue from it and checks group membership,
 * sort order and item fields. Rows go in before Build, and groups are compared as lists of ids, so
 * one comparison covers both order and content.
 */
#include "model/shop/shop_runtime_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_fixture.h"
#include "model/runtime_data/runtime_data_manager.h"

namespace {

class ShopCatalogueTest : public model_tests::ModelTest {
protected:
    std::shared_ptr<ShopRuntimeData> Build() {
        return RuntimeDataSystem::RuntimeDataManager::Instance()->Create<ShopRuntimeData>(true);
    }
    // A null list gives no ids, so a missing group looks like an empty one here; the tests check
    // the pointer itself for that.
    static std::vector<std::string> Ids(const ShopRuntimeData::ItemList* list) {
        std::vector<std::string> ids;
        if (list)
            for (const auto& item : *list) ids.push_back(item->SID);
        return ids;
    }
};

TEST_F(ShopCatalogueTest, GroupsSortByOrderThenIdAsText) {
    auto* table = Table<Korvane::Excel::ShopItemTable>();
    table->Add("5", "CATE_CASH", 2, "大包現金", "cash_l", "desc", 0, 0, 0);
    // Ids 3 and 12 share order 1, and as text "12" sorts before "3". Id 5 comes last with order 2.
    table->Add("3", "CATE_CASH", 1, "小包現金", "cash_s", "", 0, 0, 0);
    table->Add("12", "CATE_CASH", 1, "中包現金", "cash_m", "", 0, 0, 0);
    table->Add("p1", "CATE_PEEK", 1, "偷看", "peek", "", 0, 0, 0);
    table->Add("x", "NONE", 1, "無類別", "", "", 0, 0, 0);
    // Category names match by exact case, so this row ends up as NONE.
    table->Add("y", "cate_cash", 1, "大小寫", "", "", 0, 0, 0);
    auto shop = Build();
    EXPECT_EQ(Ids(shop->GetListByGroup(1)), (std::vector<std::string>{"12", "3", "5"}));
    EXPECT_EQ(Ids(shop->GetListByGroup(2)), (std::vector<std::string>{"p1"}));
    EXPECT_FALSE(shop->GetListByGroup(0));
    EXPECT_FALSE(shop->GetListByGroup(3));

    auto five = shop->Get<ShopRuntimeData::ShopRuntimeDataInfo>("5");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->NID, 5);
    EXPECT_EQ(five->Name, "大包現金");
    EXPECT_EQ(five->IconID, "cash_l");
    EXPECT_EQ(five->Descript, "desc");
    EXPECT_EQ(five->Category, ShopRuntimeData::CategoryType::CATE_CASH);
    auto peek = shop->Get<ShopRuntimeData::ShopRuntimeDataInfo>("p1");
    EXPECT_EQ(peek->NID, 0);  // an id that is no number keeps the default
    // No group of its own, but kept in the catalogue.
    EXPECT_EQ(shop->Get<ShopRuntimeData::ShopRuntimeDataInfo>("x")->Category, ShopRuntimeData::CategoryType::NONE);
    EXPECT_EQ(shop->Get<ShopRuntimeData::ShopRuntimeDataInfo>("y")->Category, ShopRuntimeData::CategoryType::NONE);
    EXPECT_EQ(shop->StaticData(), table);
}

TEST_F(ShopCatalogueTest, OnlyCashGoodsOrNoTable) {
    auto* table = Table<Korvane::Excel::ShopItemTable>();
    table->Add("1", "CATE_CASH", 1, "現金", "", "", 0, 0, 0);
    auto shop = Build();
    EXPECT_EQ(Ids(shop->GetListByGroup(1)), (std::vector<std::string>{"1"}));
    EXPECT_FALSE(shop->GetListByGroup(2));

    // With the dictionary emptied and the table destroyed, Build still returns a catalogue, but
    // one without groups or static data. The pointer in table is not used past this point.
    Korvane::GameExcelSystem::Instance()->excelDic.clear();
    Korvane::Excel::ShopItemTable::Destroy();
    auto empty = Build();
    EXPECT_FALSE(empty->GetListByGroup(1));
    EXPECT_FALSE(empty->StaticData());
}

}  // namespace
