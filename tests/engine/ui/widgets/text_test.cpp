// Rich text, labels (the text table's label interface, measuring, best fit), fonts and colours.
#include <gtest/gtest.h>

#include "engine/ui/widgets/color.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/rich_text.h"
#include "engine/ui/widgets/text_label.h"
#include "support/ui_fixture.h"

namespace {

using namespace engine::ui;

class TextTest : public testing_support::UITest {};

TEST_F(TextTest, RichTextParsesIntoStyledRuns) {
    struct Case {
        const char* text;
        const char* visible;
        size_t runs;
    };
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<color=#EA2A2A>+1.50%</color>", "+1.50%", 1},
        {"a<b>b<i>c</i></b>d", "abcd", 4},
        {"<size=30>big</size> small", "big small", 2},
        {"<color=red>x</color><color=#008709>y</color>", "xy", 2},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", 1},     // not tags
        {"<u>kept</u>", "<u>kept</u>", 1},             // unknown tags stay
        {"a</b>b", "a</b>b", 1},                       // a closing tag that closes nothing stays
        {"<b>open to the end", "open to the end", 1},  // an open tag applies to the end
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleText(c.text), c.visible) << c.text;
        EXPECT_EQ(ParseRichText(c.text).size(), c.runs) << c.text;
    }
    const auto runs = ParseRichText("a<b>b<i>c</i></b><size=30><color=#00FF00FF>d</color></size>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold && !runs[1].italic);
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_FLOAT_EQ(runs[3].size, 30);
    EXPECT_EQ(runs[3].color, (Color{0, 1, 0, 1}));
}

TEST_F(TextTest, ColoursReadAndWriteHtmlText) {
    EXPECT_EQ(ParseHtmlColor("#EA2A2A"), (Color{234 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}));
    EXPECT_EQ(ParseHtmlColor("#0F08"), (Color{0, 1, 0, 136 / 255.0f}));
    EXPECT_EQ(ParseHtmlColor("Magenta"), (Color{1, 0, 1, 1}));
    EXPECT_FALSE(ParseHtmlColor("EA2A2A").has_value());
    EXPECT_FALSE(ParseHtmlColor("#12345").has_value());
    EXPECT_EQ(ToHtmlStringRGBA({1, 0.5f, 0, 1}), "FF8000FF");
    EXPECT_EQ(ToHtmlStringRGB({0, 0.525f, 0.293f, 1}), "00864B");
}

TEST_F(TextTest, LabelTakesTextThroughTheLabelInterfaceAndKeepsItsRuns) {
    auto* canvas = MakeCanvas();
    auto* go = MakeUI("Label", canvas, {0, 0}, {200, 50});
    auto* label = go->AddComponent<Label>();
    TextLabel* asTextLabel = label;
    int dirty = 0;
    label->RegisterDirtyVerticesCallback(DirtyCallback::Make(
        nullptr, [&] { ++dirty; }, 1));
    asTextLabel->SetLabelText("<b>Hi</b> there");
    EXPECT_EQ(label->text(), "<b>Hi</b> there");
    EXPECT_EQ(label->VisibleText(), "Hi there");
    EXPECT_EQ(label->runs().size(), 2u);
    EXPECT_EQ(dirty, 1);
    label->set_text("<b>Hi</b> there");  // the same text changes nothing
    EXPECT_EQ(dirty, 1);
    label->set_supportRichText(false);  // a player's name: tags are shown as written
    EXPECT_EQ(label->VisibleText(), "<b>Hi</b> there");
}

TEST_F(TextTest, LabelMeasuresAndFitsItsText) {
    auto* canvas = MakeCanvas();
    auto* go = MakeUI("Label", canvas, {0, 0}, {100, 100});
    auto* label = go->AddComponent<Label>();
    label->set_fontSize(20);
    label->set_text("abcdefghij");  // ten narrow characters: 100 wide
    EXPECT_FLOAT_EQ(label->preferredWidth(), 100);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 24);
    label->set_text("\xe5\x8f\xb0\xe7\x81\xa3");  // two wide characters
    EXPECT_FLOAT_EQ(label->preferredWidth(), 40);
    label->set_text("aaaa aaaa aaaa");  // wraps at 100: "aaaa aaaa " then "aaaa"
    EXPECT_EQ(label->Measure(20, 100).lines, 2);
    EXPECT_EQ(label->Measure(20, -1).lines, 1);
    label->set_text("a\nb\nc");
    EXPECT_EQ(label->Measure(20, -1).lines, 3);

    // Best fit: the largest size in range at which the text fits the rect.
    label->set_text("aaaaaaaaaaaaaaaaaaaa");  // twenty characters
    label->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    label->set_resizeTextForBestFit(true);
    label->set_resizeTextMinSize(4);
    label->set_resizeTextMaxSize(40);
    EXPECT_EQ(label->drawnFontSize(), 10);  // 20 x 5 = 100
    label->set_resizeTextForBestFit(false);
    EXPECT_EQ(label->drawnFontSize(), 20);
}

TEST_F(TextTest, FontsKnowTheirCharactersAndFallbacks) {
    FontAsset* latin = FontAsset::Create("Latin", {{32, 126}});
    FontAsset* cjk = FontAsset::Create("CJK", {{0x4E00, 0x9FFF}});
    EXPECT_TRUE(latin->HasCharacters("Hello, world"));
    EXPECT_FALSE(latin->HasCharacters("Hi \xe5\x8f\xb0"));
    latin->fallbackFontAssetTable.emplace_back(cjk);
    EXPECT_FALSE(latin->HasCharacters("Hi \xe5\x8f\xb0"));
    EXPECT_TRUE(latin->HasCharacters("Hi \xe5\x8f\xb0", true));
    EXPECT_EQ(FontAsset::Find("CJK"), cjk);
    EXPECT_TRUE(FontAsset::Create("Everything")->HasCharacters("\xe5\x8f\xb0 x"));
}

}  // namespace
