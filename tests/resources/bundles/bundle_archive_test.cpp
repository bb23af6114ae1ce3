// Reading bundle files: what a bundle holds, and every kind of bad archive refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/bundles/bundle_archive.h"
#include "tools/bundle_builder.h"

using namespace Korvane;
using bundletools::TarMember;
using bundletools::WriteTar;

namespace {

using Type = TarMember::Type;

// Panel is listed once with two kinds, template and text, so reading this manifest gives two
// entries for it and one for Notice. The files it names must be among those GoodMembers supplies,
// since a manifest naming a file its archive lacks is refused.
const char* kManifest =
    R"({"assets": [["Panel", "UI/Panel.json", "template", "text"], ["Notice", "Text/Notice.txt", "text"]],
        "mainAsset": "Panel",
        "scenes": [["HubStage", "Scenes/HubStage.scene.json"]]})";

// Five members: the manifest, one folder and three files. The tests below count on these numbers,
// so a member added here changes the expected file count of 3 and has to be weighed against the
// limit of 3 members in the refusals.
std::vector<TarMember> GoodMembers() {
    return {TarMember::File("__bundle.json", kManifest),
            {"UI", "", Type::Folder, ""},
            TarMember::File("UI/Panel.json", R"({"name": "Panel"})"),
            TarMember::File("Text/Notice.txt", "hello"),
            TarMember::File("Scenes/HubStage.scene.json", R"({"roots": []})")};
}

TEST(BundleArchive, ReadsPlainAndGzipArchives) {
    // The reader is given no hint of which form it gets, so the same expectations must hold for
    // plain and gzip bytes.
    for (bool gzip : {false, true}) {
        std::string error;
        auto contents = ReadBundleArchive(WriteTar(GoodMembers(), gzip), {}, error);
        ASSERT_TRUE(contents) << error;
        const BundleManifest& m = contents->manifest;
        // An assertion rather than an expectation, because the lines below index the list. Entries
        // follow the manifest's order with kinds spread out: 0 is Panel as template, 1 is Panel as
        // text from the same file, 2 is Notice.
        ASSERT_EQ(m.assets.size(), 3u);  // one per kind an asset loads as
        EXPECT_EQ(m.assets[0].name, "Panel");
        EXPECT_EQ(m.assets[0].kind, engine::AssetKind::Template);
        EXPECT_EQ(m.assets[1].kind, engine::AssetKind::Text);
        EXPECT_EQ(m.assets[1].file, "UI/Panel.json");
        EXPECT_EQ(m.assets[2].name, "Notice");
        EXPECT_EQ(m.mainAsset, "Panel");
        ASSERT_EQ(m.scenes.size(), 1u);
        EXPECT_EQ(m.scenes[0].name, "HubStage");
        EXPECT_EQ(contents->files.at("Text/Notice.txt"), "hello");
        EXPECT_EQ(contents->files.count("__bundle.json"), 0u);  // the manifest is not an asset file
        EXPECT_EQ(contents->files.size(), 3u);                  // folders are not files
    }
}

TEST(BundleArchive, RefusesBadArchivesWhole) {
    // Both forms of a valid archive, cut short or read under tight limits in the cases below, so
    // that the cut or the limit is the only reason to refuse them.
    const std::string good = WriteTar(GoodMembers(), false);
    const std::string goodGz = WriteTar(GoodMembers(), true);
    // Appends to a valid archive, which leaves the added member as the only thing wrong. For the
    // duplicates, the first copy is the one GoodMembers already put in.
    const auto with = [](std::vector<TarMember> extra) {
        std::vector<TarMember> m = GoodMembers();
        for (auto& e : extra) m.push_back(std::move(e));
        return WriteTar(m, false);
    };
    // Pairs a manifest with the single file a.txt. A case that names a.txt gets past the
    // missing-file check and fails on something else, while one that names b.txt is refused as
    // lacking it.
    const auto manifest = [](std::string text) {
        return WriteTar({TarMember::File("__bundle.json", std::move(text)), TarMember::File("a.txt", "a")}, false);
    };
    // Each refused for its own reason.
    struct Case {
        // A part of the expected error text, not the whole of it.
        const char* reason;
        std::string bytes;
        // Empty braces mean the default limits. In the last three cases one number at a time is
        // made small: either of the last two gives the "larger than" error, and the first caps the
        // members, where 5 exceeds 3.
        BundleLimits limits;
    } cases[] = {
        {"not a tar archive", "", {}},
        {"Unrecognized archive format", "PK\x03\x04 this is a zip", {}},
        {"Truncated tar archive", good.substr(0, 512 + 40), {}},
        {"truncated gzip input", goodGz.substr(0, goodGz.size() / 2), {}},
        {"\"../evil.txt\" could leave", with({TarMember::File("../evil.txt", "x")}), {}},
        {"\"UI/../../evil.txt\" could leave", with({TarMember::File("UI/../../evil.txt", "x")}), {}},
        {"\"/etc/evil\" could leave", with({TarMember::File("/etc/evil", "x")}), {}},
        {"\"UI//x.txt\" could leave", with({TarMember::File("UI//x.txt", "x")}), {}},
        {"\"./x.txt\" could leave", with({TarMember::File("./x.txt", "x")}), {}},
        {"\"UI\\..\\x.txt\" could leave", with({TarMember::File("UI\\..\\x.txt", "x")}), {}},
        {"\"UI/link.json\" is not a plain file", with({{"UI/link.json", "", Type::Symlink, "/etc/passwd"}}), {}},
        {"\"UI/hard.json\" is not a plain file", with({{"UI/hard.json", "", Type::Hardlink, "UI/Panel.json"}}), {}},
        {"\"Text/Notice.txt\" comes twice", with({TarMember::File("Text/Notice.txt", "again")}), {}},
        {"\"__bundle.json\" comes twice", with({TarMember::File("__bundle.json", kManifest)}), {}},
        {"has no __bundle.json", WriteTar({TarMember::File("UI/Panel.json", "{}")}, false), {}},
        {"manifest is not a JSON object", manifest("{"), {}},
        {"which it lacks", manifest(R"({"assets": [["B", "b.txt", "text"]]})"), {}},
        {"without a name, a file and a kind", manifest(R"({"assets": [["A", "a.txt"]]})"), {}},
        {"gives the asset A an unknown kind", manifest(R"({"assets": [["A", "a.txt", "script"]]})"), {}},
        {"main asset Other is not one of its assets", manifest(R"({"mainAsset": "Other"})"), {}},
        {"scene without a name and a file", manifest(R"({"scenes": [["S"]]})"), {}},
        {"larger than a bundle may hold", good, BundleLimits{8192, 10, 1 << 20}},
        {"larger than a bundle may hold", good, BundleLimits{8192, 1 << 20, 100}},
        {"more than 3 members", good, BundleLimits{3, 1 << 20, 1 << 20}},
    };
    // The error string is new for each case, so a message left by an earlier one cannot satisfy
    // the search.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadBundleArchive(c.bytes, c.limits, error)) << c.reason;
        // Checking the text as well as the refusal keeps a case from passing because some other
        // check turned the archive down first.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
