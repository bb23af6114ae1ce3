// The bundle cache: entries by address and version, least-recently-used eviction, clearing, private files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "resources/bundles/bundle_cache.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using namespace Korvane;

namespace {

// Gives each test an empty cache in its own temporary folder, with compression off so that sizes
// can be counted in characters of the stored text.
class BundleCacheTest : public testing_support::EngineTest {
protected:
    // Sizes below are those of the bytes as stored: uncompressed unless a test says otherwise.
    void SetUp() override {
        EngineTest::SetUp();
        cache.set_compressionEnabled(false);
    }
    testsupport::TempDir dir;
    // Must stay below dir: members are built in order of declaration, and the cache's path is made
    // from dir. The cache is also destroyed before it.
    BundleCache cache{dir / "BundleCache"};
    const Hash128 v1 = Hash128::OfVersion(1), v2 = Hash128::OfVersion(2);
};

// Compressed or not, an entry reads back as stored, in either setting; storing anew keeps one file.
TEST_F(BundleCacheTest, CompressionIsASettingOfHowEntriesAreKept) {
    // One repeated letter compresses well, so the space occupied tells whether an entry was stored
    // compressed.
    const std::string bytes(4096, 'a');
    struct Case {
        bool storeCompressed, readCompressed;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        // Labels a failure with the two settings, for instance "10" for stored compressed and read
        // with compression off.
        SCOPED_TRACE(std::to_string(c.storeCompressed) + std::to_string(c.readCompressed));
        ASSERT_TRUE(cache.ClearCache());
        cache.set_compressionEnabled(c.storeCompressed);
        ASSERT_TRUE(cache.Store("https://h/a.ab", v1, bytes));
        // Both sides are truth values: below 4096 bytes is expected exactly when the entry was
        // stored compressed.
        EXPECT_EQ(cache.spaceOccupied() < 4096, c.storeCompressed);
        // Switched after storing, so the read has to go by how the entry was kept and not by the
        // current setting.
        cache.set_compressionEnabled(c.readCompressed);
        EXPECT_TRUE(cache.IsVersionCached("https://h/a.ab", v1));
        EXPECT_EQ(cache.Read("https://h/a.ab", v1).value_or(""), bytes);
        // In the mixed cases this replaces an entry kept in the other form. A file left over from
        // the first form would still count in the space checked after the removal, which must be
        // 0.
        ASSERT_TRUE(cache.Store("https://h/a.ab", v1, "small"));
        EXPECT_EQ(cache.Read("https://h/a.ab", v1).value_or(""), "small");
        cache.Remove("https://h/a.ab", v1);
        EXPECT_FALSE(cache.IsVersionCached("https://h/a.ab", v1));
        EXPECT_EQ(cache.spaceOccupied(), 0);
    }
    // A damaged compressed entry is not served.
    cache.set_compressionEnabled(true);
    ASSERT_TRUE(cache.Store("https://h/a.ab", v1, bytes));
    // Relies on the cache's layout: one folder for each address with the entry files inside.
    // Cutting the file to 12 bytes leaves an entry that is present but cannot be unpacked.
    for (const auto& address : std::filesystem::directory_iterator(dir / "BundleCache"))
        for (const auto& file : std::filesystem::directory_iterator(address)) std::filesystem::resize_file(file, 12);
    EXPECT_FALSE(cache.Read("https://h/a.ab", v1));
    EXPECT_TRUE(log.Contains("damaged"));
}

TEST_F(BundleCacheTest, EntriesAreKeyedByAddressAndVersion) {
    EXPECT_FALSE(cache.IsVersionCached("https://h/a.ab", v1));
    EXPECT_FALSE(cache.Read("https://h/a.ab", v1));
    ASSERT_TRUE(cache.Store("https://h/a.ab", v1, "one"));
    EXPECT_TRUE(cache.IsVersionCached("https://h/a.ab", v1));
    EXPECT_FALSE(cache.IsVersionCached("https://h/a.ab", v2));
    EXPECT_FALSE(cache.IsVersionCached("https://other/a.ab", v1));
    ASSERT_TRUE(cache.Store("https://h/a.ab", v2, "two!"));
    EXPECT_EQ(cache.Read("https://h/a.ab", v1).value_or(""), "one");
    EXPECT_EQ(cache.Read("https://h/a.ab", v2).value_or(""), "two!");
    // "one" and "two!" make 3 + 4 = 7 bytes: two versions of one address are both kept and both
    // counted.
    EXPECT_EQ(cache.spaceOccupied(), 7);
    ASSERT_TRUE(cache.Store("https://h/a.ab", v1, "uno"));  // replaced in place
    EXPECT_EQ(cache.Read("https://h/a.ab", v1).value_or(""), "uno");
    // Removal takes the version into account too, so v2 of the same address stays.
    cache.Remove("https://h/a.ab", v1);
    EXPECT_FALSE(cache.IsVersionCached("https://h/a.ab", v1));
    EXPECT_TRUE(cache.IsVersionCached("https://h/a.ab", v2));
}

TEST_F(BundleCacheTest, StoringEvictsTheLeastRecentlyUsed) {
    // With room for 10 bytes, a and b fill 8. Storing c would make 12, so b goes and 8 remain.
    // Storing the 6 bytes of d would make 14, so c goes and exactly 10 remain, which is still
    // allowed.
    cache.set_maximumAvailableStorageSpace(10);
    ASSERT_TRUE(cache.Store("https://h/a", v1, "aaaa"));
    ASSERT_TRUE(cache.Store("https://h/b", v1, "bbbb"));
    EXPECT_TRUE(cache.MarkAsUsed("https://h/a", v1));  // b is now the oldest use
    ASSERT_TRUE(cache.Store("https://h/c", v1, "cccc"));
    EXPECT_TRUE(cache.IsVersionCached("https://h/a", v1));
    EXPECT_FALSE(cache.IsVersionCached("https://h/b", v1));
    EXPECT_TRUE(cache.IsVersionCached("https://h/c", v1));
    ASSERT_TRUE(cache.Read("https://h/a", v1));  // a read is a use too: c goes next
    ASSERT_TRUE(cache.Store("https://h/d", v1, "dddddd"));
    EXPECT_TRUE(cache.IsVersionCached("https://h/a", v1));
    EXPECT_FALSE(cache.IsVersionCached("https://h/c", v1));
    EXPECT_LE(cache.spaceOccupied(), 10);

    // Larger than the whole cache: not stored, nothing evicted for it.
    EXPECT_FALSE(cache.Store("https://h/e", v1, "eeeeeeeeeee"));
    EXPECT_FALSE(cache.IsVersionCached("https://h/e", v1));
    EXPECT_TRUE(cache.IsVersionCached("https://h/a", v1));
    // Marking reports whether the entry exists, and false here also shows that the refused store
    // left nothing behind.
    EXPECT_FALSE(cache.MarkAsUsed("https://h/e", v1));
}

TEST_F(BundleCacheTest, ClearingRemovesEverythingAndFilesArePrivate) {
    ASSERT_TRUE(cache.Store("https://h/a", v1, "aaaa"));
    struct stat st {};
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(cache.folder(), ec);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        // Asserted because the mode read next is only meaningful if the call succeeded.
        ASSERT_EQ(::stat(it->path().c_str(), &st), 0);
        // The mask drops the file-type bits and keeps the permissions: folders must be open to
        // their owner alone, and files readable and writable by the owner alone.
        EXPECT_EQ(st.st_mode & 0777, it->is_directory() ? 0700u : 0600u) << it->path();
    }
    EXPECT_TRUE(cache.ClearCache());
    EXPECT_FALSE(cache.IsVersionCached("https://h/a", v1));
    EXPECT_EQ(cache.spaceOccupied(), 0);
}

}  // namespace
