#pragma once
// The account screen: a summary of the simulated account (the total profit-and-loss rate on a dial, cash,
// securities, net assets, profit and loss, the daily quota, the settlement and the loan value) and six
// statement buttons. Each button asks the server for its statement and opens it in the sheet: 15 rows a
// page, the page's columns from the account-page settings, a middle line (query time or totals, and the
// count), filters (all orders or the changeable ones; holdings by order kind), the totals of a profit
// page, a per-stock detail page, paging and a refresh. The top bar's back leaves a detail page for its
// list, closes the sheet (refreshing the player's figures), then leaves the screen; a failed answer shows
// its message and leaves the screen as it was.
//
// A filter is kept as a criterion and applied afresh to whichever store is shown, so a refresh or a
// detail page never hides rows by another store's positions; the page is clamped to the page count.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/text/datetime.h"
#include "engine/ui/layout/rect_transform.h"
#include "model/account/acct_ui_data_base.h"
#include "protocol/http_json_request.h"
#include "screens/account/acct_modify_order_panel.h"
#include "screens/account/acct_search_panel.h"
#include "screens/account/acct_total_info_panel.h"
#include "screens/trading/simulate_widgets.h"
#include "ui/table_text.h"
#include "ui/ui_base.h"

namespace Korvane {

// The date ranges of the realised-profit search, on the device's local calendar.
struct AcctSearchRange {
    enum Option { TODAY = 0, THREE_DAYS = 1, WEEK = 2, MONTH = 3, CUSTOM = 4 };
    // Begin and end (end is today) of an option other than CUSTOM.
    static std::pair<engine::DateTime, engine::DateTime> Of(int option, const engine::DateTime& now);
    // The error text id of a range ("" when it may be searched): a "yyyy/MM/dd" that is not one, a begin
    // more than two calendar years back, an end before the begin.
    static std::string Check(const std::string& begin, const std::string& end, const engine::DateTime& now);
    static std::string Check(const engine::DateTime& begin, const engine::DateTime& end, const engine::DateTime& now);
};

class AccountUI : public UIBase {
public:
    static constexpr int kRowsPerPage = 15;
    static constexpr int kCellsPerRow = 12;  // the widest page has 11 columns

    // Set in the template.
    engine::Ref<engine::ui::RectTransform> rtTpPointer;
    engine::Ref<TableText> txTotalPL;
    engine::Ref<TableText> txCash;
    engine::Ref<TableText> txSecurities;
    engine::Ref<TableText> txNetAssets;
    engine::Ref<TableText> txProfitLose;
    engine::Ref<TableText> txDailyQuota;
    engine::Ref<TableText> txSettlement;
    engine::Ref<TableText> txLoanCash;
    std::vector<engine::Ref<engine::SceneObject>> pageButtons;  // in page order of AcctPageButton
    engine::Ref<engine::SceneObject> sheetGo;
    engine::Ref<TableText> txMiddleInfo;
    engine::Ref<engine::SceneObject> emptyGo;
    std::vector<engine::Ref<engine::SceneObject>> sheetRows;
    engine::Ref<engine::SceneObject> btnPrev;
    engine::Ref<engine::SceneObject> btnNext;
    engine::Ref<engine::SceneObject> btnRefresh;
    engine::Ref<TableText> txPage;
    engine::Ref<AcctModifyOrderPanel> modifyOrderPanel;
    engine::Ref<AcctSearchPanel> acctSearchPanel;
    engine::Ref<engine::SceneObject> filterGo;
    std::vector<engine::Ref<SimulateLabelItem>> filterLabels;  // in FilterLabel order
    engine::Ref<engine::SceneObject> btnTotal;
    engine::Ref<engine::ui::RectTransform> listRT;
    engine::Ref<engine::ui::RectTransform> emptyRT;
    engine::Ref<AcctTotalInfoPanel> totalPanel;

    // The filter chips: show all, changeable orders only, and the order kinds 1 to 4.
    enum FilterLabel { FILTER_ALL = 0, FILTER_MODIFIABLE = 1, FILTER_STOCK = 2, FILTER_LOANSTOCK = 3,
                       FILTER_STOCKLOAN = 4, FILTER_DAYTRADING = 5 };
    enum class Filter { NONE, MODIFIABLE, KIND };

    // The summary's buttons, in their template order.
    enum class AcctPageButton { ORDER_CHECK, DEAL_CHECK, UNREALIZED, REALIZED, SETTLEMENT, STORAGE };

    void Init() override;
    void ShowUI() override;
    void HideUI(const HideCallback& callback, UIType type) override;

    void DrawSummary();
    void OnClickPage(AcctPageButton button);
    void OnClickBack();
    void OnClickPrev();
    void OnClickNext();
    void OnClickRefresh();
    // The modify button of a shown row (0..14): the change panel for that order.
    void OnClickModify(int row);
    // The order button of a shown row on the holdings and unrealised pages: the trading screen for its
    // stock; leaving it comes back here and refreshes the page.
    void OnClickOrder(int row);
    // The detail button of a shown row on the profit pages: that stock's detail page.
    void OnClickDetail(int row);
    // Filters: all rows (page 1), changeable orders only (page 1), rows of one order kind 1..4 (0: all;
    // the page is kept).
    void OnClickSelectAll();
    void OnClickModifyFilter();
    void UpdateFilterSkipListByOrder(int kind);
    void OnClickFilter(int label);
    // The totals dialog of the profit pages.
    void OnClickTotal();
    // Opens (or redraws) the sheet on a page with its store.
    void SetPanelType(AcctPageType page, std::shared_ptr<AcctUIDataBase> data);

    bool IsSheetOpen() const;
    AcctPageType curPageType() const noexcept { return curPageType_; }
    int curPage() const noexcept { return curPage_; }
    int maxPage() const noexcept { return maxPage_; }
    const AcctUIDataBase* uiData() const noexcept { return uiData_.get(); }
    Filter filter() const noexcept { return filter_; }
    int filterKind() const noexcept { return filterKind_; }
    // Rows that pass the filter, and the data row shown in sheet row 0..14 (-1 for none).
    int ShownCount() const noexcept { return static_cast<int>(shown_.size()); }
    int DataRowAt(int row) const;
    // The realised-profit search in force ("yyyyMMdd" begin and end), until the sheet is left.
    const std::optional<std::pair<std::string, std::string>>& keptSearch() const noexcept { return keptSearch_; }

    // The rate shown: 100 x the fraction, rounded up to two decimals; the dial's Z rotation for it.
    static double RateOf(float totalProfitRate);
    static float PointerZ(double rate);
    // "<color=...>+12.35%</color>": rises red, falls green.
    static std::string RateText(double rate);
    // A whole-number total coloured as a profit (red) or a loss (green).
    static std::string ProfitText(int64_t profit);

private:
    void SendRealProfit();
    void Send(AcctPageType page, std::shared_ptr<HttpJsonRequest> request);
    void OnSheetResponse(AcctPageType page, HttpJsonResponsePtr response);
    void DrawPage();
    void RecomputeShown();
    void DrawFilters();
    // Hides the sheet and forgets its store, page, filter and searches.
    void CloseSheet();
    void ClearFilter();
    void SendDetail();
    void SysMsg(const std::string& text);

    AcctPageType curPageType_ = AcctPageType::ORDER_CHECK;
    int curPage_ = 1;
    int maxPage_ = 1;
    std::shared_ptr<AcctUIDataBase> uiData_;
    engine::DateTime lastUpdateTime_;
    std::vector<std::string> columnTitles_;
    bool canOrder_ = false;
    bool canModify_ = false;
    bool hasDetail_ = false;
    Filter filter_ = Filter::NONE;
    int filterKind_ = 0;
    std::vector<int> shown_;
    // The last detail asked for: its page, stock and (realised) trade day "yyyyMMdd".
    struct DetailAsk {
        AcctPageType page = AcctPageType::UNREALIZED_PROFITLOST_INFO;
        std::string stockID, begin;
    };
    std::optional<DetailAsk> detailAsk_;
    std::optional<std::pair<std::string, std::string>> keptSearch_;
};

}  // namespace Korvane
