#pragma once
// Reading the shipped design tables straight from their JSON files, for the quote platform and the
// local server (neither links the game): a table is "<resources>/ResourcesAB/StaticData/<name>.json",
// an object whose "rows" array holds the records.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/text/json.h"

namespace host {

// The table as JSON; nothing, with the reason in `error`, when it is missing or not a JSON object.
std::optional<engine::Json> ReadStaticTable(const std::filesystem::path& resourcesDir, const char* name,
                                            std::string* error);
// The table's "rows" when they are an array.
const engine::Json* TableRows(const engine::Json& table);
// The text at `key`, or `fallback` when it is missing or not text.
std::string TextOr(const engine::Json& obj, const char* key, std::string fallback);
// The holiday table's rows: "yyyyMMdd" -> isNoTrade.
std::map<std::string, bool> ReadHolidays(const engine::Json& table);

}  // namespace host
