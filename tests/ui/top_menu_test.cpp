// The shared top bar bound by a screen's show, its menu taps, and the panel header and value area.
#include <gtest/gtest.h>

#include <utility>

#include "data/text/text_table.h"
#include "engine/native/native_bridge.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/template.h"
#include "engine/ui/testing/test_kit.h"
#include "flow/quenmar_platform.h"
#include "support/show_recorder.h"
#include "ui/share_header.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "ui/tips_ui.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::UIType;

// The quote platform's SDK: the pages it was asked to show.
class QuoteSdk : public engine::native::NativeHost {
public:
    // Notes the method name and, if there are arguments, the first one, for example "showUINative
    // 1". The first argument must be an int32_t, as std::get throws for another type; later
    // arguments are not recorded. The empty result means that the call returns no value.
    std::optional<std::string> CallStatic(std::string_view method,
                                          const std::vector<engine::native::NativeArg>& args) override {
        std::string call(method);
        if (!args.empty()) call.append(" ").append(std::to_string(std::get<int32_t>(args.at(0))));
        calls.push_back(std::move(call));
        return std::nullopt;
    }
    std::vector<std::string> calls;
};

// Puts a recording host in the place of the quote platform's SDK, so that a hand-over from the top
// bar can be read from sdk->calls. Menu, Marks and Tap reach the bar through the screen that owns
// it, because each screen has its own bar object while the last chosen index is shared through
// UI().
class TopMenu : public UIFrameworkTest {
protected:
    void SetUp() override {
        UIFrameworkTest::SetUp();
        sdk = std::make_shared<QuoteSdk>();
        // Registered before Init so that the platform has a host to call from the start.
        engine::native::RegisterHost(std::string(Korvane::QuenmarPlatform::API_CLASS_NAME), sdk);
        Korvane::QuenmarPlatform::Instance()->Init();
    }
    void TearDown() override {
        // Hosts are registered by class name outside the fixture, so this one is taken out again
        // and does not stay behind for the next test.
        engine::native::UnregisterHost(Korvane::QuenmarPlatform::API_CLASS_NAME);
        UIFrameworkTest::TearDown();
    }
    // The screen must have been shown before, as neither the screen nor its bar is checked. A
    // screen that is hidden but still loaded can be asked too.
    Korvane::ShareMenu* Menu(UIType t) { return UI()->FindUI(t)->shareMenu.get(); }
    // Returns one flag per button in bar order, so a test sees a missing mark or a second one as
    // well as a wrong one.
    std::vector<bool> Marks(UIType t) {
        std::vector<bool> marks;
        for (const auto& item : Menu(t)->menuButtonList) marks.push_back(item->IsSelected());
        return marks;
    }
    // The index is a position in the bar and must be within the list. The layout is updated first
    // so that the pointer meets the button where it ends up.
    void Tap(UIType t, int index) {
        engine::ui::Canvas::ForceUpdateCanvases();
        engine::ui::PointerDriver driver;
        driver.Tap(Menu(t)->menuButtonList[static_cast<size_t>(index)]->gameObject());
    }
    std::shared_ptr<QuoteSdk> sdk;
};

TEST_F(TopMenu, TheBarMarksTheLastChosenAreaAndATapLeadsThere) {
    // Saved before the show, because the bar takes its mark from this index when its screen is
    // shown.
    UI()->SaveLastMenuPageIndex(3);
    UI()->ShowUI(UIType::UI_HUB);
    UI()->ShowUI(UIType::UI_SIMULATE);
    EXPECT_EQ(Marks(UIType::UI_SIMULATE), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(Menu(UIType::UI_SIMULATE)->menuButtonList[4]->Index(), 4);

    Tap(UIType::UI_SIMULATE, 3);  // the selected one: nothing
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_SIMULATE));
    EXPECT_EQ(UI()->LastMenuPageIndex(), 3);

    // One tap does four things: it saves index 4, hides the screen it came from, shows the forum
    // and puts it in that screen's place on the history, so {hub, simulate} becomes {hub, forum}.
    Tap(UIType::UI_SIMULATE, 4);
    EXPECT_EQ(UI()->LastMenuPageIndex(), 4);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_SIMULATE));
    ASSERT_TRUE(UI()->IsVisible(UIType::UI_FORUM));
    EXPECT_EQ(UI()->PageHistory(), (std::vector<UIType>{UIType::UI_HUB, UIType::UI_FORUM}));
    EXPECT_EQ(Marks(UIType::UI_FORUM), (std::vector<bool>{false, false, false, false, true, false}));

    // A hidden screen no longer answers its bar.
    Seconds(0.2f);
    // OnClick is called directly since a hidden button cannot be reached by the pointer. The saved
    // index stays 4; a bar still bound to its hidden screen would make it 5.
    Menu(UIType::UI_SIMULATE)->menuButtonList[5]->OnClick();
    EXPECT_EQ(UI()->LastMenuPageIndex(), 4);
}

TEST_F(TopMenu, TheStockButtonsHandOverToTheQuotePlatformAndHomeReturnsToTheHub) {
    // The hub has not been shown yet, so the return below has to open it and not merely uncover
    // it.
    UI()->ShowUI(UIType::UI_RANK);
    Seconds(0.3f);
    Tap(UIType::UI_RANK, 1);
    EXPECT_EQ(UI()->LastMenuPageIndex(), 1);
    // The button's index is passed on to the platform as the argument.
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"showUINative 1"});
    // The hand-over takes the screen it came from back to the hub.
    Seconds(0.2f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_RANK));
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_HUB));
    EXPECT_EQ(UI()->PageHistory(), std::vector<UIType>{UIType::UI_HUB});

    UI()->ShowUI(UIType::UI_RANK);
    Seconds(0.3f);
    // Index 0 is the way home: the history goes from {hub, rank} back to {hub}, with no second hub
    // entry.
    Tap(UIType::UI_RANK, 0);
    EXPECT_EQ(UI()->LastMenuPageIndex(), 0);
    Seconds(0.2f);
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_HUB));
    EXPECT_EQ(UI()->PageHistory(), std::vector<UIType>{UIType::UI_HUB});
}

TEST_F(TopMenu, OptionalPartsOfTheBarAreSkipped) {
    engine::SceneObject* go = engine::SceneObject::Create("bar");
    // Made by hand and not from the template, so the bar has no back button, arrows or title. The
    // setters must keep the state and skip the parts that are not there.
    auto* bare = go->AddComponent<Korvane::ShareMenu>();
    bare->SetIsCanBack(false);
    EXPECT_FALSE(bare->IsCanBack());
    bare->SetIsShowArrow(true);
    EXPECT_TRUE(bare->IsShowArrow());
    bare->SetTitleText("x");

    UI()->ShowUI(UIType::UI_HUB);
    Korvane::ShareMenu* menu = Menu(UIType::UI_HUB);
    EXPECT_TRUE(menu->IsCanBack());
    // With the parts in place, the same setters also switch the objects on and off.
    menu->SetIsCanBack(false);
    EXPECT_FALSE(menu->btnBack->activeSelf());
    menu->SetIsShowArrow(true);
    EXPECT_TRUE(menu->arrowL->activeSelf() && menu->arrowR->activeSelf());
    menu->SetTitleText("大廳");
    EXPECT_EQ(menu->txTitle->text(), "大廳");
}

TEST_F(TopMenu, TheValueAreaShowsAmountsAndItsExtraLine) {
    engine::SceneObject* go = engine::ui::InstantiateTemplate("Prefabs/UI/Common/ShareValueArea", UI()->UIRoot());
    auto* area = go->GetComponent<Korvane::ShareValueArea>();
    area->SetExtraInfo("剩餘 3 天");
    EXPECT_TRUE(area->timeGO->activeSelf());
    EXPECT_EQ(area->extraInfoText->text(), "剩餘 3 天");
    // Setting an amount hides the extra line again, so a caller who wants both has to call
    // SetExtraInfo after SetMoney.
    area->SetMoney(1234567);
    EXPECT_EQ(area->valueText->text(), "1,234,567");
    EXPECT_FALSE(area->timeGO->activeSelf());
    // An empty text keeps the line hidden instead of showing a blank one.
    area->SetExtraInfo("");
    EXPECT_FALSE(area->timeGO->activeSelf());
    area->SetBarValue(1500, 20000);
    // Bar values are written without the thousands separators that SetMoney uses.
    EXPECT_EQ(area->valueText->text(), "1500/20000");

    int recharges = 0;
    auto cb = Korvane::ShareValueArea::RechargeBtnCB::Make(
        nullptr, [&recharges] { ++recharges; }, 1);
    area->AddRechargeClickCB(cb);
    // The same callback added twice is held once, so the tap below counts 1 and not 2.
    area->AddRechargeClickCB(cb);
    engine::ui::Canvas::ForceUpdateCanvases();
    engine::ui::PointerDriver driver;
    driver.Tap(area->rechargeBtn.get());  // the button's listener is set in the template
    EXPECT_EQ(recharges, 1);
    area->SetShowRechargeBtn(false);
    EXPECT_FALSE(area->rechargeBtn->activeSelf());
    // Brings the button back after SetShowRechargeBtn has hidden it.
    area->CanRecharge(true);
    EXPECT_TRUE(area->rechargeBtn->activeSelf());
}

TEST_F(TopMenu, ThePanelTitlesQuestionButtonOpensTheTipWithTheLatestIds) {
    // Created before the tap so that it sees the tip being opened.
    testsupport::ShowRecorder shows;
    Korvane::TextTable::AddOverrideString("Q2_Title", "規則");
    Korvane::TextTable::AddOverrideString("Q2_Body", "說明文字");
    engine::SceneObject* go = engine::ui::InstantiateTemplate("Prefabs/UI/Common/SharePanelTitle", UI()->UIRoot());
    auto* title = go->GetComponent<Korvane::SharePanelTitle>();
    title->Init(UIType::UI_RANK, "排行", false, false, false, false, false, false, false, false);
    EXPECT_EQ(title->titleText->text(), "排行");
    title->SetQuestionInfo(UIType::UI_RANK, "Q1_Title", "Q1_Body", -1);
    // Replaces both ids and the sorting order of the call before. The button must not gain a
    // second listener from it, or one tap would open the tip twice.
    title->SetQuestionInfo(UIType::UI_RANK, "Q2_Title", "Q2_Body", 130);
    EXPECT_TRUE(title->questionBtn->activeSelf());
    engine::ui::Canvas::ForceUpdateCanvases();
    engine::ui::PointerDriver driver;
    driver.Tap(title->questionBtn.get());
    auto* tip = dynamic_cast<Korvane::TipTextUI*>(UI()->FindUI(UIType::UI_TIP_TEXT));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->txTitle->text(), "規則");
    EXPECT_EQ(tip->txContent->text(), "說明文字");
    // The order given to SetQuestionInfo reaches the tip unchanged.
    EXPECT_EQ(tip->canvas->sortingOrder(), 130);
    EXPECT_EQ(shows.shown(), std::vector<UIType>{UIType::UI_TIP_TEXT});  // once
    title->HideQuestionInfo();
    EXPECT_FALSE(title->questionBtn->activeSelf());
}

}  // namespace
}  // namespace ui_tests
