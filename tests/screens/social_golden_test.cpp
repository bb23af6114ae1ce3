// Golden pictures of the boss-event, vote-profit, rank, mail and notification screens, filled and empty,
// against the local server at a fixed market time.
#include <gtest/gtest.h>

#include "model/rank/rank_data_system.h"
#include "protocol/messages/mail_messages.h"
#include "screens/event/boss_event_ui.h"
#include "screens/event/vote_profit_ui.h"
#include "screens/mail/mail_ui.h"
#include "screens/notify/notification_ui.h"
#include "screens/rank/rank_ui.h"
#include "screens/support/social_screen_fixture.h"
#include "support/golden.h"

namespace screen_tests {
namespace {

using Korvane::UIType;
// Expect looks up each picture by name in this folder.
constexpr const char* kFolder = "tests/screens/social/golden";

class SocialGolden : public ScreenTest {
protected:
    // Each picture is taken here, after Settle and the fade-in, so repeated runs compare the same
    // moment. The half second is run as 30 steps of a sixtieth, and EXPECT lets a test go on to
    // its second picture when the first one differs.
    void Expect(const std::string& name) {
        Settle(8);
        engine::Engine::RunFor(0.5f, 1.0f / 60.0f);  // past the fade-in
        EXPECT_TRUE(testing_support::MatchesGolden(Draw(), name, kFolder));
    }
    void Ranks() {
        Show<Korvane::RankUI>(UIType::UI_RANK);
        // CanChangePage stays false while a rank page is being fetched, so its turning true means
        // the rows to be drawn have arrived.
        Until([] { return RankDataSystem::Instance()->CanChangePage(); });
    }
};

TEST_F(SocialGolden, RanksFilledAndEmpty) {
    StartServer();
    Login();
    Ranks();
    Expect("rank_filled");
}

TEST_F(SocialGolden, RanksEmpty) {
    // With false the server has no ranks to give, so the same steps as above lead to the empty
    // state.
    StartServer(false);
    Login();
    Ranks();
    Expect("rank_empty");
}

TEST_F(SocialGolden, MailFilledAndEmpty) {
    StartServer();
    Login();
    auto* mail = Show<Korvane::MailUI>(UIType::UI_MALL);
    // The filled server holds five mails; asserting the count first stops the test before it
    // compares a half-loaded list.
    ASSERT_TRUE(Until([&] { return mail->dataList().size() == 5; }));
    Expect("mail_filled");
    mail->OnClickReceiveAll(nullptr);
    ASSERT_TRUE(Until([&] { return mail->noMailGo->activeSelf(); }));
    // The claim's message has to be confirmed first, or it would be part of the empty picture.
    Korvane::UIManager::Instance()->ConfirmSystemMessage();
    Expect("mail_empty");
}

TEST_F(SocialGolden, NotificationsFilledAndEmpty) {
    StartServer();
    Login();
    auto* notices = Show<Korvane::NotificationUI>(UIType::UI_NOTIFICATION);
    ASSERT_TRUE(Until([&] { return notices->curDataList().size() == 3; }));
    Expect("notification_filled");
}

TEST_F(SocialGolden, NotificationsEmpty) {
    StartServer(false);
    Login();
    auto* notices = Show<Korvane::NotificationUI>(UIType::UI_NOTIFICATION);
    ASSERT_TRUE(Until([&] { return notices->noNotificationGo->activeSelf(); }));
    Expect("notification_empty");
}

TEST_F(SocialGolden, BossEventInTheVoteAndTheGameWindows) {
    StartServer();
    Login();
    // The events have to be there before the screen is shown, since without one it goes back to
    // the hub.
    FetchEvents();
    auto* boss = Show<Korvane::BossEventUI>(UIType::UI_BOSS_EVENT);
    ASSERT_TRUE(Until([&] { return boss->items[0]->gameObject()->activeSelf(); }));
    Expect("boss_vote");
}

TEST_F(SocialGolden, BossEventGameWindowAndHoldings) {
    // Set ahead of the server and the login, so the whole run takes place in the game window,
    // where the cards offer a peek.
    SetMarketTime("2025-01-08 10:00:00");
    StartServer();
    Login();
    FetchEvents();
    auto* boss = Show<Korvane::BossEventUI>(UIType::UI_BOSS_EVENT);
    ASSERT_TRUE(Until([&] { return boss->items[0]->gameObject()->activeSelf(); }));
    Expect("boss_game");

    // Paid with the sample mail's peek points: the team's holdings.
    auto list =
        std::dynamic_pointer_cast<Korvane::MailGetAllResponse>(Send(std::make_shared<Korvane::MailGetAllRequest>()));
    ASSERT_TRUE(list);
    std::vector<std::string> serials;
    for (const auto& m : list->DataList()) serials.push_back(m.SN);
    auto claim = std::make_shared<Korvane::MailReceiveAllRequest>();
    claim->set_MailSNArray(serials);
    ASSERT_TRUE(Send(claim));
    Korvane::UIManager::Instance()->ConfirmSystemMessage();
    // The tap only raises the question of the price; the confirmation after it sends the payment.
    boss->items[1]->ClickSearch();
    Korvane::UIManager::Instance()->ConfirmSystemMessage();
    ASSERT_TRUE(Until([] { return Korvane::UIManager::Instance()->IsVisible(UIType::UI_VOTE_PROFIT); }));
    auto* holdings =
        dynamic_cast<Korvane::VoteProfitUI*>(Korvane::UIManager::Instance()->FindUI(UIType::UI_VOTE_PROFIT));
    ASSERT_NE(holdings, nullptr);
    ASSERT_TRUE(Until([&] { return holdings->curList().size() == 3; }));
    Expect("vote_profit_filled");

    // An answer without rows (here an unreadable one) shows the empty state.
    server->faults().Set("event/getVotePeek", {server::Fault::Kind::Malformed, 200, 0, 0, 1});
    auto param = std::make_shared<Korvane::VoteProfitUIParam>();
    param->groupID = 3;
    param->eventID = boss->runtimeInfo()->EventSN;
    Korvane::UIManager::Instance()->ShowUIWithUIParams(UIType::UI_VOTE_PROFIT, param, 0);
    // The list held three rows before, so this wait cannot succeed on the earlier state.
    ASSERT_TRUE(Until([&] { return holdings->curList().empty() && holdings->noListGo->activeSelf(); }));
    Expect("vote_profit_empty");
}

}  // namespace
}  // namespace screen_tests
