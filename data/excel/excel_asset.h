#pragma once
// The stored form of a design table asset and the registry of table classes by full name.
//
// A keyed table is {"$type": "Korvane.Excel.<Class>", "excelFilePath": ..., "rows": [row, ...]} with the
// rows in row order; a single-row table carries its fields at the top level beside "$type" and
// "excelFilePath". Reading fills the stored lists and then rebuilds, exactly as after an engine load.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/excel/base_excel.h"
#include "data/excel/excel_json.h"

namespace Korvane::Excel {

inline constexpr std::string_view kTableNamespace = "Korvane.Excel.";

// The 21 table class names, in catalogue order.
const std::vector<std::string>& TableClassNames();

// A new, empty table of the class with this full name ("Korvane.Excel.HolidayTable"), or nothing.
std::unique_ptr<BaseExcel<>> CreateTable(std::string_view fullClassName);

struct TableReadReport {
    std::vector<std::string> errors;   // type errors: the asset does not load
    std::vector<std::string> unknown;  // members no field describes
    bool ok() const { return errors.empty(); }
};

// Reads `json` into `table` (whose class must match "$type"), then rebuilds it.
TableReadReport ReadTableAsset(BaseExcel<>& table, const Json& json);

// Creates the table named by "$type" and reads it; nothing on any error (reported in `report`).
std::unique_ptr<BaseExcel<>> LoadTableAsset(const Json& json, TableReadReport& report);

// Refills the stored lists and writes the asset form.
Json WriteTableAsset(BaseExcel<>& table);

}  // namespace Korvane::Excel
