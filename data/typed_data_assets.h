#pragma once
// The engine loads data assets as JSON; the design tables and text tables are built from them here, once
// per loaded asset, and live as long as that asset does (a table whose asset has been unloaded is dropped
// at the next lookup, so accessors bound to it bind anew). An engine reset drops them all.

#include "data/excel/base_excel.h"
#include "data/text/text_table_data.h"
#include "engine/core/object.h"

namespace Korvane {

// The design table of a loaded object: the object itself when it is one, else the table read from a data
// asset of a table class. Nothing (with the reason logged) for anything else.
Excel::BaseExcel<>* TableFromLoadedAsset(engine::Object* loaded);

// The same for text tables.
TextTableData* TextTableFromLoadedAsset(engine::Object* loaded);

// Number of typed objects currently held (tests).
size_t TypedDataAssetCount();

}  // namespace Korvane
