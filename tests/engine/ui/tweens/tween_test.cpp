// Tweens: timing by frames, eases, loops, from/relative, time scale, control by id and target, liveness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/activation_batch.h"
#include "engine/core/time.h"
#include "engine/routine/scheduler.h"
#include "engine/ui/tweens/tween.h"
#include "engine/ui/tweens/tween_animation.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;

class TweenTest : public testing_support::UITest {
protected:
    Tween FloatTween(float to, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
    }
    float value = 0;
};

TEST_F(TweenTest, LinearTweenAdvancesWithTheFrameClock) {
    Tween t = FloatTween(10, 1.0f);
    EXPECT_TRUE(t.IsPlaying());
    Frame(30);  // half a second at 60 frames per second
    EXPECT_NEAR(value, 5, 1e-3f);
    engine::Scheduler::Global().KillAll();  // a stage change ends every routine, not the tweens
    Frame(15);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    Frame(15);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.active());  // killed when complete
}

TEST_F(TweenTest, EaseCurvesStartAndEndWhereTheyShould) {
    for (const auto& m : engine::EnumMembers<Ease>()) {
        EXPECT_FLOAT_EQ(EaseValue(m.value, 0), 0) << m.name;
        EXPECT_FLOAT_EQ(EaseValue(m.value, 1), 1) << m.name;
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);      // dips below the start
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.2f), 1);  // overshoots the end
    AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);  // flat tangents: smooth step halfway
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
    FloatTween(10, 1.0f).SetEase(curve);
    Frame(30);
    EXPECT_NEAR(value, 10, 1e-3f);  // the curve scales the change
}

TEST_F(TweenTest, DelayLoopsAndLoopTypes) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after 0.5 s, 1.5 s, 2.5 s; two loops of 1 s each after a 0.5 s delay
    };
    // A restart loop is back at its start when the next loop begins; only the last loop ends at the end.
    const Case cases[] = {
        {LoopType::Restart, {0, 0, 10}}, {LoopType::Yoyo, {0, 10, 0}}, {LoopType::Incremental, {0, 10, 20}}};
    for (const Case& c : cases) {
        value = 0;
        Tween t = FloatTween(10, 1.0f).SetDelay(0.5f).SetLoops(2, c.type);
        std::vector<float> seen;
        Frame(30);
        seen.push_back(value);
        Frame(60);
        seen.push_back(value);
        Frame(60);
        seen.push_back(value);
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-3f) << engine::EnumName(c.type);
        EXPECT_FALSE(t.active());
    }
    // Forever: still going after many loops.
    Tween forever = FloatTween(10, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Frame(600);
    EXPECT_TRUE(forever.IsPlaying());
    EXPECT_EQ(forever.CompletedLoops(), 20);
    forever.Complete();  // has no end
    EXPECT_TRUE(forever.active());
}

TEST_F(TweenTest, FromAndRelativeReadTheStartValue) {
    value = 3;
    FloatTween(10, 1.0f).From();
    EXPECT_FLOAT_EQ(value, 10);  // jumps to the given value at once
    Frame(60);
    EXPECT_FLOAT_EQ(value, 3);

    value = 3;
    FloatTween(10, 1.0f).SetRelative();
    value = 5;  // the start is read when the tween starts
    Frame(60);
    EXPECT_FLOAT_EQ(value, 15);
}

TEST_F(TweenTest, TimeScaleStopsScaledTweensOnly) {
    float real = 0;
    Tween scaled = FloatTween(10, 1.0f);
    Tween independent =
        Tweens::To([&] { return real; }, [&](float v) { real = v; }, 10, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::set_timeScale(0);
    Frame(30);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_NEAR(real, 5, 1e-3f);
    (void)scaled;
    (void)independent;
}

TEST_F(TweenTest, ControlByIdAndTargetWithCallbacks) {
    auto* go = SceneObject::Create("Panel");
    std::vector<std::string> calls;
    Tween a = FloatTween(10, 1.0f).SetId("UIFadeIn").SetTarget(go).SetAutoKill(false);
    a.OnStart([&] { calls.push_back("start"); }).OnUpdate([&] { calls.push_back("update"); }).OnComplete([&] {
        calls.push_back("complete");
    });
    float other = 0;
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10, 1.0f).SetId("EjectUI").SetTarget(go);

    EXPECT_EQ(Tweens::Pause("UIFadeIn"), 1);
    Frame(30);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_GT(other, 0);
    EXPECT_EQ(Tweens::Play(go, "UIFadeIn"), 1);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update"}));
    EXPECT_EQ(Tweens::Complete("UIFadeIn"), 1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_TRUE(a.active());  // kept: auto-kill is off

    // Backwards from the end, rewind to the start, restart with the delay.
    a.PlayBackwards();
    Frame(30);
    EXPECT_NEAR(value, 5, 0.2f);
    EXPECT_EQ(Tweens::Rewind(go, "UIFadeIn"), 1);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(a.IsPlaying());
    a.SetDelay(0.5f);
    EXPECT_EQ(Tweens::Restart(go, "UIFadeIn"), 1);
    Frame(30);
    EXPECT_NEAR(value, 0, 1e-3f);
    Frame(30);
    EXPECT_NEAR(value, 5, 0.2f);

    EXPECT_EQ(Tweens::Kill(go), 1);  // the other one completed long ago and went
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    EXPECT_FALSE(a.active());
    a.Play();  // a dead handle does nothing
}

TEST_F(TweenTest, TweensOfAFreedObjectStopSilently) {
    auto* go = MakeCanvas();
    auto* image = MakeImage("Image", go);
    bool completed = false;
    Tweens::Fade(image->GetComponent<Image>(), 0, 1.0f).OnComplete([&] { completed = true; });
    Tweens::AnchorPos(Rect(image), {100, 0}, 1.0f).SetEase(Ease::Linear);
    Frame(30);
    EXPECT_NEAR(Rect(image)->anchoredPosition().x, 50, 1e-3f);
    engine::Destroy(image);
    Frame(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

// Only paused and complete tweens left, frames pass them by; they still wake through their handles, and a
// paused tween whose target is freed still goes.
TEST_F(TweenTest, ResumedAndOrphanedTweensAreSeenAfterIdleFrames) {
    auto* go = SceneObject::Create("Panel");
    float other = 0;
    Tween paused = FloatTween(10, 1.0f).SetTarget(go);
    Frame(6);
    paused.Pause();
    const float held = value;
    Tween done = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 4, 0.1f)
                     .SetEase(Ease::Linear)
                     .SetAutoKill(false);
    Frame(30);
    ASSERT_FALSE(done.IsPlaying());
    EXPECT_FLOAT_EQ(other, 4);
    Frame(30);
    EXPECT_FLOAT_EQ(value, held);

    paused.Play();
    Frame(6);
    EXPECT_GT(value, held);
    paused.Pause();
    Frame(10);
    done.Restart();
    Frame(3);
    EXPECT_LT(other, 4.0f);  // running again from its start

    Frame(30);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 2);
    engine::Destroy(go);
    Frame(2);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
    EXPECT_FALSE(paused.active());
}

TEST_F(TweenTest, ShortcutsDriveTheirProperties) {
    auto* canvas = MakeCanvas();
    auto* image = MakeImage("Image", canvas);
    auto* img = image->GetComponent<Image>();
    auto* group = image->AddComponent<CanvasGroup>();
    auto* t = image->transform();
    Tweens::Fade(group, 0.5f, 0.5f);
    Tweens::ColorTo(img, {1, 0, 0, 1}, 0.5f);
    Tweens::Scale(t, 2, 0.5f);
    Tweens::LocalRotate(t, {0, 0, 90}, 0.5f);
    Tweens::SizeDelta(Rect(image), {300, 50}, 0.5f);
    Tweens::FillAmount(img, 0.25f, 0.5f);
    Frame(31);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(img->color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(t->localScale().x, 2);
    EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-2f);
    EXPECT_EQ(Rect(image)->sizeDelta(), (Vector2{300, 50}));
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
}

TEST_F(TweenTest, TweenComponentsRestartByIdOnTheirObject) {
    auto* canvas = MakeCanvas();
    SceneObject* panel = nullptr;
    TweenAnimation* fade = nullptr;
    int completed = 0;
    {
        engine::ActivationBatch batch;  // set up before the components wake, as a template is
        panel = MakeImage("Panel", canvas);
        fade = panel->AddComponent<TweenAnimation>();
        fade->id = "UIFadeIn";
        fade->animationType = TweenAnimation::AnimationType::Fade;
        fade->endValueFloat = 0;
        fade->duration = 0.5f;
        fade->isFrom = true;  // fade in: from transparent to the colour it has
        fade->autoPlay = false;
        fade->easeType = Ease::Linear;
        auto* slide = panel->AddComponent<TweenAnimation>();
        slide->id = "EjectUI";
        slide->animationType = TweenAnimation::AnimationType::AnchorPos;
        slide->endValueV3 = {0, -200, 0};
        slide->autoPlay = false;
        fade->onComplete.AddListener(nullptr, [&] { ++completed; });
    }
    Frame();
    auto* img = panel->GetComponent<Image>();
    EXPECT_FLOAT_EQ(img->color().a, 0);  // a From tween shows its start at once

    fade->DORestartById("UIFadeIn");
    Frame(15);
    EXPECT_NEAR(img->color().a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(Rect(panel)->anchoredPosition().y, 0);  // the other id did not move
    Frame(20);
    EXPECT_FLOAT_EQ(img->color().a, 1);
    EXPECT_EQ(completed, 1);
    // Kept for replaying.
    fade->DORestartById("UIFadeIn");
    Frame(40);
    EXPECT_EQ(completed, 2);
    fade->DORewind();
    EXPECT_FLOAT_EQ(img->color().a, 0);
}

}  // namespace
