// Tab bars built from the tab template: names and indices, taps with the veto and locked tabs, held-once
// and duplicate subscriptions, indices outside the bar, destroyed tabs and the icon layout.
#include <gtest/gtest.h>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/template.h"
#include "engine/ui/testing/test_kit.h"
#include "ui/table_text.h"
#include "ui/ui_label.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::UILabelItem;
using Korvane::UILabelManager;

// Builds a bar of three tabs on the UI root and checks it both through direct calls and through
// simulated taps. SetUp selects tab 0 before it subscribes the recorder, so pages starts out empty
// in each test. The callbacks from Record and Veto write the indices they receive into pages and
// asked, while Selected reads the on state back from the tabs. Comparing the three tells a tap
// that was only reported from one that was refused and from one that moved the selection.
class Tabs : public UIFrameworkTest {
protected:
    void SetUp() override {
        UIFrameworkTest::SetUp();
        barObject = engine::ui::InstantiateTemplate("Prefabs/UI/Common/TabBar", UI()->UIRoot());
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use bar
        // without checking it again.
        ASSERT_NE(barObject, nullptr);
        bar = barObject->GetComponentInChildren<UILabelManager>();
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < 3; ++i)
            bar->AddLabel(Korvane::UIType::UI_RANK, i, "Tab" + std::to_string(i), nullptr, nullptr);
        bar->SetDefaultLabel(0);
        bar->AddOnPageChangeCB(Record());
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    // The last argument, the address of pages, identifies the subscriber. Each call makes a new
    // lambda, yet the bar treats the results as the same subscription because this key is equal.
    UILabelManager::PageChangeCB Record() {
        return UILabelManager::PageChangeCB::Make(
            nullptr, [this](int i) { pages.push_back(i); }, &pages);
    }
    // Both answers share the key &asked, so adding Veto(true) after Veto(false) replaces the
    // refusal instead of standing beside it.
    UILabelManager::BeforePageChangeCB Veto(bool answer) {
        return UILabelManager::BeforePageChangeCB::Make(
            nullptr,
            [this, answer](int i, bool& allow) {
                // Noted before the answer is given, so a refused tap still appears in asked.
                asked.push_back(i);
                allow = answer;
            },
            &asked);
    }
    // The layout is brought up to date first so that the hit zone has its final place when the
    // pointer aims at it. The index must belong to a living tab, since the item is dereferenced
    // unchecked.
    void Tap(int index) {
        engine::ui::Canvas::ForceUpdateCanvases();
        engine::ui::PointerDriver driver;
        driver.Tap(bar->GetLabelItem(index)->hitZoneGo.get());
    }
    // Returns a list and not one index, so that no tab on, or two on at once, would show. The null
    // check is needed because labelsCounter still counts destroyed tabs.
    std::vector<int> Selected() {
        std::vector<int> on;
        for (int i = 0; i < bar->labelsCounter(); ++i)
            if (UILabelItem* tab = bar->GetLabelItem(i); tab && tab->IsOn()) on.push_back(i);
        return on;
    }
    engine::SceneObject* barObject = nullptr;
    UILabelManager* bar = nullptr;
    std::vector<int> pages, asked;
};

TEST_F(Tabs, TabsAreCopiesOfTheTemplateNumberedInOrder) {
    ASSERT_EQ(bar->labelsCounter(), 3);
    for (int i = 0; i < 3; ++i) {
        UILabelItem* tab = bar->GetLabelItem(i);
        // Object names count from 1 while indices count from 0: tab 0 is "TabTemplate(Clone)001".
        EXPECT_EQ(tab->gameObject()->name(), "TabTemplate(Clone)00" + std::to_string(i + 1));
        EXPECT_EQ(tab->MyIndex(), i);
        EXPECT_TRUE(tab->gameObject()->activeSelf());
        for (const auto& caption : tab->labelName) EXPECT_EQ(caption->text(), "Tab" + std::to_string(i));
        // No icons: hidden, no left padding, centred captions.
        EXPECT_FALSE(tab->nImgGo->activeSelf());
        EXPECT_EQ(tab->fixLayoutGruop[0]->padding().left, 0);
        EXPECT_EQ(tab->labelName[0]->alignment(), engine::ui::TextAnchor::MiddleCenter);
    }
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(bar->GetLabelItem(3), nullptr);
    EXPECT_EQ(bar->GetLabelItem(-1), nullptr);
    // Indices -1 and 3 lie just outside 0 to 2; these calls have to return without reaching for a
    // tab.
    bar->SetLabelText(-1, "x");
    bar->SetLabelText(3, "x");
    bar->SetLabelText(1, "排行");
    EXPECT_EQ(bar->GetLabelItem(1)->labelName[1]->text(), "排行");

    UILabelItem* tab = bar->GetLabelItem(2);
    // Called directly, with no icon loaded, to switch the tab to its icon layout: icon shown, 24
    // units of left padding and captions aligned left to make room.
    tab->OnLoadIconFinished(true);
    EXPECT_TRUE(tab->nImgGo->activeSelf());
    EXPECT_EQ(tab->fixLayoutGruop[1]->padding().left, 24);
    EXPECT_EQ(tab->labelName[1]->alignment(), engine::ui::TextAnchor::MiddleLeft);
}

TEST_F(Tabs, TappingMovesTheSelectionUnlessVetoedAndLockedTabsOnlyReport) {
    Tap(0);  // the current tab: nothing
    EXPECT_TRUE(pages.empty());
    bar->AddBeforePageChangeCB(Veto(false));
    Tap(1);
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(Selected(), std::vector<int>{0});

    bar->AddBeforePageChangeCB(Veto(true));  // the same subscriber again: held once, now allowing
    Tap(1);
    EXPECT_EQ(pages, std::vector<int>{1});
    EXPECT_EQ(Selected(), std::vector<int>{1});

    bar->GetLabelItem(2)->SetIsLock(true);
    // Both taps on tab 1 were put to the veto, so asked holds {1, 1} here and has to be emptied
    // before the locked tab is tried.
    asked.clear();
    Tap(2);
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));  // reported
    EXPECT_TRUE(asked.empty());                  // the veto is not asked
    EXPECT_EQ(Selected(), std::vector<int>{1});  // the old tab stays selected
    EXPECT_EQ(bar->currentSelect(), bar->GetLabelItem(1));

    // A tap at the end of a drag beyond the threshold reports nothing.
    engine::ui::PointerDriver driver;
    const engine::Vector2 at = engine::ui::PointerDriver::CenterOf(bar->GetLabelItem(0)->hitZoneGo.get());
    // Starts on tab 0, which is not selected, so a tap counted here would add a third entry to
    // pages.
    driver.DragPath({at, at + engine::Vector2{12, 0}, at + engine::Vector2{15, 0}});
    EXPECT_EQ(pages.size(), 2u);
}

TEST_F(Tabs, TheBarHoldsASubscriberOnceATabAsOftenAsAdded) {
    // SetUp has already added this subscriber; were it held twice, the change below would leave
    // {1, 1} in pages.
    bar->AddOnPageChangeCB(Record());
    bar->OnChangePage(1);
    EXPECT_EQ(pages, std::vector<int>{1});
    UILabelItem* tab = bar->GetLabelItem(2);
    std::vector<int> direct;
    auto cb = UILabelItem::PageChangeCB::Make(
        nullptr, [&direct](int i) { direct.push_back(i); }, &direct);
    tab->AddPageChangeCB(cb);
    // A tab keeps both copies even with an equal key, so a single change calls back twice with its
    // index 2.
    tab->AddPageChangeCB(cb);
    tab->OnLabelChange();
    EXPECT_EQ(direct, (std::vector<int>{2, 2}));
}

TEST_F(Tabs, DestroyedTabsAndIndicesOutsideTheBarAreSkipped) {
    bar->RemoveItemByIndex(-1);
    bar->RemoveItemByIndex(5);
    bar->RemoveItemByIndex(1);
    Frame();
    EXPECT_EQ(bar->labelsCounter(), 3);  // the list entry stays
    EXPECT_EQ(bar->GetLabelItem(1), nullptr);
    bar->OnChangePage(1);
    bar->SetLabelText(1, "gone");
    // Slot 1 has no tab any more, so tab 0 is switched off and nothing is switched on in its
    // place, which leaves Selected empty.
    bar->SetDefaultLabel(1);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(Selected(), std::vector<int>{});
    bar->SetDefaultLabel(-3);  // outside: every tab unselected, the current kept
    // Being current and being on are separate: tab 0 has been current since SetUp although it is
    // now off.
    EXPECT_EQ(bar->currentSelect(), bar->GetLabelItem(0));

    // Unlike RemoveItemByIndex, this drops the list entries too, so the next tab is numbered from
    // 001 again.
    bar->ClearAll(false);
    Frame();
    EXPECT_EQ(bar->labelsCounter(), 0);
    bar->AddLabel(Korvane::UIType::UI_RANK, 0, "again", nullptr, nullptr);
    EXPECT_EQ(bar->labelsCounter(), 1);
    EXPECT_EQ(bar->GetLabelItem(0)->gameObject()->name(), "TabTemplate(Clone)001");
}

}  // namespace
}  // namespace ui_tests
