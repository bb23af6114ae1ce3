/*
 * Tests how a StockItem fills itself from quote JSON, how it ranks against another item, and how
 * its last deals arrive. The fixture registers a fake native host and then starts the platform
 * bridge. UpdateLastDealInfo only sends a request, which the fake records; the test plays the
 * answer itself through OnQuenmarGetStockDetail. That gap between question and answer lets a test
 * slip in a second request, a destroyed callback target or a freed item.
 */
#include "model/market/stock_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/native/native_bridge.h"
#include "flow/quenmar_platform.h"
#include "model/model_fixture.h"

namespace {

// The quote SDK: records what it was asked.
class FakeSdk : public engine::native::NativeHost {
public:
    // Joins the method and its first argument into one text, such as "GetSTKDetail 2330". An empty
    // argument list or a first argument that is not a string throws here. The empty return means
    // no answer comes back by value; deals come later through the bridge.
    std::optional<std::string> CallStatic(std::string_view method,
                                          const std::vector<engine::native::NativeArg>& args) override {
        calls.push_back(std::string(method) + " " + std::get<std::string>(args.at(0)));
        return std::nullopt;
    }
    std::vector<std::string> calls;
};

class Waiter : public engine::Component {
public:
    void Done() { ++done; }
    int done = 0;
};

class StockItemTest : public model_tests::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        sdk = std::make_shared<FakeSdk>();
        engine::native::RegisterHost(std::string(Korvane::QuenmarPlatform::API_CLASS_NAME), sdk);
        // Must follow the registration: a bridge initialised while no host is registered sends no
        // requests, as the last test shows.
        Korvane::QuenmarPlatform::Instance()->Init();
    }
    void TearDown() override {
        // The last test has already unregistered this name when it gets here, so a second
        // unregistration has to be harmless.
        engine::native::UnregisterHost(Korvane::QuenmarPlatform::API_CLASS_NAME);
        ModelTest::TearDown();
    }
    static engine::Json Parse(const std::string& text) { return engine::json::Parse(text).value(); }
    Waiter* MakeWaiter() { return engine::SceneObject::Create("waiter")->AddComponent<Waiter>(); }
    static Korvane::Callback<> Done(Waiter* w) { return Korvane::Callback<>::Bind(w, &Waiter::Done); }

    std::shared_ptr<FakeSdk> sdk;
};

TEST_F(StockItemTest, QuotesOverwriteWhatTheyCarry) {
    StockItem item(Parse(R"({"code": 2330, "name": "台積電", "lastPrice": "590.5", "preClosePrice": "585",
        "limitRisePrice": "643", "limitFallPrice": "527", "change": "5.5", "changeRange": "0.94",
        "highPrice": "592", "lowPrice": "584", "market": "1",
        "bestBuyInfo": ["590_120", "589.5_7_x", "bad"], "bestSellInfo": ["591_3"]})"));
    // The code came as a JSON number and is kept as text.
    EXPECT_EQ(item.StockID(), "2330");
    EXPECT_EQ(item.Name(), "台積電");
    EXPECT_EQ(item.LastPrice(), 590.5f);
    EXPECT_EQ(item.PreClosePrice(), 585.0f);
    EXPECT_EQ(item.Change(), 5.5f);
    EXPECT_EQ(item.ChangeRange(), 0.94f);
    EXPECT_EQ(item.HighPrice(), 592.0f);
    EXPECT_EQ(item.LowPrice(), 584.0f);
    EXPECT_EQ(item.MarketType(), 1);
    EXPECT_TRUE(item.PriceHasLimit());
    // Three bid texts give two entries: "590_120" is price 590 and count 120, "589.5_7_x" gives
    // 589.5 and 7 with its third part ignored, and "bad" is dropped with one log line.
    ASSERT_EQ(item.BestBuyInfoList().size(), 2u);
    EXPECT_EQ(item.BestBuyInfoList()[1].price, 589.5f);
    EXPECT_EQ(item.BestBuyInfoList()[1].count, 7);
    EXPECT_EQ(log.Count("[Oreth] stock item best info fail"), 1u);

    // Each member is judged on its own: the unusable price texts and bid list leave their old
    // values, while the market in the same update is still taken.
    item.UpdateByServerData(Parse(R"({"lastPrice": 23.5, "highPrice": "abc", "market": 4294967298,
                                      "bestBuyInfo": "590_1"})"));
    EXPECT_EQ(item.LastPrice(), 590.5f);  // a JSON number is no price text
    EXPECT_EQ(item.HighPrice(), 592.0f);
    // 4294967298 is 2^32 + 2, so the low 32 bits leave 2.
    EXPECT_EQ(item.MarketType(), 2);  // a long is cut to 32 bits
    EXPECT_EQ(item.BestBuyInfoList().size(), 2u);  // not an array: unchanged
    item.UpdateByServerData(Parse(R"({"lastPrice": "23.5"})"));
    EXPECT_EQ(item.LastPrice(), 23.5f);
    EXPECT_EQ(item.PreClosePrice(), 585.0f);
    EXPECT_EQ(item.BestSaleInfoList().size(), 1u);  // no "bestSellInfo": the asks stay
    // An empty array is a real value and empties the list, unlike a missing member.
    item.UpdateByServerData(Parse(R"({"bestSellInfo": []})"));
    EXPECT_TRUE(item.BestSaleInfoList().empty());
    // An update that is not an object changes nothing and must not throw.
    item.UpdateByServerData(Parse("[1, 2]"));
    EXPECT_EQ(item.StockID(), "2330");

    // Only the upper limit is given here; one limit alone does not count as a price limit.
    StockItem noLimit(Parse(R"({"limitRisePrice": "10"})"));
    EXPECT_FALSE(noLimit.PriceHasLimit());
}

TEST_F(StockItemTest, SortKeys) {
    StockItem cheap(Parse(R"({"code": "1101", "name": "B", "lastPrice": "10", "changeRange": "1"})"));
    StockItem dear(Parse(R"({"code": "2330", "name": "A", "lastPrice": "12", "changeRange": "1"})"));
    EXPECT_EQ(cheap.SortGameItemByType(dear, CompareItemType::LAST_PRICE), 1);  // the dearer sorts first
    EXPECT_EQ(dear.SortGameItemByType(cheap, CompareItemType::LAST_PRICE), -1);
    EXPECT_EQ(cheap.SortGameItemByType(dear, CompareItemType::CHANGE_RANGE), 0);
    // Code and name sort ascending, the opposite of price: "1101" comes before "2330", and "B"
    // after "A".
    EXPECT_EQ(cheap.SortGameItemByType(dear, CompareItemType::KIND_ID), -1);
    EXPECT_EQ(cheap.SortGameItemByType(dear, CompareItemType::NAME), 1);
    EXPECT_EQ(cheap.SortGameItemByType(dear, CompareItemType::OBTAIN_ORDER), 0);
    // An unknown key gives its own marker, so callers can tell "not comparable" from the 0 of a
    // tie.
    EXPECT_EQ(cheap.SortGameItemByType(dear, "VOLUME"), StockItem::NOT_COMPARE_RESULT);
    // CompareTo reports a tie although code, name and price all differ, so it can't be used to
    // tell items apart.
    EXPECT_EQ(cheap.CompareTo(dear), 0);
}

TEST_F(StockItemTest, LastDealsArriveThroughTheBridge) {
    StockItem item(Parse(R"({"code": "2330", "preClosePrice": "50"})"));
    Waiter* w = MakeWaiter();
    item.UpdateLastDealInfo(Done(w));
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"GetSTKDetail 2330"}));
    // The bare 7 is skipped without losing the rows around it, and the last row counts although it
    // has no time or amount.
    Korvane::QuenmarPlatform::Instance()->OnQuenmarGetStockDetail(R"([
        {"datetime": "2024-05-06 09:00:01", "tradePrice": "50.5", "tradeAmount": "3"},
        7,
        {"tradePrice": "49.95"}])");
    EXPECT_EQ(w->done, 1);
    ASSERT_EQ(item.LastDealInfoList().size(), 2u);
    EXPECT_EQ(item.LastDealInfoList()[0].Time, "2024-05-06 09:00:01");
    EXPECT_EQ(item.LastDealInfoList()[0].Amount, 3);
    EXPECT_EQ(item.LastDealInfoList()[0].DiffPrice, 0.5f);
    // 49.95 against the previous close of 50. The comparison is exact, and a plain float
    // subtraction would give about -0.0499992, so the difference has to be worked out more
    // precisely or rounded.
    EXPECT_EQ(item.LastDealInfoList()[1].DiffPrice, -0.05f);

    // Not an array: the list stays and the completion still runs; the answer is used once.
    item.UpdateLastDealInfo(Done(w));
    Korvane::QuenmarPlatform::Instance()->OnQuenmarGetStockDetail("{}");
    Korvane::QuenmarPlatform::Instance()->OnQuenmarGetStockDetail("[]");
    EXPECT_EQ(w->done, 2);
    EXPECT_EQ(item.LastDealInfoList().size(), 2u);
}

TEST_F(StockItemTest, OnlyTheLatestDetailRequestIsAnswered) {
    StockItem a(Parse(R"({"code": "1101"})"));
    StockItem b(Parse(R"({"code": "2330"})"));
    Waiter* wa = MakeWaiter();
    Waiter* wb = MakeWaiter();
    a.UpdateLastDealInfo(Done(wa));
    b.UpdateLastDealInfo(Done(wb));
    // The answer carries no stock code, so it goes to whoever asked last. The first item's request
    // is dropped: its completion never runs and its list stays empty.
    Korvane::QuenmarPlatform::Instance()->OnQuenmarGetStockDetail(R"([{"tradePrice": "1"}])");
    EXPECT_EQ(wa->done, 0);
    EXPECT_EQ(wb->done, 1);
    EXPECT_TRUE(a.LastDealInfoList().empty());
}

TEST_F(StockItemTest, NoCodeNoDeadTargetNoFreedItem) {
    StockItem nameless;
    Waiter* w = MakeWaiter();
    // Without a code there is nothing to ask for, so no request reaches the host.
    nameless.UpdateLastDealInfo(Done(w));
    EXPECT_TRUE(sdk->calls.empty());

    StockItem item(Parse(R"({"code": "2330"})"));
    item.UpdateLastDealInfo(Done(w));
    // Only the callback's target dies; the item lives on, so its list must still be filled while
    // the completion is skipped.
    engine::DestroyImmediate(w->gameObject());
    Korvane::QuenmarPlatform::Instance()->OnQuenmarGetStockDetail(R"([{"tradePrice": "1"}])");  // the screen is gone
    EXPECT_EQ(item.LastDealInfoList().size(), 1u);

    {
        StockItem shortLived(Parse(R"({"code": "1101"})"));
        shortLived.UpdateLastDealInfo({});
    }
    Korvane::QuenmarPlatform::Instance()->OnQuenmarGetStockDetail("[]");  // the item is gone: nothing to touch

    engine::native::UnregisterHost(Korvane::QuenmarPlatform::API_CLASS_NAME);
    Korvane::QuenmarPlatform::Instance()->Init();  // a bridge started without the SDK
    item.UpdateLastDealInfo({});
    // The two calls are the earlier ones for 2330 and 1101.
    EXPECT_EQ(sdk->calls.size(), 2u);  // no SDK: nothing asked
}

}  // namespace
