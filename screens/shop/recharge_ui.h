#pragma once
// The shop: the catalogue's goods in two tabs, cash goods (tab 0) and peek-point goods (tab 1), one row
// each with its icon, description and price, in catalogue order. A listing only; nothing is bought
// here. The opener picks the tab and may ask to be called back when the shop closes; the shop returns to
// tab 0 when it hides.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/callback.h"
#include "model/shop/shop_runtime_data.h"
#include "screens/role/latest_sprite.h"
#include "ui/event_to_scroll.h"
#include "ui/ui_base.h"

namespace engine::ui {
class Image;
class RecyclingList;
}  // namespace engine::ui

namespace Korvane {

class TableText;
class UILabelManager;

class RechargeItem : public EventToScroll {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<TableText> txDescript;
    engine::Ref<TableText> txPrice;
    std::string itemID;

    void UpdateItem(const ShopRuntimeData::ShopRuntimeDataInfo& info);
    // The price text of a goods id: its own text id, or nothing when the table has none.
    static std::string PriceText(const std::string& id);

private:
    LatestSprite icon_;
};

class RechargeUI : public UIBase {
public:
    static constexpr const char* TXID_PAGE_LABEL = "UI_RechargeUI_Label";
    static constexpr const char* TXID_PRICE = "UI_RechargeUI_Price_";

    engine::Ref<engine::SceneObject> closeBtn;
    engine::Ref<UILabelManager> labelPageMar;
    engine::Ref<engine::ui::RecyclingList> scrollRect;
    // Shown while the current tab has no goods.
    engine::Ref<engine::SceneObject> emptyGo;

    int curPage() const noexcept { return curPage_; }
    const ShopRuntimeData::ItemList& curDataList() const noexcept { return curDataList_; }
    bool hasCloseCB() const noexcept { return !onCloseCB_.empty(); }

    void Init() override;
    void OnEscClick() override;
    void OnClickClose(engine::SceneObject* button);
    void ShowUI() override;
    void ShowUI(const ShowUIParamsPtr& params) override;
    void HideUI(const HideCallback& callback, UIType type) override;

    void OnClickLabel(int index);
    void OnScrollItem(int index, engine::SceneObject* cell);
    // The list's count from the current tab, drawn from row 0.
    void Refill();

private:
    void UpdateCurDataList();

    int curPage_ = 0;
    Callback<> onCloseCB_;
    std::shared_ptr<ShopRuntimeData> shopRuntimeData_;
    ShopRuntimeData::ItemList curDataList_;
};

}  // namespace Korvane
