// The forum and the announcement as the player sees them: the whole game from its entry against the local
// server, drawn in its own window, with the pages in their WebKitGTK windows over it, taken from the X
// screen. Needs a display (scripts/test runs these under xvfb-run); without one it is skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/core/frame_pump.h"
#include "engine/render/display.h"
#include "engine/web/webkit/webkit_web_backend.h"
#include "screens/hub/journey_fixture.h"
#include "screens/tutorial/tutorial_ui.h"
#include "screens/web/forum_rank_page.h"
#include "screens/web/forum_ui.h"
#include "support/golden.h"
#include "ui/ui_label.h"

#include <SDL.h>

namespace {

using Korvane::UIType;

class GameWindow : public screens_tests::Journey {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display for the game window (run under xvfb-run)";
        Journey::SetUp();
        if (HasFatalFailure()) return;
        // The local server's CA is this test's own: the pages must trust it.
        engine::web::UninstallWebKitBackend();
        if (!engine::web::InstallWebKitBackend({.caFile = server->caFile().string()}))
            GTEST_SKIP() << "no display for WebKitGTK (run under xvfb-run)";
        engine::render::DisplayOptions options;
        options.title = "stockgame";
        screen_ = std::make_unique<engine::render::Display>(std::move(options));
        // Each frame is drawn at its end and the window's events read before the next, as the game's loop does.
        pump_ = engine::AddFramePump([this] {
            screen_->EndFrame();
            screen_->BeginFrame();
        });
    }
    void TearDown() override {
        if (pump_) engine::RemoveFramePump(pump_);
        Journey::TearDown();
        engine::Engine::Reset();
        engine::web::UninstallWebKitBackend();
        screen_.reset();
    }

    // The game's window as it shows now, once it has held still (pages loaded, nothing moving).
    std::optional<engine::render::Bitmap> Settled() {
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
        if (!window) return std::nullopt;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        std::optional<engine::render::Bitmap> last;
        int still = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            for (int i = 0; i < 6; ++i) {
                engine::Engine::RunFrames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
            auto shot = engine::web::CaptureScreen(x, y, w, h);
            if (!shot) return std::nullopt;
            still = last && last->pixels == shot->pixels ? still + 1 : 0;
            last = std::move(shot);
            if (still >= 4) return last;
        }
        ADD_FAILURE() << "the game window never held still";
        return last;
    }
    static Korvane::ForumUI* Forum() { return Screen<Korvane::ForumUI>(UIType::UI_FORUM); }
    static bool TopShown(Korvane::WebViewTag type, size_t depth) {
        auto* forum = Forum();
        if (!forum || forum->pageMap().size() != depth || forum->isOperating()) return false;
        const auto& top = forum->pageMap().back();
        return top.forumPageType == type && top.view && top.view->visible();
    }

    // A script in the page on top, as a tap in it would run it.
    static void Run(const std::string& script) { Forum()->pageMap().back().view->EvaluateJavaScript(script); }
    // Back, until `depth` pages are left with the main page on top or the given one.
    static void Back(size_t depth) {
        Forum()->OnClickBackBtn();
        ASSERT_TRUE(Until([depth] { return Forum()->pageMap().size() == depth && !Forum()->isOperating(); }));
    }

    std::unique_ptr<engine::render::Display> screen_;
    engine::FramePumpId pump_ = 0;
};

TEST_F(GameWindow, TheForumAndTheAnnouncementOverTheGame) {
    ToHub();
    if (HasFatalFailure()) return;
    ASSERT_NE(screen_, nullptr);

    // The announcement over the hub, from the hub's button (the one after the login was closed on the way).
    ASSERT_TRUE(Ready(UIType::UI_HUB));
    Pointer().Tap(Screen<Korvane::HubUI>(UIType::UI_HUB)->announcementBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_ANNOUNCEMENT); }));
    auto* notice = Screen<Korvane::AnnouncementUI>(UIType::UI_ANNOUNCEMENT);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(Until([&] {
        auto* content = notice->contentGO.get();
        auto* view = content ? content->GetComponent<engine::web::WebView>() : nullptr;
        return view && view->visible();
    }));
    auto shot = Settled();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(testing_support::MatchesGolden(*shot, "game_announcement", "tests/web_window/golden"));
    Pointer().Tap(notice->closeBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_ANNOUNCEMENT); }));

    // The forum from the hub's button (through its tutorial on a first visit).
    ASSERT_TRUE(Ready(UIType::UI_HUB));
    Pointer().Tap(Screen<Korvane::HubUI>(UIType::UI_HUB)->fourmBtn.get());
    for (int i = 0; i < 10 && !IsShowing(UIType::UI_FORUM); ++i) {
        Until([] { return IsShowing(UIType::UI_TUTORIAL) || IsShowing(UIType::UI_FORUM); });
        if (IsShowing(UIType::UI_TUTORIAL) && Ready(UIType::UI_TUTORIAL))
            Pointer().Tap(Screen<Korvane::TutorialUI>(UIType::UI_TUTORIAL)->funcBtn.get());
    }
    ASSERT_TRUE(Until([] { return TopShown(Korvane::WebViewTag::FOURM, 1); }));
    shot = Settled();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(testing_support::MatchesGolden(*shot, "game_forum_main", "tests/web_window/golden"));

    // A stock's tag page, titled with the stock's name once its quote came.
    Forum()->OnSelectRankStockItemCB("2330");
    ASSERT_TRUE(Until([] { return TopShown(Korvane::WebViewTag::TAG, 2) && !Forum()->tagServerData(); }, 30));
    shot = Settled();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(testing_support::MatchesGolden(*shot, "game_forum_tag", "tests/web_window/golden"));

    // The stock's constituent stocks from its tag page, then a player's fans and follows: each opens on top.
    Run("document.getElementById('constitute').click()");
    ASSERT_TRUE(Until([] { return TopShown(Korvane::WebViewTag::CONSTITUTE, 3); }));
    EXPECT_NE(Forum()->pageMap().back().view->CurrentUrl().find("/static/forum/constitute.html?"), std::string::npos);
    Back(2);
    Back(1);
    Run("Forum.message('FAN', [['link', 'fan.html'], ['user_id', '-1'], ['user', 'sample-04']])");
    ASSERT_TRUE(Until([] { return TopShown(Korvane::WebViewTag::FAN, 2); }));
    Back(1);
    Run("Forum.message('FOLLOWER', [['link', 'follower.html'], ['user_id', '-1'], ['user', 'sample-01']])");
    ASSERT_TRUE(Until([] { return TopShown(Korvane::WebViewTag::FOLLOWER, 2); }));
    Back(1);

    // Then the tag-rank tab.
    auto* tab = Forum()->labelManager->GetLabelItem(1);
    ASSERT_NE(tab, nullptr);
    Pointer().Tap(tab->gameObject());
    ASSERT_TRUE(Until([] {
        return Forum()->curPage() == Korvane::WebViewTag::RANK && !Forum()->isOperating() &&
               Forum()->pageRank->gameObject()->activeInHierarchy();
    }, 30)) << "tab " << static_cast<int>(Forum()->curPage()) << ", busy " << Forum()->isOperating() << ", list shown "
              << Forum()->pageRank->gameObject()->activeInHierarchy();
    shot = Settled();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(testing_support::MatchesGolden(*shot, "game_forum_rank", "tests/web_window/golden"));
}

}  // namespace
