#pragma once
// The stored JSON form of a text-table file (text_table_data.h), kept apart so that the widely included
// table type does not pull in the JSON tree.

#include <string>

#include "data/text/text_table_data.h"
#include "engine/text/json.h"

namespace Korvane {

// Reads the stored form into `table` and rebuilds it; false (with the reason in `error`, `table`
// unchanged) on a malformed file.
bool ReadTextTable(const engine::Json& json, TextTableData& table, std::string& error);
// Refills the lists from the dictionary and writes the stored form.
engine::Json WriteTextTable(TextTableData& table);

}  // namespace Korvane
