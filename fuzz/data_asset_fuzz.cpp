// Data assets of the built-in resources and of bundles: design tables and text tables, read through the
// same readers the resource centre uses.
#include "data/excel/excel_asset.h"
#include "data/text/text_table_data.h"
#include "data/text/text_table_json.h"
#include "engine/text/json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    auto json = engine::json::Parse(fuzz_support::Text(data, size));
    if (!json) return 0;
    Korvane::Excel::TableReadReport report;
    (void)Korvane::Excel::LoadTableAsset(*json, report);
    Korvane::TextTableData table;
    std::string error;
    if (Korvane::ReadTextTable(*json, table, error)) (void)table.GetText("UI_Loading_Tips");
    return 0;
}
