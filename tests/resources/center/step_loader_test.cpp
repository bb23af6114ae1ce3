/*
 * Runs StepLoader frame by frame on a real ResourceRequests queue and checks which request starts
 * when. Its start callback records the name, marks the item in progress and finishes a synchronous
 * request on the spot, while an asynchronous one stays open until a test finishes or expires it.
 * The loader's routine is tied to an Owner component and moves on only as frames are run by hand,
 * so the order of starts is exact.
 */
#include "resources/center/step_loader.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "../resource_test_fixture.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;

namespace {

struct Owner final : engine::Component {};

// The loads it starts only mark their request in progress; the test finishes them.
class Steps : public SourceTest {
protected:
    void SetUp() override {
        // The base call creates the source, so it has to come before Add.
        SourceTest::SetUp();
        owner = engine::SceneObject::Create("Centre")->AddComponent<Owner>();
        asset = source->Add("Asset");
    }
    // Only queues the request; nothing starts until the loader runs. Note that async comes before
    // storage here, the reverse of Req.
    ResourceItemPtr Wait(const std::string& name, bool async = true, S storage = S::STORAGE_PERMANENT) {
        auto item = Req(name, storage, async);
        requests.Add(item, rec.Finish(), {}, {});
        return item;
    }
    ResourceTables tables;
    ResourceRequests requests{tables};
    std::vector<std::string> started;
    int priorityDecisions = 0;
    // Declared after requests because it is built from it. The callbacks read asset through this
    // when they run, so it may be set later, in SetUp.
    StepLoader loader{requests,
                      [this](const ResourceItemPtr& item) {
                          started.push_back(item->resourceName);
                          item->inProgress = true;
                          if (!item->loadAsync) requests.Finish(item, asset);
                      },
                      [this] { ++priorityDecisions; }};
    Owner* owner = nullptr;
    engine::Object* asset = nullptr;
};

TEST_F(Steps, WaitsForLoadsUnderWayThenStartsOneAtATime) {
    auto busy = Wait("Busy");
    busy->inProgress = true;  // started by the immediate mode before the switch
    auto a = Wait("A");
    Wait("B", false);
    Wait("C", false);
    auto d = Wait("D");
    loader.Start(*owner);
    EXPECT_TRUE(loader.inSBSLoading());
    loader.Start(*owner);  // running: no second routine
    // Busy is still in progress, so these frames bring neither a priority decision nor a start.
    engine::Engine::RunFrames(2);
    EXPECT_EQ(priorityDecisions, 0);
    EXPECT_TRUE(started.empty());

    requests.Finish(busy, asset);
    engine::Engine::RunFrames(1);
    EXPECT_EQ(priorityDecisions, 1);
    EXPECT_EQ(started, std::vector<std::string>{"A"});
    engine::Engine::RunFrames(3);
    EXPECT_EQ(started, std::vector<std::string>{"A"});

    // After an asynchronous request one frame more; synchronous ones follow each other in one frame.
    requests.Finish(a, asset);
    engine::Engine::RunFrames(1);
    EXPECT_EQ(started, std::vector<std::string>{"A"});
    engine::Engine::RunFrames(1);
    // B and C finish inside the callback and let the run go on; D is asynchronous and holds it
    // again.
    EXPECT_EQ(started, (std::vector<std::string>{"A", "B", "C", "D"}));
    requests.Finish(d, asset);
    engine::Engine::RunFrames(2);
    EXPECT_FALSE(loader.inSBSLoading());
    EXPECT_EQ(loader.inProgressResourceItem(), nullptr);

    // The next request starts it again.
    Wait("E", false);
    loader.Start(*owner);
    // E finishes inside the callback, so the whole run is over before Start returns, without a
    // frame.
    EXPECT_EQ(started.back(), "E");
    EXPECT_FALSE(loader.inSBSLoading());
}

TEST_F(Steps, ExpiredRequestEndsTheWaitAndStopForgetsTheRun) {
    Wait("Scene", true, S::STORAGE_SCENE);
    Wait("Next");
    loader.Start(*owner);
    EXPECT_EQ(started, std::vector<std::string>{"Scene"});
    // Only Scene has scene storage; Next is permanent, stays queued and starts once the wait is
    // given up.
    requests.ExpireScene();
    engine::Engine::RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The Loading resource: Scene has expired, stop waiting"));
    EXPECT_EQ(started, (std::vector<std::string>{"Scene", "Next"}));

    loader.Stop();
    EXPECT_FALSE(loader.inSBSLoading());
    EXPECT_EQ(loader.inProgressResourceItem(), nullptr);
    requests.Finish(requests.items().front(), asset);
    Wait("Later");
    engine::Engine::RunFrames(3);
    EXPECT_EQ(started.size(), 2u);  // stopped: nothing more is started
}

TEST_F(Steps, EndsWithItsOwner) {
    auto a = Wait("A");
    Wait("B");
    loader.Start(*owner);
    // A is open and B queued, so a routine that outlived its owner would start B after the Finish
    // below. The owner pointer must not be used from here on.
    engine::DestroyImmediate(owner->gameObject());
    requests.Finish(a, asset);
    engine::Engine::RunFrames(3);
    EXPECT_EQ(started, std::vector<std::string>{"A"});
}

}  // namespace
