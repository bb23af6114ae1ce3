/*
 * Tests that SetRedPointState tells the server a flag was seen but leaves the local flag alone,
 * whether the request succeeds or fails. Each test waits with Settle before it reads the recorded
 * requests or the message shown.
 */
#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "model/notify/notify_red_point_system.h"
#include "model/server_fixture.h"
#include "ui/ui_manager.h"

namespace {

class RedPointSendTest : public model_tests::ServerTest {
protected:
    NotifyRedPointSystem& Points() { return *NotifyRedPointSystem::Instance(); }
};

TEST_F(RedPointSendTest, OnlyAFlagThatIsOnIsMarkedSeen) {
    Points().SetRedPointState("1", false);
    EXPECT_EQ(engine::net::HttpClient::Shared().InFlight(), 0u);  // off: nothing sent

    Points().HasNewMail = true;
    Points().SetRedPointState("1", false);
    ASSERT_TRUE(Settle());
    const auto sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/notify/duraSet");
    EXPECT_EQ(sent[0].body["notify_id"], "1");
    // The state false travels as the text "0".
    EXPECT_EQ(sent[0].body["notify_value"], "0");
    EXPECT_TRUE(Points().HasNewMail);  // until the next notify-state answer
    EXPECT_FALSE(Korvane::UIManager::Instance()->ShownSystemMessage());
}

TEST_F(RedPointSendTest, AFailureShowsTheAnswersMessage) {
    Script("/notify/duraSet", {{500, R"({"status": "error", "code": 1, "message": "請稍後"})"}});
    // The flag has to be on first; otherwise nothing would be sent and the scripted failure would
    // never be met.
    Points().HasNewDeal = true;
    Points().SetRedPointState("3", false);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Korvane::UIManager::Instance()->ShownSystemMessage());
    EXPECT_EQ(Korvane::UIManager::Instance()->ShownSystemMessage()->message, "請稍後");
    EXPECT_TRUE(Korvane::UIManager::Instance()->ShownSystemMessage()->isOnlyConfirm);
    EXPECT_TRUE(Points().HasNewDeal);
}

}  // namespace
