/*
 * Tests ResourceTables alone. An entry belongs to one name in one storage, holds one retain on its
 * asset and starts with count 0. AddRefCount raises the count and Release lowers it, dropping the
 * entry at exactly zero and, if asked, freeing the asset at once. Remove, Clear and ReleaseAll
 * take entries out directly, and Clear can be told to spare those whose count is not zero.
 */
#include "resources/center/resource_tables.h"

#include <gtest/gtest.h>

#include "../resource_test_fixture.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;
using T = EResourceType;

namespace {

class Tables : public SourceTest {
protected:
    int Count(const std::string& name, S storage) const {
        const ResourceTableItem* e = tables.Find(name, storage);
        return e ? e->refCount : -1;  // -1: no entry
    }
    ResourceTables tables;
};

TEST_F(Tables, OneEntryPerNameAndStorageRetainingItsAsset) {
    auto* a = source->Add("A");
    auto* b = source->Add("B");
    tables.Add(Req("A", S::STORAGE_SCENE), a);
    tables.Add(Req("A", S::STORAGE_PERMANENT), a);
    tables.Add(Req("A", S::STORAGE_SCENE), b);  // a duplicate keeps the first
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Duplicate resource : A"));
    EXPECT_EQ(tables.Find("A", S::STORAGE_SCENE)->obj.get(), a);
    // Retains follow entries and not users: the scene and permanent entries make 2, and the
    // refused duplicate leaves b without any.
    EXPECT_EQ(source->Retains(a), 2);
    EXPECT_EQ(source->Retains(b), 0);
    EXPECT_EQ(Count("A", S::STORAGE_SCENE), 0);

    tables.AddRefCount(ResourceItem("A", S::STORAGE_SCENE, true, false));
    EXPECT_EQ(Count("A", S::STORAGE_SCENE), 1);
    EXPECT_EQ(Count("A", S::STORAGE_PERMANENT), 0);
    tables.AddRefCount(ResourceItem("Nope", S::STORAGE_SCENE, true, false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ResourceCenter AddRefCount() error : AddRefCount to a not exist item : Nope"));

    // The bounds have no table.
    for (S s : {S::STORAGE_ERROR, S::STORAGE_MAX_VALUE}) {
        EXPECT_FALSE(ResourceTables::HasTable(s));
        tables.Add(Req("A", s), a);
        EXPECT_EQ(tables.Find("A", s), nullptr);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resource storage has no table : A"));

    // Gives back the retain of this one entry, so 2 becomes 1. ReleaseAll then drops the scene
    // entry too, although its count is 1.
    tables.Remove("A", S::STORAGE_PERMANENT);
    EXPECT_EQ(Count("A", S::STORAGE_PERMANENT), -1);
    EXPECT_EQ(source->Retains(a), 1);
    tables.ReleaseAll();
    EXPECT_EQ(source->Retains(a), 0);
    EXPECT_EQ(tables.Size(S::STORAGE_SCENE), 0u);
}

// What an instant release of the last user frees at once.
struct InstantCase {
    const char* title;
    T kind;
    bool instant;
    bool otherStorageHolds;
    bool pinned;
    // Whether the asset is dead right after Release. The entry itself goes, and Release returns
    // true, in all the cases.
    bool freed;
};

TEST_F(Tables, InstantReleaseFreesOnlyWhatNothingElseNeeds) {
    const InstantCase cases[] = {
        {"sprite", T::RES_SPRITE, true, false, false, true},
        {"not instant", T::RES_SPRITE, false, false, false, false},
        {"template", T::RES_GAMEOBJ, true, false, false, false},
        {"held by another storage", T::RES_SPRITE, true, true, false, false},
        {"pinned", T::RES_SPRITE, true, false, true, false},
    };
    for (const InstantCase& c : cases) {
        ResourceTables t;
        // The reference only observes the asset, so alive() can tell whether Release destroyed it.
        engine::ObjectRef asset = source->Add(c.title, c.kind);
        auto item = Req(c.title, S::STORAGE_SCENE, false, c.kind);
        t.Add(item, asset.get());
        t.AddRefCount(*item);
        // This second entry is never counted and stays at 0, so its mere presence is enough to
        // keep the asset.
        if (c.otherStorageHolds) t.Add(Req(c.title, S::STORAGE_PURE_DATA), asset.get());
        if (c.pinned) t.Pin(asset);
        EXPECT_TRUE(t.Release(*item, c.instant)) << c.title;
        EXPECT_EQ(t.Find(c.title, S::STORAGE_SCENE), nullptr) << c.title;
        EXPECT_EQ(!asset.alive(), c.freed) << c.title;
        if (c.pinned) t.Unpin(asset);
        t.ReleaseAll();
    }
}

TEST_F(Tables, ReleasingPastZeroKeepsTheEntryAndClearingChecksCounts) {
    auto* a = source->Add("A");
    auto* b = source->Add("B");
    auto item = Req("A", S::STORAGE_SCENE);
    tables.Add(item, a);
    // A new entry has count 0, so this release takes it to -1. Only a count of exactly zero drops
    // an entry, hence the false result.
    EXPECT_FALSE(tables.Release(*item, true));
    ASSERT_NE(tables.Find("A", S::STORAGE_SCENE), nullptr);  // counted below zero, still there
    EXPECT_EQ(tables.Find("A", S::STORAGE_SCENE)->refCount, -1);
    EXPECT_FALSE(tables.Release(ResourceItem("B", S::STORAGE_SCENE, true, false), false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Korvane.ResourceCenter UnloadResource error : B is not in resourceTable STORAGE_SCENE"));

    tables.Add(Req("B", S::STORAGE_SCENE), b);
    // B has count 0 and is removed. A is kept and reported at -1, so the check looks for any count
    // other than zero, not just positive ones.
    tables.Clear(S::STORAGE_SCENE, true);
    EXPECT_EQ(tables.Find("B", S::STORAGE_SCENE), nullptr);
    EXPECT_EQ(source->Retains(b), 0);
    EXPECT_TRUE(log.Contains("RefCount of obj in STORAGE_SCENE should be zero when Change Stage : A -> RefCount = -1"));
    tables.Clear(S::STORAGE_SCENE, false);
    EXPECT_EQ(tables.Size(S::STORAGE_SCENE), 0u);
    EXPECT_EQ(source->Retains(a), 0);
}

}  // namespace
