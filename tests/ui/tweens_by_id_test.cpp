// Tweens of a screen by id: lookups, the six operations, the lock, a late component, and the animator
// queries.
#include <gtest/gtest.h>

#include "engine/ui/widgets/animator.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/template.h"
#include "support/ui_fixture.h"
#include "ui/tween_animation_manager.h"
#include "ui/ui_component_types.h"

namespace ui_tests {
namespace {

using Korvane::TweenAnimationManager;

// Builds a screen from JSON with a canvas group, three tweens and a TweenAnimationManager, then
// works the tweens through the manager by id. Two tweens share the id UIFadeIn, so an operation on
// an id has to reach several components, and the third shows whether other ids are left alone.
// Progress is mostly read from the alpha, which fades from 1 to 0.5. Lookups are answered from an
// index that RefreshData rebuilds, so later changes need a refresh. The last test checks the
// animator queries without this fixture.
class TweensById : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Done before the tree is instantiated, because the JSON refers to component types by
        // name.
        Korvane::RegisterUIComponentTypes();
        // autoPlay is off for all three tweens, so nothing moves until a test asks for it, and
        // each lasts one second.
        const char* tree = R"({"name": "Screen", "rect": {}, "components": [
            {"type": "CanvasGroup"},
            {"type": "TweenAnimation", "id": "UIFadeIn", "animationType": "Fade", "endValueFloat": 0.5,
             "duration": 1, "autoPlay": false},
            {"type": "TweenAnimation", "id": "UIFadeIn", "animationType": "Scale", "endValueV3": [2, 2, 1],
             "duration": 1, "autoPlay": false},
            {"type": "TweenAnimation", "id": "EjectUI", "animationType": "AnchorPos", "endValueV3": [0, 300, 0],
             "duration": 1, "autoPlay": false},
            {"type": "TweenAnimationManager"}]})";
        screen = engine::ui::InstantiateJson(*engine::json::Parse(tree), "screen", MakeCanvas());
        manager = screen->GetComponent<TweenAnimationManager>();
    }
    float Alpha() { return screen->GetComponent<engine::ui::CanvasGroup>()->alpha(); }
    engine::SceneObject* screen = nullptr;
    TweenAnimationManager* manager = nullptr;
};

TEST_F(TweensById, ComponentsAreFoundByIdAndAllOfThemByTheEmptyId) {
    ASSERT_NE(manager->GetTweenAnimation("UIFadeIn"), nullptr);
    EXPECT_EQ(manager->GetTweenAnimation("UIFadeIn")->size(), 2u);
    EXPECT_EQ(manager->GetTweenAnimation("EjectUI")->size(), 1u);
    // The empty id stands for all components: two with UIFadeIn and one with EjectUI make 3.
    EXPECT_EQ(manager->GetTweenAnimation("")->size(), 3u);
    // An unknown id gives null and not an empty list, so callers have to check before they use the
    // result.
    EXPECT_EQ(manager->GetTweenAnimation("PLAY"), nullptr);
    EXPECT_NE(manager->GetTweenAnimation("UIFadeIn", 1), nullptr);
    // The second argument counts from 0 within the id, so with two components 1 is the last valid
    // index.
    EXPECT_EQ(manager->GetTweenAnimation("UIFadeIn", 2), nullptr);
    // Together with an index the empty id does not mean all components, and nothing is found.
    EXPECT_EQ(manager->GetTweenAnimation("", 0), nullptr);
    EXPECT_EQ(manager->DORestartByID("PLAY"), nullptr);  // nothing animates
}

TEST_F(TweensById, RestartRewindAndPauseActOnTheIdsComponents) {
    ASSERT_NE(manager->DORestartByID("UIFadeIn"), nullptr);
    // Thirty frames end within the one-second fade, which is why alpha must lie strictly between 1
    // and 0.5.
    Frame(30);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_GT(Alpha(), 0.5f);
    EXPECT_EQ(engine::ui::RectTransform::Of(screen)->anchoredPosition().y, 0);  // the eject did not move
    manager->DOPause("UIFadeIn");
    // Taken after the pause; ten more frames must not change it.
    const float paused = Alpha();
    Frame(10);
    EXPECT_FLOAT_EQ(Alpha(), paused);
    manager->DORewind("UIFadeIn");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    manager->DORestartByID("UIFadeIn");
    // Jumps to the end value at once, with no frame in between.
    manager->DOAllComplete();
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
}

TEST_F(TweensById, CompletingAllSurvivesACompletionCallbackThatRefreshesTheIndex) {
    int completed = 0;
    for (const auto& t : *manager->GetTweenAnimation("UIFadeIn"))
        t->onComplete.AddListener(nullptr, [&] {
            ++completed;
            // Rebuilds the index while DOAllComplete is still going through the tweens, so that
            // pass must not depend on the index staying as it was.
            manager->RefreshData();
        });
    manager->DORestartByID("UIFadeIn");
    manager->DOAllComplete();
    // One completion for each of the two tweens, none lost or repeated because of the refresh.
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    EXPECT_EQ(manager->GetTweenAnimation("")->size(), 3u);
}

TEST_F(TweensById, TheLockStopsEveryOperationUntilItsHolderUnlocks) {
    manager->Lock(5);
    // Locking twice with the same holder counts once: the single Unlock(5) below is enough to free
    // the manager.
    manager->Lock(5);
    EXPECT_EQ(manager->DORestartByID("UIFadeIn"), nullptr);
    EXPECT_EQ(manager->DOPlayForward("EjectUI"), nullptr);
    manager->DOAllComplete();
    Frame(5);
    // Neither the refused restart nor the completion has touched the fade.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    manager->Unlock(5);
    EXPECT_NE(manager->DORestartByID("UIFadeIn"), nullptr);
}

TEST_F(TweensById, AComponentAddedLaterIsSeenOnlyAfterARefresh) {
    // This lookup makes sure the index exists before the new component does; an index first built
    // later would already contain it.
    manager->GetTweenAnimation("");
    auto* late = screen->AddComponent<engine::ui::TweenAnimation>();
    late->id = "PLAY";
    EXPECT_EQ(manager->GetTweenAnimation("PLAY"), nullptr);
    manager->RefreshData();
    ASSERT_NE(manager->GetTweenAnimation("PLAY"), nullptr);
    EXPECT_EQ(manager->GetTweenAnimation("")->size(), 4u);
}

TEST_F(TweensById, SpecificAndIgnoredIdsFilterTheCollection) {
    // Only the listed id is collected, which leaves the two UIFadeIn tweens.
    manager->specificIDs = {"UIFadeIn"};
    // The empty string in this list does not act as "all", or the counts below would be 0.
    manager->ignoreIDs = {"", "EjectUI"};
    manager->RefreshData();
    EXPECT_EQ(manager->GetTweenAnimation("")->size(), 2u);
    manager->specificIDs.clear();
    manager->RefreshData();
    // The same count for another reason: with no specific ids all three are candidates, and
    // EjectUI is taken out.
    EXPECT_EQ(manager->GetTweenAnimation("")->size(), 2u);  // the ignored id is still left out
    EXPECT_EQ(manager->GetTweenAnimation("EjectUI"), nullptr);
}

TEST(AnimatorFunc, TheDominantLayerAndTheStateQueries) {
    // This test has no fixture, so it resets the engine itself before and after.
    engine::Engine::Reset();
    EXPECT_EQ(Korvane::AnimatorFunc::GetDominantLayer(nullptr, 3), 0);
    EXPECT_FALSE(Korvane::AnimatorFunc::IsDoingAnim(nullptr, 1));
    // Without an animator an animation counts as finished, so code that waits for its end is not
    // held up.
    EXPECT_TRUE(Korvane::AnimatorFunc::AnimFinished(nullptr, 1));
    auto* animator = engine::SceneObject::Create("a")->AddComponent<engine::ui::Animator>();
    for (float w : {0.3f, 0.7f, 0.7f}) animator->AddLayer("L", w);
    EXPECT_EQ(Korvane::AnimatorFunc::GetDominantLayer(animator, 3), 1);  // a tie keeps the earlier
    for (int i = 0; i < 3; ++i) animator->SetLayerWeight(i, 0);
    // With all weights at 0 the answer falls back to layer 0.
    EXPECT_EQ(Korvane::AnimatorFunc::GetDominantLayer(animator, 3), 0);

    animator->AddState(0, {"Idle", 1, true, 1});
    animator->AddState(0, {"Open", 0.5f, false, 1});
    animator->Play("Open", 0);
    const int open = engine::ui::Animator::StringToHash("L.Open");  // the full path: layer and state
    animator->Advance(0.3f);
    EXPECT_TRUE(Korvane::AnimatorFunc::IsDoingAnim(animator, open));
    // The limit is a share of the state's length, not seconds: 0.3 of 0.5 seconds is 0.6, which is
    // past 0.5 but short of 0.7.
    EXPECT_TRUE(Korvane::AnimatorFunc::PlayAnimOverTime(animator, open, 0.5f));
    EXPECT_FALSE(Korvane::AnimatorFunc::PlayAnimOverTime(animator, open, 0.7f));
    engine::Engine::Reset();
}

}  // namespace
}  // namespace ui_tests
