#pragma once
// The shop catalogue: the goods of the shop table grouped by category (cash goods and peek-point
// goods), each group sorted by its rows' order and then by id. Built at every hub entry and not changed
// afterwards. A row whose category names no group is kept in the catalogue but in no group.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/excel/excel_rows.h"
#include "data/excel/excel_tables.h"
#include "engine/core/enum_traits.h"
#include "engine/core/object.h"
#include "model/runtime_data/runtime_data.h"

class ShopRuntimeData : public RuntimeDataSystem::RuntimeData {
public:
    enum class CategoryType : int32_t { NONE = 0, CATE_CASH = 1, CATE_PEEK = 2 };

    class ShopRuntimeDataInfo : public RuntimeDataSystem::RuntimeInfo<ShopRuntimeDataInfo> {
    public:
        using RuntimeInfo::RuntimeInfo;
        std::string Descript;
        std::string IconID;
        CategoryType Category = CategoryType::NONE;
        int32_t Order = 0;
        std::string Name;
    };
    using ItemList = std::vector<std::shared_ptr<ShopRuntimeDataInfo>>;

    void Create() override;
    void OnClear() override {}
    using RuntimeData::Add;
    void Add(const Korvane::Excel::ShopGoodDef& row);

    // The sorted goods of a category value (1 cash, 2 peek); nothing when the catalogue has none.
    const ItemList* GetListByGroup(int32_t groupID) const;

    // Smaller order first, then the lower id as text.
    static bool ForumRankDataComparison(const std::shared_ptr<ShopRuntimeDataInfo>& a,
                                        const std::shared_ptr<ShopRuntimeDataInfo>& b);

    Korvane::Excel::ShopItemTable* StaticData() const { return staticData_.get(); }
    void set_StaticData(Korvane::Excel::ShopItemTable* table) { staticData_ = table; }

    std::map<std::string, ItemList> groupDic;

private:
    engine::Ref<Korvane::Excel::ShopItemTable> staticData_;
};

ENGINE_ENUM_TABLE(ShopRuntimeData::CategoryType, "ShopRuntimeData.CategoryType", ENGINE_ENUM_MEMBER(NONE),
                  ENGINE_ENUM_MEMBER(CATE_CASH, "CATE_CASH"), ENGINE_ENUM_MEMBER(CATE_PEEK, "CATE_PEEK"))
