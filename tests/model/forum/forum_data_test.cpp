/*
 * Tests how a tag rank list is fetched, filled with stock quotes and announced to a waiting page.
 * Ask binds the page's callback and calls GetRankInfo; the scripted server answers with the list,
 * the code of a row then reaches QuoteSdk, and AnswerQuotes feeds quotes back through
 * QuenmarPlatform until the page holds a result. Outcomes are read from page->results, the forum's
 * row list, the codes asked for and the number of requests received. Tests that call a response
 * handler directly run Ask first when they expect an answer, because without it there is no
 * callback to tell.
 */
#include "model/forum/forum_data_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/native/native_bridge.h"
#include "flow/quenmar_platform.h"
#include "model/server_fixture.h"
#include "protocol/messages/rank_messages.h"

namespace {

// The quote SDK: records the codes asked for.
class QuoteSdk : public engine::native::NativeHost {
public:
    std::optional<std::string> CallStatic(std::string_view,
                                          const std::vector<engine::native::NativeArg>& args) override {
        // Both at() and std::get throw when the first argument is missing or is not a string, so
        // such a call is not recorded.
        asked.push_back(std::get<std::string>(args.at(0)));
        // The call itself yields no quote; tests deliver it later through OnQuenmarGetSTKJson.
        return std::nullopt;
    }
    std::vector<std::string> asked;
};

class Page : public engine::Component {
public:
    // Appends instead of overwriting, so a test can see how often and in what order the page was
    // told.
    void Ready(bool ok) { results.push_back(ok); }
    std::vector<bool> results;
};

class ForumDataTest : public model_tests::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        sdk = std::make_shared<QuoteSdk>();
        // TearDown unregisters by this same name. The fixture keeps its own shared_ptr, so asked
        // stays readable whatever the registry does with its copy.
        engine::native::RegisterHost(std::string(Korvane::QuenmarPlatform::API_CLASS_NAME), sdk);
        Korvane::QuenmarPlatform::Instance()->Init();
        forum = ForumDataSystem::Instance();
        page = engine::SceneObject::Create("tag rank page")->AddComponent<Page>();
    }
    void TearDown() override {
        engine::native::UnregisterHost(Korvane::QuenmarPlatform::API_CLASS_NAME);
        ServerTest::TearDown();
    }
    void Ask() { forum->GetRankInfo(Korvane::Callback<bool>::Bind(page, &Page::Ready)); }
    // Answers every quote asked for until the page has been told.
    void AnswerQuotes() {
        // Starts at zero in each call, so codes recorded in an earlier round are answered again
        // first.
        size_t answered = 0;
        // One pass answers at most one code; a code asked for in response to that quote is picked
        // up on a later pass. A failed ASSERT leaves this helper only, and the calling test goes
        // on.
        ASSERT_TRUE(Until([&] {
            if (sdk->asked.size() > answered) {
                const std::string& code = sdk->asked[answered++];
                // The JSON text is complete before the call starts, so the reference is no longer
                // needed if the call grows asked and moves its strings. Code 2330 becomes name
                // N2330 with price 10.5 and rate 1.25.
                Korvane::QuenmarPlatform::Instance()->OnQuenmarGetSTKJson(R"({"code": ")" + code + R"(", "name": "N)" + code +
                                                              R"(", "lastPrice": "10.5", "changeRange": "1.25"})");
            }
            return !page->results.empty();
        }));
    }
    // The list is pasted in as raw JSON, so a caller can also pass something that is not an array.
    static model_tests::Reply Ranks(const std::string& list) {
        return {200, R"({"status": "success", "data": )" + list + "}"};
    }

    std::shared_ptr<QuoteSdk> sdk;
    ForumDataSystem* forum = nullptr;
    Page* page = nullptr;
};

TEST_F(ForumDataTest, RowsAreRankedAndFilledWithQuotesOneAFrame) {
    // Five elements give three rows: the bare 7 and the object without "0" are dropped, while the
    // numeric 2317 is read as text. Rank is the one-based position in the reply, so 2330 gets 2
    // and 2317 gets 4.
    Script("/forum/tagrank", {Ranks(R"([7, {"0": "2330", "1": "3"}, {"0": "", "1": "5"}, {"0": 2317, "1": "999"},
                                        {"1": "4"}])")});
    Ask();
    AnswerQuotes();
    EXPECT_EQ(page->results, (std::vector<bool>{true}));
    const auto& rows = forum->RankDataList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].StockID, "2330");
    EXPECT_EQ(rows[0].Rank, 2);  // the first element is no object but counts
    EXPECT_EQ(rows[0].RankDiff, 3);
    EXPECT_EQ(rows[0].Name, "N2330");
    EXPECT_EQ(rows[0].Price, 10.5f);
    EXPECT_EQ(rows[0].Rate, 1.25f);
    // An empty code keeps its row and is still asked for, but its position 3 and its difference
    // "5" are not taken over.
    EXPECT_EQ(rows[1].StockID, "");
    EXPECT_EQ(rows[1].Rank, 0);
    EXPECT_EQ(rows[1].RankDiff, 0);
    EXPECT_EQ(rows[2].Rank, 4);
    EXPECT_EQ(rows[2].RankDiff, 999);
    EXPECT_EQ(sdk->asked, (std::vector<std::string>{"2330", "", "2317"}));
}

TEST_F(ForumDataTest, AFreshListIsServedWithoutARequestForThirtySeconds) {
    SetNow(2024, 5, 6, 10, 0, 0);
    Script("/forum/tagrank", {Ranks(R"([{"0": "2330", "1": "1"}])")});
    Ask();
    AnswerQuotes();
    // An age of exactly 30 seconds still counts as fresh; at 31 the list is requested again.
    SetNow(2024, 5, 6, 10, 0, 30);
    Ask();
    // Checked with no wait after Ask, so the answer from the held list must arrive within the
    // call.
    EXPECT_EQ(page->results, (std::vector<bool>{true, true}));
    Settle();
    EXPECT_EQ(received().size(), 1u);
    SetNow(2024, 5, 6, 10, 0, 31);
    // AnswerQuotes stops once results is non-empty, so the two earlier entries have to go first.
    page->results.clear();
    Ask();
    AnswerQuotes();
    EXPECT_EQ(received().size(), 2u);
}

TEST_F(ForumDataTest, AnEmptyListIsReadyAndFetchedAgainNextTime) {
    // The second body has an object where the list belongs and still gets the page an answer. The
    // clock is not moved between the two requests, which shows that an empty list is not held for
    // 30 seconds.
    Script("/forum/tagrank", {Ranks("[]"), Ranks(R"({"not": "a list"})")});
    Ask();
    ASSERT_TRUE(Until([&] { return !page->results.empty(); }));
    EXPECT_EQ(page->results, (std::vector<bool>{true}));
    EXPECT_TRUE(forum->RankDataList().empty());
    Ask();
    ASSERT_TRUE(Until([&] { return page->results.size() == 2; }));
    EXPECT_EQ(received().size(), 2u);
    EXPECT_TRUE(sdk->asked.empty());
}

TEST_F(ForumDataTest, AFailedRequestAnswersFalse) {
    Script("/forum/tagrank", {{500, R"({"status": "error", "code": 1, "message": "x"})"}});
    Ask();
    ASSERT_TRUE(Until([&] { return !page->results.empty(); }));
    EXPECT_EQ(page->results, (std::vector<bool>{false}));
}

// An answer that is not a rank reply at HTTP 200 is told like a failure, so the waiting page stops.
TEST_F(ForumDataTest, AnAnswerThatIsNoRankReplyAnswersFalse) {
    // Gives the handler a page to tell. Results of this request are cleared below, so the loop
    // sees just the direct calls; the page is not bound again between cases, so the callback must
    // survive an answer.
    Ask();
    Settle();
    page->results.clear();
    struct Case {
        int64_t code;
        bool withReply;
    };
    // Neither half is enough alone: a reply object with 404 fails, and so does 200 with a null
    // reply.
    for (const Case c : {Case{404, true}, Case{304, false}, Case{200, false}}) {
        auto reply = c.withReply ? std::make_shared<Korvane::ForumRankResponse>() : nullptr;
        forum->ForumRankResponse(reply, c.code);
        ASSERT_FALSE(page->results.empty()) << c.code;
        EXPECT_FALSE(page->results.back()) << c.code;
        page->results.clear();
    }
}

TEST_F(ForumDataTest, AQuoteForRowsThatAreGoneAnswersFalse) {
    forum->OnGetStockJason(engine::Json::object());  // no fill under way
    EXPECT_TRUE(page->results.empty());              // nobody asked yet
    Ask();
    Settle();
    forum->OnGetStockJason(engine::Json::object());
    EXPECT_EQ(page->results.back(), false);
}

}  // namespace
