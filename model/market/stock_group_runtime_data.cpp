/*
 * Builds runtime items keyed by id from the category and group tables, then answers queries from
 * them as JSON text. The group items hold shared pointers to the category items, so the category
 * container must be filled before the group container's Create runs. A next-category request goes
 * from the parsed JSON to the group item, from there to a neighbour index, and ends in the
 * category item, which writes its own stocks.
 */
#include "model/market/stock_group_runtime_data.h"

#include "engine/text/json.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"
#include "model/runtime_data/runtime_data_manager.h"

using Korvane::Excel::StockCatDef;
using Korvane::Excel::StockGroupDef;

// ---- categories

std::string StockCategoryRuntimeData::StockCategoryRuntimeInfo::GetCategoryStocksJson() const {
    engine::Json codes = engine::Json::array();
    for (const auto& stock : stocks) codes.push_back(stock.stockID);
    engine::Json json = engine::Json::object();
    json["categoryId"] = id;
    json["categoryName"] = name;
    json["stocks"] = std::move(codes);
    return engine::json::Write(json);
}

void StockCategoryRuntimeData::Create() {
    staticData_ = Korvane::Excel::StockCatTable::instance();
    if (!staticData_) return;
    for (const StockCatDef& row : staticData_->Values()) Add(row);
}

void StockCategoryRuntimeData::Add(const StockCatDef& catDef) {
    // Only an empty id list drops the row. A row whose ids are all unknown to the name table is
    // still stored, and GetStocks then returns an object with an empty "stocks" array instead of
    // the empty text.
    if (catDef.stockIDs.empty()) return;
    auto item = std::make_shared<StockCategoryRuntimeInfo>();
    item->id = catDef.stockCatID;
    item->name = catDef.titleID;
    const auto* names = Korvane::Excel::StockNameTable::instance();
    for (const std::string& code : catDef.stockIDs) {
        Korvane::Excel::StockDef stock;
        if (names && names->TryGetValue(code, stock)) item->stocks.push_back(std::move(stock));
    }
    // The explicit key type selects the inherited keyed Add, not this overload. GetStocks and the
    // group container look categories up by the same std::string key.
    Add<std::string>(catDef.stockCatID, item);
}

std::string StockCategoryRuntimeData::GetStocks(const std::string& categoryID) {
    auto item = Get<StockCategoryRuntimeInfo>(categoryID);
    return item ? item->GetCategoryStocksJson() : std::string();
}

// ---- groups

int32_t StockGroupRuntimeData::StockGroupRuntimeInfo::getNextCatIndex(const std::string& catID, bool plus) const {
    const int32_t count = static_cast<int32_t>(stockCats.size());
    if (count == 0) return -1;
    int32_t current = 0;  // an id not in the group counts as the first
    for (int32_t i = 0; i < count; ++i)
        if (stockCats[static_cast<size_t>(i)]->id == catID) {
            current = i;
            break;
        }
    // One step overshoots by one at most, so a single wrap at either end is enough. With 3
    // categories, plus from index 2 gives 3 and wraps to 0; minus from 0 gives -1 and wraps to 2.
    // A lone category is its own neighbour.
    int32_t next = plus ? current + 1 : current - 1;
    if (next >= count) next = 0;
    if (next < 0) next = count - 1;
    return next;
}

std::string StockGroupRuntimeData::StockGroupRuntimeInfo::getNextCatStocks(const std::string& catID, bool plus) const {
    const int32_t index = getNextCatIndex(catID, plus);
    return index < 0 ? std::string() : stockCats[static_cast<size_t>(index)]->GetCategoryStocksJson();
}

void StockGroupRuntimeData::Create() {
    staticData_ = Korvane::Excel::StockGroupTable::instance();
    if (!staticData_) return;
    auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance();
    stockCategoryRuntimeData = manager ? manager->Get<StockCategoryRuntimeData>() : nullptr;
    // Without the category container no group item is built, yet staticData_ is already set, so
    // GetStockGroups still lists the rows.
    if (!stockCategoryRuntimeData) return;
    for (const StockGroupDef& row : staticData_->Values()) Add(row);
}

void StockGroupRuntimeData::Add(const StockGroupDef& groupDef) {
    if (groupDef.categoryIDs.empty()) return;
    auto item = std::make_shared<StockGroupRuntimeInfo>();
    item->id = groupDef.stockGroupID;
    item->name = groupDef.titleID;
    // Ids the category container lacks are skipped, so stockCats can be shorter than the row's
    // list or even empty; indices count the found categories only.
    if (stockCategoryRuntimeData)
        for (const std::string& catID : groupDef.categoryIDs)
            if (auto cat = stockCategoryRuntimeData->Get<CategoryInfo>(catID)) item->stockCats.push_back(cat);
    Add<int32_t>(groupDef.stockGroupID, item);
}

// Reads the table, not the items: a group that Add dropped for having no categories is listed
// here, while GetCategorys returns the empty text for it.
std::string StockGroupRuntimeData::GetStockGroups() const {
    engine::Json list = engine::Json::array();
    if (const auto* table = StaticData())
        for (const StockGroupDef& row : table->Values())
            list.push_back(engine::Json{{"Key1", std::to_string(row.stockGroupID)}, {"Key2", row.titleID}});
    return engine::json::Write(list);
}

std::string StockGroupRuntimeData::GetCategorys(int32_t group) {
    auto item = Get<StockGroupRuntimeInfo>(group);
    if (!item) return {};
    engine::Json list = engine::Json::array();
    for (const auto& cat : item->stockCats) list.push_back(engine::Json{{"Key1", cat->id}, {"Key2", cat->name}});
    return engine::json::Write(list);
}

std::string StockGroupRuntimeData::GetNextCategoryStocks(const std::string& json) {
    auto request = engine::json::Parse(json);
    if (!request || !request->is_object()) {
        Korvane::Debug::LogWarning("[StockGroup] next-category request is no JSON object: " + json);
        return {};
    }
    // A missing "plus" means forward, but one that is present and unreadable means backward.
    bool plus = true;
    if (const auto* v = engine::json::Find(*request, "plus"))
        plus = engine::ParseBool(engine::json::TextForm(*v)).value_or(false);
    // A missing or unreadable group becomes 0, which is then looked up like any other id.
    int32_t group = 0;
    if (const auto* v = engine::json::Find(*request, "group"))
        group = engine::ParseInt32(engine::json::TextForm(*v)).value_or(0);
    std::string category;
    if (const auto* v = engine::json::Find(*request, "category")) category = engine::json::TextForm(*v);
    auto item = Get<StockGroupRuntimeInfo>(group);
    return item ? item->getNextCatStocks(category, plus) : std::string();
}
