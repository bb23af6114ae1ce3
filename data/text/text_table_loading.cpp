/*
 * Loads a named text table by one of two routes: at once from the asset store, or through the
 * resource centre, which hands the result to a TextTable callback.
 */
#include "data/text/text_table.h"
#include "data/typed_data_assets.h"
#include "engine/io/assets.h"
#include "resources/center/resource_center.h"

namespace Korvane {

void TextTable::LoadTextTableFromResources(const std::string& name, bool inBuild) {
    if (inBuild) {
        // Straight from the built-in resources, not counted; a missing file is skipped silently.
        engine::Asset* asset =
            engine::AssetStore::Shared().Load(name, engine::AssetKind::Data, TextTableData::kTypeName);
        // A null asset yields a null table, so this one test covers both a missing file and one
        // that can't be read.
        if (TextTableData* table = TextTableFromLoadedAsset(asset)) AddInBuildTable(name, table, asset);
        return;
    }
    auto item =
        ResourceItem::Make(name, DataType{TextTableData::kTypeName}, EStorageType::STORAGE_PERMANENT, true, false);
    item->checkDelegateValid = true;
    using Done = void (*)(engine::Object*, const std::string&, const ResourceItemPtr&, const ResourceArgs&);
    ResourceCenter::Instance()->LoadSingleResource(
        item, LoadingFinishedDelegate::Static(static_cast<Done>(&TextTable::LoadTextTableDone)));
}

}  // namespace Korvane
