#include "model/shop/shop_runtime_data.h"

#include <algorithm>

void ShopRuntimeData::Create() {
    staticData_ = Korvane::Excel::ShopItemTable::instance();
    if (!staticData_) return;
    for (const auto& row : staticData_->Values()) Add(row);
    for (auto& [category, items] : groupDic) std::stable_sort(items.begin(), items.end(), ForumRankDataComparison);
}

void ShopRuntimeData::Add(const Korvane::Excel::ShopGoodDef& row) {
    auto item = std::make_shared<ShopRuntimeDataInfo>(row.id);
    item->Descript = row.description;
    item->IconID = row.icon;
    item->Category = engine::EnumFromName<CategoryType>(row.category).value_or(CategoryType::NONE);
    item->Order = row.order;
    item->Name = row.name;
    if (auto key = engine::EnumStringValue(item->Category)) groupDic[std::string(*key)].push_back(item);
    Add<std::string>(row.id, item);
}

const ShopRuntimeData::ItemList* ShopRuntimeData::GetListByGroup(int32_t groupID) const {
    if (!engine::IsEnumDefined<CategoryType>(static_cast<int64_t>(groupID))) return nullptr;
    auto key = engine::EnumStringValue(static_cast<CategoryType>(groupID));
    if (!key) return nullptr;
    auto it = groupDic.find(std::string(*key));
    return it == groupDic.end() ? nullptr : &it->second;
}

bool ShopRuntimeData::ForumRankDataComparison(const std::shared_ptr<ShopRuntimeDataInfo>& a,
                                              const std::shared_ptr<ShopRuntimeDataInfo>& b) {
    if (a->Order != b->Order) return a->Order < b->Order;
    return a->SID < b->SID;
}
