/*
 * Tests ResourceRequests over a bare ResourceTables, without the centre. Add enters a load, Queue
 * lines up further requests for the same name, and Finish stores the asset, then answers the load
 * and its queue. ExpireScene withdraws scene loads before they end. Callbacks and queues live in
 * ResourceClassTables::Shared(), which is one shared instance, so the tests also check that
 * nothing is left in it.
 */
#include "resources/center/resource_requests.h"

#include <gtest/gtest.h>

#include "framework/application_status_sensor.h"
#include "../resource_test_fixture.h"
#include "resources/center/resource_class_tables.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;

namespace {

class Requests : public SourceTest {
protected:
    int Count(const std::string& name, S storage) const {
        const ResourceTableItem* e = tables.Find(name, storage);
        return e ? e->refCount : -1;  // -1: no entry
    }
    ResourceTables tables;
    // Must stay declared after tables, which it is built on and writes its entries to. Count reads
    // the same object.
    ResourceRequests requests{tables};
};

TEST_F(Requests, CompletionAnswersTheLoadThenItsDuplicatesInArrival) {
    auto* asset = source->Add("A");
    auto load = Req("A", S::STORAGE_SCENE, true);
    // Set by hand because Add only records the request and no load runs in this test. Finish is
    // expected to clear it.
    load->inProgress = true;
    requests.Add(load, rec.Finish(1), rec.Progress(1), {std::string("x")});
    EXPECT_TRUE(requests.IsLoading("A"));
    requests.Queue(Req("A", S::STORAGE_PERMANENT), rec.Finish(2), {});
    requests.Queue(Req("A", S::STORAGE_SCENE), {}, {});  // no callback: not answered, not counted
    requests.Queue(Req("A", S::STORAGE_SCENE), rec.Finish(3), {});
    EXPECT_EQ(requests.names(), std::vector<std::string>{"A"});

    // The scene count ends at 2, from the load itself and request 3, and the permanent count at 1,
    // from request 2. The request without a callback adds nothing.
    requests.Finish(load, asset);
    EXPECT_EQ(rec.order, (std::vector<std::string>{"progress:1", "finish:1", "finish:2", "finish:3"}));
    EXPECT_EQ(rec.progress, std::vector<float>{1.0f});
    ASSERT_EQ(rec.answers[0].args.size(), 2u);  // its own arguments, then the flag
    EXPECT_TRUE(rec.answers[0].ok());
    EXPECT_EQ(rec.answers[1].item->storageType, S::STORAGE_PERMANENT);  // answered with its own request
    EXPECT_EQ(Count("A", S::STORAGE_SCENE), 2);
    EXPECT_EQ(Count("A", S::STORAGE_PERMANENT), 1);
    EXPECT_FALSE(load->inProgress);
    EXPECT_TRUE(requests.names().empty() && requests.items().empty());
    EXPECT_EQ(ResourceClassTables::Shared().Find("A"), nullptr);
    EXPECT_TRUE(ResourceClassTables::Shared().queue.empty());
}

TEST_F(Requests, MissingAssetFailsEveryoneAndStoresNothing) {
    auto load = Req("Gone");
    requests.Add(load, rec.Finish(1), {}, {});
    requests.Queue(Req("Gone", S::STORAGE_PERMANENT), rec.Finish(2), {});
    // A null asset means the load failed. The queued request is told so as well, with a null
    // object, and no entry is made for its storage.
    requests.Finish(load, nullptr);
    ASSERT_EQ(rec.answers.size(), 2u);
    EXPECT_FALSE(rec.answers[0].ok());
    EXPECT_FALSE(rec.answers[1].ok());
    EXPECT_EQ(rec.answers[1].obj.get(), nullptr);
    EXPECT_EQ(Count("Gone", S::STORAGE_PERMANENT), -1);
}

TEST_F(Requests, SceneRequestsExpireAndHandBackOtherStoragesDuplicates) {
    auto* asset = source->Add("A");
    auto scene = Req("A", S::STORAGE_SCENE, true);
    auto keep = Req("B", S::STORAGE_PERMANENT, true);
    requests.Add(scene, rec.Finish(1), {}, {});
    requests.Add(keep, rec.Finish(2), {}, {});
    requests.Queue(Req("A", S::STORAGE_SCENE), rec.Finish(3), {});
    requests.Queue(Req("A", S::STORAGE_UI_PERMANENT), rec.Finish(4), {});

    // Requests 1 and 3 are dropped with the scene. Request 4 waits for the same name but another
    // storage, so it is returned, and the caller has to issue it again or it would go unanswered.
    // B is permanent and is not touched.
    const std::vector<QueueItem> again = requests.ExpireScene();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].item->storageType, S::STORAGE_UI_PERMANENT);
    EXPECT_TRUE(scene->isExpired);
    EXPECT_EQ(requests.names(), std::vector<std::string>{"B"});
    EXPECT_EQ(ResourceClassTables::Shared().Find("A"), nullptr);

    // Its load ending later is dropped: nothing stored, nobody called.
    requests.Finish(scene, asset);
    EXPECT_TRUE(rec.answers.empty());
    EXPECT_EQ(Count("A", S::STORAGE_SCENE), -1);
    EXPECT_EQ(source->Retains(asset), 0);
}

TEST_F(Requests, NothingIsAnsweredWhileQuitting) {
    auto* asset = source->Add("A");
    auto load = Req("A");
    requests.Add(load, rec.Finish(), {}, {});
    engine::SceneObject::Create("Sensor")->AddComponent<ApplicationStatusSensor>()->OnApplicationQuit();
    // The asset is there and the success flag is true, so only the quit signalled above can hold
    // the answer back.
    requests.Complete("A", asset, load, true);
    EXPECT_TRUE(rec.answers.empty());
}

// --- The class-wide tables

using ClassTables = SourceTest;

TEST_F(ClassTables, RegisteredCallbacksReplaceEarlierOnesAndGoWithTheEngineReset) {
    auto& t = ResourceClassTables::Shared();
    // Registering merges by part: the second call brings a finish callback only, so the progress
    // callback and the argument list of the first call remain.
    t.Register("K", rec.Finish(1), rec.Progress(1), {1});
    t.Register("K", rec.Finish(2), {}, {});  // replaces the finish callback only
    auto* gone = engine::SceneObject::Create("Gone");
    auto dead = LoadingFinishedDelegate::Make(
        gone, [](engine::Object*, const std::string&, const ResourceItemPtr&, const ResourceArgs&) {}, 3);
    // The delegate is bound to this object, so destroying it makes the delegate invalid before it
    // is registered.
    engine::DestroyImmediate(gone);
    t.Register("K", dead, {}, {});  // an invalid callback changes nothing
    // Take hands over the callbacks and removes the entry, which is why Find gives null
    // afterwards.
    LoadEvents e = t.Take("K");
    EXPECT_EQ(e.finish, rec.Finish(2));
    EXPECT_EQ(e.progress, rec.Progress(1));
    ASSERT_EQ(e.args.size(), 1u);
    EXPECT_EQ(t.Find("K"), nullptr);

    // Fills all three tables, so that the engine reset is shown to empty each of them.
    t.Register("L", rec.Finish(), {}, {});
    t.queue["L"].push_back({});
    t.resourcePackageLoadDone["P"] = {"a"};
    engine::Engine::Reset();
    EXPECT_EQ(t.Find("L"), nullptr);
    EXPECT_TRUE(t.queue.empty());
    EXPECT_TRUE(t.resourcePackageLoadDone.empty());
}

}  // namespace
