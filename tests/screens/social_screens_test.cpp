// The boss-event, vote-profit, rank, mail and notification screens against the local server.
#include <gtest/gtest.h>

#include "data/excel/excel_tables.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/template.h"
#include "flow/user.h"
#include "model/notify/notify_red_point_system.h"
#include "model/rank/rank_data_system.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/session_messages.h"
#include "screens/event/boss_event_ui.h"
#include "screens/event/vote_profit_ui.h"
#include "screens/mail/mail_ui.h"
#include "screens/notify/notification_ui.h"
#include "screens/rank/rank_ui.h"
#include "screens/support/social_screen_fixture.h"
#include "ui/table_text.h"
#include "ui/ui_label.h"

namespace screen_tests {
namespace {

using Korvane::UIType;

// Finds the Item component on the cell that shows the given row. A missing list, cell or component
// gives null, so callers assert on the result before they use it.
template <class Item>
Item* Row(engine::ui::RecyclingList* list, int index) {
    engine::SceneObject* cell = list ? list->GetCell(index) : nullptr;
    return cell ? cell->GetComponent<Item>() : nullptr;
}

std::string Text(const Korvane::TableText* t) { return t ? t->text() : "<none>"; }
std::string Text(const engine::ui::Label* t) { return t ? t->text() : "<none>"; }
// Asks for activity in the hierarchy: an object that is switched on under a hidden parent counts
// as inactive here, while the checks on activeSelf elsewhere look at the object alone.
bool Active(const engine::SceneObject* go) { return go && go->activeInHierarchy(); }

// ---- ranks -----------------------------------------------------------------------------------------------

class RankScreen : public ScreenTest {
protected:
    // Opens the rank screen and returns once its pages are loaded. A fatal ASSERT is only allowed
    // in functions returning void, so this one uses EXPECT and may return null; the tests assert
    // on the pointer again.
    Korvane::RankUI* ShowRanks() {
        auto* rank = Show<Korvane::RankUI>(UIType::UI_RANK);
        EXPECT_NE(rank, nullptr);
        Until([] { return RankDataSystem::Instance()->CanChangePage(); });
        Settle();
        return rank;
    }
};

TEST_F(RankScreen, ThePodiumTakesTheTopThreeAndTheListPagesInTheRest) {
    StartServer();
    Login();
    auto* rank = ShowRanks();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->curRankList().size(), 33u) << "36 sample traders less the podium, fetched ten at a time";
    EXPECT_EQ(rank->scrollRect->totalCount(), 33);
    // TopItem counts from 0 while the rank shown counts from 1, so slot 0 reads "1". The list
    // carries on after the podium, which is why its row 0 is expected to read "4" below.
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(rank->TopItem(k), nullptr);
        EXPECT_FALSE(rank->TopItem(k)->PlayerID().empty()) << k;
        EXPECT_EQ(Text(rank->TopItem(k)->rankText.get()), std::to_string(k + 1));
    }
    EXPECT_FALSE(Active(rank->noRankGo.get()));
    EXPECT_EQ(Text(rank->txMyRank.get()), "我的排名：未上榜") << "the player sold nothing today";
    EXPECT_EQ(Text(rank->scoreTitle.get()), "收益率");
    auto* first = Row<Korvane::RankInfoItem>(rank->scrollRect.get(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first->rankText.get()), "4");

    // A row opens the forum on that player's page.
    first->OnClick();
    ASSERT_EQ(openedForum.size(), 1u);
    // An entry of openedForum is a number, a space and an ID. Taps on a player give 40 from the
    // list and the podium alike; back() is used for the second tap because the first entry is
    // still there.
    EXPECT_EQ(openedForum[0], "40 " + first->PlayerID());
    rank->TopItem(0)->OnClick();
    EXPECT_EQ(openedForum.back(), "40 " + rank->TopItem(0)->PlayerID());
}

TEST_F(RankScreen, TheAssetPageShowsOneFilterAndTheTabsWaitForAFetch) {
    StartServer();
    Login();
    auto* rank = ShowRanks();
    ASSERT_NE(rank, nullptr);
    auto* filters = rank->pageFilterMgr.get();
    // Choosing the third filter starts a fetch. No frame runs between this call and the refused
    // tab change, so the fetch is still under way when the tab is tapped.
    filters->GetLabelItem(2)->OnLabelChange();
    EXPECT_EQ(rank->curFilter(), 2);
    // The month page is being fetched: a tab change now is refused and logged.
    ASSERT_FALSE(RankDataSystem::Instance()->CanChangePage());
    rank->labelPageMar->GetLabelItem(1)->OnLabelChange();
    EXPECT_EQ(rank->curPage(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Please wait for data loading"));
    Until([] { return RankDataSystem::Instance()->CanChangePage(); });
    Settle();

    // The same tap that was refused above is taken now that the fetch is done. It also puts the
    // filter back from 2 to 0, the one filter this page shows.
    rank->labelPageMar->GetLabelItem(1)->OnLabelChange();
    EXPECT_EQ(rank->curPage(), 1);
    EXPECT_EQ(rank->curFilter(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(filters->GetLabelItem(i)->gameObject()->activeSelf(), i == 0) << i;
    Until([] { return RankDataSystem::Instance()->CanChangePage(); });
    Settle();
    EXPECT_EQ(Text(rank->scoreTitle.get()), "總資產");
    EXPECT_FALSE(rank->txMyRate->gameObject()->activeSelf());
    // rfind with position 0 finds the text only at the very start, so this is a prefix check. The
    // rank number that follows is left open.
    EXPECT_EQ(Text(rank->txMyRank.get()).rfind("我的排名：第 ", 0), 0u) << "the player's assets rank them";
    EXPECT_EQ(Text(rank->TopItem(0)->txRate.get()).find('%'), std::string::npos) << "assets, not a rate";
}

TEST_F(RankScreen, AnEmptyPodiumSlotForgetsItsPlayerAndIgnoresTaps) {
    // Pages served from memory: five players by day, two by week.
    auto* ranks = RankDataSystem::Instance();
    // Fills the cache entry of page 0 and the given filter with players p0, p1 and so on, ranked
    // from 1 with rates falling from 10. The latest possible update time and GetDataEnd mark the
    // entry as current and complete, so no server has to be started in this test.
    auto page = [&](int filter, int rows) {
        auto& info = ranks->AllRankingDic[{0, filter}];
        info->RankUpdateDTF = engine::DateTime::MaxValue();
        info->GetDataEnd = true;
        for (int i = 0; i < rows; ++i)
            info->RankingList.push_back({"p" + std::to_string(i), "玩家" + std::to_string(i), i + 1, 10.0f - i, 0});
    };
    page(0, 5);
    page(1, 2);
    // No fetch runs here that could set this flag at its end, and without it the filter change
    // below could be refused as still loading.
    ranks->set_CanChangePage(true);
    auto* rank = Show<Korvane::RankUI>(UIType::UI_RANK);
    ASSERT_NE(rank, nullptr);
    Settle(2);
    EXPECT_EQ(rank->TopItem(2)->PlayerID(), "p2");
    // Five players less the three on the podium leave two rows.
    EXPECT_EQ(rank->scrollRect->totalCount(), 2);

    // The weekly page has two players, so slots 0 and 1 are refilled and slot 2, which showed p2 a
    // moment ago, must be cleared.
    rank->pageFilterMgr->GetLabelItem(1)->OnLabelChange();
    Settle(2);
    Korvane::RankInfoItem* third = rank->TopItem(2);
    EXPECT_EQ(third->PlayerID(), "");
    // An index of -1 marks a slot without a player, next to the empty ID.
    EXPECT_EQ(third->Index(), -1);
    EXPECT_EQ(Text(third->txName.get()), "虛位以待");
    EXPECT_EQ(Text(third->txRate.get()), "+0.00%");
    EXPECT_EQ(rank->TopItem(1)->PlayerID(), "p1");
    // The empty-list sign depends on the rows below the podium: two players fill two slots and
    // leave none for the list.
    EXPECT_TRUE(Active(rank->noRankGo.get()));
    third->OnClick();
    EXPECT_TRUE(openedForum.empty()) << "the slot no longer stands for p2";
}

TEST_F(RankScreen, ADestroyedScreenIsNotToldOfLaterBatches) {
    StartServer();
    Login();
    auto* rank = ShowRanks();
    ASSERT_NE(rank, nullptr);
    // Releasing destroys the screen, so the rank pointer must not be used from here on.
    Korvane::UIManager::Instance()->ReleaseUI(UIType::UI_RANK);
    Settle(2);
    // The rank system's subscription holds the screen weakly: a fetch after it is gone calls no one.
    RankDataSystem::Instance()->GetRankInfoStart(1, 0);
    Until([] { return RankDataSystem::Instance()->CanChangePage(); });
    Settle();
    // The batch that arrived in the meantime must not have brought the screen back either.
    EXPECT_EQ(Korvane::UIManager::Instance()->FindUI(UIType::UI_RANK), nullptr);
}

// ---- mail ------------------------------------------------------------------------------------------------

TEST_F(ScreenTest, MailIsReceivedOnceEvenOnADoubleTapAndAnEmptyBoxClearsItsFlag) {
    StartServer();
    Login();
    auto* mail = Show<Korvane::MailUI>(UIType::UI_MALL);
    ASSERT_NE(mail, nullptr);
    // The filled server starts with five mails, and the counts below go down from there: four
    // after the single claim, none after the claim for all.
    ASSERT_TRUE(Until([&] { return mail->dataList().size() == 5; }));
    Settle(2);
    EXPECT_TRUE(Active(mail->buttomGo.get()));
    EXPECT_FALSE(Active(mail->noMailGo.get()));
    auto* row = Row<Korvane::MailItem>(mail->scrollRect.get(), 0);
    ASSERT_NE(row, nullptr);
    // The title is the first line of the row's text, so the prefix up to the line break identifies
    // the mail without fixing its body.
    EXPECT_EQ(Text(row->txInfo.get()).rfind("系統維護補償\n", 0), 0u) << "the newest first";
    EXPECT_EQ(Text(row->txExpTime.get()), "剩 1 天");

    const int64_t money = Korvane::User::Instance()->UserData().Money();
    // Both taps come in the same frame, before an answer can arrive. The first one sets receiving,
    // which stays true until the answer, and the second must be turned away because of it.
    mail->OnClickReceiveBtn(row);
    mail->OnClickReceiveBtn(row);  // the second tap of a double tap
    EXPECT_TRUE(mail->receiving());
    ASSERT_TRUE(Until([&] { return mail->dataList().size() == 4; }));
    Settle(4);
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->message.rfind("領取獎勵\n", 0), 0u) << Shown()->message;
    // The balance is the proof of a single claim: this mail is worth 20000, so a second one let
    // through could show up as 40000.
    EXPECT_EQ(Korvane::User::Instance()->UserData().Money(), money + 20000) << "one claim only";
    EXPECT_EQ(mail->dataList().size(), 4u);
    Korvane::UIManager::Instance()->ConfirmSystemMessage();

    // Read again after the first claim, so the gain checked below comes from the remaining four
    // mails alone.
    const int64_t peek = Korvane::User::Instance()->UserData().Peek();
    mail->OnClickReceiveAll(nullptr);
    ASSERT_TRUE(Until([&] { return Active(mail->noMailGo.get()); }));
    Settle(4);
    EXPECT_GT(Korvane::User::Instance()->UserData().Peek(), peek);
    EXPECT_FALSE(Active(mail->buttomGo.get()));
    // The flags in NotifyRedPointSystem follow the server's answer to this request, so it has to
    // be sent after the box is emptied and before HasNewMail is read.
    auto flags = Send(std::make_shared<Korvane::GetNotifyRequest>());
    ASSERT_TRUE(flags);
    EXPECT_FALSE(NotifyRedPointSystem::Instance()->HasNewMail);
}

TEST_F(ScreenTest, AFailedReceiveShowsTheServersMessageAndKeepsTheList) {
    StartServer(false);
    Login();
    auto* mail = Show<Korvane::MailUI>(UIType::UI_MALL);
    ASSERT_NE(mail, nullptr);
    ASSERT_TRUE(Until([&] { return mail->dataList().size() == 1; }));
    Settle(2);
    // The fault is set once the list has loaded and before the tap, so it meets the claim.
    server->faults().Set("sysmail/readMail", {server::Fault::Kind::Status, 400, 4000, 0, 1});
    mail->OnClickReceiveBtn(Row<Korvane::MailItem>(mail->scrollRect.get(), 0));
    // The list does not change on a failure, so its size cannot serve as the signal. The test
    // waits for receiving to drop, which also shows that a failed claim does not leave the screen
    // locked.
    ASSERT_TRUE(Until([&] { return !mail->receiving(); }));
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->message, "injected fault");
    EXPECT_EQ(mail->dataList().size(), 1u);
}

// ---- notifications -------------------------------------------------------------------------------------

TEST_F(ScreenTest, NotificationsRouteForumNoticesToTheForumAndTabsMarkTheirNewsSeen) {
    StartServer();
    Login();
    // The red points on the tabs are drawn from these flags, so they are fetched before the screen
    // is shown. The assertion after it makes sure there is news to mark as seen.
    ASSERT_TRUE(Send(std::make_shared<Korvane::GetNotifyRequest>()));
    ASSERT_TRUE(NotifyRedPointSystem::Instance()->HasNewDeal && NotifyRedPointSystem::Instance()->HasNewOfficial);
    auto* notices = Show<Korvane::NotificationUI>(UIType::UI_NOTIFICATION);
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(Until([&] { return notices->curDataList().size() == 3; }));
    Settle(2);
    auto* tabs = notices->labelMgr.get();
    EXPECT_TRUE(tabs->GetLabelItem(1)->redPoint->gameObject()->activeSelf());
    EXPECT_TRUE(tabs->GetLabelItem(2)->redPoint->gameObject()->activeSelf());
    // Tab 0 is the one open at the start and carries no red point, while the deal tab 1 and the
    // official tab 2 still wait to be looked at.
    EXPECT_FALSE(tabs->GetLabelItem(0)->redPoint->gameObject()->activeSelf());
    auto* first = Row<Korvane::NotificationItem>(notices->scrollRect.get(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first->txTime.get()), "2 天前") << "the newest notice first";

    first->OnClick();
    ASSERT_EQ(openedForum.size(), 1u);
    // A forum notice opens the forum with 21 and the notice's own ForumSN, and the hub's menu
    // moves to page index 4 along with it.
    EXPECT_EQ(openedForum[0], "21 " + first->ForumSN());
    EXPECT_EQ(Korvane::UIManager::Instance()->LastMenuPageIndex(), 4);

    tabs->GetLabelItem(1)->OnLabelChange();
    // The first tab had three rows and this one has two, so the wait cannot succeed on the old
    // list.
    ASSERT_TRUE(Until([&] { return notices->curDataList().size() == 2; }));
    Settle(2);
    EXPECT_FALSE(tabs->GetLabelItem(1)->redPoint->gameObject()->activeSelf());
    Row<Korvane::NotificationItem>(notices->scrollRect.get(), 0)->OnClick();
    EXPECT_EQ(openedForum.size(), 1u) << "a deal notice opens nothing";
    // Asking the server again shows that opening a tab is reported to it and does not just hide
    // the red point. Forum and deals have been opened by now; the official tab has not, so its
    // flag must still be set.
    auto flags = Send(std::make_shared<Korvane::GetNotifyRequest>());
    ASSERT_TRUE(flags);
    EXPECT_FALSE(NotifyRedPointSystem::Instance()->HasNewForum);
    EXPECT_FALSE(NotifyRedPointSystem::Instance()->HasNewDeal);
    EXPECT_TRUE(NotifyRedPointSystem::Instance()->HasNewOfficial);

    tabs->GetLabelItem(2)->OnLabelChange();
    Settle(4);
    Korvane::UIManager::Instance()->HideUI(UIType::UI_NOTIFICATION);
    Settle(2);
    // Hiding resets the screen from tab 2 to tab 0 but does not destroy it, which is why notices
    // can be read here and tabs is still used after the next showing.
    EXPECT_EQ(notices->curPage(), 0);
    notices = Show<Korvane::NotificationUI>(UIType::UI_NOTIFICATION);
    EXPECT_TRUE(tabs->GetLabelItem(0)->IsOn());
}

TEST_F(ScreenTest, AnEmptyNoticeListShowsItsEmptyState) {
    StartServer(false);
    Login();
    auto* notices = Show<Korvane::NotificationUI>(UIType::UI_NOTIFICATION);
    ASSERT_NE(notices, nullptr);
    // Waiting for the sign itself matters, because a list that has not loaded yet also has no
    // rows.
    ASSERT_TRUE(Until([&] { return Active(notices->noNotificationGo.get()); }));
    EXPECT_EQ(notices->scrollRect->totalCount(), 0);
}

// ---- boss event and vote profit -------------------------------------------------------------------------

class BossScreen : public ScreenTest {
protected:
    // Fetches the events first, since the screen goes back to the hub without one, then waits
    // until the first card is shown. It returns null when the screen did not open, hence the check
    // before the wait and the assertion in each test.
    Korvane::BossEventUI* ShowEvent() {
        FetchEvents();
        auto* boss = Show<Korvane::BossEventUI>(UIType::UI_BOSS_EVENT);
        EXPECT_NE(boss, nullptr);
        if (boss) Until([&] { return Card(boss, 0)->gameObject()->activeSelf(); });
        return boss;
    }
    static Korvane::BossEventItem* Card(Korvane::BossEventUI* boss, size_t i) { return boss->items[i].get(); }
};

TEST_F(BossScreen, AVoteLocksTheVoteButtonsAndTheVoteEndHidesThem) {
    SetMarketTime("2025-01-07 23:59:57");  // three seconds before the vote window closes
    StartServer();
    Login();
    auto* boss = ShowEvent();
    ASSERT_NE(boss, nullptr);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Card(boss, i)->voteBtn->activeSelf()) << i;
        EXPECT_FALSE(Card(boss, i)->searchBtn->activeSelf()) << "no peeks before the game";
        EXPECT_TRUE(Card(boss, i)->voteClickable());
    }
    EXPECT_EQ(Text(boss->voteTeamTxt.get()), "你還沒有投票");
    EXPECT_EQ(Text(boss->winTeamTxt.get()), "勝負尚未揭曉");
    EXPECT_EQ(Text(Card(boss, 0)->teamMember.get()), "老謝,阿芳,小林");
    // The countdown runs to 23:59:59, so at 23:59:57 it shows two seconds.
    EXPECT_EQ(Text(boss->countdownTxt.get()), "投票截止倒數 00:00:02");
    // An index of 0 or more means the timer for the end of the vote is running; it goes back to -1
    // once that timer has fired.
    EXPECT_GE(boss->voteFinishTimerIdx(), 0);

    Card(boss, 1)->ClickVote();
    // The vote counts once the server has answered, so the test waits for the text naming the team
    // before it looks at the buttons.
    ASSERT_TRUE(Until([&] { return Text(boss->voteTeamTxt.get()) == "你投給了：技術分析派"; }));
    for (size_t i = 0; i < 3; ++i) {
        // One vote locks all three cards, not just the chosen one. The buttons stay visible, and
        // only the end of the vote takes them away.
        EXPECT_TRUE(Card(boss, i)->voteBtn->activeSelf());
        EXPECT_FALSE(Card(boss, i)->voteClickable()) << i;
        EXPECT_FLOAT_EQ(Card(boss, i)->voteBtn->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.4f)
            << "drawn disabled";
    }

    // Counted in microseconds: 3'000'000 are the same three seconds that the next line runs as
    // frames. The timer needs the frames, and the vote window is judged by the market time, so
    // both have to pass 23:59:59.
    now_ += 3'000'000;  // the market clock moves on with the game's
    engine::Engine::RunFor(3.0f, 1.0f / 60.0f);
    EXPECT_EQ(boss->voteFinishTimerIdx(), -1);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Card(boss, i)->voteBtn->activeSelf()) << i;
    EXPECT_TRUE(boss->gameObject()->activeSelf()) << "the screen stays";
}

TEST_F(BossScreen, APeekIsAskedForPaidWithPeekPointsAndOpensTheHoldings) {
    SetMarketTime("2025-01-08 10:00:00");  // Wednesday, in the game window
    // This server starts the player without peek points and with a single mail, which the refusal
    // and the later payment both rely on.
    StartServer(false);
    Login();
    auto* boss = ShowEvent();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(Card(boss, 0)->searchBtn->activeSelf());
    EXPECT_FALSE(Card(boss, 0)->voteBtn->activeSelf());

    // No peek points yet.
    Card(boss, 0)->ClickSearch();
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->message, "偷看點數不足");
    Korvane::UIManager::Instance()->ConfirmSystemMessage();

    // The welcome mail brings them.
    auto mails = std::make_shared<Korvane::MailGetAllRequest>();
    auto list = std::dynamic_pointer_cast<Korvane::MailGetAllResponse>(Send(mails));
    ASSERT_TRUE(list && list->DataList().size() == 1);
    auto claim = std::make_shared<Korvane::MailReceiveRequest>();
    claim->set_MailSN(list->DataList()[0].SN);
    ASSERT_TRUE(Send(claim));
    // Clears the claim's message, so that whatever Shown returns next comes from the card.
    Korvane::UIManager::Instance()->ConfirmSystemMessage();
    const int64_t peek = Korvane::User::Instance()->UserData().Peek();
    // The price is read from the settings table, so the expected question and balance follow when
    // the table changes. The player must hold at least that much, or the next tap would be refused
    // like the first.
    const int cost = Korvane::Excel::VoteEventSettingTable::instance()->peekCost;
    ASSERT_GE(peek, cost);

    // Cancelling the question sends nothing.
    Card(boss, 0)->ClickSearch();
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->message, "要花費 " + std::to_string(cost) + " 點偷看點數，查看這支隊伍今天的持股嗎？");
    // False means the message can be cancelled, which tells the question apart from a plain
    // notice.
    EXPECT_FALSE(Shown()->isOnlyConfirm);
    Korvane::UIManager::Instance()->CancelSystemMessage();
    // PeekTarget is the team waiting for an answer; cancelling clears it. The balance is compared
    // only after Settle, so that a payment sent by mistake would have had time to show.
    EXPECT_EQ(boss->PeekTarget(), nullptr);
    Settle(4);
    EXPECT_EQ(Korvane::User::Instance()->UserData().Peek(), peek);

    Card(boss, 0)->ClickSearch();
    Korvane::UIManager::Instance()->ConfirmSystemMessage();
    ASSERT_TRUE(Until([] { return Korvane::UIManager::Instance()->IsVisible(UIType::UI_VOTE_PROFIT); }));
    EXPECT_EQ(Korvane::User::Instance()->UserData().Peek(), peek - cost) << "the hub's peek follows";
    auto* holdings =
        dynamic_cast<Korvane::VoteProfitUI*>(Korvane::UIManager::Instance()->FindUI(UIType::UI_VOTE_PROFIT));
    ASSERT_NE(holdings, nullptr);
    ASSERT_TRUE(Until([&] { return holdings->curList().size() == 3; }));
    Settle(2);
    // The holdings must belong to the team of the tapped card, and their update time below is the
    // market time set at the start.
    EXPECT_EQ(holdings->curGroup(), Card(boss, 0)->Data()->GroupID);
    EXPECT_EQ(Text(holdings->txLastUpdate.get()), "最後更新：2025/01/08 10:00:00");
    EXPECT_FALSE(Active(holdings->noListGo.get()));
    auto* row = Row<Korvane::VoteProfitItem>(holdings->scrollRect.get(), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(Text(row->txAmount.get()).find(','), std::string::npos) << "thousands are grouped";

    // Already paid today: the holdings open at once, with no question.
    Korvane::UIManager::Instance()->HideUI(UIType::UI_VOTE_PROFIT);
    Settle(2);
    Card(boss, 0)->ClickSearch();
    EXPECT_FALSE(Shown().has_value());
    EXPECT_TRUE(Until([] { return Korvane::UIManager::Instance()->IsVisible(UIType::UI_VOTE_PROFIT); }));
}

// The answer arrives with HTTP status 200 but carries a refusal, so success must not be judged by
// the status alone. The refusal has to clear PeekTarget, show the server's message and leave the
// team unpaid.
TEST_F(BossScreen, ARefusedPaymentAtHttp200IsNotAPurchase) {
    SetMarketTime("2025-01-08 10:00:00");
    StartServer();
    Login();
    auto* boss = ShowEvent();
    ASSERT_NE(boss, nullptr);
    // Enough peek points from the sample mail.
    auto all = std::make_shared<Korvane::MailGetAllRequest>();
    auto list = std::dynamic_pointer_cast<Korvane::MailGetAllResponse>(Send(all));
    ASSERT_TRUE(list);
    std::vector<std::string> serials;
    // The claim for several mails names each of them, so the serials are collected from the list
    // first.
    for (const auto& m : list->DataList()) serials.push_back(m.SN);
    auto claim = std::make_shared<Korvane::MailReceiveAllRequest>();
    claim->set_MailSNArray(serials);
    ASSERT_TRUE(Send(claim));
    Korvane::UIManager::Instance()->ConfirmSystemMessage();

    server->faults().Set("event/payVotePeek", {server::Fault::Kind::Status, 200, 6000, 0, 1});
    Card(boss, 2)->ClickSearch();
    Korvane::UIManager::Instance()->ConfirmSystemMessage();
    // Both conditions are needed: the cleared target says the payment was answered, and the
    // message says the refusal reached the player.
    ASSERT_TRUE(Until([&] { return boss->PeekTarget() == nullptr && Shown().has_value(); }));
    EXPECT_EQ(Shown()->message, "injected fault");
    EXPECT_FALSE(Card(boss, 2)->Data()->ViewPrivilege());
    EXPECT_FALSE(Korvane::UIManager::Instance()->IsVisible(UIType::UI_VOTE_PROFIT));
    Korvane::UIManager::Instance()->ConfirmSystemMessage();
    // The next tap asks again instead of opening an unpaid team.
    Card(boss, 2)->ClickSearch();
    ASSERT_TRUE(Shown().has_value());
    // A question again, not a notice: the card still counts as unpaid.
    EXPECT_FALSE(Shown()->isOnlyConfirm);
}

TEST_F(BossScreen, CardsBeyondTheCandidatesAreHiddenAndExtraCandidatesDropped) {
    StartServer(false);
    Login();
    auto* boss = ShowEvent();
    ASSERT_NE(boss, nullptr);
    // Two more slots than candidates, then one slot fewer.
    auto* extra = engine::ui::Instantiate(*Card(boss, 0)->gameObject(), Card(boss, 0)->gameObject()->parent());
    auto* extra2 = engine::ui::Instantiate(*Card(boss, 0)->gameObject(), Card(boss, 0)->gameObject()->parent());
    boss->items.emplace_back(extra->GetComponent<Korvane::BossEventItem>());
    boss->items.emplace_back(extra2->GetComponent<Korvane::BossEventItem>());
    boss->UpdateCards();
    EXPECT_TRUE(Card(boss, 2)->gameObject()->activeSelf());
    EXPECT_FALSE(Card(boss, 3)->gameObject()->activeSelf());
    EXPECT_FALSE(Card(boss, 4)->gameObject()->activeSelf());
    // A spare card must let go of its data as well as hide. The copies were made from a filled
    // card.
    EXPECT_EQ(Card(boss, 4)->Data(), nullptr);
    // Now two cards face three candidates. The filling has to stop at the shorter of the two
    // lists, and card i still stands for candidate i.
    boss->items.resize(2);
    boss->UpdateCards();
    EXPECT_EQ(Card(boss, 1)->Data()->GroupID, boss->runtimeInfo()->CandidateList[1]->GroupID);
}

TEST_F(BossScreen, WithoutAnEventTheScreenGoesBackToTheHub) {
    StartServer(false);
    Login();
    // Cleared after the login, so that no event loaded by then is left when the screen opens.
    RuntimeDataSystem::RuntimeDataManager::Instance()->Clear();
    Korvane::UIManager::Instance()->ShowUI(UIType::UI_BOSS_EVENT);
    Settle(4);
    EXPECT_FALSE(Korvane::UIManager::Instance()->IsVisible(UIType::UI_BOSS_EVENT));
}

}  // namespace
}  // namespace screen_tests
