/*
 * Checks the resource centre as a whole through the ResourceTest fixture. A load raises the count
 * of the entry for a name and storage, an unload lowers it, and clearing, reset and stage change
 * act on many entries at once. Later tests cover packages of files and the load tracker. A test
 * adds its assets to source first, sends requests built with Req, and reads the callbacks from a
 * Recorder and the entries through Count, which gives -1 for no entry. Asynchronous requests are
 * answered only once engine frames have been run.
 */
#include <gtest/gtest.h>

#include "../resource_test_fixture.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;

namespace {

// Two loads make the count 2. The first unload lowers it to 1 and returns false, the second
// reaches 0, drops the entry with its retain and returns true. A false result therefore means
// either still in use or, together with the error log, no such entry.
TEST_F(ResourceTest, UnloadDropsTheEntryOnlyAtZero) {
    auto* asset = source->Add("A");
    centre->LoadSingleResource(Req("A"), rec.Finish());
    centre->LoadSingleResource(Req("A"), rec.Finish());
    // A separate item is enough to unload, since the entry is found by name and storage and not by
    // the request object that loaded it.
    ResourceItem a("A", S::STORAGE_SCENE, true, false);
    EXPECT_FALSE(centre->UnloadResource(a, false));
    EXPECT_EQ(Count("A", S::STORAGE_SCENE), 1);
    EXPECT_TRUE(centre->UnloadResource(a, false));
    EXPECT_EQ(Count("A", S::STORAGE_SCENE), -1);
    EXPECT_EQ(source->Retains(asset), 0);
    EXPECT_TRUE(log.Contains("Unload Asset : A"));
    EXPECT_FALSE(centre->UnloadResource(a, false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Korvane.ResourceCenter UnloadResource error : A is not in resourceTable STORAGE_SCENE"));
}

// Both unloads return true because both entries go. Only the sprite is destroyed on the spot,
// while the panel, requested with the default kind, stays alive, so unloadedNow is 1 and not 2.
TEST_F(ResourceTest, InstantUnloadFreesAssetsButNotTemplates) {
    source->Add("Icon", EResourceType::RES_SPRITE);
    source->Add("Panel");
    auto icon = Req("Icon", S::STORAGE_SCENE, false, EResourceType::RES_SPRITE);
    auto panel = Req("Panel");
    centre->LoadSingleResource(icon, rec.Finish());
    centre->LoadSingleResource(panel, rec.Finish());
    ASSERT_EQ(rec.answers.size(), 2u);
    EXPECT_TRUE(centre->UnloadResource(*icon, true));
    EXPECT_FALSE(rec.answers[0].obj.alive());
    EXPECT_TRUE(centre->UnloadResource(*panel, true));
    EXPECT_TRUE(rec.answers[1].obj.alive());
    EXPECT_EQ(source->unloadedNow, 1);
}

// The return value speaks for the scene entry alone: it is dropped and the result is true, yet the
// asset survives because the permanent entry still holds it.
TEST_F(ResourceTest, InstantUnloadKeepsAnAssetAnotherStorageHolds) {
    source->Add("Shared", EResourceType::RES_SPRITE);
    auto scene = Req("Shared", S::STORAGE_SCENE, false, EResourceType::RES_SPRITE);
    auto perm = Req("Shared", S::STORAGE_PERMANENT, false, EResourceType::RES_SPRITE);
    centre->LoadSingleResource(scene, rec.Finish());
    centre->LoadSingleResource(perm, rec.Finish());
    EXPECT_TRUE(centre->UnloadResource(*scene, true));
    EXPECT_TRUE(rec.answers[1].obj.alive());
    EXPECT_EQ(source->unloadedNow, 0);
}

TEST_F(ResourceTest, ClearingWithTheCheckKeepsReferencedEntries) {
    auto* zero = source->Add("Zero");
    source->Add("Two");
    centre->AddToResourceTable(Req("Zero"), zero);  // an entry nobody counted
    EXPECT_EQ(Count("Zero", S::STORAGE_SCENE), 0);
    // Two loads leave a count of 2, which the checked clear below reports and keeps, while Zero
    // with count 0 is removed. The unchecked clear then empties the table whatever the counts are.
    centre->LoadSingleResource(Req("Two"), rec.Finish());
    centre->LoadSingleResource(Req("Two"), rec.Finish());
    centre->ClearResourceTableByType(S::STORAGE_SCENE, true);
    EXPECT_EQ(Count("Zero", S::STORAGE_SCENE), -1);
    EXPECT_EQ(source->Retains(zero), 0);
    EXPECT_EQ(Count("Two", S::STORAGE_SCENE), 2);
    EXPECT_TRUE(
        log.Contains("RefCount of obj in STORAGE_SCENE should be zero when Change Stage : Two -> RefCount = 2"));
    centre->ClearResourceTableByType(S::STORAGE_SCENE, false);
    EXPECT_EQ(centre->TableSize(S::STORAGE_SCENE), 0u);
}

// Reset ends readiness but leaves an entry that is still counted, so Text keeps its count of 1.
// The centre reports ready again only after Init.
TEST_F(ResourceTest, ResetKeepsReferencedEntriesAndIsNotReady) {
    source->Add("Text");
    centre->LoadSingleResource(Req("Text", S::STORAGE_PERMANENT), rec.Finish());
    centre->Reset();
    EXPECT_FALSE(centre->IsReady());
    EXPECT_EQ(Count("Text", S::STORAGE_PERMANENT), 1);
    EXPECT_TRUE(
        log.Contains("RefCount of obj in STORAGE_SCENE should be zero when Change Stage : Text -> RefCount = 1"));
    centre->Init();
    EXPECT_TRUE(centre->IsReady());
}

TEST_F(ResourceTest, StageChangeExpiresSceneLoadsOnly) {
    source->Add("SceneThing");
    source->Add("Keeper");
    centre->LoadSingleResource(Req("SceneThing", S::STORAGE_SCENE, true), rec.Finish(1), rec.Progress(1));
    centre->LoadSingleResource(Req("Keeper", S::STORAGE_PERMANENT, true), rec.Finish(2));
    // The scene load leaves the waiting list at once, before any frame has run, and only the
    // permanent one remains.
    centre->MarkExpiredSceneResource();
    EXPECT_EQ(centre->WaitLoadingList(), std::vector<std::string>{"Keeper"});
    // Runs a fixed number of frames instead of stopping at the first answer, so that a late
    // callback or a late entry for the expired load would show up in the checks.
    engine::Engine::RunFrames(10);
    EXPECT_EQ(rec.order, std::vector<std::string>{"finish:2"});
    EXPECT_EQ(Count("SceneThing", S::STORAGE_SCENE), -1);
    EXPECT_EQ(Count("Keeper", S::STORAGE_PERMANENT), 1);
}

// The first request starts the load and the other three queue behind it. The stage change drops
// requests 1 and 2, both for the scene, but 3 and 4 belong to other storages, so Atlas goes back
// on the waiting list for them and each gets its own entry with count 1.
TEST_F(ResourceTest, DuplicatesBehindAnExpiredLoadAreNotStranded) {
    source->Add("Atlas", EResourceType::RES_SPRITE);
    auto req = [](S s) { return Req("Atlas", s, true, EResourceType::RES_SPRITE); };
    centre->LoadSingleResource(req(S::STORAGE_SCENE), rec.Finish(1));
    centre->LoadSingleResource(req(S::STORAGE_SCENE), rec.Finish(2));      // goes with the old stage
    centre->LoadSingleResource(req(S::STORAGE_PERMANENT), rec.Finish(3));  // must still be answered
    centre->LoadSingleResource(req(S::STORAGE_UI_PERMANENT), rec.Finish(4));
    centre->MarkExpiredSceneResource();
    EXPECT_EQ(centre->WaitLoadingList(), std::vector<std::string>{"Atlas"});
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return rec.answers.size() == 2; }, 50));
    // The wait above ends as soon as two answers are in. These extra frames would reveal a third
    // one coming from a dropped request.
    engine::Engine::RunFrames(5);
    EXPECT_EQ(rec.order, (std::vector<std::string>{"finish:3", "finish:4"}));
    EXPECT_EQ(Count("Atlas", S::STORAGE_SCENE), -1);
    EXPECT_EQ(Count("Atlas", S::STORAGE_PERMANENT), 1);
    EXPECT_EQ(Count("Atlas", S::STORAGE_UI_PERMANENT), 1);
}

TEST_F(ResourceTest, DebugPrintListsNonEmptyTablesInTheirColours) {
    source->Add("P");
    centre->LoadSingleResource(Req("P", S::STORAGE_PERMANENT), rec.Finish());
    centre->LoadSingleResource(Req("P", S::STORAGE_SYSTEM_UI_PERMANENT), rec.Finish());
    // Removes what the loads logged, so that the checks for absent names below see the printed
    // tables only.
    log.Clear();
    centre->DebugPrintResourceTable();
    EXPECT_TRUE(log.Contains("<color=grey>===== Start Print: STORAGE_PERMANENT =====</color>"));
    EXPECT_TRUE(log.Contains("<color=red>P</color>"));
    // The scene table is empty and therefore skipped. The system UI table is not printed either,
    // although P was loaded into it, so holding an entry is not enough for a table to be listed.
    EXPECT_FALSE(log.Contains("STORAGE_SCENE"));
    EXPECT_FALSE(log.Contains("STORAGE_SYSTEM_UI_PERMANENT"));
}

// --- Packages

TEST_F(ResourceTest, PackageOfLoadedFilesCompletesOnce) {
    // Loading the files beforehand puts them in the table, so the package below is answered inside
    // the call with no frames run. It also explains the final count of 2 for F1: one from here and
    // one from the package.
    for (const char* n : {"F1", "F2"}) {
        source->Add(n);
        centre->LoadSingleResource(Req(n), rec.Finish());
    }
    Recorder pkg, files;
    // The item has no name of its own and supplies the storage, STORAGE_SCENE, under which each
    // named file is counted.
    centre->LoadMultiResources(ResourceItem("", S::STORAGE_SCENE, true, false), "Pack", {"F1", "F2"}, pkg.Finish(),
                               pkg.Progress(), files.Finish(), files.Progress(), {std::string("x")});
    EXPECT_EQ(files.answers.size(), 2u);
    ASSERT_EQ(pkg.answers.size(), 1u);
    EXPECT_TRUE(pkg.answers[0].ok());
    EXPECT_EQ(pkg.answers[0].name, "Pack");
    EXPECT_EQ(pkg.answers[0].item->storageType, S::STORAGE_ERROR);
    ASSERT_EQ(pkg.answers[0].args.size(), 3u);  // package name, "x", flag
    EXPECT_EQ(std::any_cast<std::string>(pkg.answers[0].args[0]), "Pack");
    EXPECT_EQ(Count("F1", S::STORAGE_SCENE), 2);
}

TEST_F(ResourceTest, PackageOfFilesLoadingElsewhereCompletesAtOnce) {
    source->Add("Q1");
    // Leaves Q1 loading, so the package's own request for it only queues and starts nothing. The
    // package then completes at once with progress 1, and the file's answer comes later, when the
    // package is already gone, which is what the log line reports.
    centre->LoadSingleResource(Req("Q1", S::STORAGE_SCENE, true), rec.Finish());
    Recorder pkg, files;
    centre->LoadMultiResources("Pack2", {"Q1"}, pkg.Finish(), pkg.Progress(), files.Finish(), files.Progress(),
                               S::STORAGE_SCENE);
    ASSERT_EQ(pkg.answers.size(), 1u);
    EXPECT_EQ(pkg.progress, std::vector<float>{1.0f});
    EXPECT_EQ(pkg.answers[0].args.size(), 1u);  // this form registers the extra arguments alone
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return files.answers.size() == 1; }, 50));
    EXPECT_TRUE(log.Contains("Package Pack2 is not exist"));
    EXPECT_EQ(pkg.answers.size(), 1u);
}

TEST_F(ResourceTest, PackageLoadsReportFilesThenThePackage) {
    for (const char* n : {"G1", "G2"}) source->Add(n);
    Recorder pkg, files;
    // Both files are asynchronous, so nothing is answered before frames run. Progress is sent
    // before a file counts as done: the first reports 0/2 and the second 1/2, so 1.0 is not seen
    // here.
    centre->LoadMultiResources("Pack3", {Req("G1", S::STORAGE_SCENE, true), Req("G2", S::STORAGE_SCENE, true)},
                               pkg.Finish(), pkg.Progress(), files.Finish(), files.Progress());
    EXPECT_TRUE(pkg.answers.empty());
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return !pkg.answers.empty(); }, 50));
    EXPECT_EQ(files.answers.size(), 2u);
    EXPECT_EQ(pkg.progress, (std::vector<float>{0.0f, 0.5f}));
    // A second package of the same name while one runs is ignored; an empty package completes at once.
    Recorder empty;
    centre->LoadMultiResources("Empty", std::vector<std::string>{}, empty.Finish(), {}, {}, {}, S::STORAGE_SCENE);
    EXPECT_EQ(empty.answers.size(), 1u);
}

// --- Tracker

TEST_F(ResourceTest, TrackerIsSilentWhenOffAndWarnsOnMisuse) {
    // With the tracker off, neither call may store an entry or write a log line, even though the
    // end has no matching start.
    centre->LogLoadCommand("T");
    centre->AddResourceTrackerEnd("T");
    EXPECT_TRUE(centre->tracker().resourceTracker.empty());
    EXPECT_EQ(log.entries().size(), 0u);

    centre->trackerSetting.enableTracker = true;
    centre->trackerSetting.enableTrackerCommandLog = true;
    centre->LogLoadCommand("T");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Log Load Command name = T"));
    // A repeated command keeps the time of the first one. Frames are run in between, and the
    // repeat only logs that the data is already there.
    const float firstTime = centre->tracker().resourceTracker.at("T").cmdTime;
    engine::Engine::RunFrames(3);
    centre->LogLoadCommand("T");
    EXPECT_TRUE(log.Contains("same data : T : "));
    EXPECT_EQ(centre->tracker().resourceTracker.at("T").cmdTime, firstTime);
    centre->AddResourceTrackerEnd("Never");
    EXPECT_TRUE(log.Contains("no tracker data : Never"));
    // The number passed in is stored less one: 4 becomes 3.
    centre->AddQueueResourceNumber("T", "ui", 4);
    EXPECT_EQ(centre->tracker().resourceTracker.at("T").QueueResourceNumber, 3);
    // Cleared so that the line found next can only come from LogTracker, which writes at error
    // level and includes the ui text given above.
    log.Clear();
    centre->LogTracker();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "T<font color=\"brown\"> BD = ui</font>"));
    EXPECT_EQ(ResourceTracker::AddColor("x", Logger::Color::Olive), "<color=olive>x</color>");
}

}  // namespace
