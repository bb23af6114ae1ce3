// The bundle-set description, the "Urls" resource, address templates, the tag filter and trusted roots.
#include <gtest/gtest.h>

#include "resources/bundles/bundle_records.h"
#include "resources/bundles/download_manager.h"
#include "support/engine_fixture.h"

using namespace Korvane;
using engine::Json;

namespace {

// Adds nothing to the engine fixture, whose log the tests below search for messages.
class BundleRecords : public testing_support::EngineTest {};

TEST_F(BundleRecords, DescriptionReadsWhatItWrites) {
    BundleInfo info;
    info.bundlePathCache.push_back({"UI/Panel", "ui", "Panel"});
    BundleData data;
    data.name = "ui";
    data.includs = {"UI/Panel"};
    data.sceneBundle = true;
    data.priority = 4;
    info.bundleDatas.push_back(data);
    BundleBuildState state;
    state.bundleName = "ui";
    state.version = 7;
    state.crc = 0xFFFFFFF0u;  // above the int range
    // The value is widened before the shift, as 5 shifted by 32 does not fit a 32-bit int. The
    // result, 21474836480, shows that sizes keep more than 32 bits on the way through JSON.
    state.size = int64_t{5} << 32;
    state.uncompressedSize = 9;
    state.dependBundleList = {"base"};
    info.bundleState.push_back(state);
    info.vodraConfiger.bundleSuffix = "ab";
    info.vodraConfiger.downloadThreadsCount = 3;
    info.vodraConfiger.serial_number = 12;

    BundleInfo back;
    std::string error;
    // Goes through written text and not just the JSON tree, so the way large numbers are printed
    // and parsed is tried as well.
    ASSERT_TRUE(BundleInfo::FromJson(*engine::json::Parse(engine::json::Write(info.ToJson())), back, error)) << error;
    ASSERT_EQ(back.bundleState.size(), 1u);
    EXPECT_EQ(back.bundleState[0].crc, 0xFFFFFFF0u);
    EXPECT_EQ(back.bundleState[0].size, int64_t{5} << 32);
    EXPECT_EQ(back.bundleState[0].dependBundleList, std::vector<std::string>{"base"});
    EXPECT_EQ(back.bundleDatas[0].priority, 4);
    EXPECT_TRUE(back.bundleDatas[0].sceneBundle);
    EXPECT_EQ(back.bundlePathCache[0].fileNameWithoutExt, "Panel");
    EXPECT_EQ(back.vodraConfiger.bundleSuffix, "ab");
    EXPECT_EQ(back.vodraConfiger.serial_number, 12);
}

TEST_F(BundleRecords, DescriptionKeepsDefaultsForMistypedMembersAndRefusesOtherTypes) {
    auto parsed = engine::json::Parse(
        R"({"$type": "Korvane.BundleInfo", "bundleState": [{"bundleName": "a", "crc": -1, "version": "2"}, 5],
            "vodraConfiger": {"downloadRetryTime": 1.5, "useCache": false}})");
    BundleInfo info;
    std::string error;
    // Mistyped members do not make the reading fail; each one is logged or skipped on its own and
    // the rest is still taken.
    ASSERT_TRUE(BundleInfo::FromJson(*parsed, info, error));
    ASSERT_EQ(info.bundleState.size(), 1u);  // the element that is no object is left out
    // -1 is out of range for an unsigned checksum and the version "2" is a string, so both stay at
    // their default of 0 and neither is converted.
    EXPECT_EQ(info.bundleState[0].crc, 0u);
    EXPECT_EQ(info.bundleState[0].version, 0);
    // 1.5 is not a whole number, so the default of 2 stays instead of a rounded value. The
    // well-typed useCache beside it is taken.
    EXPECT_EQ(info.vodraConfiger.downloadRetryTime, 2);
    EXPECT_FALSE(info.vodraConfiger.useCache);
    EXPECT_TRUE(log.Contains("BundleInfo.bundleState.crc should be an unsigned 32-bit integer"));

    // Three ways to be refused outright: a different $type, no $type at all, and a value that is
    // not an object.
    for (const char* other : {R"({"$type": "Other"})", R"({"bundleState": []})", "[]"})
        EXPECT_FALSE(BundleInfo::FromJson(*engine::json::Parse(other), info, error)) << other;
}

TEST_F(BundleRecords, UrlsKeepDefaultsWhereAbsent) {
    // The raw string needs its j delimiter because the text contains a closing parenthesis
    // followed by a quote, after $(Platform, which would end a plain raw string early.
    VodraUrls urls = VodraUrls::FromText(
        R"j({"downloadUrls": {"Standalones": "https://h/$(Platform)", "Linux": "https://l"},
             "downloadFromOutput": true, "bundleTarget": "x"})j");
    // Reading leaves placeholders as they are; ExpandUrlTemplate is what replaces them.
    EXPECT_EQ(VodraUrls::Template(urls.downloadUrls, "Standalones"), "https://h/$(Platform)");
    EXPECT_EQ(VodraUrls::Template(urls.downloadUrls, "Linux"), "https://l");
    EXPECT_EQ(VodraUrls::Template(urls.downloadUrls, "Android"), "");
    // The text gives no outputs, so the five default entries remain.
    EXPECT_EQ(urls.outputs.size(), 5u);
    EXPECT_TRUE(urls.downloadFromOutput);
    // "x" is not a number, so the default of 1 is kept.
    EXPECT_EQ(urls.bundleTarget, 1);
    EXPECT_FALSE(urls.offlineCache);

    // Text that cannot be parsed still yields a usable object holding the defaults, and the
    // problem is only logged.
    VodraUrls broken = VodraUrls::FromText("not json");
    EXPECT_EQ(VodraUrls::Template(broken.downloadUrls, "Standalones"), "");
    EXPECT_TRUE(log.Contains("The Urls resource is not a JSON object"));
}

// Only a closed $(...) around a well-formed name counts as a placeholder. A name with spaces, a
// missing parenthesis or an empty name leaves the text untouched, whereas a well-formed but
// unknown name is removed and logged.
TEST_F(BundleRecords, AddressTemplatesReplaceTheirPlaceholders) {
    const UrlFolders folders{"/data", "/persistent", "/data/StreamingAssets"};
    struct Case {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"https://h/$(Platform)/", "https://h/Android/"},
        {"$(DataPath)/b", "/data/b"},
        {"$(PersistentDataPath)/b", "/persistent/b"},
        {"$(StreamingAssetsPath)", "/data/StreamingAssets"},
        {"https://h/$(Unknown_1)x", "https://h/x"},  // logged, replaced by nothing
        {"https://h/$(not a name)", "https://h/$(not a name)"},
        {"https://h/$(Platform", "https://h/$(Platform"},
        {"$()", "$()"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandUrlTemplate(c.text, folders, BuildPlatform::Android), c.expanded);
    EXPECT_TRUE(log.Contains("Unknown placeholder $(Unknown_1)"));
}

TEST_F(BundleRecords, VersionHashIsTheVersionInTheLastWord) {
    // The hash prints as 32 hex digits, with the version at the right end and zeros before it.
    EXPECT_EQ(Hash128::OfVersion(0x1f).ToString(), "0000000000000000000000000000001f");
    EXPECT_NE(Hash128::OfVersion(1), Hash128::OfVersion(2));
}

TEST_F(BundleRecords, TagFilter) {
    struct Case {
        // No list at all means no filtering: "plain" passes in the first case even though untagged
        // names are set to fail.
        std::optional<std::vector<std::string>> tags;
        filterOperation op;
        // Decides only for names without tags while a filter is set, which is why "plain" passes
        // in one case and fails in the next.
        bool noTagPass;
        // Names split at double underscores: the first part is the base and the others are tags,
        // so fx__hd__low has the tags hd and low. Asked for hd and sd, it fails AND because sd is
        // missing and passes OR because hd is there.
        const char* name;
        bool passes;
    } cases[] = {
        {std::nullopt, filterOperation::AND, false, "plain", true},
        {std::vector<std::string>{"hd"}, filterOperation::AND, true, "fx__hd__low", true},
        {std::vector<std::string>{"hd", "sd"}, filterOperation::AND, true, "fx__hd__low", false},
        {std::vector<std::string>{"hd", "sd"}, filterOperation::OR, true, "fx__hd__low", true},
        {std::vector<std::string>{"fx"}, filterOperation::OR, true, "fx__hd__low", false},  // the base is no tag
        {std::vector<std::string>{"hd"}, filterOperation::OR, true, "plain", true},
        {std::vector<std::string>{"hd"}, filterOperation::OR, false, "plain", false},
        {std::vector<std::string>{"hd"}, filterOperation::OR, false, "fx____hd", true},  // empty parts dropped
        {std::vector<std::string>{"hd"}, static_cast<filterOperation>(7), false, "fx__hd", false},
    };
    for (const Case& c : cases) {
        // The filter is static state shared by all callers, so each case sets all three parts
        // before checking. An operation outside the enum, 7 in the last case, lets no tagged name
        // through even when its tag matches.
        BundleFilter::Set(c.tags, c.op, c.noTagPass);
        EXPECT_EQ(BundleFilter::FilterCheck(c.name), c.passes) << c.name;
    }
}

// The engine's address rule (tried in both builds in tests/engine/net/url_test.cpp).
TEST_F(BundleRecords, OnlyHttpsOrLoopbackHttpRootsAreTrusted) {
    struct Case {
        const char* url;
        bool trusted;
    } cases[] = {
        {"https://cdn.example/bundles", true}, {"http://127.0.0.1:3001/bundles", true},
        {"http://localhost/b", true},          {"http://[::1]:80/b", true},
        {"http://cdn.example/bundles", false}, {"http://127.0.0.1.example/b", false},
        {"http://user@127.0.0.1/b", false},    {"file:///home/b", false},
        {"HTTPS://cdn.example/b", true},       {"http://127.3.2.1/b", true},
        {"ftp://127.0.0.1/b", false},          {"https://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTrustedBundleRoot(c.url), c.trusted) << c.url;
}

}  // namespace
