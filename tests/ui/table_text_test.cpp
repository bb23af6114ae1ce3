// The label bound to the text table: redundant updates skipped, text ids with parameters, re-applied
// rules, and fallback fonts: loaded on demand on devices of the high memory class, attached once per
// font, every waiting label served, dead labels skipped, a missing font still answered.
#include <gtest/gtest.h>

#include "data/text/text_table.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/templates/template.h"
#include "resources/fallback_font_manager.h"
#include "resources/center/resource_center.h"
#include "ui/table_text.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::FallbackFontManager;
using Korvane::TableText;

class TextLabel : public UIFrameworkTest {
protected:
    // A label of the Latin-only label font, woken with `text`.
    TableText* Make(const std::string& text, const std::string& extra = "") {
        const std::string tree = R"({"name": "Label", "rect": {}, "components": [{"type": "TableText",
            "font": "Fonts/LabelFont", "text": ")" +
                                 text + "\"" + extra + "}]}";
        engine::SceneObject* go = engine::ui::InstantiateJson(*engine::json::Parse(tree), "label", UI()->UIRoot());
        return go->GetComponent<TableText>();
    }
    engine::ui::FontAsset* Font() { return engine::ui::FontAsset::Find("Fonts/LabelFont"); }
    bool FallbackAttached() {
        for (const auto& f : Font()->fallbackFontAssetTable)
            if (f && f->name() == "Fonts/FallbackFonts/NotoSansCJK-Regular_Part1") return true;
        return false;
    }
};

TEST_F(TextLabel, AnEqualTextIsNotSetAgainUnlessNothingIsShown) {
    TableText* label = Make("abc");
    const uint64_t version = label->dirtyVersion();
    label->SetText("abc");
    EXPECT_EQ(label->dirtyVersion(), version);
    label->SetText("");
    label->SetText("");  // nothing shown: the update runs again
    EXPECT_EQ(label->text(), "");
    label->SetText("abd");
    EXPECT_EQ(label->text(), "abd");
    EXPECT_FALSE(FallbackFontManager::CheckHasInstance());  // every character is in the font
}

TEST_F(TextLabel, ATextIdsTextWinsOverPlainTextUntilTheIdIsCleared) {
    Korvane::TextTable::AddOverrideString("Greeting", "Hello {0}");
    TableText* label = Make("start");
    label->SetParameter({"Ann"});
    label->SetTextTableID("Greeting");
    EXPECT_EQ(label->text(), "Hello Ann");
    label->SetText("plain");
    EXPECT_EQ(label->text(), "Hello Ann");
    label->SetTextTableID("");
    label->SetText("plain");
    EXPECT_EQ(label->text(), "plain");

    // With enhanceTextValidate a text set on the label directly is taken through the rules again.
    TableText* guarded = Make("x", R"(, "textTableID": "Greeting", "enhanceTextValidate": true)");
    EXPECT_EQ(guarded->text(), "Hello {0}");
    guarded->engine::ui::Label::set_text("tampered");
    EXPECT_EQ(guarded->text(), "Hello {0}");
}

TEST_F(TextLabel, AHighMemoryDeviceAttachesTheFallbackFontOnceAndShowsTheText) {
    TableText* label = Make("abc");
    label->SetText("台積電");
    EXPECT_EQ(label->text(), "台積電");
    EXPECT_TRUE(label->fallbackFontLoaded());
    EXPECT_TRUE(FallbackAttached());
    // The next label of the same font finds the fallback listed and loads nothing.
    TableText* second = Make("abc");
    second->SetText("鴻海");
    EXPECT_EQ(second->text(), "鴻海");
    EXPECT_EQ(Font()->fallbackFontAssetTable.size(), 1u);
}

TEST_F(TextLabel, ALowMemoryDeviceShowsTheTextAtOnceWithTheGlyphsItHas) {
    SetRam(Korvane::SystemRamSize::Low);
    TableText* label = Make("abc");
    label->SetText("台積電");
    EXPECT_EQ(label->text(), "台積電");
    EXPECT_FALSE(FallbackAttached());
    EXPECT_FALSE(FallbackFontManager::CheckHasInstance());
}

TEST_F(TextLabel, EveryLabelWaitingForTheSameFontGetsItAndDeadOnesAreSkipped) {
    // Another request for the font is loading in the background, so the labels' requests wait for it.
    auto* centre = Korvane::ResourceCenter::Instance();
    centre->LoadSingleResource(Korvane::ResourceItem::Make("Fonts/FallbackFonts/NotoSansCJK-Regular_Part1",
                                                           Korvane::DataType{"FontAsset"},
                                                           Korvane::EStorageType::STORAGE_SCENE, true, true));
    TableText* gone = Make("abc");
    TableText* a = Make("abc");
    TableText* b = Make("abc");
    gone->SetText("一");  // the first to ask, whose request the load carries
    a->SetText("二");
    b->SetText("三");
    EXPECT_EQ(a->text(), "abc");  // the old text until the font is there
    EXPECT_TRUE(FallbackFontManager::Instance()->IsPending(Font()));
    engine::Destroy(gone->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return !FallbackFontManager::Instance()->IsPending(Font()); }));
    EXPECT_EQ(a->text(), "二");
    EXPECT_EQ(b->text(), "三");
    EXPECT_TRUE(a->fallbackFontLoaded() && b->fallbackFontLoaded());
    EXPECT_TRUE(FallbackAttached());
}

TEST_F(TextLabel, AFontThatCannotBeLoadedStillLetsTheLabelShowItsText) {
    TableText* label = Make("abc", R"(, "fallbackFontName": "Missing")");
    label->SetText("台積電");
    EXPECT_EQ(label->text(), "台積電");
    EXPECT_FALSE(FallbackAttached());
    EXPECT_FALSE(FallbackFontManager::Instance()->IsPending(Font()));

    // A label without a font, or a request without a callback, is answered too.
    int called = 0;
    auto* bare = engine::SceneObject::Create("bare")->AddComponent<engine::ui::Label>();
    FallbackFontManager::Instance()->LoadFallbackFont(bare,
                                                      Korvane::Callback<>::Make(
                                                          nullptr, [&called] { ++called; }, 1),
                                                      "x", "y/");
    EXPECT_EQ(called, 1);
    FallbackFontManager::Instance()->LoadFallbackFont(label, {}, FallbackFontManager::DEFAULT_FALLBACK_FONT_NAME,
                                                      FallbackFontManager::DEFAULT_FALLBACK_FONT_PATH);
    EXPECT_TRUE(FallbackAttached());
}

}  // namespace
}  // namespace ui_tests
