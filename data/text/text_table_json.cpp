/*
 * Converts a text table between its JSON form and TextTableData. Reading checks the whole document
 * before it touches the table, then has the table build its dictionary; writing first has the
 * table refill its lists.
 */
#include "data/text/text_table_json.h"

namespace Korvane {

bool ReadTextTable(const engine::Json& json, TextTableData& table, std::string& error) {
    if (!json.is_object()) {
        error = "a text table must be a JSON object";
        return false;
    }
    const engine::Json* type = engine::json::Find(json, "$type");
    if (!type || engine::json::GetString(*type) != TextTableData::kTypeName) {
        error = std::string("\"$type\" must be \"") + TextTableData::kTypeName + "\"";
        return false;
    }
    const engine::Json* entries = engine::json::Find(json, "entries");
    if (!entries || !entries->is_array()) {
        error = "\"entries\" must be an array of [id, text] pairs";
        return false;
    }
    // Pairs are gathered in local lists, so a bad entry halfway through leaves the table
    // unchanged.
    std::vector<std::string> keys, texts;
    for (size_t i = 0; i < entries->size(); ++i) {
        const auto& pair = (*entries)[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            error = "entry " + std::to_string(i) + " must be an [id, text] pair of strings";
            return false;
        }
        keys.push_back(pair[0].get<std::string>());
        texts.push_back(pair[1].get<std::string>());
    }
    const engine::Json* language = engine::json::Find(json, "language");
    // The language is optional: absent or not a string, it becomes empty instead of an error.
    table.language = language ? engine::json::GetString(*language).value_or(std::string()) : std::string();
    table.key = std::move(keys);
    table.text = std::move(texts);
    table.OnAfterDeserialize();
    return true;
}

engine::Json WriteTextTable(TextTableData& table) {
    // The lists are rebuilt here, so edits made to them without a following OnAfterDeserialize are
    // lost, and renamed duplicates are written under their new ids.
    table.OnBeforeSerialize();
    engine::Json json;
    json["$type"] = TextTableData::kTypeName;
    json["language"] = table.language;
    // Starting from an explicit array lets a table without texts be written as an empty list,
    // which ReadTextTable accepts.
    auto entries = engine::Json::array();
    for (size_t i = 0; i < table.key.size(); ++i) entries.push_back({table.key[i], table.text[i]});
    json["entries"] = std::move(entries);
    return json;
}

}  // namespace Korvane
