/*
 * Ties each design table to its row and key types, its workbook and its asset name, and gives it a
 * cached way to be found at run time. Keyed tables build on KeyedTable and take their rows from a
 * separate row type, while settings tables build on SingleRowTable and hold their one row in their
 * own members. A call to instance() goes through Initialize() to FindRegisteredTable, and a cast
 * to the concrete class fills the cached reference. The loader therefore has to register a table
 * before its accessor can return it; until then instance() gives null.
 */
#pragma once
// The game's 21 design tables. Each class binds to its loaded asset through `instance()` on first use
// (looking it up in the table loader's registry under its class name) and keeps that binding until the
// asset is destroyed or `Destroy()` is called. `Add`, `Clear` and `Set` serve the export side only.

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "data/excel/base_excel.h"
#include "data/excel/excel_rows.h"

namespace Korvane::Excel {

// The registry lookup the accessors use (the table loader's GetDic).
engine::Object* FindRegisteredTable(const char* tableName);

// Takes a bare name without folder or extension: "AccountManager" becomes
// "Assets/StaticData/Excel/AccountManager.xls".
inline std::string WorkbookPath(const char* workbook) {
    return std::string("Assets/StaticData/Excel/") + workbook + ".xls";
}

// The static accessor every table class has.
template <class Self>
class TableAccessor {
public:
    // The result is null when the table is not registered or the registered object is of another
    // class, so callers have to test it. Fetch the pointer again rather than storing it, since a
    // new call is what notices that the asset has gone.
    static Self* instance() {
        Initialize();
        return cached_.get();
    }
    // A binding whose table is still loaded is kept, so repeated calls cost no registry search.
    // Otherwise the old binding is overwritten even when the cast yields null: a miss is not
    // remembered, and the next call searches again.
    static void Initialize() {
        if (const Self* table = cached_.get(); table && table->IsLoaded()) return;
        cached_ = dynamic_cast<Self*>(FindRegisteredTable(Self::kTableName));
    }
    // Drops the binding but not the table, so a following instance() finds the same table again if
    // it is still registered and loaded.
    static void Destroy() { cached_.reset(); }
    // Where the asset lives among the built-in resources.
    static std::string soFilePath() { return std::string("ResourcesAB/StaticData/") + Self::kTableName; }

private:
    // One reference per concrete table, because each Self makes a separate TableAccessor class.
    static inline engine::Ref<Self> cached_;
};

// Self is the derived class and has to provide kTableName and kWorkbook. TValue has to provide
// Fields(), whose first entry is the key.
template <class Self, class TKey, class TValue>
class KeyedTable : public BaseExcel<TKey, TValue>, public TableAccessor<Self> {
public:
    // Self is still incomplete while this base is being formed. Its constants can be read here
    // because a member body is instantiated later, once Self is complete.
    KeyedTable() { this->excelFilePath = WorkbookPath(Self::kWorkbook); }
    const char* TableName() const override { return Self::kTableName; }

    // Reordering the row type's Fields() so that another member comes first changes the table's
    // key. TKey has to match that member's type exactly: a converted key would be a temporary, and
    // the returned reference would dangle.
    static const TKey& KeyOf(const TValue& row) { return row.*(std::get<0>(TValue::Fields()).member); }

    // Takes the row's fields in field order.
    template <class... Args>
    bool Add(Args&&... fields) {
        // Brace initialisation rejects narrowing, so passing a double for an int32_t field fails
        // to compile. The row is built first because its key is read out of it.
        TValue row{std::forward<Args>(fields)...};
        return this->AddRow(KeyOf(row), row);
    }
    void Clear() { this->contents.Clear(); }
};

// There is no key and no row type here: the derived class declares the values as its own members
// and describes them in its own Fields().
template <class Self>
class SingleRowTable : public BaseExcel<>, public TableAccessor<Self> {
public:
    SingleRowTable() { excelFilePath = WorkbookPath(Self::kWorkbook); }
    const char* TableName() const override { return Self::kTableName; }
};

// The table name is the class name turned into text, so renaming a class also changes its registry
// key and its resource path. The list entry in the path configuration has to change with it.
#define KORVANE_TABLE_NAMES(cls, workbook)          \
    static constexpr const char* kTableName = #cls; \
    static constexpr const char* kWorkbook = workbook

// The workbook name is independent of the table name: this class is registered as
// "AcctUISettingTable" but names AccountManager.xls as its workbook.
class AcctUISettingTable final : public KeyedTable<AcctUISettingTable, std::string, AcctUISettingDef> {
public:
    KORVANE_TABLE_NAMES(AcctUISettingTable, "AccountManager");
};
class AvatarTable final : public KeyedTable<AvatarTable, int32_t, AvatarDef> {
public:
    KORVANE_TABLE_NAMES(AvatarTable, "AvatarTable");
};
// The daily assets, daily, week, month and season rewards tables name the same workbook, yet each
// has its own registry entry and asset.
class DailyAssetsRewardsTable final : public KeyedTable<DailyAssetsRewardsTable, int32_t, DailyAssetsRewardsDef> {
public:
    KORVANE_TABLE_NAMES(DailyAssetsRewardsTable, "RankingManager");
};
class DailyRewardsTable final : public KeyedTable<DailyRewardsTable, int32_t, DailyRewardsDef> {
public:
    KORVANE_TABLE_NAMES(DailyRewardsTable, "RankingManager");
};
class HolidayTable final : public KeyedTable<HolidayTable, std::string, HolidayDef> {
public:
    KORVANE_TABLE_NAMES(HolidayTable, "HolidayManager");
};
class LevelRewardTable final : public KeyedTable<LevelRewardTable, int32_t, LevelRewardDef> {
public:
    KORVANE_TABLE_NAMES(LevelRewardTable, "LevelRewardManage");
};
class LevelUpTable final : public KeyedTable<LevelUpTable, int32_t, LevelUpData> {
public:
    KORVANE_TABLE_NAMES(LevelUpTable, "LevelUpTable");
};
class MonthRewardsTable final : public KeyedTable<MonthRewardsTable, int32_t, MonthRewardsDef> {
public:
    KORVANE_TABLE_NAMES(MonthRewardsTable, "RankingManager");
};
class SeasonRewardsTable final : public KeyedTable<SeasonRewardsTable, int32_t, SeasonRewardsDef> {
public:
    KORVANE_TABLE_NAMES(SeasonRewardsTable, "RankingManager");
};
class ShareTitleSettingTable final : public KeyedTable<ShareTitleSettingTable, std::string, ShareTitleDef> {
public:
    KORVANE_TABLE_NAMES(ShareTitleSettingTable, "ShareTitleSettingTable");
};
class ShopItemTable final : public KeyedTable<ShopItemTable, std::string, ShopGoodDef> {
public:
    KORVANE_TABLE_NAMES(ShopItemTable, "ShopManager");
};
// Shares its workbook with StockGroupTable and StockNameTable. This table and StockNameTable are
// keyed by text, StockGroupTable by number.
class StockCatTable final : public KeyedTable<StockCatTable, std::string, StockCatDef> {
public:
    KORVANE_TABLE_NAMES(StockCatTable, "StockGroupTable");
};
class StockGroupTable final : public KeyedTable<StockGroupTable, int32_t, StockGroupDef> {
public:
    KORVANE_TABLE_NAMES(StockGroupTable, "StockGroupTable");
};
class StockNameTable final : public KeyedTable<StockNameTable, std::string, StockDef> {
public:
    KORVANE_TABLE_NAMES(StockNameTable, "StockGroupTable");
};
// Names the LevelUpTable workbook, but is registered and looked up separately from the
// LevelUpTable class.
class TitleTable final : public KeyedTable<TitleTable, int32_t, TitleData> {
public:
    KORVANE_TABLE_NAMES(TitleTable, "LevelUpTable");
};
class TutorialDataTable final : public KeyedTable<TutorialDataTable, int32_t, TutorialData> {
public:
    KORVANE_TABLE_NAMES(TutorialDataTable, "TutorialTable");
};
class TutorialSetTable final : public KeyedTable<TutorialSetTable, int32_t, TutorialSetData> {
public:
    KORVANE_TABLE_NAMES(TutorialSetTable, "TutorialTable");
};
class WeekRewardsTable final : public KeyedTable<WeekRewardsTable, int32_t, WeekRewardsDef> {
public:
    KORVANE_TABLE_NAMES(WeekRewardsTable, "RankingManager");
};

// Game rules: fees, times, name limits and the self-selected groups.
class GameSettingTable final : public SingleRowTable<GameSettingTable> {
public:
    KORVANE_TABLE_NAMES(GameSettingTable, "GameSettingManager");

    int32_t dataVersion = 0;
    int32_t initCash = 0;
    int32_t initMoney = 0;
    int32_t maxMailAmount = 0;
    int32_t minNameLimit = 0;
    int32_t maxNameLimit = 0;  // UTF-16 code units
    int32_t peekCost = 0;
    // As an example of the unit, 1000 is 0.1 percent, or 500 on a trade of 500,000.
    int32_t dealFee = 0;   // millionths of the traded value
    // A unit here is a thousand times larger than one of dealFee: 3 is 0.3 percent, or 1,500 on a
    // trade of 500,000.
    int32_t tradeTex = 0;  // thousandths of the traded value
    std::string marketOpenTime;
    std::string marketCloseTime;   // "HH:mm:ss", GMT+8
    std::string bookingStartTime;  // "HH:mm:ss", GMT+8
    int32_t selfSelectedGroupAmount = 0;
    int32_t stockAmountInSelfSelectedGroup = 0;

    // Overwrites the whole row without checking ranges. The first nine arguments share one type,
    // so two swapped values still compile; keep the order of the member declarations.
    void Set(int32_t dataVersion_, int32_t initCash_, int32_t initMoney_, int32_t maxMailAmount_, int32_t minNameLimit_,
             int32_t maxNameLimit_, int32_t peekCost_, int32_t dealFee_, int32_t tradeTex_, std::string marketOpenTime_,
             std::string marketCloseTime_, std::string bookingStartTime_, int32_t selfSelectedGroupAmount_,
             int32_t stockAmountInSelfSelectedGroup_) {
        dataVersion = dataVersion_;
        initCash = initCash_;
        initMoney = initMoney_;
        maxMailAmount = maxMailAmount_;
        minNameLimit = minNameLimit_;
        maxNameLimit = maxNameLimit_;
        peekCost = peekCost_;
        dealFee = dealFee_;
        tradeTex = tradeTex_;
        marketOpenTime = std::move(marketOpenTime_);
        marketCloseTime = std::move(marketCloseTime_);
        bookingStartTime = std::move(bookingStartTime_);
        selfSelectedGroupAmount = selfSelectedGroupAmount_;
        stockAmountInSelfSelectedGroup = stockAmountInSelfSelectedGroup_;
    }

    // Pairs each member with its text name. A new member needs an entry here as well as in Set, or
    // code that walks Fields() does not see it.
    static constexpr auto Fields() {
        using T = GameSettingTable;
        return std::make_tuple(
            Field("dataVersion", &T::dataVersion), Field("initCash", &T::initCash), Field("initMoney", &T::initMoney),
            Field("maxMailAmount", &T::maxMailAmount), Field("minNameLimit", &T::minNameLimit),
            Field("maxNameLimit", &T::maxNameLimit), Field("peekCost", &T::peekCost), Field("dealFee", &T::dealFee),
            Field("tradeTex", &T::tradeTex), Field("marketOpenTime", &T::marketOpenTime),
            Field("marketCloseTime", &T::marketCloseTime), Field("bookingStartTime", &T::bookingStartTime),
            Field("selfSelectedGroupAmount", &T::selfSelectedGroupAmount),
            Field("stockAmountInSelfSelectedGroup", &T::stockAmountInSelfSelectedGroup));
    }
};

// The tutorial set started by each screen.
class TutorialSettingTable final : public SingleRowTable<TutorialSettingTable> {
public:
    KORVANE_TABLE_NAMES(TutorialSettingTable, "TutorialTable");

    int32_t simulate = 0;
    int32_t account = 0;
    int32_t rank = 0;
    int32_t forum = 0;

    // The four arguments are all int32_t, so their order is the one thing that tells the screens
    // apart.
    void Set(int32_t simulate_, int32_t account_, int32_t rank_, int32_t forum_) {
        simulate = simulate_;
        account = account_;
        rank = rank_;
        forum = forum_;
    }
    static constexpr auto Fields() {
        using T = TutorialSettingTable;
        return std::make_tuple(Field("simulate", &T::simulate), Field("account", &T::account), Field("rank", &T::rank),
                               Field("forum", &T::forum));
    }
};

// Its peekCost is a separate value from the member of the same name in GameSettingTable; setting
// one leaves the other alone.
class VoteEventSettingTable final : public SingleRowTable<VoteEventSettingTable> {
public:
    KORVANE_TABLE_NAMES(VoteEventSettingTable, "VoteEventSettingTable");

    int32_t peekCost = 0;
    int32_t start_h = 0;
    int32_t start_m = 0;
    int32_t end_h = 0;
    int32_t end_m = 0;

    void Set(int32_t peekCost_, int32_t start_h_, int32_t start_m_, int32_t end_h_, int32_t end_m_) {
        peekCost = peekCost_;
        start_h = start_h_;
        start_m = start_m_;
        end_h = end_h_;
        end_m = end_m_;
    }
    static constexpr auto Fields() {
        using T = VoteEventSettingTable;
        return std::make_tuple(Field("peekCost", &T::peekCost), Field("start_h", &T::start_h),
                               Field("start_m", &T::start_m), Field("end_h", &T::end_h), Field("end_m", &T::end_m));
    }
};

#undef KORVANE_TABLE_NAMES

}  // namespace Korvane::Excel
