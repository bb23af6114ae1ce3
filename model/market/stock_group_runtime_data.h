#pragma once
// The stock groups and categories of the design tables, served to the quote platform as JSON: the list
// of groups, the categories of a group, the stocks of a category, and the stocks of the category before
// or after another one in its group. A group item shares its category items with the category container,
// which is created first (the group container reads it while it is created).
//
// Requests the platform sends that make no sense (a text that is no JSON, an unknown group or category,
// a group without categories) are answered with the empty text; with no group table the group list is
// "[]".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/excel/excel_rows.h"
#include "data/excel/excel_tables.h"
#include "engine/core/object.h"
#include "model/runtime_data/runtime_data.h"

class StockCategoryRuntimeData : public RuntimeDataSystem::RuntimeData {
public:
    class StockCategoryRuntimeInfo : public RuntimeDataSystem::RuntimeInfo<StockCategoryRuntimeInfo> {
    public:
        std::string id;
        std::string name;  // the row's title id, handed on as it stands
        std::vector<Korvane::Excel::StockDef> stocks;

        // {"categoryId": id, "categoryName": name, "stocks": [codes]}
        std::string GetCategoryStocksJson() const;
    };

    void Create() override;
    void OnClear() override { staticData_.reset(); }
    using RuntimeData::Add;
    // A category with its stocks that the stock-name table knows; rows without stocks add nothing.
    void Add(const Korvane::Excel::StockCatDef& catDef);

    // The category's stocks JSON; the empty text for an unknown category.
    std::string GetStocks(const std::string& categoryID);

    Korvane::Excel::StockCatTable* StaticData() const { return staticData_.get(); }

private:
    engine::Ref<Korvane::Excel::StockCatTable> staticData_;
};

class StockGroupRuntimeData : public RuntimeDataSystem::RuntimeData {
public:
    using CategoryInfo = StockCategoryRuntimeData::StockCategoryRuntimeInfo;

    class StockGroupRuntimeInfo : public RuntimeDataSystem::RuntimeInfo<StockGroupRuntimeInfo> {
    public:
        int32_t id = 0;
        std::string name;
        std::vector<std::shared_ptr<CategoryInfo>> stockCats;

        // The index after (plus) or before the category, wrapping; an id not in the group counts as the
        // first. -1 for a group without categories.
        int32_t getNextCatIndex(const std::string& catID, bool plus) const;
        // That category's stocks JSON; the empty text for a group without categories.
        std::string getNextCatStocks(const std::string& catID, bool plus) const;
    };

    void Create() override;
    void OnClear() override {}
    using RuntimeData::Add;
    // A group with the categories the category container holds; rows without categories add nothing.
    void Add(const Korvane::Excel::StockGroupDef& groupDef);

    // [{"Key1": group id as text, "Key2": title id}] for every row of the group table.
    std::string GetStockGroups() const;
    // [{"Key1": category id, "Key2": name}] of the group; the empty text for an unknown group.
    std::string GetCategorys(int32_t group);
    // From {"plus", "group", "category"}: the stocks JSON of the neighbouring category.
    std::string GetNextCategoryStocks(const std::string& json);

    Korvane::Excel::StockGroupTable* StaticData() const { return staticData_.get(); }
    std::shared_ptr<StockCategoryRuntimeData> stockCategoryRuntimeData;

private:
    engine::Ref<Korvane::Excel::StockGroupTable> staticData_;
};
