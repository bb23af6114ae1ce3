// The bundle builder: what it writes into a bundle set, and the folders it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "resources/bundles/bundle_archive.h"
#include "support/temp_dir.h"
#include "tools/bundle_builder.h"

using namespace Korvane;

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, since opening a stream does not. The stream is a temporary
// that closes at the end of its statement, so the text is on disk when this returns. Binary mode
// keeps the bytes as given.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the whole file byte for byte, which the checksum and size comparisons need. A file that
// cannot be opened reads as an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BundleBuilder, WritesBundlesAndTheirDescriptionReproducibly) {
    testsupport::TempDir dir;
    // Bundle a has no bundle.json, so settings are optional. Below, c names only b and b names a,
    // which makes a an indirect dependency of c.
    Write(dir / "src/a/Data/T.json", R"({"$type": "T"})");
    Write(dir / "src/b/bundle.json", R"({"depends": ["a"], "version": 4, "mainAsset": "P"})");
    Write(dir / "src/b/UI/P.json", "{}");
    Write(dir / "src/c/bundle.json", R"({"depends": ["b"]})");
    Write(dir / "src/c/S.scene.json", R"({"roots": []})");
    BundleInfo info;
    std::string error;
    ASSERT_TRUE(bundletools::BuildBundleSet(dir / "src", dir / "out", {}, error, &info)) << error;
    ASSERT_EQ(info.bundleState.size(), 3u);
    // The states come in the order a, b, c, so index 2 is c here and index 1 is b further down.
    const BundleBuildState& c = info.bundleState[2];
    EXPECT_EQ(c.dependBundleList, (std::vector<std::string>{"a", "b"}));  // every one it needs, deepest first
    EXPECT_EQ(info.bundleState[1].version, 4);
    const std::string file = Read(dir / "out/c.assetBundle");
    // Checksum and size describe the built bundle file, not the source files it was made from.
    EXPECT_EQ(c.crc, bundletools::Crc32(file));
    EXPECT_EQ(c.size, static_cast<int64_t>(file.size()));
    // Nothing in c's settings says this; c differs from the others in holding a .scene.json file.
    EXPECT_TRUE(info.bundleDatas[2].sceneBundle);

    std::string why;
    auto b = ReadBundleArchive(Read(dir / "out/b.assetBundle"), {}, why);
    ASSERT_TRUE(b) << why;
    EXPECT_EQ(b->manifest.mainAsset, "P");
    // The description of the set is itself a bundle, opened by the same reader, with BundleInfo as
    // its main asset.
    auto description = ReadBundleArchive(Read(dir / "out/Vodra.data"), {}, why);
    ASSERT_TRUE(description) << why;
    EXPECT_EQ(description->manifest.mainAsset, "BundleInfo");

    // The same folder gives the same files.
    ASSERT_TRUE(bundletools::BuildBundleSet(dir / "src", dir / "again", {}, error)) << error;
    // Compares whole files byte for byte, so anything that varied from one build to the next, such
    // as a time of writing, would show up here.
    for (const char* f : {"a.assetBundle", "b.assetBundle", "c.assetBundle", "Vodra.data"})
        EXPECT_EQ(Read(dir / "out" / f), Read(dir / "again" / f)) << f;
}

TEST(BundleBuilder, RefusesFoldersThatCannotBeABundleSet) {
    struct Case {
        const char* reason;
        // Paths are relative to the source folder and their first part is the bundle's name. Thus
        // a/UI/P.json and b/UI/P.json clash as one path in two bundles, while a/UI/P.json and
        // a/Other/P.json clash as one asset name within a bundle.
        std::vector<std::pair<std::string, std::string>> files;
    } cases[] = {
        {"depends on z, which is not there", {{"a/bundle.json", R"({"depends": ["z"]})"}, {"a/x.txt", "x"}}},
        {"go round in a circle",
         {{"a/bundle.json", R"({"depends": ["b"]})"}, {"b/bundle.json", R"({"depends": ["a"]})"}}},
        {"is in bundles a and b", {{"a/UI/P.json", "{}"}, {"b/UI/P.json", "{}"}}},
        {"two template assets named P", {{"a/UI/P.json", "{}"}, {"a/Other/P.json", "{}"}}},
        {"cannot be a bundle name", {{".hidden/x.txt", "x"}}},
        {"is of no asset kind", {{"a/run.sh", "echo"}}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case starts from an empty folder; files left from
        // another case would add bundles to the set.
        testsupport::TempDir dir;
        for (const auto& [path, text] : c.files) Write(dir / "src" / path, text);
        std::string error;
        EXPECT_FALSE(bundletools::BuildBundleSet(dir / "src", dir / "out", {}, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
