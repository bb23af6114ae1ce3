/*
 * Checks who receives loading notifications as targets die and the application quits. One combined
 * delegate is sent three times: with both targets alive, after one is destroyed, and after the
 * quit signal. The first send must reach both handlers in the order they were joined, which gives
 * the later, shorter results their meaning.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "framework/application_status_sensor.h"
#include "framework/loading_delegate.h"
#include "support/engine_fixture.h"

using namespace Korvane;

namespace {

using LoadingDelegates = testing_support::EngineTest;

TEST_F(LoadingDelegates, OnlyLiveTargetsAreCalledAndNothingWhileQuitting) {
    auto* live = engine::SceneObject::Create("Live");
    auto* dead = engine::SceneObject::Create("Dead");
    std::vector<std::string> calls;
    // The handlers write into the local list by reference, so the list must outlive the delegates
    // made here.
    auto progress = [&](engine::SceneObject* target, std::string tag) {
        return LoadingProgressDelegate::Make(
            target, [&calls, tag](float, const std::string&, const ResourceArgs&) { calls.push_back(tag); },
            tag.size());
    };
    const LoadingProgressDelegate both = progress(dead, "dead") + progress(live, "live!");
    const LoadingProgressDelegate onlyDead = progress(dead, "dead");
    LoadingDelegate::ProgressNotify(both, 0.5f, "n", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"dead", "live!"}));
    engine::Destroy(dead);
    // Destruction takes effect as frames run, so one frame passes before the target counts as
    // dead.
    engine::Engine::RunFrames(1);
    calls.clear();
    LoadingDelegate::ProgressNotify(both, 0.5f, "n", {});
    // A delegate whose only target is dead, and an empty one, must both be accepted and do
    // nothing; the single "live!" below comes from the combined one.
    LoadingDelegate::ProgressNotify(onlyDead, 0.5f, "n", {});
    LoadingDelegate::ProgressNotify({}, 0.5f, "n", {});
    EXPECT_EQ(calls, std::vector<std::string>{"live!"});

    calls.clear();
    // Raises the quit signal by hand. From here even the live target is not called, nor is the
    // handler below, which has no target at all.
    engine::SceneObject::Create("Sensor")->AddComponent<ApplicationStatusSensor>()->OnApplicationQuit();
    LoadingDelegate::ProgressNotify(both, 0.5f, "n", {});
    int voids = 0;
    LoadingDelegate::VoidFinishNotify(LoadingDelegate::VoidDelegate::Make(
        nullptr, [&] { ++voids; }, 1));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(voids, 0);
}

}  // namespace
