/*
 * Turns loaded JSON assets into typed tables and keeps one per asset, keyed by instance ID. Both
 * public readers go through FromAsset and supply only the parsing step. The map owns the tables it
 * builds, so callers get borrowed pointers.
 */
#include "data/typed_data_assets.h"

#include <memory>
#include <unordered_map>

#include "data/excel/excel_asset.h"
#include "data/text/text_table_json.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/io/assets.h"

namespace Korvane {
namespace {

// The asset handle only watches for unloading; the typed object is owned here and dies with the
// entry.
struct Held {
    engine::ObjectRef asset;
    std::unique_ptr<engine::Object> typed;
};

std::unordered_map<int32_t, Held>& Table() {
    static std::unordered_map<int32_t, Held> held;
    // Static initialisation registers the reset once, on the first call.
    static const bool registered = engine::RegisterReset([] { held.clear(); });
    (void)registered;
    return held;
}

void Purge() {
    auto& held = Table();
    for (auto it = held.begin(); it != held.end();) {
        if (it->second.asset.alive())
            ++it;
        else
            it = held.erase(it);
    }
}

template <class T, class Make>
T* FromAsset(engine::Object* loaded, Make make) {
    if (!loaded) return nullptr;
    if (auto* typed = dynamic_cast<T*>(loaded)) return typed;
    Purge();
    auto& held = Table();
    auto found = held.find(loaded->GetInstanceID());
    // An asset already built as another type gives null here; it isn't parsed a second time.
    if (found != held.end()) return dynamic_cast<T*>(found->second.typed.get());
    auto* asset = dynamic_cast<engine::JsonAsset*>(loaded);
    if (!asset) return nullptr;
    std::unique_ptr<T> typed = make(*asset);
    // Failures aren't stored, so the next request parses and logs again.
    if (!typed) return nullptr;
    typed->set_name(asset->name());
    // Taken before the move; the object stays put on the heap even if the map rehashes.
    T* result = typed.get();
    held.emplace(loaded->GetInstanceID(), Held{engine::ObjectRef(loaded), std::move(typed)});
    return result;
}

}  // namespace

Excel::BaseExcel<>* TableFromLoadedAsset(engine::Object* loaded) {
    return FromAsset<Excel::BaseExcel<>>(loaded, [](const engine::JsonAsset& asset) {
        Excel::TableReadReport report;
        auto table = Excel::LoadTableAsset(asset.json(), report);
        if (!table) engine::Log::Error(asset.path() + ": " + report.errors.front());
        return table;
    });
}

TextTableData* TextTableFromLoadedAsset(engine::Object* loaded) {
    return FromAsset<TextTableData>(loaded, [](const engine::JsonAsset& asset) {
        auto table = std::make_unique<TextTableData>();
        std::string error;
        if (!ReadTextTable(asset.json(), *table, error)) {
            engine::Log::Error(asset.path() + ": " + error);
            table.reset();
        }
        return table;
    });
}

size_t TypedDataAssetCount() {
    Purge();
    return Table().size();
}

}  // namespace Korvane
