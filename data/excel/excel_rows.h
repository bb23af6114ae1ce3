#pragma once
// Row formats of the keyed design tables, field by field in stored order; the first field is the key.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "data/excel/excel_fields.h"

namespace Korvane::Excel {

using TextList = std::vector<std::string>;

// One account page's sheet layout.
struct AcctUISettingDef {
    std::string pageType;
    bool canModify = false;
    bool hasDetail = false;
    bool canOrder = false;
    TextList colTitleID;  // column title text ids; their number is the page's column count
    static constexpr auto Fields() {
        using R = AcctUISettingDef;
        return std::make_tuple(Field("pageType", &R::pageType), Field("canModify", &R::canModify),
                               Field("hasDetail", &R::hasDetail), Field("canOrder", &R::canOrder),
                               Field("colTitleID", &R::colTitleID));
    }
};

struct AvatarDef {
    int32_t avatarID = 0;
    std::string name;                   // text id
    std::string avatarImg;              // sprite path
    std::string createRoleDescription;  // text id
    TextList hubDescription;            // text ids, one shown at random
    int32_t cost_cashMoney = 0;
    int32_t cost_peek = 0;
    static constexpr auto Fields() {
        using R = AvatarDef;
        return std::make_tuple(
            Field("avatarID", &R::avatarID), Field("name", &R::name), Field("avatarImg", &R::avatarImg),
            Field("createRoleDescription", &R::createRoleDescription), Field("hubDescription", &R::hubDescription),
            Field("cost_cashMoney", &R::cost_cashMoney), Field("cost_peek", &R::cost_peek));
    }
};

// The one format of the five rank reward tables.
struct RankRewardsDef {
    int32_t rank = 0;
    int32_t peek = 0;
    int32_t money = 0;
    std::string mailTitle;
    static constexpr auto Fields() {
        using R = RankRewardsDef;
        return std::make_tuple(Field("rank", &R::rank), Field("peek", &R::peek), Field("money", &R::money),
                               Field("mailTitle", &R::mailTitle));
    }
};
using DailyAssetsRewardsDef = RankRewardsDef;
using DailyRewardsDef = RankRewardsDef;
using WeekRewardsDef = RankRewardsDef;
using MonthRewardsDef = RankRewardsDef;
using SeasonRewardsDef = RankRewardsDef;

struct HolidayDef {
    std::string holiday;     // "yyyyMMdd"
    bool isNoTrade = false;  // closed for trading, but still a settlement day
    static constexpr auto Fields() {
        using R = HolidayDef;
        return std::make_tuple(Field("holiday", &R::holiday), Field("isNoTrade", &R::isNoTrade));
    }
};

struct LevelRewardDef {
    int32_t lv = 0;
    int32_t money = 0;
    int32_t cash = 0;
    int32_t peek = 0;
    std::string title;
    static constexpr auto Fields() {
        using R = LevelRewardDef;
        return std::make_tuple(Field("lv", &R::lv), Field("money", &R::money), Field("cash", &R::cash),
                               Field("peek", &R::peek), Field("title", &R::title));
    }
};

struct LevelUpData {
    int32_t level = 0;
    int32_t exp = 0;  // cumulative experience at which the level is reached
    static constexpr auto Fields() {
        using R = LevelUpData;
        return std::make_tuple(Field("level", &R::level), Field("exp", &R::exp));
    }
};

struct ShareTitleDef {
    std::string uiType;
    std::string titleID;
    std::string questTitleID;
    std::string questDescID;
    bool showAp = false;
    bool showBp = false;
    bool showCash = false;
    bool showRealCash = false;
    bool showMoney = false;
    bool showCbp = false;
    bool showRecharge = false;
    static constexpr auto Fields() {
        using R = ShareTitleDef;
        return std::make_tuple(
            Field("uiType", &R::uiType), Field("titleID", &R::titleID), Field("questTitleID", &R::questTitleID),
            Field("questDescID", &R::questDescID), Field("showAp", &R::showAp), Field("showBp", &R::showBp),
            Field("showCash", &R::showCash), Field("showRealCash", &R::showRealCash), Field("showMoney", &R::showMoney),
            Field("showCbp", &R::showCbp), Field("showRecharge", &R::showRecharge));
    }
};

struct ShopGoodDef {
    std::string id;
    std::string category;  // "CATE_CASH" or "CATE_PEEK"
    int32_t order = 0;     // position within the category
    std::string name;
    std::string icon;  // file name under the path configuration's shop icon folder
    std::string description;
    int32_t receiveCash = 0;
    int32_t receiveMoney = 0;
    int32_t receivePeek = 0;
    static constexpr auto Fields() {
        using R = ShopGoodDef;
        return std::make_tuple(Field("id", &R::id), Field("category", &R::category), Field("order", &R::order),
                               Field("name", &R::name), Field("icon", &R::icon), Field("description", &R::description),
                               Field("receiveCash", &R::receiveCash), Field("receiveMoney", &R::receiveMoney),
                               Field("receivePeek", &R::receivePeek));
    }
};

struct StockCatDef {
    std::string stockCatID;
    std::string titleID;  // display name handed to the quote platform as it stands
    TextList stockIDs;    // stock codes in display order
    static constexpr auto Fields() {
        using R = StockCatDef;
        return std::make_tuple(Field("stockCatID", &R::stockCatID), Field("titleID", &R::titleID),
                               Field("stockIDs", &R::stockIDs));
    }
};

struct StockGroupDef {
    int32_t stockGroupID = 0;
    std::string titleID;   // display name handed to the quote platform as it stands
    TextList categoryIDs;  // stockCatIDs in order
    static constexpr auto Fields() {
        using R = StockGroupDef;
        return std::make_tuple(Field("stockGroupID", &R::stockGroupID), Field("titleID", &R::titleID),
                               Field("categoryIDs", &R::categoryIDs));
    }
};

struct StockDef {
    std::string stockID;  // the stock code, leading zeros kept
    std::string titleID;
    int32_t market = 0;
    static constexpr auto Fields() {
        using R = StockDef;
        return std::make_tuple(Field("stockID", &R::stockID), Field("titleID", &R::titleID),
                               Field("market", &R::market));
    }
};

struct TitleData {
    int32_t id = 0;
    int32_t lv = 0;
    std::string name;
    std::string forumIcon;
    int32_t forumWeight = 0;
    int32_t peek = 0;
    static constexpr auto Fields() {
        using R = TitleData;
        return std::make_tuple(Field("id", &R::id), Field("lv", &R::lv), Field("name", &R::name),
                               Field("forumIcon", &R::forumIcon), Field("forumWeight", &R::forumWeight),
                               Field("peek", &R::peek));
    }
};

struct TutorialData {
    int32_t sn = 0;
    int32_t setID = 0;
    int32_t order = 0;
    std::string img;   // file name under the tutorial image folder, or empty
    std::string text;  // text id
    static constexpr auto Fields() {
        using R = TutorialData;
        return std::make_tuple(Field("sn", &R::sn), Field("setID", &R::setID), Field("order", &R::order),
                               Field("img", &R::img), Field("text", &R::text));
    }
};

struct TutorialSetData {
    int32_t id = 0;
    int32_t lv = 0;
    static constexpr auto Fields() {
        using R = TutorialSetData;
        return std::make_tuple(Field("id", &R::id), Field("lv", &R::lv));
    }
};

}  // namespace Korvane::Excel
