// Tips, the centre tip and the loading screen.
#include <gtest/gtest.h>

#include "data/text/text_table.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/testing/test_kit.h"
#include "ui/table_text.h"
#include "ui/tips_ui.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::UIType;

// Shows the text tip, the simple tip, the centre tip and the loading screen through the shared UI
// object, then finds each one by its type and reads its parts. Seconds moves time on so that
// ejects, fades and progress can run before visibility, alpha or width is checked. PageHistory is
// compared along the way, because the text tip is entered there while the centre tip and the
// loading screen are not.
class TipsAndLoading : public UIFrameworkTest {};

TEST_F(TipsAndLoading, TheTextTipShowsItsTextsAtTheSortingOrderAsked) {
    // The parameters carry text ids, not texts; the overrides give both ids a known text to look
    // up.
    Korvane::TextTable::AddOverrideString("Tip_Title", "說明");
    Korvane::TextTable::AddOverrideString("Tip_Body", "內容");
    struct Case {
        int resortingOrder;
        int expected;
    };
    // An order of -1 gives the tip's own 101, while 150 and 0 are used as they are. Zero is
    // therefore a real order and cannot stand for "not set".
    for (const Case& c : {Case{-1, 101}, Case{150, 150}, Case{0, 0}}) {
        auto params = std::make_shared<Korvane::TipTextUIParams>();
        params->titleID = "Tip_Title";
        params->contentID = "Tip_Body";
        params->resortingOrder = c.resortingOrder;
        UI()->ShowUIWithUIParams(UIType::UI_TIP_TEXT, params, 0);
        auto* tip = dynamic_cast<Korvane::TipTextUI*>(UI()->FindUI(UIType::UI_TIP_TEXT));
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->canvas->sortingOrder(), c.expected);
        EXPECT_EQ(tip->txTitle->text(), "說明");
        EXPECT_EQ(tip->txContent->text(), "內容");
    }
    // Shown three times in a row: once on the history.
    EXPECT_EQ(UI()->PageHistory(), std::vector<UIType>{UIType::UI_TIP_TEXT});

    // Parameters of another class show nothing new.
    auto* tip = dynamic_cast<Korvane::TipTextUI*>(UI()->FindUI(UIType::UI_TIP_TEXT));
    // The tip is still open from the last case with order 0, and both that order and the title
    // must survive parameters it cannot use.
    UI()->ShowUIWithUIParams(UIType::UI_TIP_TEXT, std::make_shared<Korvane::ShowWebViewParam>(), 0);
    EXPECT_EQ(tip->canvas->sortingOrder(), 0);
    EXPECT_EQ(tip->txTitle->text(), "說明");

    // Escape closes it and takes it off the history at once, before its eject completes.
    UI()->ShowUI(UIType::UI_HUB);
    // The history grows from {tip} to {tip, hub} and then {tip, hub, tip}, since only repeats in a
    // row are merged. Escape removes the last entry and leaves the first.
    UI()->ShowUIWithUIParams(UIType::UI_TIP_TEXT, std::make_shared<Korvane::TipTextUIParams>(), 0);
    tip->OnEscClick();
    EXPECT_EQ(UI()->PageHistory(), (std::vector<UIType>{UIType::UI_TIP_TEXT, UIType::UI_HUB}));
    Seconds(0.2f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_TIP_TEXT));
    // Read after the hide, so the test relies on the tip object staying loaded.
    EXPECT_EQ(tip->txTitle->text(), "");
}

TEST_F(TipsAndLoading, TheSimpleTipSitsOneAnchorSizeTowardsTheCentreAndHidesOnPause) {
    UI()->ShowUI(UIType::UI_HUB);
    engine::SceneObject* anchorObject =
        engine::SceneObject::Create("anchor", UI()->FindUI(UIType::UI_HUB)->gameObject());
    auto* anchor = engine::ui::RectTransform::Ensure(anchorObject);
    // The size gives the expected offset: 80 wide and 40 high lead to -80 and -40 below.
    anchor->set_sizeDelta({80, 40});
    anchor->set_pivot({0, 1});
    // Brings the anchor's rectangle up to date before the tip is placed by it.
    engine::ui::Canvas::ForceUpdateCanvases();
    auto params = std::make_shared<Korvane::TipSimpleTextUIParams>();
    params->textStr = "hint";
    UI()->ShowTipWithPosition(UIType::UI_TIP_SIMPLE_TEXT, params, anchor);
    auto* tip = dynamic_cast<Korvane::TipSimpleTextUI*>(UI()->FindUI(UIType::UI_TIP_SIMPLE_TEXT));
    ASSERT_NE(tip, nullptr);
    // An anchor at the root's origin moves the tip by minus its width and minus its height.
    EXPECT_NEAR(tip->uiPos.x, -80, 0.5f);
    EXPECT_NEAR(tip->uiPos.y, -40, 0.5f);
    // The same pivot as the one set on the anchor.
    EXPECT_EQ(tip->tipRectTransform->pivot(), (engine::Vector2{0, 1}));
    EXPECT_EQ(tip->tipsText->text(), "hint");
    EXPECT_TRUE(tip->bgImg->enabled());

    // A pause of the application closes the tip with no tap from the user; the wait lets the eject
    // finish before visibility is read.
    tip->OnApplicationPause(true);
    Seconds(0.2f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_TIP_SIMPLE_TEXT));
    EXPECT_FALSE(tip->bgImg->enabled());
    EXPECT_EQ(UI()->PageHistory(), std::vector<UIType>{UIType::UI_HUB});
}

TEST_F(TipsAndLoading, TheCentreTipShowsItsTextThenFadesAway) {
    UI()->ShowUI(UIType::UI_HUB);
    UI()->ShowCenterTips("已儲存", 1);
    auto* tips = dynamic_cast<Korvane::SimpleCenterTipsUI*>(UI()->FindUI(UIType::UI_SIMPLE_CENTER_TIPS));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->messageTxt->text(), "已儲存");
    EXPECT_EQ(UI()->PageHistory(), std::vector<UIType>{UIType::UI_HUB});  // off the history
    // The fade runs on the child "Tip", so its canvas group is the one to watch, not one on the
    // screen's root.
    auto* group = tips->gameObject()->Find("Tip")->GetComponent<engine::ui::CanvasGroup>();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Seconds(2.0f);
    // At 0.5 seconds the tip is still fully opaque; by 2.5 seconds in total it has faded out.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The next tip plays again from the start.
    UI()->ShowCenterTips("再一次", 0);
    Seconds(0.5f);
    // Alpha was 0 after the first tip, so a fade that was not rewound would leave the second text
    // invisible.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(tips->messageTxt->text(), "再一次");
}

TEST_F(TipsAndLoading, TheLoadingScreenShowsItsTipAndMovingProgressAndOutlivesTheStage) {
    Korvane::TextTable::AddOverrideString("UI_Loading_Tips", "載入中");
    UI()->ShowUI(UIType::UI_LOADING);
    Korvane::UIBase* loading = UI()->FindUI(UIType::UI_LOADING);
    ASSERT_NE(dynamic_cast<Korvane::LoadingUI*>(loading), nullptr);
    EXPECT_TRUE(UI()->PageHistory().empty());
    EXPECT_EQ(engine::ui::DumpTree(loading->gameObject()->Find("Tips"), {false}), "Tips \"載入中\"\n");
    // The bar's width is driven by the right anchor of the fill, where 1.0 is the full bar.
    auto* fill = engine::ui::RectTransform::Of(loading->gameObject()->Find("ProgressBar/Fill"));
    std::vector<float> widths;
    // Samples at about 0.3, 0.6, 0.9 and 1.2 seconds. The first three must rise; the fourth is
    // only held to the upper limit of 1.0.
    for (int i = 0; i < 4; ++i) {
        Seconds(0.3f);
        widths.push_back(fill->anchorMax().x);
    }
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    EXPECT_LE(widths[3], 1.0f);

    // Escape must not close the loading screen.
    loading->OnEscClick();
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_LOADING));
    // Neither the general clean-up nor a hide unloads this screen. The next show has to return the
    // same object, which the pointer comparison at the end proves.
    UI()->CleanAllUI({});
    UI()->HideUI(UIType::UI_LOADING);
    Seconds(0.2f);
    EXPECT_TRUE(UI()->CheckUI(UIType::UI_LOADING));
    UI()->ShowUI(UIType::UI_LOADING);
    EXPECT_EQ(UI()->FindUI(UIType::UI_LOADING), loading);
}

}  // namespace
}  // namespace ui_tests
