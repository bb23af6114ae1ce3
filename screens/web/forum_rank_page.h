#pragma once
// The forum's second tab: the stocks most tagged in the forum, with name, last price, change rate and
// rank change, sortable by rank, price or rate from the column headers. It shows and sorts the forum
// data's own list; picking a row hands its stock code to the forum screen.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/recycling_list.h"
#include "framework/auto_unload_behaviour.h"
#include "framework/callback.h"
#include "model/forum/forum_data_system.h"
#include "ui/event_to_scroll.h"
#include "ui/table_text.h"

namespace Korvane {

namespace ForumRankCompareType {
inline constexpr std::string_view DEFAULT = "DEFAULT";
inline constexpr std::string_view PRICE = "PRICE";
inline constexpr std::string_view RATE = "RATE";
}  // namespace ForumRankCompareType

// -1 when x comes first in descending order of the key (rank, price or rate), 0 when equal, 1 otherwise;
// order 1 flips it. A NaN sorts as the lowest value, so the order stays strict and weak.
int ForumRankDataComparison(const ForumRankData& x, const ForumRankData& y, std::string_view key, int order);
// Stable, so equal keys keep their order.
void SortForumRank(std::vector<ForumRankData>& rows, std::string_view key, int order);

// What one row shows, apart from its sprites.
struct ForumRankRowLook {
    std::string price, rate, rankDiff;
    bool priceBackground = false;  // the limit fill behind the price
    enum class Tone { Up, Down, Stay, White } priceTone = Tone::Stay, rateTone = Tone::Stay, diffTone = Tone::Stay;
};
ForumRankRowLook LookOfRow(const ForumRankData& data);

class ForumRankItem : public EventToScroll {
public:
    static constexpr std::string_view ID_FMT_RANK_NEW = "UI_FRank_TRankNew";
    static constexpr std::string_view ID_FMT_RANK_UP = "UI_FRank_TRankUp";
    static constexpr std::string_view ID_FMT_RANK_DOWN = "UI_FRank_TRankDown";

    // Set in the row template.
    engine::Ref<TableText> txName, txPrice, txRate, txRankDiff;
    engine::Ref<engine::ui::Image> txPriceBg, imgItemBg, imgRankBg;
    std::vector<engine::Ref<engine::SpriteAsset>> itemBgSp, rankSp;
    std::vector<engine::Ref<TableText>> rankText;
    engine::ui::Color colorUp{1.0f, 0.302f, 0.310f}, colorDown{0.129f, 0.753f, 0.420f}, colorStay{0.933f, 0.949f, 0.973f};
    // Fills of a price at its limit, dark enough for white text on them.
    engine::ui::Color fillUp{0.776f, 0.157f, 0.157f}, fillDown{0.086f, 0.478f, 0.259f};

    int Index = -1;
    std::string StockNumber;

    void UpdateForumRankItem(int index, const ForumRankData& data, const Callback<ForumRankItem*>& cb);
    void OnClick() override;

private:
    Callback<ForumRankItem*> onClickItemCB_;
};

class ForumRankPage : public AutoUnloadBehaviour {
public:
    static constexpr std::string_view ID_FMT_PRICE = "UI_FRank_TPrice{0}";
    static constexpr std::string_view ID_FMT_RATE = "UI_FRank_TRate{0}";

    // Set in the template.
    engine::Ref<engine::ui::RecyclingList> scrollRect;
    engine::Ref<engine::SceneObject> sortNameBtn;
    engine::Ref<engine::ui::Image> sortPriceBtn, sortRateBtn;
    engine::Ref<TableText> txPriceOrder, txRateOrder;
    std::vector<engine::Ref<engine::SpriteAsset>> titleBtnSp;
    engine::Ref<engine::SceneObject> noDataGo;

    void Init();
    void ShowPage();
    void HidePage();
    void RegistOnSelectRankItemCB(const Callback<const std::string&>& cb);
    void UnregistOnSelectRankItemCB(const Callback<const std::string&>& cb);
    void RefreshPage();
    void SortDataList(std::string_view key, int order);

    void OnClickSortName();
    void OnClickSortPrice();
    void OnClickSortRate();

    const std::string& mainType() const noexcept { return mainType_; }
    int sortOrder() const noexcept { return sortOrder_; }
    int priceBtnState() const noexcept { return priceBtnState_; }
    int rateBtnState() const noexcept { return rateBtnState_; }

private:
    void OnScrollItem(int index, engine::SceneObject* cell);
    void OnSelectItem(ForumRankItem* item);
    void UpdateTitleLabelState();
    std::vector<ForumRankData>* dataList_ = nullptr;
    int priceBtnState_ = -1, rateBtnState_ = -1;
    Callback<const std::string&> onSelectRankItemCB_;
    std::string mainType_ = std::string(ForumRankCompareType::DEFAULT);
    int sortOrder_ = 0;
};

}  // namespace Korvane
