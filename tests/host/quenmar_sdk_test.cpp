/*
 * Plays the game's side of the QuenmarSdk host: calls its methods by name through NativeClass,
 * runs frames and checks the messages that come back. Messages are not sent inside the call but in
 * a later frame, so a test has to run Frame before Take. Many tests first run five frames and
 * discard the result, to get the login message out of the way. Answer feeds in what the game would
 * reply, and the host's records of groups, pages and calls show what it kept.
 */
#include <gtest/gtest.h>

#include "engine/native/native_bridge.h"
#include "host/host_test_support.h"
#include "host/quenmar_sdk.h"

namespace {

using engine::Json;
using engine::native::NativeArg;
using engine::native::NativeClass;
using host::MenuPage;
using host::QuenmarSdk;
namespace json = engine::json;

const std::string kClass(QuenmarSdk::kClassName);

class QuenmarSdkTest : public hosttest::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The clock is fixed: frames pass but the market time stays at 10:00, so quotes do not
        // depend on when the test runs.
        now = hosttest::MarketMicros("2025-01-06 10:00:00");
        ASSERT_TRUE(sdk.Start());
    }
    // Goes by class and method name, as the game does. The result is nullopt both for a method
    // that returns nothing and for a refused call, so a refusal has to be read from the log.
    std::optional<std::string> CallSdk(std::string_view method, std::vector<NativeArg> args = {}) {
        return NativeClass(kClass).Call(method, args);
    }
    // Plays the game's answer to the host.
    void Answer(std::string_view method, std::string_view text) { CallSdk(method, {std::string(text)}); }

    // Declared before sdk, whose clock reads it through this: members are built in order and
    // destroyed in reverse, so now exists for as long as sdk does.
    std::int64_t now = 0;
    QuenmarSdk sdk{hosttest::QuoteOptions(3, [this] { return now; })};
};

TEST_F(QuenmarSdkTest, ReadyMessageOnceInTheFrameAfterTheConfiguredOne) {
    EXPECT_TRUE(NativeClass(kClass));
    // With readyFrames at 3 the host is ready in frame 3, but its message leaves only in frame 4.
    for (int frame = 1; frame <= 3; ++frame) {
        Frame();
        EXPECT_TRUE(Take().empty()) << "frame " << frame;
    }
    EXPECT_TRUE(sdk.ready());
    Frame();
    auto got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].object, "QuenmarFinance");
    EXPECT_EQ(got[0].method, "OnQuenmarLoginSuccess");
    Frame(10);
    EXPECT_TRUE(Take().empty()) << "only once";
}

TEST_F(QuenmarSdkTest, QuotesAndDetailsAnswerOnALaterPump) {
    Frame(5);
    Take();
    EXPECT_EQ(CallSdk("GetSTKJSON", {std::string("2330")}), std::nullopt);
    EXPECT_TRUE(received.empty()) << "never inside the call";
    Frame();
    Json quote = TakeOneJson("OnQuenmarGetSTKJson");
    EXPECT_EQ(quote["code"], "2330");
    EXPECT_EQ(quote["name"], "台積電");
    EXPECT_EQ(quote["market"], 1);
    EXPECT_EQ(quote["bestBuyInfo"].size(), 5u);

    CallSdk("GetSTKDetail", {std::string("6488")});
    Frame();
    Json deals = TakeOneJson("OnQuenmarGetStockDetail");
    ASSERT_TRUE(deals.is_array());
    ASSERT_FALSE(deals.empty());
    hosttest::ExpectShape(deals[0], {{"datetime", "string"}, {"tradePrice", "string"}, {"tradeAmount", "string"}});

    // A code no exchange lists still gets an answer, so an asker never waits forever.
    CallSdk("GetSTKJSON", {std::string("9999")});
    CallSdk("GetSTKDetail", {std::string("9999")});
    Frame();
    auto got = Take();
    // Both replies come in one frame, in the order of the calls: the quote holds nothing but the
    // code, and the details are an empty array.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text, R"({"code":"9999"})");
    EXPECT_EQ(got[1].text, "[]");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "9999"));
}

TEST_F(QuenmarSdkTest, RepliesCanBeDelayedHeldAndReleasedOutOfOrder) {
    Frame(5);
    Take();
    // The delay counts frames on top of the usual one. Asked together, the detail comes in frame
    // 1, nothing in frame 2 and the quote in frame 3.
    sdk.SetReplyDelay(QuenmarSdk::Reply::Quote, 2);
    CallSdk("GetSTKJSON", {std::string("2330")});
    CallSdk("GetSTKDetail", {std::string("2330")});  // details keep their own delay
    Frame();
    EXPECT_EQ(TakeOneJson("OnQuenmarGetStockDetail").size(), 20u);
    Frame();
    EXPECT_TRUE(Take().empty());
    Frame();  // two frames after the detail
    EXPECT_EQ(TakeOneJson("OnQuenmarGetSTKJson")["code"], "2330");

    // A negative delay holds replies with no time limit, until ReleaseHeld lets them go.
    sdk.SetReplyDelay(QuenmarSdk::Reply::Quote, -1);
    CallSdk("GetSTKJSON", {std::string("2330")});
    CallSdk("GetSTKJSON", {std::string("2317")});
    Frame(20);
    EXPECT_TRUE(Take().empty());
    // Returns how many replies were let go. They still leave in the next frame, here 2317 before
    // 2330 although it was asked for second.
    EXPECT_EQ(sdk.ReleaseHeld(/*newestFirst=*/true), 2u);
    Frame();
    auto got = Take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(json::Parse(got[0].text).value()["code"], "2317");
    EXPECT_EQ(json::Parse(got[1].text).value()["code"], "2330");
    EXPECT_EQ(sdk.ReleaseHeld(), 0u);
}

TEST_F(QuenmarSdkTest, PagesOfItsOwnAreRecordedAndTheGamesPagesRoutedBack) {
    Frame(5);
    Take();
    // The codes may be left out, come as separate strings or come as one string array; all three
    // are recorded in the same form.
    EXPECT_EQ(CallSdk("showFinanceListUI"), "ok");
    EXPECT_EQ(CallSdk("showFinanceListUI", {std::string("2330"), std::string("2317")}), "ok");
    EXPECT_EQ(CallSdk("showFinanceListUI", {std::vector<std::string>{"1101"}}), "ok");
    CallSdk("showStockDiagramUIByCode", {std::string("2330")});
    CallSdk("OpenNativeSearch", {std::string("")});
    using Kind = QuenmarSdk::PageKind;
    const std::vector<std::pair<Kind, std::vector<std::string>>> expected = {{Kind::FinanceList, {}},
                                                                             {Kind::FinanceList, {"2330", "2317"}},
                                                                             {Kind::FinanceList, {"1101"}},
                                                                             {Kind::Diagram, {"2330"}},
                                                                             {Kind::Search, {}}};
    // A fatal check, because the loop below indexes both lists with the same i.
    ASSERT_EQ(sdk.pages().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sdk.pages()[i].kind, expected[i].first) << i;
        EXPECT_EQ(sdk.pages()[i].codes, expected[i].second) << i;
    }
    Frame();
    EXPECT_TRUE(Take().empty()) << "these pages send nothing";

    // These pages are the game's, so the host sends the number back and has no page of its own
    // open. Pages 1 and 2 are the host's.
    for (std::int32_t page : {0, 3, 4, 5}) {
        CallSdk("showUINative", {page});
        EXPECT_FALSE(sdk.currentPage()) << page;
        Frame();
        Json menu = TakeOneJson("ShowEngineMenuPage");
        EXPECT_EQ(json::Write(menu), R"({"uiType":)" + std::to_string(page) + "}");
    }

    // The host shows this page itself, but the stocks on it are the game's, so it asks for group
    // 1.
    CallSdk("showUINative", {std::int32_t{2}});
    ASSERT_TRUE(sdk.currentPage());
    EXPECT_EQ(sdk.currentPage()->kind, Kind::SelfSelected);
    Frame();
    auto got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "OnQuenmarRequestSelfSelectedGroup");
    EXPECT_EQ(got[0].text, "1");
    // Calls that opened no page of the host's are recorded too: 5 page calls, 4 routed back and
    // this last one make 10.
    EXPECT_EQ(sdk.calls().size(), 10u);
    EXPECT_EQ(sdk.calls().back().method, "showUINative");
}

TEST_F(QuenmarSdkTest, TheStockListAsksTheGameForGroupsCategoriesAndStocks) {
    Frame(5);
    Take();
    // Starts a chain in which an answer leads to the next question about its first entry: the
    // groups to the categories of group 1, those to the stocks of c1. A question goes out in a
    // later frame, hence the Frame after each step.
    CallSdk("showUINative", {std::int32_t{1}});
    Frame();
    auto got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GetStockGroups");
    EXPECT_EQ(got[0].text, "");

    Answer("OnGetStockGroup", R"([{"Key1":"1","Key2":"上市"},{"Key1":"2","Key2":"上櫃"}])");
    Frame();
    got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GetStockCategorys");
    EXPECT_EQ(got[0].text, "1");

    // The payload does not name its group, so the categories are filed under the one last asked
    // about, here 1.
    Answer("OnGetStockCategories", R"([{"Key1":"c1","Key2":"水泥"},{"Key1":"c2","Key2":"食品"}])");
    Frame();
    got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GetStocks");
    EXPECT_EQ(got[0].text, "c1");

    Answer("OnGetStocks", R"({"categoryId":"c1","categoryName":"水泥","stocks":["1101","1102"]})");
    // Set by the answer itself, with no frame in between.
    EXPECT_EQ(sdk.browsedGroup(), "1");
    EXPECT_EQ(sdk.browsedCategory(), "c1");

    sdk.NextCategory(true);
    Frame();
    EXPECT_EQ(json::Write(TakeOneJson("GetNextCategory")), R"({"plus":true,"group":1,"category":"c1"})");
    // The browsed category moves to the one named in the answer, even though it holds no stocks.
    Answer("OnGetNextCategory", R"({"categoryId":"c2","categoryName":"食品","stocks":[]})");
    EXPECT_EQ(sdk.browsedCategory(), "c2");

    const auto& g = sdk.groups();
    ASSERT_EQ(g.stockGroups.size(), 2u);
    EXPECT_EQ(g.stockGroups[1].id, "2");
    EXPECT_EQ(g.stockGroups[1].name, "上櫃");
    ASSERT_EQ(g.categories.at("1").size(), 2u);
    EXPECT_EQ(g.categories.at("1")[1].name, "食品");
    EXPECT_EQ(g.stocks.at("c1").stocks, (std::vector<std::string>{"1101", "1102"}));
    EXPECT_TRUE(g.stocks.at("c2").stocks.empty());

    // The game's empty answers (no such group or category) change nothing.
    Answer("OnGetStocks", "");
    EXPECT_EQ(sdk.browsedCategory(), "c2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no such stock category"));
}

TEST_F(QuenmarSdkTest, SelfSelectedGroupsAreKeptAndChangesSentInTheirForm) {
    // A full answer replaces the whole set, while a selected one sets a single group and makes it
    // the shown one. The empty full answer clears what the first two left, so only group 5
    // remains.
    Answer("OnGetAllSelfGroup", R"({"1":["2330"],"2":[]})");
    Answer("OnGetSelectedGroup", R"({"3":["2317","2454"]})");
    Answer("OnGetAllSelfGroup", "{}");  // no groups any more
    Answer("OnGetSelectedGroup", R"({"5":[]})");
    // A reference to the live record, so the full answer given below shows up in it without asking
    // again.
    const auto& self = sdk.groups().selfSelected;
    ASSERT_EQ(self.size(), 1u);
    EXPECT_TRUE(self.at(5).empty());
    EXPECT_EQ(sdk.shownSelfSelectedGroup(), 5);
    Answer("OnGetAllSelfGroup", R"({"1":["2330"],"2":["2317","2454"]})");
    EXPECT_EQ(self.at(2), (std::vector<std::string>{"2317", "2454"}));

    Frame(5);
    Take();
    sdk.ShowSelfSelectedGroup(0);  // the game wraps it round
    // The last argument becomes the add field, 1 for adding and 0 for removing.
    // RefreshSelfSelected sends the whole list of the group instead.
    sdk.ChangeSelfSelected(1, "2330", true);
    sdk.ChangeSelfSelected(2, "2317", false);
    sdk.RefreshSelfSelected(2, {"2330", "1101"});
    Frame();
    auto got = Take();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].method, "OnQuenmarRequestSelfSelectedGroup");
    EXPECT_EQ(got[0].text, "0");
    EXPECT_EQ(got[1].method, "OnQuenmarChangeSelfSelectedGroup");
    EXPECT_EQ(got[1].text, R"({"group":1,"add":1,"stk":"2330"})");
    EXPECT_EQ(got[2].text, R"({"group":2,"add":0,"stk":"2317"})");
    EXPECT_EQ(got[3].text, R"({"group":2,"refresh":["2330","1101"]})");
}

TEST_F(QuenmarSdkTest, PageActionsSendTheMenuPageAndStockMessages) {
    Frame(5);
    Take();
    CallSdk("showUINative", {std::int32_t{1}});
    Frame();
    // Discards the question about stock groups that opening page 1 sends, so that the later batch
    // holds only the page actions.
    Take();
    sdk.Trade("2330", 1);
    EXPECT_FALSE(sdk.currentPage()) << "the trading screen is the game's";
    CallSdk("showUINative", {std::int32_t{2}});
    Frame();
    Take();
    // Trading from page 2 also closes it, so from is 2 in this message and absent from the one for
    // 1101.
    sdk.Trade("6488", 0);
    sdk.Trade("1101", 0);  // from no page of its own
    sdk.TapMenu(MenuPage::Forum);
    sdk.PickStock("2454");
    sdk.ShowMessage("連線中斷");
    Frame();
    auto got = Take();
    ASSERT_EQ(got.size(), 5u);
    for (const auto& m : got) EXPECT_EQ(m.object, "QuenmarFinance");
    EXPECT_EQ(got[0].method, "ShowEngineMenuPage");
    EXPECT_EQ(got[0].text, R"({"uiType":5,"param":{"stk":"6488","dealType":0,"from":2}})");
    EXPECT_EQ(got[1].text, R"({"uiType":5,"param":{"stk":"1101","dealType":0}})");
    EXPECT_EQ(got[2].text, R"({"uiType":4})");
    EXPECT_EQ(got[3].method, "OnQuenmarReceiveStockCode");
    EXPECT_EQ(got[3].text, "2454");
    EXPECT_EQ(got[4].method, "OnQuenmarShowMessage");
    EXPECT_EQ(got[4].text, R"({"MSG":"連線中斷"})");
}

TEST_F(QuenmarSdkTest, TradeFromTheStockListNamesItAsTheOrigin) {
    CallSdk("showUINative", {std::int32_t{1}});
    sdk.Trade("2330", 1);
    // These are the first frames of the test, so the login message lands in the same batch and the
    // trade has to be searched for.
    Frame(5);
    bool found = false;
    for (const auto& m : Take())
        if (m.method == "ShowEngineMenuPage") {
            EXPECT_EQ(m.text, R"({"uiType":5,"param":{"stk":"2330","dealType":1,"from":1}})");
            found = true;
        }
    // Without this, a batch with no trade message would pass, as the loop would have checked
    // nothing.
    EXPECT_TRUE(found);
}

TEST_F(QuenmarSdkTest, MalformedCallsAndPayloadsAreRefusedWithALogLine) {
    // Gives the host a valid group to hold, so that the end of the test can show that no refused
    // payload overwrote it.
    Answer("OnGetAllSelfGroup", R"({"1":["2330"]})");
    Frame(5);
    Take();
    log.Clear();
    // The brackets balance, so this is well-formed JSON: 300 arrays inside one another, with no
    // group object anywhere.
    std::string deep(300, '[');
    deep += std::string(300, ']');
    struct Case {
        const char* method;
        std::vector<NativeArg> args;
        const char* logged;
    };
    // Covers missing, extra and wrongly typed arguments, page numbers outside 0 to 5, a method
    // name that differs only in letter case, and payloads that do not parse or have the wrong
    // shape. Arguments are not converted: a page number sent as text is refused, and so is a stock
    // code sent as a number.
    const std::vector<Case> cases = {
        {"GetSTKJSON", {}, "GetSTKJSON refused"},
        {"GetSTKJSON", {std::int32_t{2330}}, "GetSTKJSON refused"},
        {"GetSTKDetail", {std::string("2330"), std::string("x")}, "GetSTKDetail refused"},
        {"showUINative", {std::string("1")}, "showUINative refused"},
        {"showUINative", {std::int32_t{9}}, "no menu page 9"},
        {"showUINative", {std::int32_t{-1}}, "no menu page -1"},
        {"showFinanceListUI", {std::int32_t{1}}, "showFinanceListUI refused"},
        {"showStockDiagramUIByCode", {}, "showStockDiagramUIByCode refused"},
        {"OpenNativeSearch", {}, "OpenNativeSearch refused"},
        {"getSTKJson", {std::string("2330")}, "no method getSTKJson"},
        {"OnGetStockGroup", {std::string("not json")}, "OnGetStockGroup refused"},
        {"OnGetStockGroup", {std::string("{}")}, "OnGetStockGroup refused"},
        {"OnGetStockGroup", {std::string(R"([{"Key1":1,"Key2":"上市"}])")}, "OnGetStockGroup refused"},
        {"OnGetStockGroup", {deep}, "OnGetStockGroup refused"},
        {"OnGetStockGroup", {}, "OnGetStockGroup refused"},
        {"OnGetStockCategories", {std::string("[]")}, "no categories were asked for"},
        {"OnGetStocks", {std::string(R"({"categoryId":"c1"})")}, "OnGetStocks refused"},
        {"OnGetNextCategory",
         {std::string(R"({"categoryId":"c1","categoryName":"x","stocks":[1]})")},
         "OnGetNextCategory refused"},
        {"OnGetAllSelfGroup", {std::string(R"({"one":["2330"]})")}, "OnGetAllSelfGroup refused"},
        {"OnGetAllSelfGroup", {std::string(R"(["2330"])")}, "OnGetAllSelfGroup refused"},
        {"OnGetSelectedGroup", {std::string(R"({"1":[],"2":[]})")}, "not exactly one group"},
        {"OnGetSelectedGroup", {std::string(R"({"1":"2330"})")}, "OnGetSelectedGroup refused"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a warning left by an earlier one cannot satisfy the
        // check.
        log.Clear();
        EXPECT_EQ(CallSdk(c.method, c.args), std::nullopt) << c.method;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.method << ": " << log.Dump();
    }
    Frame();
    EXPECT_TRUE(Take().empty()) << "a refused call sends nothing";
    EXPECT_TRUE(sdk.groups().stockGroups.empty());
    EXPECT_EQ(sdk.groups().selfSelected.at(1), std::vector<std::string>{"2330"}) << "what was kept stays";
    EXPECT_FALSE(sdk.currentPage());
}

TEST_F(QuenmarSdkTest, StoppingUnregistersTheClass) {
    // Has to come first: the later checks look the class up by name, and a host still registered
    // would answer to it.
    sdk.Stop();
    EXPECT_FALSE(NativeClass(kClass));
    Frame(5);
    EXPECT_TRUE(Take().empty()) << "a stopped platform never becomes ready";
    {
        // Not stopped by hand: leaving the scope has to unregister the class, as the check after
        // the block shows.
        QuenmarSdk other{hosttest::QuoteOptions(1)};
        ASSERT_TRUE(other.Start());
        EXPECT_TRUE(NativeClass(kClass));
    }
    EXPECT_FALSE(NativeClass(kClass));

    host::QuenmarOptions nowhere;
    // With no resources to load, Start fails, fills in the error text, logs, and must leave no
    // class registered behind it.
    nowhere.resourcesDir = "/nonexistent";
    QuenmarSdk broken{nowhere};
    std::string error;
    EXPECT_FALSE(broken.Start(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(NativeClass(kClass));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "QuenmarSDKInterface"));
}

}  // namespace
