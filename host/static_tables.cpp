/*
 * Loads a design table from disk and reads its records: ReadStaticTable gives the parsed object,
 * TableRows finds the array inside it, and ReadHolidays turns those rows into a map with TextOr's
 * help.
 */
#include "host/static_tables.h"

#include <fstream>
#include <sstream>

namespace host {

using engine::Json;
namespace json = engine::json;

std::optional<Json> ReadStaticTable(const std::filesystem::path& resourcesDir, const char* name, std::string* error) {
    const auto path = resourcesDir / "ResourcesAB" / "StaticData" / (std::string(name) + ".json");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = in ? json::Parse(text.str()) : std::nullopt;
    // Valid JSON of another kind, such as a top-level array, is refused like a missing file, with
    // the same error text.
    if (!parsed || !parsed->is_object()) {
        if (error) *error = "cannot read the table " + path.string();
        return std::nullopt;
    }
    return parsed;
}

const Json* TableRows(const Json& table) {
    const Json* rows = json::Find(table, "rows");
    return rows && rows->is_array() ? rows : nullptr;
}

std::string TextOr(const Json& obj, const char* key, std::string fallback) {
    const Json* v = json::Find(obj, key);
    return v ? json::GetString(*v).value_or(fallback) : fallback;
}

std::map<std::string, bool> ReadHolidays(const Json& table) {
    std::map<std::string, bool> holidays;
    if (const Json* rows = TableRows(table))
        for (const Json& row : *rows) {
            const Json* noTrade = json::Find(row, "isNoTrade");
            // A repeated holiday keeps the flag of its last row; a flag that is missing or that
            // GetBool cannot read counts as false.
            holidays[TextOr(row, "holiday", "")] = noTrade && json::GetBool(*noTrade).value_or(false);
        }
    return holidays;
}

}  // namespace host
