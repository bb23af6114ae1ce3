// The resource centre over the engine's asset store and real files.
#include <gtest/gtest.h>
#include "source_dir.h"

#include "engine/io/assets.h"
#include "../resource_test_fixture.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;

namespace {

// Runs the ResourceTest checks against files on disk by putting an engine asset store in place of
// the fixture's source.
class ResourceStore : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // The store has to exist before the source is made from it, and the source is set after
        // the base SetUp so that it is the one in use.
        store = std::make_unique<engine::AssetStore>(std::string(STOCKGAME_SOURCE_DIR) +
                                                     "/tests/resources/fixtures/Resources");
        SetResourceSource(MakeAssetStoreSource(*store));
    }
    void TearDown() override {
        // The base class is taken down first, while the store that the source was built on still
        // exists.
        ResourceTest::TearDown();
        store.reset();
    }
    std::unique_ptr<engine::AssetStore> store;
};

TEST_F(ResourceStore, LoadsFilesByKindFromTheThreePaths) {
    // The same three loads run once synchronously and once asynchronously, and both ways must give
    // the same objects. Answers are read by index, so they have to arrive in the order of the
    // requests.
    for (bool async : {false, true}) {
        Recorder r;
        auto table =
            ResourceItem::Make("StaticData/SampleTable", DataType{"SampleTable"}, S::STORAGE_PURE_DATA, true, async);
        centre->LoadSingleResource(table, r.Finish(1));
        centre->LoadSingleResource(Req("UI/Panel", S::STORAGE_UI_PERMANENT, async), r.Finish(2));
        centre->LoadSingleResource(Req("OnlyDebug", S::STORAGE_SCENE, async, EResourceType::RES_TEXT_ASSET),
                                   r.Finish(3));
        ASSERT_TRUE(RunFramesUntil([&] { return r.answers.size() == 3; }));
        auto* data = dynamic_cast<engine::JsonAsset*>(r.answers[0].obj.get());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->dataType(), "SampleTable");
        auto* panel = dynamic_cast<engine::Asset*>(r.answers[1].obj.get());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->kind(), engine::AssetKind::Template);
        auto* text = dynamic_cast<engine::Asset*>(r.answers[2].obj.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->bytes(), "debug text\n");
        EXPECT_EQ(data->retainCount(), 1);
        // Each entry must be gone before the second pass. Otherwise the counts would rise to 2 and
        // a single unload would no longer bring retainCount to 0.
        for (int i = 0; i < 3; ++i) centre->UnloadResource(*r.answers[i].item, false);
        EXPECT_EQ(data->retainCount(), 0);
    }
}

// The file exists, but the requested data type differs from the one it loads as, so the request
// fails and leaves no entry.
TEST_F(ResourceStore, DataAssetOfAnotherTypeFails) {
    centre->LoadSingleResource(
        ResourceItem::Make("StaticData/SampleTable", DataType{"OtherTable"}, S::STORAGE_PERMANENT, true, false),
        rec.Finish());
    ASSERT_EQ(rec.answers.size(), 1u);
    EXPECT_FALSE(rec.answers[0].ok());
    EXPECT_EQ(Count("StaticData/SampleTable", S::STORAGE_PERMANENT), -1);
}

TEST_F(ResourceStore, SweepKeepsCountedAssets) {
    Recorder r;
    centre->LoadSingleResource(Req("UI/Panel", S::STORAGE_PERMANENT), r.Finish());
    centre->LoadSingleResource(Req("OnlyDebug", S::STORAGE_SCENE, false, EResourceType::RES_TEXT_ASSET), r.Finish());
    // Drops the text asset's entry despite its count of 1, which leaves nothing retaining it. The
    // panel is still held by its permanent entry.
    centre->ClearResourceTableByType(S::STORAGE_SCENE, false);
    auto op = store->UnloadUnused();
    // The sweep runs over several frames, so the checks must wait for it. A recorded answer does
    // not keep its asset alive, or the second check could not hold.
    ASSERT_TRUE(RunFramesUntil([&] { return op->isDone(); }));
    EXPECT_TRUE(r.answers[0].obj.alive());
    EXPECT_FALSE(r.answers[1].obj.alive());
}

}  // namespace
