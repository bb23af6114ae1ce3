/*
 * Drives the resource centre through a fake source and checks how it answers, counts and queues
 * requests. A request is answered from the table of its storage, by a load that finishes inside
 * the call, or by one that needs frames; requests for a name already loading wait and are answered
 * after it. The recorder keeps the answers and their order, and Count reads the table, so tests
 * with asynchronous loads run frames before they check either. The last tests cover path helpers
 * and item constructors, which need no centre.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/application_status_sensor.h"
#include "../resource_test_fixture.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;

namespace {

// One action of a counting case. The 'F' step ignores name and storage, so cases pass an empty
// name there.
struct Step {
    char op;  // 'L' sync load, 'A' async load, 'U' release, 'F' one frame... run until idle
    const char* name;
    S storage;
};
struct Expect {
    const char* name;
    S storage;
    int count;  // -1: no entry
};
struct CountCase {
    const char* title;
    std::vector<Step> steps;
    std::vector<Expect> expect;
};

// Runs the shared counting script once per CountCase, each time on a newly set up fixture, so
// counts do not leak from one case to the next.
class ResourceCounting : public ResourceTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ResourceCounting, CountsPerStorage) {
    source->Add("A");
    // This asset exists only under the prefixed path, while the cases ask for plain "B"; the count
    // is kept under the name that was asked for.
    source->Add("ResourcesAB/B");
    for (const Step& s : GetParam().steps) {
        switch (s.op) {
            case 'L':
                centre->LoadSingleResource(Req(s.name, s.storage), rec.Finish());
                break;
            case 'A':
                centre->LoadSingleResource(Req(s.name, s.storage, true), rec.Finish());
                break;
            case 'U':
                // The release passes a newly built item, not the one that was loaded, so the entry
                // has to be found by name and storage.
                centre->UnloadResource(ResourceItem(s.name, s.storage, true, false), false);
                break;
            case 'F':
                // The limit keeps a stuck load from hanging the run; on failure the assertion
                // leaves the test before the counts are compared.
                ASSERT_TRUE(engine::Engine::RunUntil([&] { return centre->WaitLoadingList().empty(); }, 50));
                break;
        }
    }
    // Count gives -1 for an absent entry, which tells a removed entry apart from one that is still
    // held.
    for (const Expect& e : GetParam().expect)
        EXPECT_EQ(Count(e.name, e.storage), e.count) << e.name << " in " << StorageTypeName(e.storage);
}

// Each case gives steps and the counts they must leave. In the other-storage duplicate, "A" is
// still loading for the scene when the permanent request arrives; that request waits for the same
// load but counts in its own storage, giving 1 and 1 instead of 2. The titles become test names,
// so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Resources, ResourceCounting,
    ::testing::Values(
        CountCase{"load_then_hit",
                  {{'L', "A", S::STORAGE_SCENE}, {'L', "A", S::STORAGE_SCENE}},
                  {{"A", S::STORAGE_SCENE, 2}}},
        CountCase{"two_storages",
                  {{'L', "A", S::STORAGE_SCENE}, {'L', "A", S::STORAGE_PERMANENT}},
                  {{"A", S::STORAGE_SCENE, 1}, {"A", S::STORAGE_PERMANENT, 1}}},
        CountCase{"async_duplicate",
                  {{'A', "A", S::STORAGE_SCENE}, {'A', "A", S::STORAGE_SCENE}, {'F', "", S::STORAGE_SCENE}},
                  {{"A", S::STORAGE_SCENE, 2}}},
        CountCase{"duplicate_of_other_storage_counts_in_its_own",
                  {{'A', "A", S::STORAGE_SCENE}, {'L', "A", S::STORAGE_PERMANENT}, {'F', "", S::STORAGE_SCENE}},
                  {{"A", S::STORAGE_SCENE, 1}, {"A", S::STORAGE_PERMANENT, 1}}},
        CountCase{"release_to_zero_removes",
                  {{'L', "A", S::STORAGE_SCENE}, {'L', "A", S::STORAGE_SCENE}, {'U', "A", S::STORAGE_SCENE}},
                  {{"A", S::STORAGE_SCENE, 1}}},
        CountCase{"release_all",
                  {{'L', "A", S::STORAGE_SCENE}, {'U', "A", S::STORAGE_SCENE}, {'U', "A", S::STORAGE_SCENE}},
                  {{"A", S::STORAGE_SCENE, -1}}},
        CountCase{"release_other_storage_changes_nothing",
                  {{'L', "A", S::STORAGE_SCENE}, {'U', "A", S::STORAGE_PERMANENT}},
                  {{"A", S::STORAGE_SCENE, 1}, {"A", S::STORAGE_PERMANENT, -1}}},
        CountCase{
            "missing_asset_stores_nothing",
            {{'L', "Nope", S::STORAGE_SCENE}, {'A', "Nope", S::STORAGE_UI_PERMANENT}, {'F', "", S::STORAGE_SCENE}},
            {{"Nope", S::STORAGE_SCENE, -1}, {"Nope", S::STORAGE_UI_PERMANENT, -1}}},
        CountCase{"prefixed_path_found",
                  {{'A', "B", S::STORAGE_PURE_DATA}, {'F', "", S::STORAGE_SCENE}, {'L', "B", S::STORAGE_PURE_DATA}},
                  {{"B", S::STORAGE_PURE_DATA, 2}}}),
    [](const auto& info) { return std::string(info.param.title); });

// The asset, the table entry and the finish callback are all in place when a synchronous call
// returns, so no frame is run here.
TEST_F(ResourceTest, SynchronousLoadCompletesInsideTheCall) {
    auto* asset = source->Add("UI/Hub");
    bool answeredInside = false;
    auto finish = LoadingFinishedDelegate::Make(
        nullptr,
        [&](engine::Object* obj, const std::string&, const ResourceItemPtr&, const ResourceArgs& args) {
            // The centre appends the success flag after the caller's arguments, which is why it is
            // read from the back.
            answeredInside = obj == asset && std::any_cast<bool>(args.back());
        },
        1);
    // The return value tells whether the request had to be loaded: true here, false for the table
    // hit further down, although both are answered at once.
    EXPECT_TRUE(centre->LoadSingleResource(Req("UI/Hub"), finish, rec.Progress()));
    EXPECT_TRUE(answeredInside);
    EXPECT_EQ(Count("UI/Hub", S::STORAGE_SCENE), 1);
    EXPECT_EQ(source->Retains(asset), 1);
    EXPECT_EQ(rec.progress, std::vector<float>{1.0f});
    // A table hit answers at once too, and starts nothing.
    EXPECT_FALSE(centre->LoadSingleResource(Req("UI/Hub"), rec.Finish()));
    ASSERT_EQ(rec.answers.size(), 1u);
    EXPECT_EQ(rec.answers[0].obj.get(), asset);
    EXPECT_TRUE(centre->WaitLoadingList().empty());
}

// The four requests are, in order, a load, a missing asset, a table hit and an empty name. Each
// one is answered, the failures with a null object and a false flag.
TEST_F(ResourceTest, ArgumentsComeBackWithTheSuccessFlagLast) {
    source->Add("Here");
    centre->LoadSingleResource(Req("Here"), rec.Finish(), {}, {std::string("a"), 7});
    centre->LoadSingleResource(Req("Missing"), rec.Finish(), {}, {std::string("a"), 7});
    centre->LoadSingleResource(Req("Here"), rec.Finish());
    centre->LoadSingleResource(Req(""), rec.Finish());
    ASSERT_EQ(rec.answers.size(), 4u);
    // Two caller arguments plus the flag make three, on success and on failure alike.
    for (int i : {0, 1}) {
        ASSERT_EQ(rec.answers[i].args.size(), 3u);
        EXPECT_EQ(std::any_cast<std::string>(rec.answers[i].args[0]), "a");
        EXPECT_EQ(std::any_cast<int>(rec.answers[i].args[1]), 7);
    }
    EXPECT_TRUE(rec.answers[0].ok());
    EXPECT_FALSE(rec.answers[1].ok());
    EXPECT_EQ(rec.answers[1].obj.get(), nullptr);
    // A request without arguments still receives one entry, the flag.
    EXPECT_EQ(rec.answers[2].args.size(), 1u);
    EXPECT_TRUE(rec.answers[2].ok());
    EXPECT_FALSE(rec.answers[3].ok());
    EXPECT_TRUE(log.Contains("Load from Resource fail : Missing"));
}

// The order is "ResourcesAB/" plus the name, then the plain name, then "Debug/" plus the name. "X"
// exists under the first two, so it shows that the prefixed asset wins.
TEST_F(ResourceTest, LooksUpThreePathsInOrder) {
    auto* ab = source->Add("ResourcesAB/X");
    source->Add("X");
    auto* plain = source->Add("Y");
    auto* debug = source->Add("Debug/Z");
    for (bool async : {false, true}) {
        // A new recorder per round makes the wait for three answers count this round only. The
        // callbacks write into it, so the wait must succeed before it goes out of scope.
        Recorder r;
        for (const char* n : {"X", "Y", "Z"})
            centre->LoadSingleResource(Req(n, S::STORAGE_PERMANENT, async), r.Finish());
        ASSERT_TRUE(engine::Engine::RunUntil([&] { return r.answers.size() == 3; }, 50));
        EXPECT_EQ(r.answers[0].obj.get(), ab);
        EXPECT_EQ(r.answers[1].obj.get(), plain);
        EXPECT_EQ(r.answers[2].obj.get(), debug);
    }
}

// The second request starts no load of its own and returns false. It waits for the first, then
// gets its answer and its own count, which makes 2.
TEST_F(ResourceTest, AsynchronousDuplicateIsAnsweredAfterTheLoad) {
    source->Add("Big");
    EXPECT_TRUE(centre->LoadSingleResource(Req("Big", S::STORAGE_SCENE, true), rec.Finish(1), rec.Progress(1)));
    EXPECT_FALSE(centre->LoadSingleResource(Req("Big", S::STORAGE_SCENE, true), rec.Finish(2), rec.Progress(2)));
    EXPECT_TRUE(log.Contains("File Big is loading now"));
    EXPECT_TRUE(rec.answers.empty());
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return rec.answers.size() == 2; }, 50));
    // Progress is reported for the request that started the load, not for the queued duplicate.
    EXPECT_EQ(rec.order, (std::vector<std::string>{"progress:1", "finish:1", "finish:2"}));
    EXPECT_EQ(Count("Big", S::STORAGE_SCENE), 2);
}

// Guards the queue against callbacks that call back into the centre while it is answering. For
// "Ping" the nested request hits the table and is answered on the spot, so 3 comes before the
// waiting 2. For "Gone" the nested request has to load again, so the waiting 4 gets the first
// failure and 5 gets the second.
TEST_F(ResourceTest, FinishCallbackRequestingTheSameNameKeepsTheQueue) {
    source->Add("Ping");
    // The first answer asks for the name again (a table hit) before the queued duplicate is answered.
    auto again = LoadingFinishedDelegate::Make(
        nullptr,
        [&](engine::Object*, const std::string&, const ResourceItemPtr&, const ResourceArgs&) {
            centre->LoadSingleResource(Req("Ping", S::STORAGE_SCENE, true), rec.Finish(3));
        },
        9);
    // A failing name re-requested from its own answer starts a fresh load, which must keep its own callbacks.
    auto retry = LoadingFinishedDelegate::Make(
        nullptr,
        [&](engine::Object*, const std::string&, const ResourceItemPtr&, const ResourceArgs&) {
            centre->LoadSingleResource(Req("Gone", S::STORAGE_SCENE, true), rec.Finish(5));
        },
        10);
    centre->LoadSingleResource(Req("Ping", S::STORAGE_SCENE, true), again);
    centre->LoadSingleResource(Req("Ping", S::STORAGE_SCENE, true), rec.Finish(2));
    centre->LoadSingleResource(Req("Gone", S::STORAGE_SCENE, true), retry);
    centre->LoadSingleResource(Req("Gone", S::STORAGE_SCENE, true), rec.Finish(4));
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return rec.answers.size() == 4; }, 50));
    EXPECT_EQ(rec.order, (std::vector<std::string>{"finish:3", "finish:2", "finish:4", "finish:5"}));
    // The first request, its queued duplicate and the nested table hit count one each.
    EXPECT_EQ(Count("Ping", S::STORAGE_SCENE), 3);
}

// The callback's target is destroyed while the load is in flight. The callback must not run, but
// the load still enters the table with a count of 1.
TEST_F(ResourceTest, DeadTargetIsSkippedButCounted) {
    source->Add("Shot", EResourceType::RES_SPRITE);
    auto* screen = engine::SceneObject::Create("Screen");
    int calls = 0;
    auto finish = LoadingFinishedDelegate::Make(
        screen, [&](engine::Object*, const std::string&, const ResourceItemPtr&, const ResourceArgs&) { ++calls; }, 1);
    centre->LoadSingleResource(Req("Shot", S::STORAGE_SCENE, true, EResourceType::RES_SPRITE), finish);
    engine::Destroy(screen);
    // No callback will report the end here, so the test waits for the loading list to empty.
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return centre->WaitLoadingList().empty(); }, 50));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Count("Shot", S::STORAGE_SCENE), 1);
}

// Quitting silences a load already in flight as well as new requests. "Other" is not in the
// source, so before the quit it would have been answered with a failure inside the call.
TEST_F(ResourceTest, NoCallbackWhileQuitting) {
    source->Add("Late");
    centre->LoadSingleResource(Req("Late", S::STORAGE_SCENE, true), rec.Finish());
    engine::SceneObject::Create("Sensor")->AddComponent<ApplicationStatusSensor>()->OnApplicationQuit();
    engine::Engine::RunFrames(5);
    EXPECT_TRUE(rec.answers.empty());
    centre->LoadSingleResource(Req("Other"), rec.Finish());
    EXPECT_TRUE(rec.answers.empty());
}

// A component's loads: its recording callback, then the caller's, whichever way the request is answered.
TEST_F(ResourceTest, RecordedLoadsRecordFirstFromTheTableAndFromALoad) {
    source->Add("Held");
    source->Add("Slow");
    centre->LoadSingleResource(Req("Held"), {});
    auto* screen = engine::SceneObject::Create("Screen");
    auto record = LoadingFinishedDelegate::Make(
        screen,
        [&](engine::Object*, const std::string& name, const ResourceItemPtr&, const ResourceArgs& args) {
            rec.order.push_back("record:" + name + (std::any_cast<bool>(args.back()) ? "" : ":failed"));
        },
        1);
    // The synchronous requests, "Held" and "Gone", are answered inside their calls, so both pairs
    // come before those of "Slow", though "Slow" was asked for ahead of "Gone".
    centre->LoadSingleResourceRecorded(Req("Held"), record, rec.Finish(1), {}, {std::string("a")});  // table
    centre->LoadSingleResourceRecorded(Req("Slow", S::STORAGE_SCENE, true), record, rec.Finish(2), {}, {});
    centre->LoadSingleResourceRecorded(Req("Slow", S::STORAGE_SCENE, true), record, rec.Finish(3), {}, {});  // queued
    centre->LoadSingleResourceRecorded(Req("Gone"), record, rec.Finish(4), {}, {});
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return rec.answers.size() == 4; }, 50));
    EXPECT_EQ(rec.order, (std::vector<std::string>{"record:Held", "finish:1", "record:Gone:failed", "finish:4",
                                                   "record:Slow", "finish:2", "record:Slow", "finish:3"}));
    // The recording callback takes nothing away from the caller's answer: "a" and the flag make
    // two.
    ASSERT_EQ(rec.answers[0].args.size(), 2u);
    EXPECT_EQ(Count("Held", S::STORAGE_SCENE), 2);
    EXPECT_EQ(Count("Slow", S::STORAGE_SCENE), 2);

    // Once the component is gone only its recording is skipped, as for the two callbacks joined.
    engine::DestroyImmediate(screen);
    rec.order.clear();
    centre->LoadSingleResourceRecorded(Req("Held"), record, rec.Finish(5), {}, {});
    EXPECT_EQ(rec.order, std::vector<std::string>{"finish:5"});
}

// The outer callback reads its arguments after a nested request has been answered inside it. If
// both answers shared one argument list, it would see "inner" here.
TEST_F(ResourceTest, AnswersInsideAnswersKeepTheirOwnArguments) {
    source->Add("Outer");
    source->Add("Inner");
    centre->LoadSingleResource(Req("Inner"), {});
    std::vector<std::string> seen;
    auto outer = LoadingFinishedDelegate::Make(
        nullptr,
        [&](engine::Object*, const std::string&, const ResourceItemPtr&, const ResourceArgs& args) {
            centre->LoadSingleResource(Req("Inner"), rec.Finish(), {}, {std::string("inner")});
            seen.push_back(std::any_cast<std::string>(args.at(0)));
            seen.push_back(std::to_string(args.size()));
        },
        1);
    centre->LoadSingleResource(Req("Outer"), outer, {}, {std::string("outer")});
    // The size of 2 is the caller's one argument plus the flag.
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "2"}));
    ASSERT_EQ(rec.answers.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(rec.answers[0].args.at(0)), "inner");
}

// An exception from a finish callback must not escape the load call: it goes to the log at
// exception level, the call still returns true and the asset is counted.
TEST_F(ResourceTest, AThrowingAnswerIsLoggedAndTheLoadStillCounts) {
    source->Add("Boom");
    auto throws = LoadingFinishedDelegate::Make(
        nullptr,
        [](engine::Object*, const std::string&, const ResourceItemPtr&, const ResourceArgs&) {
            throw std::runtime_error("answer failed");
        },
        1);
    EXPECT_TRUE(centre->LoadSingleResource(Req("Boom"), throws));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "answer failed"));
    EXPECT_EQ(Count("Boom", S::STORAGE_SCENE), 1);
}

// These kinds log an error but still deliver the asset found under the name, so the requester gets
// an object and not a failure.
TEST_F(ResourceTest, KindsWithoutAssetsLoadATemplate) {
    auto* tmpl = source->Add("Sound");
    for (EResourceType t : {EResourceType::RES_AUDIO, EResourceType::RES_SCENE, EResourceType::RES_ERROR}) {
        // Cleared for each kind, since an error left from the round before would satisfy the check
        // below.
        log.Clear();
        Recorder r;
        centre->LoadSingleResource(Req("Sound", S::STORAGE_SCENE, false, t), r.Finish());
        ASSERT_EQ(r.answers.size(), 1u);
        EXPECT_EQ(r.answers[0].obj.get(), tmpl);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resource Type Error"));
        // Gives back this round's count so that no entry is left over for the next kind.
        centre->UnloadResource(*r.answers[0].item, false);
    }
}

// Callbacks are stored by name, for the class and not for one instance. A second registration
// overwrites the first, so one answer arrives and not two.
TEST_F(ResourceTest, RegisterEventReplacesTheEarlierCallback) {
    ResourceCenter::RegisterEvent("K", rec.Finish(1), {}, {});
    ResourceCenter::RegisterEvent("K", rec.Finish(2), {}, {});
    centre->LoadSingleResource(Req("K", S::STORAGE_SCENE, true), {});  // its own empty callback keeps the stored one
    source->Add("K");
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return !rec.answers.empty(); }, 50));
    EXPECT_EQ(rec.order, std::vector<std::string>{"finish:2"});
}

// Once its entry is removed, the name is no longer a table hit: the request goes to the source
// again and the count restarts at 1 instead of rising to 2.
TEST_F(ResourceTest, RemovedEntryIsLoadedAgain) {
    source->Add("Img", EResourceType::RES_SPRITE);
    centre->LoadSingleResource(Req("Img", S::STORAGE_SCENE, false, EResourceType::RES_SPRITE), rec.Finish());
    centre->RemoveResourceFromResourceTable("Img", S::STORAGE_SCENE);
    // Read after the removal and compared with greater-than, so the test does not depend on how
    // many source loads one request takes.
    const int before = source->loads;
    EXPECT_TRUE(
        centre->LoadSingleResource(Req("Img", S::STORAGE_SCENE, false, EResourceType::RES_SPRITE), rec.Finish()));
    EXPECT_GT(source->loads, before);
    EXPECT_EQ(Count("Img", S::STORAGE_SCENE), 1);
}

// These two values have no table behind them. The call returns false, the callback still hears of
// the failure at once, and nothing is left waiting.
TEST_F(ResourceTest, RequestWithoutATableIsRefused) {
    source->Add("P");
    for (S s : {S::STORAGE_ERROR, S::STORAGE_MAX_VALUE}) {
        EXPECT_FALSE(centre->LoadSingleResource(Req("P", s), rec.Finish()));
    }
    ASSERT_EQ(rec.answers.size(), 2u);
    EXPECT_FALSE(rec.answers[0].ok());
    EXPECT_TRUE(centre->WaitLoadingList().empty());
}

// Drops the fixture's centre to see one before Init. Init calls back before it returns, so the
// test checks without running a frame.
TEST_F(ResourceTest, InitMarksReadyAndCallsBackInsideTheCall) {
    Korvane::ResourceCenter::DestroyInstance();
    auto* fresh = ResourceCenter::Instance();
    EXPECT_FALSE(fresh->IsReady());
    int called = 0;
    fresh->SetLoadingSource(ELoadingSource::ASSET_BUNDLE);
    fresh->Init(Action<>::Make(
        nullptr, [&] { ++called; }, 1));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(fresh->IsReady());
    // Choosing bundles before Init does not carry through: the centre reports that it is not
    // loading from them.
    EXPECT_FALSE(fresh->IsLoadFromAssetBundle());
    EXPECT_EQ(ResourceCenter::Instance(), fresh);
}

// A second centre added by hand is gone after one frame, while Instance still returns the first.
TEST_F(ResourceTest, InstanceAdoptsAnExistingCentreAndRefusesASecond) {
    engine::Ref<ResourceCenter> second = engine::SceneObject::Create("Other")->AddComponent<ResourceCenter>();
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(second.alive());
    EXPECT_EQ(ResourceCenter::Instance(), centre);
    EXPECT_TRUE(ResourceCenter::CheckInstanceExist());
}

// The object sits in the persistent scene, apart from the scenes that get loaded and unloaded.
TEST_F(ResourceTest, InstanceLivesOnTheObjectNamedResourceCenter) {
    EXPECT_EQ(centre->gameObject()->name(), "ResourceCenter");
    EXPECT_EQ(centre->gameObject()->scene(), engine::SceneManager::PersistentScene());
    ResourceCenter::DestroyInstance();
    EXPECT_FALSE(ResourceCenter::CheckInstanceExist());
    auto* named = engine::SceneObject::Create("ResourceCenter");
    // The object was created without a centre component, so Instance must find it by name and add
    // one rather than create another object.
    EXPECT_EQ(ResourceCenter::Instance()->gameObject(), named);
}

// In this mode requests line up and each starts when the one before it is done. All three calls
// return true, including the synchronous second, which gives up its immediate answer to keep its
// place.
TEST_F(ResourceTest, StepByStepLoadsOneAtATimeAndSetsPriority) {
    for (const char* n : {"S1", "S2", "S3"}) source->Add(n);
    centre->SetLoadingMode(ResourceLoadingMode::SBS_LOW);
    EXPECT_TRUE(centre->LoadSingleResource(Req("S1", S::STORAGE_SCENE, true), rec.Finish(1)));
    EXPECT_TRUE(centre->LoadSingleResource(Req("S2", S::STORAGE_SCENE, false), rec.Finish(2)));
    EXPECT_TRUE(centre->LoadSingleResource(Req("S3", S::STORAGE_SCENE, true), rec.Finish(3)));
    EXPECT_EQ(source->Priority(), LoadPriority::Low);
    // Only the first asynchronous request is in flight.
    EXPECT_EQ(source->loads, 1);
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return rec.answers.size() == 3; }, 50));
    EXPECT_EQ(rec.order, (std::vector<std::string>{"finish:1", "finish:2", "finish:3"}));
    centre->SetDebugLoadingMode(ResourceLoadingMode::SBS_HIGH);
    EXPECT_EQ(centre->LoadingMode(), ResourceLoadingMode::SBS_HIGH);
    centre->RevertToPreviousAsyncThreadPriority();
    // The first revert brings the priority to Normal and the second leaves it there.
    EXPECT_EQ(source->Priority(), LoadPriority::Normal);
    centre->RevertToOriginalAsyncThreadPriority();
    EXPECT_EQ(source->Priority(), LoadPriority::Normal);
}

// With the delay on, even a synchronous request is answered later. The test fixes a window and not
// an exact frame: no answer after 4 frames, one after 6.
TEST_F(ResourceTest, DelayedLoadingWaitsFiveFrames) {
    source->Add("D");
    centre->delayLoading = true;
    centre->LoadSingleResource(Req("D"), rec.Finish());
    engine::Engine::RunFrames(4);
    EXPECT_TRUE(rec.answers.empty());
    engine::Engine::RunFrames(2);
    EXPECT_EQ(rec.answers.size(), 1u);
}

struct PathCase {
    const char* in;
    const char* localLoad;
    const char* fileName;
};

// The local path drops everything through the last "Resources/" and cuts at the last dot; the file
// name takes the part after the last slash and cuts at the first dot. So "a.b.c" gives "a.b" and
// "a". A dot at the very start is kept in the local path, but leaves the file name of ".hidden"
// empty.
TEST(ResourcePaths, LocalLoadPathAndFileName) {
    const PathCase cases[] = {
        {"Assets/Resources/UI/Hub.prefab", "UI/Hub", "Hub"},
        {"Assets/Resources/A/Resources/b.txt", "b", "b"},
        {"UI/Hub", "UI/Hub", "Hub"},
        {".hidden", ".hidden", ""},
        {"dir/", "dir/", ""},
        {"a.b.c", "a.b", "a"},
        {"", "", ""},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(ResourceCenter::getFilePathForLocalLoad(c.in), c.localLoad) << c.in;
        EXPECT_EQ(ResourceCenter::GetFileName(c.in), c.fileName) << c.in;
    }
}

// The two flags are the delegate check, then asynchronous loading; they are easy to swap, so the
// first two items pass them the opposite way round. A kind left out becomes a game object, a
// storage left out becomes the scene.
TEST(ResourceItems, ConstructorsSetKindStorageAndChecks) {
    ResourceItem a("n", true, false);
    EXPECT_EQ(a.resourceType, EResourceType::RES_GAMEOBJ);
    EXPECT_EQ(a.storageType, S::STORAGE_SCENE);
    EXPECT_TRUE(a.checkDelegateValid);
    EXPECT_FALSE(a.isExpired || a.inProgress);
    ResourceItem b("n", EResourceType::RES_SPRITE, false, true);
    EXPECT_EQ(b.storageType, S::STORAGE_SCENE);
    EXPECT_TRUE(b.loadAsync);
    ResourceItem c("n", S::STORAGE_PURE_DATA, true, false);
    EXPECT_EQ(c.resourceType, EResourceType::RES_GAMEOBJ);
    // Passing a data type sets the self-defined kind by itself.
    ResourceItem d("n", DataType{"StockTable"}, S::STORAGE_PERMANENT, true, false);
    EXPECT_EQ(d.resourceType, EResourceType::RES_SELF_DEFINE);
    ASSERT_TRUE(d.selfDefineType.has_value());
    // Copying under a new name keeps the storage but drops the self-defined type, so a caller who
    // needs that type has to set it again.
    ResourceItem e(d, "m");
    EXPECT_EQ(e.resourceName, "m");
    EXPECT_EQ(e.storageType, S::STORAGE_PERMANENT);
    EXPECT_FALSE(e.selfDefineType.has_value());
}

}  // namespace
