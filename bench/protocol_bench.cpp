// Decoding the largest account reply, an open-order list of 1,000 rows, into its response and order sheet,
// beside nlohmann's own parse of the same body (its default, unordered tree) in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/excel/excel_tables.h"
#include "data/excel/game_excel_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "model/account/acct_ui_data_base.h"
#include "protocol/messages/account_messages.h"

namespace {

using namespace Korvane;

// Measures two ways of reading one fixed order-list body: nlohmann's parse alone, and the decoding
// of a full response with its sheet. Both use the same static body and count its rows as items, so
// their figures compare directly.
constexpr int kRows = 1000;

const std::string& Body() {
    static const std::string body = [] {
        std::string rows;
        for (int i = 0; i < kRows; ++i) {
            if (i) rows += ",";
            // Ids run from A100000 to A100999, all different, which lets the decode benchmark
            // expect exactly kRows ids in the list.
            rows += R"({"order_id": "A)" + std::to_string(100000 + i) +
                    R"(", "stock_id": "2330", "stockname": "台積電", "order_type": "1", "bs": "B", "orcn": "R",
                    "price_type": "0", "price": "523.5", "count": "3000", "wvol": "2000", "dvol": "1000",
                    "cvol": "0", "act": "1", "wtype": "2", "atype": "1", "uint": "1000", "odate": "2024-05-06",
                    "otime": "09:15:00", "errmsg": ""})";
        }
        return R"({"status": "success", "code": 0, "message": "", "data": {"detail": [)" + rows + "]}}";
    }();
    return body;
}

void BM_RawNlohmannParse(benchmark::State& state) {
    for (auto _ : state) {
        // The last argument turns exceptions off: a body that fails to parse gives a discarded
        // value. The tree is destroyed within the iteration, so freeing it is timed too.
        auto tree = nlohmann::json::parse(Body(), nullptr, false);
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawNlohmannParse)->Unit(benchmark::kMillisecond);

void BM_DecodeOrderListReply(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    Excel::AcctUISettingTable pages;
    pages.Add("ORDER_CHECK", true, true, false, std::vector<std::string>(8, "title"));
    Excel::AcctUISettingTable::Destroy();
    // The dictionary gets the address of the local pages, so this entry is good only until the
    // function returns.
    GameExcelSystem::Instance()->excelDic["AcctUISettingTable"] = engine::ObjectRef(&pages);
    for (auto _ : state) {
        AcctOrderCheckResponse response;
        response.Decode(Body());
        // The pointer is tested before the size is read through it. SkipWithError does not leave a
        // range-for loop by itself, hence the break; the cleanup below still runs.
        if (!response.AcctAllData() || response.AcctAllData()->OrderIDList().size() != kRows) {
            state.SkipWithError("the sheet did not build");
            break;
        }
        benchmark::DoNotOptimize(response.AcctAllData());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    Excel::AcctUISettingTable::Destroy();
    engine::Engine::Reset();
}
BENCHMARK(BM_DecodeOrderListReply)->Unit(benchmark::kMillisecond);

}  // namespace
