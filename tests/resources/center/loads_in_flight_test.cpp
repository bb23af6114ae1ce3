// Loads in flight keep their asset until their requester has it: an instant release by another holder or a
// sweep of unused assets between the finish of a load and its answer must not turn it into a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/assets.h"
#include "../resource_test_fixture.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;
using T = EResourceType;

namespace {

// Text and table loaders release what they loaded at once, from inside their answer.
LoadingFinishedDelegate ReleaseAtOnce(ResourceCenter* centre) {
    return LoadingFinishedDelegate::Make(
        nullptr,
        [centre](engine::Object*, const std::string&, const ResourceItemPtr& item, const ResourceArgs&) {
            centre->UnloadResource(*item, true);
        },
        1);
}

TEST_F(ResourceTest, InstantReleaseInAnAnswerLeavesTheAssetToTheQueuedDuplicates) {
    auto* icon = source->Add("Icon", T::RES_SPRITE);
    centre->LoadSingleResource(Req("Icon", S::STORAGE_SCENE, true, T::RES_SPRITE), ReleaseAtOnce(centre));
    centre->LoadSingleResource(Req("Icon", S::STORAGE_SCENE, true, T::RES_SPRITE), rec.Finish(2));
    centre->LoadSingleResource(Req("Icon", S::STORAGE_PERMANENT, true, T::RES_SPRITE), rec.Finish(3));
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return rec.answers.size() == 2; }, 50));
    for (const Answer& a : rec.answers) {
        EXPECT_TRUE(a.ok()) << StorageTypeName(a.item->storageType);
        EXPECT_EQ(a.obj.get(), icon);
    }
    EXPECT_EQ(source->unloadedNow, 0);
    EXPECT_EQ(Count("Icon", S::STORAGE_SCENE), 1);
    EXPECT_EQ(Count("Icon", S::STORAGE_PERMANENT), 1);
    // With nobody left to answer, an instant release frees it again.
    centre->UnloadResource(*rec.answers[0].item, true);
    centre->UnloadResource(*rec.answers[1].item, true);
    EXPECT_EQ(source->unloadedNow, 1);
}

// Over the engine's asset store and real files.
class LoadsInFlight : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        const auto icon = files.path() / "ResourcesAB" / "Icons" / "A.png";
        std::filesystem::create_directories(icon.parent_path());
        std::ofstream(icon) << "image bytes";
        store = std::make_unique<engine::AssetStore>(files.path());
        SetResourceSource(MakeAssetStoreSource(*store));
    }
    void TearDown() override {
        ResourceTest::TearDown();
        store.reset();
    }
    testsupport::TempDir files;
    std::unique_ptr<engine::AssetStore> store;
};

TEST_F(LoadsInFlight, SweepInThePumpThatFinishesALoadLeavesItToTheRequester) {
    centre->LoadSingleResource(Req("Icons/A", S::STORAGE_SCENE, true, T::RES_SPRITE), rec.Finish());
    // An unused-asset sweep asked for every frame, so one runs in the pump that finishes the read.
    ASSERT_TRUE(RunFramesUntil([&] {
        CurrentResourceSource().UnloadUnused();
        return !rec.answers.empty();
    }));
    EXPECT_TRUE(rec.answers[0].ok());
    EXPECT_TRUE(rec.answers[0].obj.alive());
    EXPECT_EQ(Count("Icons/A", S::STORAGE_SCENE), 1);
}

TEST_F(LoadsInFlight, InstantReleaseByAnotherHolderLeavesAFinishedLoadItsAsset) {
    auto held = Req("Icons/A", S::STORAGE_PERMANENT, false, T::RES_SPRITE);
    centre->LoadSingleResource(held, rec.Finish(1));
    centre->LoadSingleResource(Req("Icons/A", S::STORAGE_SCENE, true, T::RES_SPRITE), rec.Finish(2));
    // The store answers an asset it holds in the next pump; the request takes it a frame later.
    engine::Engine::RunFrames(1);
    ASSERT_EQ(rec.answers.size(), 1u);
    EXPECT_TRUE(centre->UnloadResource(*held, true));
    ASSERT_TRUE(RunFramesUntil([&] { return rec.answers.size() == 2; }));
    EXPECT_TRUE(rec.answers[1].ok());
    EXPECT_EQ(rec.answers[1].obj, rec.answers[0].obj);
    EXPECT_TRUE(rec.answers[1].obj.alive());
    EXPECT_EQ(Count("Icons/A", S::STORAGE_SCENE), 1);
}

}  // namespace
