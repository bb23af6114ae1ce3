// The quote platform's bridge: calls to the SDK's class, its answers and requests, the menu pages it
// opens, the hand-over to its own pages, and the payloads it refuses.
#include "flow/quenmar_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/excel/excel_tables.h"
#include "engine/core/scene_object.h"
#include "engine/core/send_message.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_model.h"
#include "flow/user.h"
#include "flow_fixture.h"
#include "model/tutorial/tutorial_system.h"
#include "protocol/messages/daily_volume_pay_messages.h"
#include "screens/trading/simulate_ui_params.h"

using namespace Korvane;

namespace {

// Receives answers as a component on a scene object, so that a test can destroy it and see what
// happens to a callback whose target is gone.
class Asker : public engine::Component {
public:
    // Writing the parsed value back gives compact text, which is why the expected answers have no
    // spaces where the payloads sent do.
    void Got(const engine::Json& json) { answers.push_back(engine::json::Write(json)); }
    std::vector<std::string> answers;
};

class QuoteBridge : public flow_tests::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The host must be registered before Init, which decides from the presence of this class
        // whether the SDK is ready.
        engine::native::RegisterHost(std::string(QuenmarPlatform::API_CLASS_NAME), sdk);
        bridge = QuenmarPlatform::Instance();
        bridge->Init();
    }
    void TearDown() override {
        // The registry outlives the test; a recorder left in it would take the calls of later
        // tests.
        engine::native::UnregisterHost(QuenmarPlatform::API_CLASS_NAME);
        FlowTest::TearDown();
    }
    Asker* NewAsker() { return engine::SceneObject::Create("asker")->AddComponent<Asker>(); }
    static QuenmarPlatform::JsonCallback To(Asker* asker) {
        return QuenmarPlatform::JsonCallback::Bind(asker, &Asker::Got);
    }
    // The result follows the order of this list, not the order in which the screens were opened,
    // so expected values must be written in the same order.
    std::vector<UIType> Showing() const {
        std::vector<UIType> out;
        for (UIType t : {UIType::UI_HUB, UIType::UI_FORUM, UIType::UI_SIMULATE, UIType::UI_RANK, UIType::UI_TUTORIAL})
            if (IsShowing(t)) out.push_back(t);
        return out;
    }

    std::shared_ptr<flow_tests::RecordingHost> sdk = std::make_shared<flow_tests::RecordingHost>();
    QuenmarPlatform* bridge = nullptr;
};

TEST_F(QuoteBridge, ReadyOnceTheBridgeClassExistsAndOnTheSdksWord) {
    // The SDK addresses its messages to this object by name, so a renamed object would no longer
    // receive them.
    EXPECT_EQ(bridge->gameObject()->name(), "QuenmarFinance");
    EXPECT_TRUE(bridge->IsInited());
    EXPECT_TRUE(PlatformCallbacks::Instance()->IsPlatformInited());

    engine::native::UnregisterHost(QuenmarPlatform::API_CLASS_NAME);
    // The fixture's own reference is dropped too, leaving no host for the bridge to reach.
    sdk.reset();
    bridge->Init();  // a device without the SDK
    EXPECT_FALSE(bridge->IsInited());
    QuenmarPlatform::GetSTKJson("2330", {});
    QuenmarPlatform::ShowNativeUI(1);  // skipped without a word
    // The second way to become ready: the SDK's login message does it even though Init found no
    // class.
    EXPECT_TRUE(engine::SendMessage("QuenmarFinance", "OnQuenmarLoginSuccess", ""));
    EXPECT_TRUE(bridge->IsInited());
    // Ready at start-up and again on the SDK's word: said once.
    const size_t said = log.Count("[Quenmar] the SDK is ready");
    EXPECT_TRUE(engine::SendMessage("QuenmarFinance", "OnQuenmarLoginSuccess", ""));
    EXPECT_EQ(log.Count("[Quenmar] the SDK is ready"), said);
}

// There is one pending slot for quotes. A new request takes it over, an answer for another stock
// leaves it waiting, and a matching answer empties it.
TEST_F(QuoteBridge, AQuoteReachesOnlyTheLatestAskerAndOnlyForItsStock) {
    Asker* first = NewAsker();
    Asker* second = NewAsker();
    QuenmarPlatform::GetSTKJson("2330", To(first));
    QuenmarPlatform::GetSTKJson("1101", To(second));  // replaces the first asker
    // Replacing the asker does not cancel the first request: both go to the SDK, so an answer for
    // the older stock can still arrive.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"GetSTKJSON 2330", "GetSTKJSON 1101"}));

    bridge->OnQuenmarGetSTKJson(R"({"code": "2330", "lastPrice": "590"})");  // the first request's answer
    EXPECT_TRUE(first->answers.empty());
    EXPECT_TRUE(second->answers.empty());
    EXPECT_TRUE(log.Contains("a quote answer for 2330 while 1101 was asked for"));
    bridge->OnQuenmarGetSTKJson(R"({"code": 1101, "lastPrice": "40.5"})");  // a numeric code matches too
    ASSERT_EQ(second->answers.size(), 1u);
    // The numeric code is compared as text but handed on unchanged, still as a number.
    EXPECT_EQ(second->answers[0], R"({"code":1101,"lastPrice":"40.5"})");

    log.Clear();
    bridge->OnQuenmarGetSTKJson(R"({"code": "1101"})");  // nobody waits any more
    EXPECT_TRUE(log.Contains("nobody waiting"));
    EXPECT_EQ(second->answers.size(), 1u);

    // An answer that is no JSON is refused with a log line; the asker learns of it as JSON null.
    QuenmarPlatform::GetSTKJson("2330", To(first));
    bridge->OnQuenmarGetSTKJson("{not json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the quote answer is no JSON"));
    // The unreadable answer ends the request with null, so the asker is not left waiting for good.
    EXPECT_EQ(first->answers, (std::vector<std::string>{"null"}));

    // A dead asker is not called, and its request is over.
    QuenmarPlatform::GetSTKJson("2330", To(second));
    engine::DestroyImmediate(second->gameObject());
    // This answer finds its asker destroyed and still uses up the slot, so the same answer sent
    // again is reported as having nobody waiting.
    bridge->OnQuenmarGetSTKJson(R"({"code": "2330"})");
    log.Clear();
    bridge->OnQuenmarGetSTKJson(R"({"code": "2330"})");
    EXPECT_TRUE(log.Contains("nobody waiting"));
}

// Quotes and details wait in separate slots even for the same stock: the detail answer leaves the
// quote request pending, and the quote answer arrives afterwards.
TEST_F(QuoteBridge, DetailsHaveTheirOwnPendingCallback) {
    Asker* quote = NewAsker();
    Asker* detail = NewAsker();
    QuenmarPlatform::GetSTKJson("2330", To(quote));
    QuenmarPlatform::GetSTKDetail("2330", To(detail));
    EXPECT_TRUE(engine::SendMessage("QuenmarFinance", "OnQuenmarGetStockDetail", R"([{"tradePrice": "1"}])"));
    EXPECT_EQ(detail->answers, (std::vector<std::string>{R"([{"tradePrice":"1"}])"}));
    EXPECT_TRUE(quote->answers.empty());
    EXPECT_TRUE(engine::SendMessage("QuenmarFinance", "OnQuenmarGetSTKJson", R"({"code": "2330"})"));
    EXPECT_EQ(quote->answers.size(), 1u);
}

TEST_F(QuoteBridge, MenuPagesOpenTheGamesScreens) {
    struct Case {
        const char* json;
        std::vector<UIType> showing;
        int32_t menuIndex;
    };
    // Pages 1 and 2 open none of the listed screens and leave the index at 0. Page 5 given as a
    // string works like a number, and 4000000000 is refused because it is above 2147483647, the
    // largest 32-bit value.
    const Case cases[] = {
        {R"({"uiType": 0})", {UIType::UI_HUB}, 0},  // the hub, without a menu index
        {R"({"uiType": 1})", {}, 0},
        {R"({"uiType": 2})", {}, 0},
        {R"({"uiType": 3})", {UIType::UI_RANK}, 3},
        {R"({"uiType": "5"})", {UIType::UI_SIMULATE}, 5},
        {R"({"uiType": 9})", {}, 0},
        // Refused: no "uiType", or one that is no 32-bit integer, or no JSON object at all.
        {R"({"param": {}})", {}, 0},
        {R"({"uiType": 4000000000})", {}, 0},
        {R"({"uiType": [0]})", {}, 0},
        {"[0]", {}, 0},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        UI()->CleanAllUI({});
        // The index outlives the screens, so without this a refused page would show the index of
        // the case before it.
        UI()->SaveLastMenuPageIndex(0);
        bridge->ShowEngineMenuPage(c.json);
        EXPECT_EQ(Showing(), c.showing);
        EXPECT_EQ(UI()->LastMenuPageIndex(), c.menuIndex);
    }
    // One line for each refused payload: the missing key, the number that is too large, the array
    // as value, the array at the top and the empty text.
    EXPECT_EQ(log.Count("a menu page without an integer \"uiType\""), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a menu page of no known \"uiType\": 9"));
}

// The "from" value decides what happens on closing: with 2 the close callback asks the SDK for its
// page 2.
TEST_F(QuoteBridge, TheTradingPageTakesItsParametersAndHandsBackOnClose) {
    bridge->ShowEngineMenuPage(R"({"uiType": 5, "param": {"stk": "2330", "dealType": 1, "from": 2}})");
    auto params = std::dynamic_pointer_cast<SimulateUIParams>(ShownParams(UIType::UI_SIMULATE));
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->stockID, "2330");
    EXPECT_EQ(params->dealType, 1);
    ASSERT_FALSE(params->onCloseUICB.empty());
    params->onCloseUICB.Invoke();
    EXPECT_EQ(sdk->calls.back(), "showUINative 2");

    // Without "from" closing hands nothing back; a null "param" opens the screen plainly.
    bridge->ShowEngineMenuPage(R"({"uiType": 5, "param": {"dealType": "x"}})");
    params = std::dynamic_pointer_cast<SimulateUIParams>(ShownParams(UIType::UI_SIMULATE));
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->stockID, "");
    // A "dealType" of the wrong type is not refused as a whole; the field falls back to 0 and the
    // screen still opens with parameters.
    EXPECT_EQ(params->dealType, 0);
    EXPECT_TRUE(params->onCloseUICB.empty());
    UI()->CleanAllUI({});
    bridge->ShowEngineMenuPage(R"({"uiType": 5, "param": null})");
    EXPECT_TRUE(IsShowing(UIType::UI_SIMULATE));
    // A null "param" gives no parameter object at all, in contrast to the object with default
    // fields above.
    EXPECT_EQ(ShownParams(UIType::UI_SIMULATE), nullptr);
}

TEST_F(QuoteBridge, TheForumOpensAfterItsTutorialWhenThatIsNotDone) {
    // The number 9 ties the rows together: the setting names tutorial set 9, and the data row 11
    // belongs to that set.
    Table<Excel::TutorialSettingTable>()->Set(1, 2, 3, 9);
    Table<Excel::TutorialSetTable>()->Add(9, 0);
    Table<Excel::TutorialDataTable>()->Add(11, 9, 1, "a.png", "Tutorial_A");
    // Runtime data is made anew and the tutorial system started only after the rows are in place,
    // so that both work from this tutorial.
    StageModel::ResetRuntimeData();
    TutorialSystem::Instance()->Init();

    bridge->ShowEngineMenuPage(R"({"uiType": 4})");
    EXPECT_EQ(Showing(), (std::vector<UIType>{UIType::UI_TUTORIAL}));
    // The index stays at 0 while the tutorial is up, because the forum has not opened yet; it
    // becomes 4 together with the forum.
    EXPECT_EQ(UI()->LastMenuPageIndex(), 0);
    TutorialSystem::Instance()->CompleteTutorial();
    // Completing the tutorial opens the forum at once, while the tutorial screen is still showing.
    EXPECT_EQ(Showing(), (std::vector<UIType>{UIType::UI_FORUM, UIType::UI_TUTORIAL}));
    EXPECT_EQ(UI()->LastMenuPageIndex(), 4);

    // Done once: the forum opens at once.
    UI()->CleanAllUI({});
    bridge->ShowEngineMenuPage(R"({"uiType": 4})");
    EXPECT_EQ(Showing(), (std::vector<UIType>{UIType::UI_FORUM}));
}

// Three starting points are tried: a screen above the hub, the hub itself and a screen without the
// hub beneath it. In each of them the hub is what remains.
TEST_F(QuoteBridge, HandingOverToANativePageReturnsTheTopScreenToTheHub) {
    UI()->ShowUI(UIType::UI_HUB);
    UI()->ShowUI(UIType::UI_FORUM);
    QuenmarPlatform::ShowNativeUI(static_cast<int32_t>(MenuButtonType::STOCK));
    EXPECT_EQ(Showing(), (std::vector<UIType>{UIType::UI_HUB}));  // the forum went back and was released
    EXPECT_EQ(sdk->calls.back(), "showUINative 1");

    UI()->CleanAllUI({});
    UI()->ShowUI(UIType::UI_HUB);
    QuenmarPlatform::ShowNativeUI(static_cast<int32_t>(MenuButtonType::SELECT));  // the hub on top stays
    EXPECT_EQ(Showing(), (std::vector<UIType>{UIType::UI_HUB}));
    // Staying on the hub must not push it onto the history, or a later step back would lead from
    // the hub to the hub.
    EXPECT_TRUE(UI()->PageHistory().empty());

    UI()->CleanAllUI({});
    UI()->ShowUI(UIType::UI_SIMULATE);
    sdk->calls.clear();
    // The argument is not passed on: the recorded call has nothing after the method name.
    QuenmarPlatform::OpenNativeSearch("ignored");
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"OpenNativeSearch "}));
    // The hub was never opened in this part, so it is shown here and not merely uncovered.
    EXPECT_EQ(Showing(), (std::vector<UIType>{UIType::UI_HUB}));
}

// Requests made before the market data exists send nothing to the SDK and leave one log line each.
// Afterwards the same calls are answered.
TEST_F(QuoteBridge, StockListsAreServedOnceTheMarketDataExists) {
    bridge->GetStockGroups();
    bridge->GetStocks("1");
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_EQ(log.Count("before the market data exists"), 2u);

    StageModel::PrepareHubData();
    EXPECT_TRUE(engine::SendMessage("QuenmarFinance", "GetStockGroups", ""));
    bridge->GetStockCategorys("7");
    bridge->GetStockCategorys("seven");
    bridge->GetStocks("nope");
    bridge->GetNextCategory(R"({"plus": false, "group": 7, "category": "1"})");
    // Five requests give four answers. An id that is unknown, such as "7" or "nope", is answered
    // with empty text, while the group "seven" is no integer and gets no answer, only a log line.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"OnGetStockGroup []", "OnGetStockCategories ", "OnGetStocks ",
                                                    "OnGetNextCategory "}));
    EXPECT_TRUE(log.Contains("a stock group that is no integer: seven"));
}

// Group ids run from 1 to the amount in the game settings, here 5. An id below the range goes to
// the last group and one above it to the first, so the SDK can page round in a circle.
TEST_F(QuoteBridge, SelfSelectedGroupsGoToTheSdkWrappedIntoTheGroupRange) {
    Table<Excel::GameSettingTable>()->selfSelectedGroupAmount = 5;
    const auto groups = engine::json::Parse(R"({"1": {"0": "2330", "1": "1101"}, "5": {}})");
    // The groups arrive as objects keyed by position, {"0": "2330", "1": "1101"}, and go out as
    // plain arrays in that order.
    User::Instance()->UserData().UpdateSelfSelectedGroupData(&*groups, true);

    // Four ids give three answers: "0" becomes group 5, "6" becomes group 1, "1" stays, and "x" is
    // dropped.
    for (const char* id : {"0", "6", "1", "x"}) bridge->OnQuenmarRequestSelfSelectedGroup(id);
    EXPECT_EQ(sdk->calls,
              (std::vector<std::string>{R"(OnGetSelectedGroup {"5":[]})", R"(OnGetSelectedGroup {"1":["2330","1101"]})",
                                        R"(OnGetSelectedGroup {"1":["2330","1101"]})"}));
    sdk->calls.clear();
    PlatformCallbacks::Instance()->SendSelfSelectedGroupByID(3);  // unknown: an empty list
    PlatformCallbacks::Instance()->SendSelfSelectedAllGroups();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{R"(OnGetSelectedGroup {"3":[]})",
                                                    R"(OnGetAllSelfGroup {"1":["2330","1101"],"5":[]})"}));

    struct Wrap {
        const char* id;
        int32_t amount;
        std::optional<int32_t> group;
    };
    // An amount of 0 switches the wrapping off, so 2 stays 2. Empty text and "1.5" are no integers
    // and give no group at all.
    for (const Wrap& w : {Wrap{"0", 5, 5}, Wrap{"-3", 5, 5}, Wrap{"6", 5, 1}, Wrap{"5", 5, 5}, Wrap{"2", 0, 2},
                          Wrap{"", 5, std::nullopt}, Wrap{"1.5", 5, std::nullopt}})
        EXPECT_EQ(QuenmarPlatform::WrapSelfSelectedGroup(w.id, w.amount), w.group) << w.id;
}

TEST_F(QuoteBridge, SelfSelectedChangesBecomeSetRequestsOnlyWhenTheyAskForOne) {
    // Group 1 starts with 2330 alone, which decides the cases below: removing 2330 changes
    // something, removing 9999 does not.
    const auto groups = engine::json::Parse(R"({"1": {"0": "2330"}})");
    User::Instance()->UserData().UpdateSelfSelectedGroupData(&*groups, true);
    struct Case {
        const char* json;
        bool request;
    };
    // A request needs a group and either "add" with "stk" or "refresh" with an array. Numbers and
    // numeric strings are both accepted for the group, the flag and the stocks.
    const Case cases[] = {
        {R"({"group": "1", "add": "1", "stk": "1101"})", true},
        {R"({"group": 1, "add": 0, "stk": "2330"})", true},
        {R"({"group": 1, "refresh": ["2317", 2330]})", true},
        {R"({"group": 1, "add": 1})", false},  // no "stk": nothing is sent
        {R"({"group": 1, "add": 0, "stk": "9999"})", false},
        {R"({"group": 1, "refresh": "2330"})", false},
        {R"({"group": 1})", false},
        {R"({"group": "one", "refresh": []})", false},
        {R"({"add": 1, "stk": "2330"})", false},
        {R"(["group"])", false},
        {"nonsense", false},
    };
    for (const Case& c : cases) {
        auto request = QuenmarPlatform::BuildSelfSelectedChange(c.json);
        // Null means that there is nothing to send, so a caller has to test the result before
        // using it.
        EXPECT_EQ(request != nullptr, c.request) << c.json;
    }
    auto request = QuenmarPlatform::BuildSelfSelectedChange(R"({"group": 1, "refresh": ["2317"]})");
    ASSERT_NE(request, nullptr);
    // The list travels as JSON text inside the JSON message, which is why its quotes are escaped.
    // The array ["2317"] becomes an object keyed by position, the same form in which the groups
    // are stored.
    EXPECT_EQ(request->ToJson(), R"({"group_id":1,"selected_data":"{\"0\":\"2317\"}"})");
}

}  // namespace
