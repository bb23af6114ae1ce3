/*
 * Checks the rank list's logic without drawing it: one function sorts rows by price, rate or rank,
 * another turns a row into its texts and tones, and clicks on the page's headers reorder the list
 * held by ForumDataSystem. The first two groups work on plain values; the last needs the engine
 * fixture, because the page is a component on a scene object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "screens/web/forum_rank_page.h"
#include "support/engine_fixture.h"

namespace {

using namespace Korvane;
using Tone = ForumRankRowLook::Tone;

// Price, rate and rank each put these four rows in a different order, so a sort by the wrong key
// can't pass.
std::vector<ForumRankData> Rows() {
    std::vector<ForumRankData> rows(4);
    const char* codes[] = {"2330", "2317", "2454", "2303"};
    const float prices[] = {600, 100, 900, 50};
    const float rates[] = {1.5f, -2.0f, 9.5f, 0};
    for (int i = 0; i < 4; ++i) {
        rows[static_cast<size_t>(i)].StockID = codes[i];
        rows[static_cast<size_t>(i)].Rank = i + 1;
        rows[static_cast<size_t>(i)].Price = prices[i];
        rows[static_cast<size_t>(i)].Rate = rates[i];
    }
    return rows;
}

std::vector<std::string> Codes(const std::vector<ForumRankData>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.StockID);
    return out;
}

TEST(ForumRank, SortingByEachKeyAndOrder) {
    struct Case {
        std::string_view key;
        int order;
        std::vector<std::string> expected;
    };
    // Order 0 is descending and 1 ascending for every key. DEFAULT sorts by Rank, so 1 gives ranks
    // 1, 2, 3, 4 and 0 gives them backwards.
    const std::vector<Case> cases = {
        {ForumRankCompareType::PRICE, 0, {"2454", "2330", "2317", "2303"}},
        {ForumRankCompareType::PRICE, 1, {"2303", "2317", "2330", "2454"}},
        {ForumRankCompareType::RATE, 0, {"2454", "2330", "2303", "2317"}},
        {ForumRankCompareType::RATE, 1, {"2317", "2303", "2330", "2454"}},
        {ForumRankCompareType::DEFAULT, 1, {"2330", "2317", "2454", "2303"}},
        {ForumRankCompareType::DEFAULT, 0, {"2303", "2454", "2317", "2330"}},
    };
    for (const auto& c : cases) {
        auto rows = Rows();
        SortForumRank(rows, c.key, c.order);
        EXPECT_EQ(Codes(rows), c.expected) << c.key << " " << c.order;
    }
    // A missing quote (NaN) sorts lowest and keeps the order strict.
    auto rows = Rows();
    // At 600, 2330 would come second in descending order; without a price it drops to the end. A
    // plain < is false both ways against NaN, which breaks the ordering std::sort relies on.
    rows[0].Price = std::nanf("");
    SortForumRank(rows, ForumRankCompareType::PRICE, 0);
    EXPECT_EQ(Codes(rows).back(), "2330");
}

TEST(ForumRank, RowsColourPricesRatesAndRankChanges) {
    // The fill needs a rate beyond 9 in size: -9.01 has it, exactly 9.0 does not. With the fill
    // the price turns white while the rate keeps its own tone. A diff of 999 is a new entry, not a
    // climb, and has the Stay tone.
    struct Case {
        float rate;
        int diff;
        bool background;
        Tone price, rateTone, diffTone;
        const char* rateText;
        const char* diffText;
    };
    // Without the text table loaded the texts are their ids with the number filled in.
    const std::vector<Case> cases = {
        {9.5f, 999, true, Tone::White, Tone::Up, Tone::Stay, "+9.50%", "UI_FRank_TRankNew"},
        {-9.01f, -3, true, Tone::White, Tone::Down, Tone::Down, "-9.01%", "UI_FRank_TRankDown"},
        {9.0f, 2, false, Tone::Up, Tone::Up, Tone::Up, "+9.00%", "UI_FRank_TRankUp"},
        {0.0f, 0, false, Tone::Stay, Tone::Stay, Tone::Stay, "+0.00%", ""},
    };
    for (const auto& c : cases) {
        ForumRankData d;
        d.Price = 1234.5f;
        d.Rate = c.rate;
        d.RankDiff = c.diff;
        const ForumRankRowLook look = LookOfRow(d);
        EXPECT_EQ(look.price, "1,234.50");
        EXPECT_EQ(look.priceBackground, c.background) << c.rate;
        EXPECT_EQ(look.priceTone, c.price) << c.rate;
        EXPECT_EQ(look.rateTone, c.rateTone) << c.rate;
        EXPECT_EQ(look.rate, c.rateText);
        EXPECT_EQ(look.diffTone, c.diffTone) << c.diff;
        EXPECT_EQ(look.rankDiff, c.diffText) << c.diff;
    }
}

using ForumRankHeaders = testing_support::EngineTest;

TEST_F(ForumRankHeaders, ThePriceHeaderCyclesAndTheRateHeaderStartsItsOwnCycle) {
    auto& list = ForumDataSystem::Instance()->RankDataList();
    list = Rows();
    auto* page = engine::SceneObject::Create("Rank")->AddComponent<ForumRankPage>();
    page->OnClickSortPrice();
    EXPECT_EQ(Codes(list), (std::vector<std::string>{"2454", "2330", "2317", "2303"}));
    EXPECT_EQ(page->priceBtnState(), 0);
    page->OnClickSortPrice();
    EXPECT_EQ(Codes(list), (std::vector<std::string>{"2303", "2317", "2330", "2454"}));
    // The third click ends the cycle 0, 1, -1 and puts the rows back by Rank.
    page->OnClickSortPrice();
    EXPECT_EQ(Codes(list), (std::vector<std::string>{"2330", "2317", "2454", "2303"}));
    EXPECT_EQ(page->priceBtnState(), -1);
    page->OnClickSortPrice();
    // The price header stands at 0 here; sorting by rate starts its own state at 0 and sets price
    // back to -1.
    page->OnClickSortRate();
    EXPECT_EQ(page->mainType(), "RATE");
    EXPECT_EQ(page->rateBtnState(), 0);
    EXPECT_EQ(page->priceBtnState(), -1);
    // Hiding resets the header's state, but mainType keeps the last key.
    page->HidePage();
    EXPECT_EQ(page->rateBtnState(), -1);
    EXPECT_EQ(page->mainType(), "RATE");
}

}  // namespace
