// The UI manager's page history, back and return-to-hub, Escape, delayed shows, display wishes while a
// template loads, and the stage change's clean-up.
#include <gtest/gtest.h>

#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/input.h"
#include "resources/center/resource_center.h"
#include "ui/tips_ui.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::UIType;
using History = std::vector<UIType>;

class PageHistory : public UIFrameworkTest {};

// ShowPreviousUI rewrites the history within the call, but the hub's show waits for the rank
// screen's 0.1 s eject, so the test checks both before and after that time.
TEST_F(PageHistory, BackFromTheOnlyPageShowsTheHubOnceTheHideCompletes) {
    UI()->ShowUI(UIType::UI_RANK);
    Seconds(0.3f);
    UI()->ShowPreviousUI(UIType::UI_RANK);
    EXPECT_EQ(UI()->PageHistory(), History{UIType::UI_HUB});
    EXPECT_FALSE(UI()->CheckUI(UIType::UI_HUB));  // shown only when the rank screen has ejected
    Seconds(0.15f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_RANK));
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_HUB));
    EXPECT_EQ(UI()->PageHistory(), History{UIType::UI_HUB});  // not pushed twice

    // Back from a page above another shows that one; with parameters, the parameterised show.
    UI()->ShowUI(UIType::UI_SIMULATE);
    auto params = std::make_shared<Korvane::ShowWebViewParam>();
    params->title = "again";
    // The history is hub, simulate here, so back leads to the hub. No time passes before the
    // check, so the hub's parameterised show has to happen within this call.
    UI()->ShowPreviousUI(UIType::UI_SIMULATE, params);
    EXPECT_EQ(Probe(UIType::UI_HUB)->paramsSeen, std::vector<std::string>{"again"});

    // Nothing for a screen that does not exist.
    UI()->ShowPreviousUI(UIType::UI_FORUM);
    EXPECT_EQ(UI()->PageHistory(), History{UIType::UI_HUB});
}

TEST_F(PageHistory, ReturningToTheHubEmptiesTheHistoryOrLeavesTheHubBelowTheNextPage) {
    UI()->ShowUI(UIType::UI_HUB);
    UI()->ShowUI(UIType::UI_RANK);
    UI()->ShowUI(UIType::UI_SIMULATE);
    // The first type is the page being left and the second the next one. The history hub, rank,
    // simulate is cut back to the hub, and rank is pushed on top.
    UI()->ReturnToHubAndGoNext(UIType::UI_SIMULATE, UIType::UI_RANK);
    EXPECT_EQ(UI()->PageHistory(), (History{UIType::UI_HUB, UIType::UI_RANK}));
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_RANK));

    // Without a next page the history is emptied at once, and the hub goes back on it only when
    // its own show runs after the rank screen's eject.
    UI()->ReturnToHub(UIType::UI_RANK);
    EXPECT_TRUE(UI()->PageHistory().empty());
    Seconds(0.15f);
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_HUB));
    EXPECT_EQ(UI()->PageHistory(), History{UIType::UI_HUB});

    UI()->ReturnToHub(UIType::UI_FORUM);  // not loaded: nothing
    EXPECT_EQ(UI()->PageHistory(), History{UIType::UI_HUB});

    // PageHistory() hands out the manager's own list, so the test can write a history with the hub
    // in it twice. Removal has to take both entries and keep the order of the rest.
    UI()->PageHistory() = {UIType::UI_HUB, UIType::UI_RANK, UIType::UI_HUB, UIType::UI_FORUM};
    UI()->RemoveUIFromHistory(UIType::UI_HUB);
    EXPECT_EQ(UI()->PageHistory(), (History{UIType::UI_RANK, UIType::UI_FORUM}));
}

TEST_F(PageHistory, HoldingEscapeGoesBackEveryHalfSecondAndSomeScreensIgnoreIt) {
    UI()->ShowUI(UIType::UI_HUB);
    UI()->ShowUI(UIType::UI_SIMULATE);
    ProbeScreen* simulate = Probe(UIType::UI_SIMULATE);
    ProbeScreen* hub = Probe(UIType::UI_HUB);
    engine::ui::Input::InjectKeyDown(engine::ui::KeyCode::Escape);
    // 1.2 s lies between the third step at 1.0 s and a fourth at 1.5 s, so the count of 3 does not
    // hang on exact frame times.
    Seconds(1.2f);
    engine::ui::Input::InjectKeyUp(engine::ui::KeyCode::Escape);
    Frame();
    // At 0, 0.5 and 1.0 s: simulate goes back to the hub, then the hub twice (each time to itself).
    EXPECT_EQ(simulate->escapes + hub->escapes, 3);
    EXPECT_EQ(simulate->escapes, 1);

    // A locked screen does nothing; the loading screen and the centre tip ignore Escape.
    hub->isLockEscMode = true;
    hub->OnEscClick();
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_HUB));
    for (UIType t : {UIType::UI_LOADING, UIType::UI_SIMPLE_CENTER_TIPS}) {
        UI()->ShowUI(t);
        UI()->FindUI(t)->OnEscClick();
        EXPECT_TRUE(UI()->IsVisible(t)) << engine::EnumToString(t);
    }
}

TEST_F(PageHistory, ALaterDelayedShowReplacesTheEarlierAndAHideCancelsIt) {
    UI()->ShowUI(UIType::UI_RANK, 2.0f);
    // Leaves one pending show, due at 1.0 s: the screen is not even loaded at 0.9 s and is visible
    // at 1.1 s.
    UI()->ShowUI(UIType::UI_RANK, 1.0f);
    Seconds(0.9f);
    EXPECT_FALSE(UI()->CheckUI(UIType::UI_RANK));
    Seconds(0.2f);
    ASSERT_TRUE(UI()->IsVisible(UIType::UI_RANK));
    // Moves the clock to 2.3 s, past the 2.0 s of the replaced request. Had that one survived, the
    // count would have risen above 1.
    Seconds(1.2f);
    EXPECT_EQ(Probe(UIType::UI_RANK)->shows, 1);

    UI()->ShowUI(UIType::UI_FORUM, 0.5f);
    // The forum is not loaded yet, so this hide has no screen to act on; it must still drop the
    // pending show that was due at 0.5 s.
    UI()->HideUI(UIType::UI_FORUM);
    Seconds(1.0f);
    EXPECT_FALSE(UI()->CheckUI(UIType::UI_FORUM));

    // A show parameter's completion runs with the screen's type after the parameterised show.
    std::vector<UIType> completed;
    auto params = std::make_shared<Korvane::ShowWebViewParam>();
    params->completeCallback = Korvane::Callback<UIType>::Make(
        nullptr, [&completed](UIType t) { completed.push_back(t); }, 1);
    UI()->ShowUIWithUIParams(UIType::UI_WEB_VIEW, params, 0.2f);
    EXPECT_TRUE(completed.empty());
    Seconds(0.3f);
    EXPECT_EQ(completed, std::vector<UIType>{UIType::UI_WEB_VIEW});
}

TEST_F(PageHistory, TheWishAskedLastBeforeTheTemplateArrivesWins) {
    // A background preload is under way, so the show's request waits for it.
    UI()->PreloadUI(UIType::UI_HUB, true, {}, true, false);
    // With the load already running the screen cannot appear in this call, so show and hide only
    // record a wish, and the later false replaces the true.
    UI()->ShowUI(UIType::UI_HUB);
    UI()->HideUI(UIType::UI_HUB);
    EXPECT_FALSE(UI()->CheckUI(UIType::UI_HUB));
    ASSERT_TRUE(FramesUntil([] { return UI()->CheckUI(UIType::UI_HUB); }));
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_HUB));
    EXPECT_FALSE(UI()->DisplayWish(UIType::UI_HUB).has_value());  // consumed

    UI()->HideUI(UIType::UI_RANK);  // never loaded: only the wish is left
    // The result is optional: this passes only when a wish of false is stored, as an empty
    // optional does not equal false.
    EXPECT_EQ(UI()->DisplayWish(UIType::UI_RANK), false);
    UI()->ShowUI(UIType::UI_RANK);
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_RANK));

    UI()->PreloadUI(UIType::UI_FORUM, true, {}, true, false);
    UI()->HideUI(UIType::UI_FORUM);
    UI()->ShowUI(UIType::UI_FORUM);
    ASSERT_TRUE(FramesUntil([] { return UI()->CheckUI(UIType::UI_FORUM); }));
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_FORUM));
}

TEST_F(PageHistory, TheStageChangeReleasesAllButTheSystemScreensAndForgetsTheHistory) {
    UI()->ShowUI(UIType::UI_LOADING);
    UI()->ShowUI(UIType::UI_HUB);
    UI()->ShowUI(UIType::UI_RANK);
    UI()->ShowSystemMessage("m", true, {}, false, {}, "", "", false, false, false);
    UI()->ShowUI(UIType::UI_FORUM, 3.0f);
    UI()->CleanAllUI({});
    // Runs past the 3.0 s delay, so a delayed show that survived the clean-up would have loaded
    // the forum by the checks below.
    Seconds(3.5f);
    EXPECT_TRUE(UI()->CheckUI(UIType::UI_LOADING));
    EXPECT_TRUE(UI()->CheckUI(UIType::UI_CONFIREM_DIALOG));
    for (UIType t : {UIType::UI_HUB, UIType::UI_RANK, UIType::UI_FORUM})
        EXPECT_FALSE(UI()->CheckUI(t)) << engine::EnumToString(t);
    EXPECT_TRUE(UI()->PageHistory().empty());
}

TEST_F(PageHistory, APreloadOnALowMemoryDeviceAnswersAtOnceWithNothing) {
    SetRam(Korvane::SystemRamSize::Low);
    int answers = 0;
    // Starts as a real object so that the null check below proves the callback passed null, not
    // that it never wrote.
    engine::Object* loaded = &*objects.canvas;
    auto finish = Korvane::LoadingFinishedDelegate::Make(
        nullptr,
        [&](engine::Object* obj, const std::string&, const Korvane::ResourceItemPtr&, const Korvane::ResourceArgs&) {
            ++answers;
            loaded = obj;
        },
        1);
    // No frame runs before the checks: the answer has to come inside the call, and nothing may be
    // left on the preload list.
    UI()->PreloadUI(UIType::UI_RANK, false, finish, false, false);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_TRUE(UI()->preloadList().empty());

    SetRam(Korvane::SystemRamSize::High);
    UI()->PreloadUI(UIType::UI_RANK, true, finish, false, false);
    ASSERT_TRUE(FramesUntil([] { return UI()->CheckUI(UIType::UI_RANK); }));
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_RANK));
    UI()->PreloadUI(UIType::UI_MALL, false, finish, false, true);
    UI()->PreloadUI(UIType::UI_MALL, false, finish, false, true);  // already asked: no answer
    // The low-memory answer counted 1, so the rank preload and both mall requests together add
    // just one.
    EXPECT_EQ(answers, 2);                                         // the missing template's one failure
}

TEST_F(PageHistory, ScreensAreReachedByTypeWithCallbacksHeldUntilTheyExist) {
    Korvane::UIBase* found = nullptr;
    int inits = 0, got = 0;
    UI()->RegisterInitCB(UIType::UI_RANK, Korvane::Callback<>::Make(
                                              nullptr, [&inits] { ++inits; }, 1));
    auto cb = Korvane::UIManager::GetScriptCallback::Make(
        nullptr, [&got](Korvane::UIBase*) { ++got; }, 2);
    // Without the fourth argument the lookup does not start a load; it returns false and leaves
    // found null.
    EXPECT_FALSE(UI()->TryGetUIBase(UIType::UI_RANK, found, cb));  // held, nothing loaded
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(UI()->CheckUI(UIType::UI_RANK));
    ProbeScreen* probe = nullptr;
    // Passing true loads the screen during the call, which runs the held callbacks, yet the result
    // is still false; only the next lookup returns the screen.
    EXPECT_FALSE(UI()->TryGetUI(UIType::UI_RANK, probe, cb, true));  // the same callback: held once
    EXPECT_EQ(got, 1);
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(UI()->TryGetUI(UIType::UI_RANK, probe));
    ASSERT_NE(probe, nullptr);
    UI()->ShowUI(UIType::UI_RANK);
    UI()->ShowUI(UIType::UI_HUB);
    UI()->HideAllUI();
    Seconds(0.2f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_RANK) || UI()->IsVisible(UIType::UI_HUB));

    // Ejecting runs the callback with the given type once the eject is done.
    UI()->ShowUI(UIType::UI_RANK);
    std::vector<UIType> after;
    UI()->EjectUI(UIType::UI_RANK,
                  Korvane::Callback<UIType>::Make(
                      nullptr, [&after](UIType t) { after.push_back(t); }, 3),
                  UIType::UI_FORUM);
    // The callback must wait for the rank screen's 0.1 s eject; 0.15 s later it has run with
    // UI_FORUM, the type passed in, not the ejected one.
    EXPECT_TRUE(after.empty());
    Seconds(0.15f);
    EXPECT_EQ(after, std::vector<UIType>{UIType::UI_FORUM});
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_FORUM));  // the callback decides what comes next

    UI()->SetCanvasIs3D(true);
    EXPECT_FALSE(UI()->UICamera()->orthographic);
    EXPECT_FLOAT_EQ(UI()->UICanvas()->planeDistance(), 8.2f);
    UI()->SetCanvasIs3D(false);
    EXPECT_TRUE(UI()->UICamera()->orthographic);
    EXPECT_FLOAT_EQ(UI()->UICanvas()->planeDistance(), 1.0f);
    EXPECT_EQ(UI()->GetGameUIResolution(), (engine::Vector2{1080, 1920}));
}

}  // namespace
}  // namespace ui_tests
