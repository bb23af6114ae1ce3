/*
 * Shows one shop category at a time in a recycled list. A page choice sets curPage_,
 * UpdateCurDataList rebuilds curDataList_ from it, and Refill passes the count to the list, which
 * asks OnScrollItem to fill each cell. The order matters: cells are filled from curDataList_, so
 * it has to be current before Refill runs.
 */
#include "screens/shop/recharge_ui.h"

#include "data/settings/path_config.h"
#include "data/text/text_table.h"
#include "engine/routine/routine.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/recycling_list.h"
#include "framework/delegate_extended.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "screens/shop/recharge_ui_param.h"
#include "ui/table_text.h"
#include "ui/ui_label.h"

namespace Korvane {
namespace {

constexpr int kPages = 2;

// Takes a Ref and tests it after the wait, because the screen may be gone by the next frame.
engine::Routine RefillNextFrame(engine::Ref<RechargeUI> self) {
    co_yield engine::WaitOneFrame;
    if (RechargeUI* screen = self.get()) screen->Refill();
}

}  // namespace

// ---- Row ----------------------------------------------------------------------------------------------------

std::string RechargeItem::PriceText(const std::string& id) {
    std::string text;
    // An item with no price text gets an empty string, which also clears the price left by the
    // item the cell showed before.
    return TextTable::TryGetText(RechargeUI::TXID_PRICE + id, text) ? text : std::string();
}

void RechargeItem::UpdateItem(const ShopRuntimeData::ShopRuntimeDataInfo& info) {
    itemID = info.SID;
    const PathConfig* paths = PathConfig::instance();
    // Without a loaded configuration the folder falls back to the default member value of
    // PathConfig.
    const std::string folder = paths ? paths->RechargeIconPath() : PathConfig{}.rechargeIconPath;
    // A cell can be given a new item while its old icon is still loading; icon_ drops the older
    // load so the wrong picture cannot land on it.
    if (imgIcon) icon_.Load(imgIcon.get(), folder + info.IconID);
    if (TableText* t = txDescript.get()) t->SetText(info.Descript);
    if (TableText* t = txPrice.get()) t->SetText(PriceText(info.SID));
}

// ---- Screen -------------------------------------------------------------------------------------------------

void RechargeUI::Init() {
    UIBase::Init();
    uiType = UIType::UI_RECHARGE;
    if (UILabelManager* tabs = labelPageMar.get()) {
        for (int i = 0; i < kPages; ++i)
            tabs->AddLabel(uiType, i, TextTable::GetText(TXID_PAGE_LABEL + std::to_string(i)), nullptr, nullptr);
        tabs->AddOnPageChangeCB(UILabelManager::PageChangeCB::Bind(this, &RechargeUI::OnClickLabel));
        tabs->SetDefaultLabel(0);
    }
    if (engine::ui::RecyclingList* list = scrollRect.get())
        list->onCellUpdate = engine::ui::CellCallback::Make(
            engine::Ref<RechargeUI>(this), [this](int index, engine::SceneObject* cell) { OnScrollItem(index, cell); },
            1);
    if (!shopRuntimeData_)
        if (auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance())
            shopRuntimeData_ = manager->Get<ShopRuntimeData>();
    SetClickCB(closeBtn.get(), VoidDelegate::Bind(this, &RechargeUI::OnClickClose));
}

void RechargeUI::OnClickClose(engine::SceneObject* button) { OnOnlyCloseUI(button); }

void RechargeUI::OnEscClick() {
    if (!IsLockEscMode()) OnOnlyCloseUI(nullptr);
}

void RechargeUI::ShowUI(const ShowUIParamsPtr& params) {
    if (auto* p = dynamic_cast<const RechargeUIParam*>(params.get())) {
        // The page is set before the plain ShowUI, which picks the data list from it. Other
        // parameters leave page and callback unchanged.
        curPage_ = p->page;
        onCloseCB_ = p->onCloseCB;
        if (UILabelManager* tabs = labelPageMar.get()) tabs->SetDefaultLabel(curPage_);
    }
    ShowUI();
}

void RechargeUI::ShowUI() {
    UpdateCurDataList();
    UIBase::ShowUI();
    // The list is laid out once the screen's first frame has placed it.
    StartCoroutine(RefillNextFrame(engine::Ref<RechargeUI>(this)));
}

void RechargeUI::HideUI(const HideCallback& callback, UIType type) {
    // Runs before the base hides the screen, and only while the callback's targets are still
    // valid.
    if (!onCloseCB_.empty() && DelegateExtended::CheckAllValidity(onCloseCB_)) onCloseCB_.Invoke();
    UIBase::HideUI(callback, type);
    // A later opening without parameters thus starts on page 0 again.
    curPage_ = 0;
    if (UILabelManager* tabs = labelPageMar.get()) tabs->SetDefaultLabel(0);
}

void RechargeUI::UpdateCurDataList() {
    // A page outside 0 and 1, or missing shop data, keeps the previous list.
    if (!shopRuntimeData_ || curPage_ < 0 || curPage_ >= kPages) return;
    const auto category = curPage_ == 1 ? ShopRuntimeData::CategoryType::CATE_PEEK : ShopRuntimeData::CategoryType::CATE_CASH;
    const ShopRuntimeData::ItemList* list = shopRuntimeData_->GetListByGroup(static_cast<int32_t>(category));
    // A category with no list gives an empty one, so the other page's items do not linger.
    curDataList_ = list ? *list : ShopRuntimeData::ItemList{};
}

void RechargeUI::Refill() {
    // Set before the list test, so the empty notice works even without a list widget.
    if (engine::SceneObject* empty = emptyGo.get()) empty->SetActive(curDataList_.empty());
    engine::ui::RecyclingList* list = scrollRect.get();
    if (!list) return;
    list->set_totalCount(static_cast<int>(curDataList_.size()));
    list->RefillCells(0);
}

void RechargeUI::OnClickLabel(int index) {
    curPage_ = index;
    UpdateCurDataList();
    Refill();
}

void RechargeUI::OnScrollItem(int index, engine::SceneObject* cell) {
    // An index outside the current data or an empty entry leaves the cell as it is.
    if (!cell || index < 0 || index >= static_cast<int>(curDataList_.size()) || !curDataList_[index]) return;
    if (auto* item = cell->GetComponent<RechargeItem>()) item->UpdateItem(*curDataList_[index]);
}

}  // namespace Korvane
