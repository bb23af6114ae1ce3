#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/web/forum_ui.h"
#include "data/text/text_table.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "web_screen_fixture.h"

namespace web_screen_tests {
namespace {

using Korvane::ForumUI;
using Korvane::ForumUIParam;
using Korvane::UIType;
using Korvane::WebViewTag;
using engine::web::ScriptedWebBackend;

class Forum : public WebScreenTest {
protected:
    ForumUI* Open(std::shared_ptr<ForumUIParam> params = nullptr) {
        if (params)
            UI()->ShowUIWithUIParams(UIType::UI_FORUM, params, 0);
        else
            UI()->ShowUI(UIType::UI_FORUM);
        auto* forum = dynamic_cast<ForumUI*>(UI()->FindUI(UIType::UI_FORUM));
        // EXPECT, not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_NE(forum, nullptr);
        return forum;
    }
    // The newest page still loading, or null. The pointer stays usable after FinishLoad(200), when
    // the same page moves to pageMap.
    static ScriptedWebBackend* Loading(ForumUI* f) {
        return f->loadingPages().empty() ? nullptr : Page(f->loadingPages().back().view.get());
    }
    static ScriptedWebBackend* Top(ForumUI* f) {
        return f->pageMap().empty() ? nullptr : Page(f->pageMap().back().view.get());
    }
    // The main page loaded and on top.
    ForumUI* OpenMain() {
        ForumUI* f = Open();
        Loading(f)->FinishLoad(200);
        return f;
    }
};

TEST_F(Forum, TheMainPageIsStackedOnlyOnceItLoadedAndOnlyOnce) {
    ForumUI* f = Open();
    ASSERT_EQ(f->loadingPages().size(), 1u);
    ScriptedWebBackend* page = Loading(f);
    EXPECT_EQ(page->loads, std::vector<std::string>{kBase + "/static/forum/main.html?user_id=42"});
    EXPECT_FALSE(page->visible);
    EXPECT_TRUE(f->isOperating());
    EXPECT_TRUE(f->loadingGo->activeSelf());

    page->FinishLoad(200);
    ASSERT_EQ(f->pageMap().size(), 1u);
    EXPECT_TRUE(page->visible);
    EXPECT_FALSE(f->isOperating());
    EXPECT_FALSE(f->loadingGo->activeSelf());
    EXPECT_EQ(f->shareMenu->txTitle->text(), Korvane::TextTable::GetText("UI_Title_Forum"));
    EXPECT_TRUE(f->btnSearch->activeSelf());
    EXPECT_FALSE(f->btnPost->activeSelf());
    // The page reloading itself is not stacked again.
    page->FinishLoad(200);
    EXPECT_EQ(f->pageMap().size(), 1u);
    // Every forum page keeps to the game server's forum path.
    EXPECT_TRUE(f->pageMap()[0].view->navigationPolicy().Allows(kBase + "/static/forum/board.html"));
    EXPECT_FALSE(f->pageMap()[0].view->navigationPolicy().Allows(kBase + "/static/other.html"));
}

TEST_F(Forum, OpenedFromANoticeTheBoardClosesTheForumAloneOnBack) {
    auto params = std::make_shared<ForumUIParam>();
    params->target = WebViewTag::NOTIFI_COMMENT;
    params->paramStr = "77";
    int closed = 0;
    params->closeCB = Korvane::Callback<>::Make(objects.canvas, [&] { ++closed; }, &closed);
    ForumUI* f = Open(params);
    ScriptedWebBackend* board = Loading(f);
    EXPECT_EQ(board->loads.back(), kBase + "/static/forum/board.html?user_id=42&sn=77");
    board->FinishLoad(200);
    EXPECT_EQ(f->shareMenu->txTitle->text(), Korvane::TextTable::GetText("UI_Title_Comment"));
    // Starts as true so that the false below must have been written by CheckCanChange.
    bool allow = true;
    f->CheckCanChange(0, allow);
    EXPECT_FALSE(allow);

    f->OnClickBackBtn();
    EXPECT_TRUE(f->isOperating());
    // Closing takes time: the callback has not run after 0.15 s and has run exactly once by 0.35 s
    // in total.
    Seconds(0.15f);
    EXPECT_EQ(closed, 0);
    Seconds(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_FORUM));
    // Hidden: the next plain opening is the main page again, without a close callback.
    Seconds(0.2f);
    EXPECT_EQ(f->curPage(), WebViewTag::FOURM);
    EXPECT_EQ(f->defaultURL(), kBase + "/static/forum/main.html?user_id=42");
}

TEST_F(Forum, PageMessagesOpenPagesAtSafeAddressesAndBusyDropsThem) {
    ForumUI* f = OpenMain();
    ScriptedWebBackend* main = Top(f);
    // A user_id of -1 is replaced by the player's own, 42, while sn=5 is kept and link names the
    // file to load.
    main->PostMessage("app://COMMENT?link=comment.html&user_id=-1&sn=5");
    EXPECT_TRUE(f->isOperating());
    // The page underneath is told loading(1) and takes no input meanwhile; it gets loading(0) once
    // the new page has loaded.
    EXPECT_EQ(main->scripts.back(), "loading(1)");
    EXPECT_FALSE(main->interaction);
    ScriptedWebBackend* comment = Loading(f);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->loads.back(), kBase + "/static/forum/comment.html?user_id=42&sn=5");
    // Busy: another opening is dropped.
    main->PostMessage("app://SEARCH_TAG");
    EXPECT_EQ(f->loadingPages().size(), 1u);

    comment->FinishLoad(200);
    EXPECT_EQ(f->pageMap().size(), 2u);
    EXPECT_EQ(main->scripts.back(), "loading(0)");
    // A message from the page underneath is not acted on; one naming another path is not followed.
    main->PostMessage("app://PERSON?link=personal.html&user=9");
    EXPECT_TRUE(f->loadingPages().empty());
    comment->PostMessage("app://PERSON?link=../../admin.html");
    EXPECT_TRUE(f->loadingPages().empty());
    EXPECT_FALSE(f->isOperating());
    comment->PostMessage("app://NO_SUCH_TYPE");
    EXPECT_TRUE(f->loadingPages().empty());

    // Leaving a comment page asks it for its counts, which come back as SET_ATT for the page below.
    f->OnClickBackBtn();
    EXPECT_EQ(comment->scripts.back(), "getAtt()");
    // The quote in 3' is sent on as 3\', which keeps it inside the script's string argument. After
    // this reply the comment page is off the stack and main is alone again.
    comment->PostMessage("app://SET_ATT?sn=5&like_type=1&fav_type=0&comment_num=3'");
    EXPECT_EQ(f->pageMap().size(), 1u);
    EXPECT_EQ(main->scripts.back(), "setAtt('5','1','0','3\\'')");
}

TEST_F(Forum, PostingAddsTagsThenPopsThePostAndReloadsThePageBelow) {
    ForumUI* f = OpenMain();
    ScriptedWebBackend* main = Top(f);
    main->PostMessage("app://POST?link=post.html&user_id=-1");
    ScriptedWebBackend* post = Loading(f);
    post->FinishLoad(200);
    EXPECT_TRUE(f->btnPost->activeSelf());
    EXPECT_TRUE(f->btnClose->activeSelf());
    post->PostMessage("app://SEARCH_TAG");
    ScriptedWebBackend* search = Loading(f);
    EXPECT_EQ(search->loads.back(), kBase + "/static/forum/search.html?user_id=42");
    search->FinishLoad(200);
    EXPECT_EQ(search->scripts.back(), "setType(1)");
    // The tag name is percent-encoded UTF-8 and is decoded before it goes into addTag. Picking a
    // tag also pops the search page, leaving main and post, hence 2.
    search->PostMessage("app://ADD_TAG?tag=2330&tagName=%E5%8F%B0%E7%A9%8D%E9%9B%BB");
    EXPECT_EQ(f->pageMap().size(), 2u);
    EXPECT_EQ(post->scripts.back(), "addTag('2330','台積電')");

    f->OnClickPost();
    EXPECT_EQ(post->scripts.back(), "toPost()");
    post->PostMessage("app://SUCCESS?sn=9");
    Seconds(0.4f);
    EXPECT_EQ(f->pageMap().size(), 1u);
    EXPECT_EQ(main->scripts.back(), "reload()");
    EXPECT_FALSE(f->isOperating());
    // SUCCESS from any other page does nothing.
    main->PostMessage("app://SUCCESS");
    Seconds(0.4f);
    EXPECT_EQ(f->pageMap().size(), 1u);
}

TEST_F(Forum, FailedLoadsClearTheBusyStateAndDestroyTheirPage) {
    ForumUI* f = OpenMain();
    ScriptedWebBackend* main = Top(f);
    // Round 0 fails in the connection, round 1 answers with HTTP 500; both must end the same way.
    // Round 1 also needs round 0 to have cleared the busy state, or its message would be dropped
    // and nothing would load.
    for (int round = 0; round < 2; ++round) {
        main->PostMessage("app://PERSON?link=personal.html&user_id=-1&user=9");
        ScriptedWebBackend* person = Loading(f);
        ASSERT_NE(person, nullptr);
        // Taken before the failure, which removes the entry. The Ref does not keep the view alive,
        // so alive() can show that it was destroyed.
        engine::Ref<engine::web::WebView> view = f->loadingPages().back().view;
        if (round == 0)
            person->FailLoad(-1, "connection refused");
        else
            person->FinishLoad(500);
        EXPECT_FALSE(f->isOperating());
        EXPECT_TRUE(f->loadingPages().empty());
        EXPECT_EQ(f->pageMap().size(), 1u);
        EXPECT_FALSE(f->loadingGo->activeSelf());
        engine::Engine::RunFrames(1);
        EXPECT_FALSE(view.alive());
    }
    // The forum still works: back leaves it.
    f->OnClickBackBtn();
    Seconds(0.4f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_FORUM));
}

TEST_F(Forum, ATagPageGetsItsRecordAndTheRankPickOpensOne) {
    ForumUI* f = OpenMain();
    // After type the fields are parted by commas, not &. They fill the record in order: type 1,
    // tag_type 1, tag_value 2330, user_id -1 turned into 42, sn 0.
    Top(f)->PostMessage("app://TAG?from=post&type=1,tag_type=1,tag_value=2330,user_id=-1,sn=0");
    ASSERT_TRUE(f->tagServerData());
    EXPECT_EQ(*f->tagServerData(), (Korvane::WebTagServerData{"1", "1", "2330", "42", "0"}));
    // A tag page loads the same address as the main page; its forumPageType is what differs.
    EXPECT_EQ(Loading(f)->loads.back(), kBase + "/static/forum/main.html?user_id=42");
    Loading(f)->FinishLoad(200);
    EXPECT_EQ(f->pageMap().back().forumPageType, WebViewTag::TAG);
    EXPECT_TRUE(f->shareMenu->IsCanBack());

    // Only the stock number comes from the pick; the other four fields end up the same as in the
    // message above.
    f->OnSelectRankStockItemCB("2317");
    EXPECT_EQ(*f->tagServerData(), (Korvane::WebTagServerData{"1", "1", "2317", "42", "0"}));
}

TEST_F(Forum, HidingDestroysEveryPage) {
    ForumUI* f = OpenMain();
    Top(f)->PostMessage("app://COMMENT?link=comment.html&user_id=-1&sn=5");
    // One page is still loading and one is stacked, so hiding has to destroy pages of both kinds.
    engine::Ref<engine::web::WebView> loading = f->loadingPages().back().view;
    engine::Ref<engine::web::WebView> main = f->pageMap().back().view;
    UI()->HideUI(UIType::UI_FORUM);
    Seconds(0.3f);
    EXPECT_FALSE(loading.alive());
    EXPECT_FALSE(main.alive());
    EXPECT_TRUE(f->pageMap().empty());
}

}  // namespace
}  // namespace web_screen_tests
