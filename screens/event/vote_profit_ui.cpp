/*
 * Shows one team's stock holdings in a recycling list. Init binds the back and cell callbacks,
 * ShowUI keeps the two ids and sends the request, and OnReceiveHoldings stores the answer in
 * curList_ and refills the list. From then on the list asks for rows through OnScrollItem, which
 * hands the cell's VoteProfitItem a pointer into curList_, or null for a blank row.
 */
#include "screens/event/vote_profit_ui.h"

#include "data/text/text_table.h"
#include "engine/text/datetime.h"
#include "protocol/messages/event_messages.h"
#include "protocol/network_handler.h"
#include "screens/social/screen_text.h"
#include "ui/common_func_format.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"

namespace Korvane {

void VoteProfitItem::ResetItem() {
    ShowPlainText(txProduct.get(), "");
    ShowPlainText(txAmount.get(), "");
    ShowPlainText(txAvgPrice.get(), "");
}

void VoteProfitItem::UpdateItem(int index, const VoteProfitUIData* data) {
    // Set before the null check, so a blank row keeps its stripe: index 0 takes colorEven, index 1
    // colorOdd.
    if (auto* bg = imgBg.get()) bg->set_color(index % 2 == 1 ? colorOdd : colorEven);
    if (!data) {
        ResetItem();
        return;
    }
    ShowText(txProduct.get(), {TX_ITEM_NAME, {data->stockName, data->stockID}});
    ShowPlainText(txAmount.get(), CommonFunc::NumberFormat(data->amount));
    ShowPlainText(txAvgPrice.get(), CommonFunc::NumberFormat(data->avgPrice));
}

void VoteProfitUI::Init() {
    uiType = UIType::UI_VOTE_PROFIT;
    if (auto* menu = shareMenu.get()) {
        menu->SetTitleText(TextTable::GetText(TX_TITLE));
        menu->SetIsCanBack(true);
        menu->SetIsShowArrow(false);
    }
    backCB = VoidDelegate::Bind(this, &VoteProfitUI::OnBack);
    if (auto* list = scrollRect.get())
        list->onCellUpdate = engine::ui::CellCallback::Bind(this, &VoteProfitUI::OnScrollItem);
}

void VoteProfitUI::ShowUI(const ShowUIParamsPtr& showUIParams) {
    // Hidden until the answer arrives; OnReceiveHoldings decides whether the list is really empty.
    if (auto* none = noListGo.get()) none->SetActive(false);
    UIBase::ShowUI();
    auto* param = dynamic_cast<const VoteProfitUIParam*>(showUIParams.get());
    // Without a VoteProfitUIParam the screen still opens, but no request goes out and the earlier
    // ids stay.
    if (!param) return;
    curGroup_ = param->groupID;
    curEvent_ = param->eventID;
    auto request = std::make_shared<VoteGetProfitRequest>();
    request->set_TeamID(curGroup_);
    request->set_EventID(curEvent_);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &VoteProfitUI::OnReceiveHoldings));
    if (auto* network = NetworkHandler::Instance()) network->SendRequest(request);
}

void VoteProfitUI::OnReceiveHoldings(HttpJsonResponsePtr response, int64_t) {
    auto* holdings = dynamic_cast<VoteGetProfitResponse*>(response.get());
    if (!holdings) return;
    // Must precede the refill, because OnScrollItem reads curList_ by index.
    curList_ = holdings->DataList();
    if (auto* list = scrollRect.get()) {
        list->set_totalCount(static_cast<int>(curList_.size()));
        list->RefillCells(0);
    }
    const engine::DateTime at = holdings->LastUpdateDT().ToOffset(engine::kMarketOffsetMinutes);
    ShowText(txLastUpdate.get(), {TX_LAST_UPDATE, {at.Format("yyyy/MM/dd"), at.Format("HH:mm:ss")}});
    if (auto* none = noListGo.get()) none->SetActive(curList_.empty());
}

// An index outside curList_ becomes null, which blanks the cell: with 3 entries, index 3 clears
// it.
void VoteProfitUI::OnScrollItem(int index, engine::SceneObject* cell) {
    auto* item = cell ? cell->GetComponent<VoteProfitItem>() : nullptr;
    if (!item) return;
    const VoteProfitUIData* data =
        index >= 0 && index < static_cast<int>(curList_.size()) ? &curList_[static_cast<size_t>(index)] : nullptr;
    item->UpdateItem(index, data);
}

}  // namespace Korvane
