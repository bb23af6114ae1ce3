#include "data/excel/excel_asset.h"

#include <tuple>

#include "data/excel/excel_tables.h"

namespace Korvane::Excel {
namespace {

using AllTables =
    std::tuple<AcctUISettingTable, AvatarTable, DailyAssetsRewardsTable, DailyRewardsTable, GameSettingTable,
               HolidayTable, LevelRewardTable, LevelUpTable, MonthRewardsTable, SeasonRewardsTable,
               ShareTitleSettingTable, ShopItemTable, StockCatTable, StockGroupTable, StockNameTable, TitleTable,
               TutorialDataTable, TutorialSetTable, TutorialSettingTable, VoteEventSettingTable, WeekRewardsTable>;

template <class F>
void ForEachTableType(F&& f) {
    [&]<size_t... I>(std::index_sequence<I...>) { (f(static_cast<std::tuple_element_t<I, AllTables>*>(nullptr)), ...); }
    (std::make_index_sequence<std::tuple_size_v<AllTables>>{});
}

template <class T>
concept SingleRow = requires {
    T::Fields();
};

template <class T>
void ReadInto(T& table, const Json& json, TableReadReport& report) {
    if constexpr (SingleRow<T>) {
        ReadFields(json, T::Fields(), table, report.errors, &report.unknown, {"$type", "excelFilePath"});
    } else {
        using Row = typename T::Value;
        using Key = typename T::Key;
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "$type" && it.key() != "excelFilePath" && it.key() != "rows")
                report.unknown.push_back(it.key());
        auto rows = json.find("rows");
        if (rows == json.end() || !rows->is_array()) {
            report.errors.push_back("\"rows\" must be an array");
            return;
        }
        std::vector<Key> keys;
        std::vector<Row> values;
        for (size_t i = 0; i < rows->size(); ++i) {
            Row row;
            std::vector<std::string> errors;
            std::vector<std::string> unknown;
            ReadFields((*rows)[i], Row::Fields(), row, errors, &unknown);
            for (auto& e : errors) report.errors.push_back("row " + std::to_string(i) + ": " + e);
            for (auto& u : unknown) report.unknown.push_back("row " + std::to_string(i) + ": " + u);
            keys.push_back(T::KeyOf(row));
            values.push_back(std::move(row));
        }
        if (report.errors.empty()) table.SetStoredLists(std::move(keys), std::move(values));
    }
}

template <class T>
Json WriteFrom(T& table) {
    Json json;
    json["$type"] = std::string(kTableNamespace) + T::kTableName;
    json["excelFilePath"] = table.excelFilePath;
    if constexpr (SingleRow<T>) {
        WriteFields(json, T::Fields(), table);
    } else {
        table.OnBeforeSerialize();
        Json rows = Json::array();
        for (const auto& row : table.StoredValues()) {
            Json r = Json::object();
            WriteFields(r, T::Value::Fields(), row);
            rows.push_back(std::move(r));
        }
        json["rows"] = std::move(rows);
    }
    return json;
}

}  // namespace

const std::vector<std::string>& TableClassNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        ForEachTableType([&](auto* type) { v.emplace_back(std::remove_pointer_t<decltype(type)>::kTableName); });
        return v;
    }();
    return names;
}

std::unique_ptr<BaseExcel<>> CreateTable(std::string_view fullClassName) {
    std::unique_ptr<BaseExcel<>> table;
    if (fullClassName.substr(0, kTableNamespace.size()) != kTableNamespace) return table;
    std::string_view shortName = fullClassName.substr(kTableNamespace.size());
    ForEachTableType([&](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        if (!table && shortName == T::kTableName) table = std::make_unique<T>();
    });
    return table;
}

TableReadReport ReadTableAsset(BaseExcel<>& table, const Json& json) {
    TableReadReport report;
    if (!json.is_object()) {
        report.errors.push_back("a table asset must be a JSON object");
        return report;
    }
    const std::string expected = std::string(kTableNamespace) + table.TableName();
    auto type = json.find("$type");
    if (type == json.end() || !type->is_string() || type->get<std::string>() != expected) {
        report.errors.push_back("\"$type\" must be \"" + expected + "\"");
        return report;
    }
    auto path = json.find("excelFilePath");
    if (path != json.end() && !path->is_null()) {
        if (path->is_string())
            table.excelFilePath = path->get<std::string>();
        else
            report.errors.push_back("field \"excelFilePath\" must be a string");
    }
    bool matched = false;
    ForEachTableType([&](auto* t) {
        using T = std::remove_pointer_t<decltype(t)>;
        if (matched) return;
        if (auto* typed = dynamic_cast<T*>(&table)) {
            matched = true;
            ReadInto(*typed, json, report);
            if constexpr (!SingleRow<T>) {
                if (report.ok()) typed->OnAfterDeserialize();
            }
        }
    });
    return report;
}

std::unique_ptr<BaseExcel<>> LoadTableAsset(const Json& json, TableReadReport& report) {
    report = {};
    auto type = json.is_object() ? json.find("$type") : json.end();
    if (type == json.end() || !type->is_string()) {
        report.errors.push_back("a table asset needs a \"$type\" string");
        return nullptr;
    }
    auto table = CreateTable(type->get<std::string>());
    if (!table) {
        report.errors.push_back("no table class named \"" + type->get<std::string>() + "\"");
        return nullptr;
    }
    report = ReadTableAsset(*table, json);
    if (!report.ok()) table.reset();
    return table;
}

Json WriteTableAsset(BaseExcel<>& table) {
    Json json;
    ForEachTableType([&](auto* t) {
        using T = std::remove_pointer_t<decltype(t)>;
        if (json.is_null())
            if (auto* typed = dynamic_cast<T*>(&table)) json = WriteFrom(*typed);
    });
    return json;
}

}  // namespace Korvane::Excel
