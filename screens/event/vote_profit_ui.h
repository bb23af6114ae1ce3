#pragma once
// One boss-vote team's holdings after a peek: product, amount and average price per stock, and when the
// server last updated them. Opened over the boss-event screen; its back closes only this screen.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/recycling_list.h"
#include "model/event/vote_profit_ui_data.h"
#include "protocol/http_json_request.h"
#include "ui/event_to_scroll.h"
#include "ui/show_ui_params.h"
#include "ui/ui_base.h"

namespace Korvane {

class TableText;

class VoteProfitUIParam : public ShowUIParamsBase {
public:
    int32_t groupID = 0;
    int32_t eventID = 0;
};

class VoteProfitItem : public EventToScroll {
public:
    static constexpr const char* TX_ITEM_NAME = "UI_VoteProfit_Name";

    // Set in the template.
    engine::Ref<engine::ui::Image> imgBg;
    engine::Ref<TableText> txProduct;
    engine::Ref<TableText> txAmount;
    engine::Ref<TableText> txAvgPrice;
    engine::ui::Color colorEven;
    engine::ui::Color colorOdd;

    void UpdateItem(int index, const VoteProfitUIData* data);
    void ResetItem();
};

class VoteProfitUI : public UIBase {
public:
    static constexpr const char* TX_TITLE = "UI_VoteProfit_Title";
    static constexpr const char* TX_LAST_UPDATE = "UI_VoteProfit_TLastUpdateTime";

    // Set in the template.
    engine::Ref<engine::ui::RecyclingList> scrollRect;
    engine::Ref<TableText> txLastUpdate;
    engine::Ref<engine::SceneObject> noListGo;

    int curGroup() const noexcept { return curGroup_; }
    int curEvent() const noexcept { return curEvent_; }
    const std::vector<VoteProfitUIData>& curList() const noexcept { return curList_; }

    void Init() override;
    void ShowUI(const ShowUIParamsPtr& showUIParams) override;
    using UIBase::ShowUI;

private:
    void OnReceiveHoldings(HttpJsonResponsePtr response, int64_t);
    void OnScrollItem(int index, engine::SceneObject* cell);
    void OnBack(engine::SceneObject* button) { OnOnlyCloseUI(button); }

    int curGroup_ = -1;
    int curEvent_ = 0;
    std::vector<VoteProfitUIData> curList_;
};

}  // namespace Korvane
