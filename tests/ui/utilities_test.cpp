// CommonFunc's, UIUtility's and the colour and rich-text helpers: the login token, ids, the Android API
// level, packing tags, loading a sprite into an image, rich-text tags, strings, numbers and the hex bit
// field, scene paths, and the screen-type names.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "data/player_preference.h"
#include "engine/io/preferences.h"
#include "engine/ui/widgets/image.h"
#include "resources/center/resource_center.h"
#include "ui/common_func_device.h"
#include "ui/common_func_scene.h"
#include "ui/common_func_string.h"
#include "ui/rich_text_tags.h"
#include "ui/ui_const.h"
#include "ui/ui_manager.h"
#include "ui/ui_utility_device.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::UIType;

class Utilities : public UIFrameworkTest {};

TEST_F(Utilities, TheLoginTokenIsMadeOnceFromTheRandomSourceAndNeverLogged) {
    // The token must start out empty, otherwise the next call would return a stored one and
    // creation would go untested.
    ASSERT_TRUE(Korvane::PlayerPreference::LoginToken().empty());
    const std::string token = CommonFunc::GetLoginTokenString();
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{32}"))) << token;  // 128 bits
    EXPECT_EQ(Korvane::PlayerPreference::LoginToken(), token);
    EXPECT_EQ(CommonFunc::GetLoginTokenString(), token);  // the stored one, not a new one
    // CreateLoginToken makes a different token on each of these calls, so callers that need a
    // stable one must go through GetLoginTokenString, which stores it.
    EXPECT_NE(CommonFunc::CreateLoginToken(), CommonFunc::CreateLoginToken());
    // The token for a multi-account key is separate from the main one and is stored under that
    // key.
    EXPECT_NE(CommonFunc::GetMultiAccountLoginTokenString("k"), token);
    EXPECT_EQ(CommonFunc::GetMultiAccountLoginTokenString("k"), Korvane::PlayerPreference::GetLoginTokenForMulti("k"));
    // Searches the whole captured log, so a token printed at any level during the calls above
    // would fail here.
    EXPECT_EQ(log.Dump().find(token), std::string::npos);
}

TEST(CommonFunc, IdsAndPathsCarryTheTimeAndNeverRepeat) {
    // The set drops duplicates, so a size of 50 after 50 inserts proves that no id came twice.
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) ids.insert(CommonFunc::GenUID());
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_TRUE(std::regex_match(*ids.begin(), std::regex("[0-9A-F]+-[0-9A-F]+")));
    EXPECT_TRUE(std::regex_match(CommonFunc::GetUniquePostfixPath("a/b"), std::regex("a/b\\?v=.*_[0-9A-F]+")));
}

TEST(CommonFunc, TheAndroidApiLevelComesFromTheFirstApiWordThatParses) {
    struct Case {
        const char* os;
        int level;
    };
    // A word that does not parse is passed over, so "API-x API-25" gives 25, and text after the
    // digits is ignored, so "API-28-beta" gives 28. A number too large for an int gives 0 instead
    // of a wrapped value.
    const Case cases[] = {
        {"Android OS 6.0 / API-23 (MRA58K)", 23},
        {"Android OS", 0},
        {"", 0},
        {"API-x API-25", 25},
        {"Android OS 9 / API-28-beta", 28},
        {"API-", 0},
        {"API-99999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CommonFunc::DetectAndroidAPIVersion(c.os), c.level) << c.os;
}

TEST(CommonFunc, ThePackingTagSitsBetweenTheFirstTwoDashes) {
    struct Case {
        const char* name;
        const char* tag;
    };
    // Two adjacent dashes enclose an empty tag, which differs from "Non-packed", the answer when
    // there are not two dashes.
    const Case cases[] = {
        {"atlas-Common-1024", "Common"},
        {"a--b", ""},
        {"plain", "Non-packed"},
        {"atlas-NoSecond", "Non-packed"},  // malformed: refused, not read past its end
        {"-x-", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(CommonFunc::GetPackingTag(std::string_view(c.name)), c.tag) << c.name;
    // The cast selects the Image overload, where a null image counts as not packed.
    EXPECT_EQ(CommonFunc::GetPackingTag(static_cast<const engine::ui::Image*>(nullptr)), "Non-packed");
}

TEST_F(Utilities, ASpriteLoadsIntoItsImageAndALeftOutEntryLeavesItsOwnStorage) {
    auto* image = engine::SceneObject::Create("icon")->AddComponent<engine::ui::Image>();
    // The callback appends to this list, so its size tells how many loads have finished and its
    // last entry which image the latest one reported.
    std::vector<engine::ui::Image*> results;
    auto cb = UIUtility::LoadImageCallback::Make(
        nullptr, [&results](engine::ui::Image* i) { results.push_back(i); }, 1);
    UIUtility::LoadImage("UI/Common/Missing", image, UIType::UI_RANK, cb, true, false);
    // Loading completes over later frames, so the result has to be waited for before it is
    // checked.
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    // A failed load still runs the callback, but with null, and leaves the image disabled so that
    // it shows no stale or blank picture.
    EXPECT_EQ(results.back(), nullptr);
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "resource load fail: UI/Common/Missing"));

    auto* centre = Korvane::ResourceCenter::Instance();
    UIUtility::LoadImage("UI/Common/red_point", image, Korvane::EStorageType::STORAGE_UI_PERMANENT, UIType::UI_RANK, cb,
                         false);
    ASSERT_TRUE(FramesUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results.back(), image);
    // The successful load has to enable the image again, since the failed one above turned it off.
    EXPECT_TRUE(image->enabled());
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->width(), 16);
    // The entry is absent from the very storage the load named, yet the image still holds its
    // sprite.
    EXPECT_FALSE(centre->IsInResourceTable("UI/Common/red_point", Korvane::EStorageType::STORAGE_UI_PERMANENT));

    UIUtility::LoadImage(nullptr, "x", "UI/", UIType::UI_RANK, cb);
    // No frame runs before this check, so a null image must be reported during the call itself.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Image is null"));
}

TEST(CommonFunc, RichTextTagsAndColours) {
    struct Case {
        Korvane::RichTextTagType type;
        const char* value;
        const char* expected;
    };
    // A colour written with 0x is turned into the # form, keeping the case of its digits.
    const Case cases[] = {
        {Korvane::RichTextTagType::BOLDFACE, "", "<b>abc</b>"},
        {Korvane::RichTextTagType::ITALICS, "", "<i>abc</i>"},
        {Korvane::RichTextTagType::SIZE, "30", "<size=30>abc</size>"},
        {Korvane::RichTextTagType::COLOR, "#FF0000FF", "<color=#FF0000FF>abc</color>"},
        {Korvane::RichTextTagType::COLOR, "0xff0000", "<color=#ff0000>abc</color>"},
    };
    for (const Case& c : cases) {
        std::string text = "abc";
        Korvane::ConvertToRichTextTag::AddTag(text, c.type, c.value);
        EXPECT_EQ(text, c.expected);
    }
    std::string sized = "abc";
    Korvane::ConvertToRichTextTag::AddSizeTag(sized, 30);
    EXPECT_EQ(sized, "<size=30>abc</size>");
    std::string red = "x";
    Korvane::ConvertToRichTextTag::AddColorTag(red, engine::ui::Color{1, 0, 0, 1});
    EXPECT_EQ(red, "<color=#FF0000FF>x</color>");
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hex. The false leaves out the alpha
    // digits.
    EXPECT_EQ(Korvane::ColorConvertor::ToHexColor({0, 0.5f, 1, 1}, "#", false), "#0080FF");
    EXPECT_EQ(Korvane::ColorConvertor::ToColor(""), engine::ui::Color::clear());
    EXPECT_EQ(Korvane::ColorConvertor::ToColor(Korvane::RichTextTagColor::RED), (engine::ui::Color{1, 0, 0, 1}));
    EXPECT_EQ(UIUtility::GetStringStripHtmlTags("<b>a</b><i>b</i>"), "ab");
    // A lone < with no closing bracket is ordinary text and must survive the stripping.
    EXPECT_EQ(UIUtility::GetStringStripHtmlTags("a < b"), "a < b");
}

TEST(CommonFunc, StringsNumbersAndTheHexBitField) {
    // Starts non-empty to show that BuildString replaces the output instead of appending to it.
    std::string text = "left over";
    EXPECT_TRUE(CommonFunc::BuildString({"a", "b", "c"}, text));
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(CommonFunc::BuildString(std::vector<std::string>{}, text));
    EXPECT_EQ(CommonFunc::BuildString({"x"}), "x");
    EXPECT_EQ(CommonFunc::BuildString("{0}-{1}", {"a", "b"}), "a-b");
    EXPECT_FALSE(CommonFunc::BuildString("", {"a"}).has_value());
    EXPECT_FALSE(CommonFunc::CreateGuid().has_value());
    // The first byte is the lowest: 'A' is 0x41 and 'B' is 0x42, giving 0x41 + 0x42 * 256 =
    // 0x4241.
    EXPECT_EQ(CommonFunc::GetInt32FromUTF8("AB"), 0x4241);

    // The 0.5 is applied away from zero before truncation: 2.6 becomes 3.1 and then 3, while -2.6
    // becomes -3.1 and then -3. Simply adding it to -2.6 would give -2.
    EXPECT_EQ(CommonFunc::ToInt(2.6, 0.5), 3);
    EXPECT_EQ(CommonFunc::ToInt(-2.6, 0.5), -3);
    // NaN and infinity are both replaced by the second argument.
    EXPECT_FLOAT_EQ(CommonFunc::Correct(std::numeric_limits<float>::quiet_NaN(), 7), 7);
    EXPECT_FLOAT_EQ(CommonFunc::Correct(std::numeric_limits<float>::infinity(), 7), 7);
    EXPECT_TRUE(CommonFunc::IsNumeric("1.5e3"));
    EXPECT_FALSE(CommonFunc::IsNumeric("1,5x"));

    // Bits count from 0 at the lowest end, so "8", binary 1000, has bit 3 set. Bit 4 lies beyond
    // the only digit and reads as 0.
    EXPECT_EQ(CommonFunc::GetBitValueFromHex("8", 3), 1);
    EXPECT_EQ(CommonFunc::GetBitValueFromHex("8", 4), 0);
    // Setting a bit past the end lengthens the text: 0x08 + 0x20 = 0x28. Results use lowercase
    // digits, as clearing bit 0 of "F" shows.
    EXPECT_EQ(CommonFunc::SetBitValueFromHex("8", 5, 1), "28");
    EXPECT_EQ(CommonFunc::SetBitValueFromHex("F", 0, 0), "e");
    // Position 1 with width 4 means the second group of four bits, bits 4 to 7: f0 holds 15 there,
    // and writing 10 into that group of 0 gives a0.
    EXPECT_EQ(CommonFunc::GetMultiBitFromHex("f0", 1, 4), 15);
    EXPECT_EQ(CommonFunc::SetMultiBitFromHex("0", 1, 4, 10), "a0");
    EXPECT_EQ(CommonFunc::HexDec("ff"), 255);
    EXPECT_EQ(CommonFunc::DecHex(255), "ff");
}

TEST_F(Utilities, ScenePathsSearchesAndTags) {
    auto* panel = engine::SceneObject::Create("Panel");
    auto* item = engine::SceneObject::Create("Item(Clone)", panel);
    auto* deep = engine::SceneObject::Create("Deep", item);
    // Passing true drops the "(Clone)" suffix from the path; passing false keeps names as they
    // are.
    EXPECT_EQ(CommonFunc::GetHierarchyPath(item, true), "Panel/Item");
    EXPECT_EQ(CommonFunc::GetHierarchyPath(item, false), "Panel/Item(Clone)");
    EXPECT_FALSE(CommonFunc::GetHierarchyPath(nullptr, true).has_value());
    // Deep is a grandchild of the panel, so both searches must go below the direct children.
    EXPECT_EQ(CommonFunc::GetGObjChildByName(panel, "Deep"), deep);
    EXPECT_EQ(CommonFunc::GetTransfromInChildren(panel, "Deep"), deep);
    EXPECT_EQ(CommonFunc::GetRoot(deep), panel);
    EXPECT_TRUE(CommonFunc::SetTag(panel, "UI", true));
    EXPECT_EQ(deep->tag(), "UI");
    // Repeating the call returns false once the tags are already set, so the result tells whether
    // anything changed and not whether the tag is right.
    EXPECT_FALSE(CommonFunc::SetTag(panel, "UI", true));
}

TEST(UITypes, NamesPathsPoolsAndConditionCodes) {
    EXPECT_EQ(Korvane::UIManager::UIPrefabPath(UIType::UI_MALL), "Prefabs/UI/MailUI");
    EXPECT_EQ(Korvane::UIManager::UIPrefabPath(UIType::UI_CONFIREM_DIALOG), "Prefabs/UI/ConfirmDialog");
    EXPECT_EQ(Korvane::UITypeAssetName(UIType::UI_VOTE_PROFIT), "VoteProfitUI");
    // A value outside the named types gives an empty name instead of failing.
    EXPECT_EQ(Korvane::UITypeAssetName(static_cast<UIType>(7777)), "");
    EXPECT_EQ(Korvane::UIConst::ConditionCharToString("F"), "FOK");
    EXPECT_EQ(Korvane::UIConst::ConditionCharToString("I"), "IOC");
    EXPECT_EQ(Korvane::UIConst::ConditionCharToString("R"), "ROD");
    // Codes are case-sensitive, and one that is not recognised comes back unchanged.
    EXPECT_EQ(Korvane::UIConst::ConditionCharToString("f"), "f");
    EXPECT_EQ(Korvane::UIConst::ConditionCharToString(""), "");
}

}  // namespace
}  // namespace ui_tests
