#pragma once
// The simulated SDK of the quote platform Quenmar, behind the native bridge. The game calls static
// methods of the Java class "com.brenwick.tallyfox.QuenmarSDKInterface"; the SDK answers by calling
// methods of the scene object "QuenmarFinance" with one text. It quotes the shipped stocks of both
// exchanges at the shared market prices, keeps what the game hands it (stock groups, categories,
// self-selected groups), shows its own pages (stock list, self-selected list, finance list, chart,
// search) only as a record, and routes the shared menu's game pages back to the game.
//
// The game calls (a call of another name or with other arguments is refused with a log line):
//   showFinanceListUI(String... ids) -> "ok"      its stock list of those ids
//   showStockDiagramUIByCode(String code)         its chart of the stock
//   GetSTKJSON(String code)                       -> OnQuenmarGetSTKJson(quote JSON), see QuoteBoard;
//                                                    a code no exchange lists gets {"code": code}
//   GetSTKDetail(String code)                     -> OnQuenmarGetStockDetail(deal array JSON, [] when unlisted)
//   showUINative(int page)                        1 stock list, 2 self-selected list; the game's pages 0 home,
//                                                    3 rank, 4 forum, 5 simulate -> ShowEngineMenuPage({"uiType"})
//   OpenNativeSearch(String)                      its stock search
//   OnGetStockGroup(String json)                  [{"Key1": group id, "Key2": name}]
//   OnGetStockCategories(String json)             [{"Key1": category id, "Key2": name}] of the group last asked for
//   OnGetStocks / OnGetNextCategory(String json)  {"categoryId", "categoryName", "stocks": [codes]}
//   OnGetAllSelfGroup / OnGetSelectedGroup(String json)   {"<group id>": [codes], ...}
//   (an empty text for categories or stocks: the game knows no such group or category)
//
// Of its own accord it sends OnQuenmarLoginSuccess once, in the frame pump of the readyFrames-th frame
// after Start (at least the first; the game receives it in the frame after). Its pages ask for what they show as they open:
// the stock list GetStockGroups(""), then GetStockCategorys(first group id), then GetStocks(first category
// id); the self-selected list OnQuenmarRequestSelfSelectedGroup("1"). The page actions below send the
// rest: ShowEngineMenuPage({"uiType", "param": {"stk", "dealType", "from"}}), OnQuenmarReceiveStockCode,
// OnQuenmarShowMessage({"MSG"}), GetNextCategory({"plus", "group", "category"}) and
// OnQuenmarChangeSelfSelectedGroup({"group", "add", "stk"} or {"group", "refresh"}).
//
// Main thread only: the game calls it there and its frame pump runs there.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_pump.h"
#include "engine/native/native_bridge.h"
#include "host/market_prices.h"

namespace host {

// The shared menu's pages, by the number both sides use.
enum class MenuPage : std::int32_t { Home = 0, Stock = 1, Select = 2, Rank = 3, Forum = 4, Simulate = 5 };

struct QuenmarOptions {
    // The built-in resources holding the design tables; default: the engine's resources folder.
    std::filesystem::path resourcesDir;
    std::uint64_t priceSeed = kDefaultPriceSeed;
    int readyFrames = 3;
    // The market clock, Unix microseconds; default: the engine's wall clock.
    std::function<std::int64_t()> clock;
};

class QuenmarSdk {
public:
    static constexpr std::string_view kClassName = "com.brenwick.tallyfox.QuenmarSDKInterface";
    static constexpr std::string_view kObjectName = "QuenmarFinance";

    enum class PageKind { StockList, SelfSelected, FinanceList, Diagram, Search };
    struct Page {
        PageKind kind = PageKind::StockList;
        std::vector<std::string> codes;  // the finance list's ids, or the chart's code
    };
    struct Call {
        std::string method;
        std::vector<engine::native::NativeArg> args;
    };
    struct NamedId {
        std::string id, name;  // "Key1", "Key2"
    };
    struct CategoryStocks {
        std::string id, name;
        std::vector<std::string> stocks;
    };
    // What the game handed over, as it last sent it.
    struct GameGroups {
        std::vector<NamedId> stockGroups;
        std::map<std::string, std::vector<NamedId>> categories;  // by group id
        std::map<std::string, CategoryStocks> stocks;            // by category id
        std::map<int, std::vector<std::string>> selfSelected;    // by group id
    };
    enum class Reply { Quote, Detail };

    explicit QuenmarSdk(QuenmarOptions options = {});
    ~QuenmarSdk();
    QuenmarSdk(const QuenmarSdk&) = delete;
    QuenmarSdk& operator=(const QuenmarSdk&) = delete;

    // Reads the tables and registers under kClassName. False, with the reason (also logged), when the
    // tables cannot be read.
    bool Start(std::string* error = nullptr);
    // Unregisters; replies not yet sent are dropped.
    void Stop();
    bool running() const noexcept { return pump_ != 0; }
    bool ready() const;

    // Replies to quote or detail requests reach the game `frames` frames after an immediate one would;
    // a negative count holds them until released (0, the default: at once).
    void SetReplyDelay(Reply kind, int frames);
    // Sends the held replies, in the order asked or newest first; returns how many.
    size_t ReleaseHeld(bool newestFirst = false);

    // Every call and every page shown, in order (a long run keeps the latest several hundred).
    const std::vector<Call>& calls() const;
    const std::vector<Page>& pages() const;
    std::optional<Page> currentPage() const;
    const GameGroups& groups() const;
    // The stock list's group and category, and the self-selected group shown (0 for none yet).
    const std::string& browsedGroup() const;
    const std::string& browsedCategory() const;
    int shownSelfSelectedGroup() const;

    // A player's actions on the platform's pages.
    void TapMenu(MenuPage page);
    void Trade(std::string_view code, int dealType);
    void PickStock(std::string_view code);
    void ShowMessage(std::string_view text);
    void NextCategory(bool plus);
    void ShowSelfSelectedGroup(int groupId);
    void ChangeSelfSelected(int groupId, std::string_view code, bool add);
    void RefreshSelfSelected(int groupId, const std::vector<std::string>& codes);

private:
    struct Impl;
    QuenmarOptions options_;
    std::shared_ptr<Impl> impl_;
    engine::FramePumpId pump_ = 0;
};

}  // namespace host
