// The trading and account screens' figures, headless, in the game run against the local server (in
// memory) and the simulated platforms:
// - a 1,000-row order statement built from its rows and its first page put on the sheet, in the frame
//   that lays it out (and, apart, the frame also drawn), beside building the 1,000 rows alone;
// - a drawn frame of the trading screen with its quote block updated in it (a new quote applied and the
//   best five, ratio bar and last deals redrawn, every frame: 60 times the screen's once-a-second pace),
//   beside the same drawn frame without the update (which the renderer keeps as it was) and beside the
//   same screen drawn anew without the update, against the 16.7 ms of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/game_scenes.h"
#include "bench/local_game.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "engine/text/json.h"
#include "engine/ui/widgets/image.h"
#include "flow/stage_manager.h"
#include "model/account/order_check_ui_data.h"
#include "screens/account/account_ui.h"
#include "screens/trading/simulate_ui.h"
#include "ui/ui_manager.h"

namespace {

using bench::kStep;
using Korvane::UIType;

// The game at its hub: a fresh engine over a private data folder, the local server and both platforms,
// a returning player logged in.
class World {
public:
    World() : game_("stockgame-tradingbench", false, [] { engine::Engine::Tick(kStep); }) {
        ok_ = game_.ok() && game_.MakeReturningPlayer() && RunToHub();
    }
    bool ok() const { return ok_; }

    // Shows a screen over the hub and lets its fade-in end; its first tutorial is put away.
    template <class T>
    T* Open(UIType type) {
        auto* ui = Korvane::UIManager::Instance();
        ui->ShowUI(type);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!ui->IsVisible(type) && std::chrono::steady_clock::now() < deadline) Frames(1);
        Frames(20);  // its fade-in
        ui->HideUI(UIType::UI_TUTORIAL);
        Frames(2);
        return dynamic_cast<T*>(ui->FindUI(type));
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Tick(kStep);
    }

private:
    static bool RunToHub() {
        engine::SceneManager::LoadScene(stockgame::kFirstScene);
        // The server answers on its own threads: wait on the wall clock, not a count of frames, which a fast
        // machine runs through before the first reply.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            engine::Engine::Tick(kStep);
            auto* stages = Korvane::StageManager::Instance();
            auto* ui = Korvane::UIManager::Instance();
            if (stages && stages->CurrentStage() && stages->CurrentStage()->TypeName() == "HubStage" && ui &&
                ui->IsVisible(UIType::UI_HUB) && !ui->IsVisible(UIType::UI_LOADING)) {
                Frames(120);  // the arrival's requests settle
                // The player reads the day's announcement and closes it before going on.
                ui->HideUI(UIType::UI_ANNOUNCEMENT);
                Frames(30);
                return true;
            }
        }
        return false;
    }

    bench::LocalGame game_;
    bool ok_ = false;
};

// 1,000 open orders as the server sends them.
engine::Json OrderRows() {
    std::string text = "[";
    for (int i = 0; i < 1000; ++i) {
        text += (i ? "," : "") + std::string("{\"order_id\":\"") + std::to_string(100000 + i) +
                "\",\"stock_id\":\"2330\",\"stockname\":\"台積電\",\"order_type\":\"1\",\"bs\":\"" +
                (i % 2 ? "S" : "B") + "\",\"orcn\":\"R\",\"price_type\":\"0\",\"price\":\"" +
                std::to_string(500 + i % 50) + ".5\",\"count\":\"" + std::to_string(1 + i % 9) +
                "\",\"wvol\":\"1\",\"dvol\":\"0\",\"cvol\":\"0\",\"act\":\"0\",\"wtype\":\"0\",\"atype\":\"0\","
                "\"uint\":\"1000\",\"odate\":\"2025-01-06\",\"otime\":\"09:05:07\",\"errmsg\":\"\"}";
    }
    return *engine::json::Parse(text + "]");
}

void StatementRowsAlone(benchmark::State& state) {
    World world;
    if (!world.ok()) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    const engine::Json rows = OrderRows();
    for (auto _ : state) {
        auto store = BuildAcctSheet<OrderCheckUIData>(rows);
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(StatementRowsAlone)->Unit(benchmark::kMillisecond);

// With `drawn`, the frame is drawn into memory too (the whole screen anew, as the sheet changed).
void StatementBuiltFirstPageShown(benchmark::State& state, bool drawn) {
    World world;
    auto* account = world.ok() ? world.Open<Korvane::AccountUI>(UIType::UI_ACCOUNT) : nullptr;
    if (!account) {
        state.SkipWithError("the account screen was not reached");
        return;
    }
    std::optional<engine::render::Display> screen;
    if (drawn) screen.emplace(engine::render::DisplayOptions{true, "trading bench", {}, {}});
    const engine::Json rows = OrderRows();
    for (auto _ : state) {
        if (screen) screen->BeginFrame();
        account->SetPanelType(AcctPageType::ORDER_CHECK, BuildAcctSheet<OrderCheckUIData>(rows));
        engine::Engine::Tick(kStep);
        if (screen) screen->EndFrame();
    }
    if (account->ShownCount() != 1000 || account->maxPage() != 67) state.SkipWithError("the sheet is not 67 pages");
}
BENCHMARK_CAPTURE(StatementBuiltFirstPageShown, LaidOut, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StatementBuiltFirstPageShown, Drawn, true)->Unit(benchmark::kMillisecond);

// Two quotes of 2330 with different books, as the quote platform sends them.
std::string Quote(int v) {
    std::string buys, sells;
    for (int i = 0; i < 5; ++i) {
        buys += (i ? "," : "") + std::string("\"") + std::to_string(580 - i) + ".0_" + std::to_string(100 + v + i) + "\"";
        sells += (i ? "," : "") + std::string("\"") + std::to_string(581 + i) + ".0_" + std::to_string(90 + v + i) + "\"";
    }
    return R"({"code":"2330","name":"台積電","market":"1","lastPrice":")" + std::to_string(580 + v) +
           R"(.0","preClosePrice":"575.0","limitRisePrice":"632.0","limitFallPrice":"518.0","change":"5.0",)"
           R"("changeRange":"0.87","highPrice":"590.0","lowPrice":"570.0","bestBuyInfo":[)" +
           buys + R"(],"bestSellInfo":[)" + sells + "]}";
}

enum class Frame { QuoteUpdating, Still, RedrawnStill };

void TradingFrame(benchmark::State& state, Frame kind) {
    World world;
    auto* trading = world.ok() ? world.Open<Korvane::SimulateUI>(UIType::UI_SIMULATE) : nullptr;
    if (!trading) {
        state.SkipWithError("the trading screen was not reached");
        return;
    }
    engine::render::Display screen({true, "trading bench", {}, {}});
    trading->OnStockInputEndEdit("2330");
    for (int i = 0; i < 600 && !trading->curStockItem(); ++i) World::Frames(1);
    if (!trading->curStockItem()) {
        state.SkipWithError("no quote");
        return;
    }
    const engine::Json quotes[2] = {*engine::json::Parse(Quote(0)), *engine::json::Parse(Quote(1))};
    // The renderer keeps an unchanged frame; this baseline makes it draw the same screen anew each frame
    // by a change nobody sees (the background's colour one step apart).
    engine::SceneObject* back = trading->gameObject()->Find("Background");
    auto* backImage = back ? back->GetComponent<engine::ui::Image>() : nullptr;
    if (kind == Frame::RedrawnStill && !backImage) {
        state.SkipWithError("no background");
        return;
    }
    const engine::ui::Color backColors[2] = {backImage ? backImage->color() : engine::ui::Color{},
                                             backImage ? backImage->color() : engine::ui::Color{}};
    engine::ui::Color nudged = backColors[0];
    nudged.b = nudged.b > 0.5f ? nudged.b - 1.0f / 255 : nudged.b + 1.0f / 255;
    int n = 0;
    for (int i = 0; i < 60; ++i) World::Frames(1);
    for (auto _ : state) {
        screen.BeginFrame();
        ++n;
        if (kind == Frame::QuoteUpdating) trading->OnGetStockTickJason(quotes[n % 2]);
        if (kind == Frame::RedrawnStill) backImage->set_color(n % 2 ? nudged : backColors[0]);
        engine::Engine::Tick(kStep);
        screen.EndFrame();
    }
    state.counters["budget_ms"] = 1000.0 / 60.0;
}
BENCHMARK_CAPTURE(TradingFrame, QuoteUpdating, Frame::QuoteUpdating)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TradingFrame, Still, Frame::Still)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TradingFrame, RedrawnStill, Frame::RedrawnStill)->Unit(benchmark::kMicrosecond);

}  // namespace
