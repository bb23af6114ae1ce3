#pragma once
// The account screen: a summary of the simulated account (the total profit-and-loss rate on a dial, cash,
// securities, net assets, profit and loss, the daily quota, the settlement and the loan value) and six
// statement buttons. Each button asks the server for its statement and opens it in the sheet: 15 rows a
// page, the page's columns from the account-page settings, a middle line (query time or totals, and the
// count), paging and a refresh. The top bar's back closes the sheet (refreshing the player's figures)
// before it leaves the screen; a failed answer shows its message and leaves the screen as it was.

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
    // Opens (or redraws) the sheet on a page with its store.
    void SetPanelType(AcctPageType page, std::shared_ptr<AcctUIDataBase> data);

    bool IsSheetOpen() const;
    AcctPageType curPageType() const noexcept { return curPageType_; }
    int curPage() const noexcept { return curPage_; }
    int maxPage() const noexcept { return maxPage_; }
    const AcctUIDataBase* uiData() const noexcept { return uiData_.get(); }
    // The realised-profit search in force ("yyyyMMdd" begin and end), until the sheet is left.
    const std::optional<std::pair<std::string, std::string>>& keptSearch() const noexcept { return keptSearch_; }

    // The rate shown: 100 x the fraction, rounded up to two decimals; the dial's Z rotation for it.
    static double RateOf(float totalProfitRate);
    static float PointerZ(double rate);
    // "<color=...>+12.35%</color>": rises red, falls green.
    static std::string RateText(double rate);

private:
    void SendRealProfit();
    void Send(AcctPageType page, std::shared_ptr<HttpJsonRequest> request);
    void OnSheetResponse(AcctPageType page, HttpJsonResponsePtr response);
    void DrawPage();
    void SysMsg(const std::string& text);

    AcctPageType curPageType_ = AcctPageType::ORDER_CHECK;
    int curPage_ = 1;
    int maxPage_ = 1;
    std::shared_ptr<AcctUIDataBase> uiData_;
    engine::DateTime lastUpdateTime_;
    std::vector<std::string> columnTitles_;
    bool canOrder_ = false;
    std::optional<std::pair<std::string, std::string>> keptSearch_;
};

}  // namespace Korvane
