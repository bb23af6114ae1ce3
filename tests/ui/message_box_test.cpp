// The message box: what a system message shows, the answers of each kind of box, the callback slots, the
// time stop, a disabled confirm button, and boxes replaced while visible (closed at once; a click acts
// only for the box that was clicked).
#include <gtest/gtest.h>

#include "data/text/text_table.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/input.h"
#include "engine/ui/testing/test_kit.h"
#include "engine/ui/widgets/button.h"
#include "protocol/system_message_box.h"
#include "resources/center/resource_center.h"
#include "ui/confirm_dialog.h"
#include "ui/table_text.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::ConfirmDialog;
using Korvane::UIType;

class MessageBox : public UIFrameworkTest {
public:
    void SetUp() override {
        UIFrameworkTest::SetUp();
        Korvane::TextTable::AddOverrideString("Confirm_Title_System_Tip", "系統提示");
        Korvane::TextTable::AddOverrideString("C_OK", "確定");
        Korvane::TextTable::AddOverrideString("C_Cancel", "取消");
    }
    Korvane::Callback<> Count(int& n) {
        return Korvane::Callback<>::Make(
            nullptr, [&n] { ++n; }, &n);
    }
    ConfirmDialog* Dialog() { return dynamic_cast<ConfirmDialog*>(UI()->FindUI(UIType::UI_CONFIREM_DIALOG)); }
    bool Visible() { return UI()->IsVisible(UIType::UI_CONFIREM_DIALOG); }
    std::string Text(const engine::Ref<Korvane::TableText>& t) { return t ? t->text() : "?"; }
    // A button's click as the pointer makes it, acted on at the end of that frame.
    void Click(const engine::Ref<engine::SceneObject>& button) {
        engine::ui::Canvas::ForceUpdateCanvases();
        engine::ui::PointerDriver driver;
        driver.Tap(button.get());
    }
};

TEST_F(MessageBox, ASystemMessageShowsAboveTheScreensWithTheDefaultCaptions) {
    int ok = 0;
    UI()->ShowSystemMessage("連線中斷", true, Count(ok), false, {}, "", "", false, true, false);
    ConfirmDialog* d = Dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Text(d->TxTittle), "系統提示");
    EXPECT_EQ(Text(d->TxMessage), "連線中斷");
    EXPECT_EQ(Text(d->ConfirmTxt), "確定");
    EXPECT_FALSE(d->CancelBtn->activeSelf());  // confirm-only
    EXPECT_EQ(d->GetComponent<engine::ui::Canvas>()->sortingOrder(), ConfirmDialog::HIGH_ORDER);
    ASSERT_TRUE(UI()->ShownSystemMessage());
    EXPECT_EQ(UI()->ShownSystemMessage()->message, "連線中斷");
    EXPECT_EQ(UI()->PageHistory().back(), UIType::UI_CONFIREM_DIALOG);

    Click(d->ConfirmBtn);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(UI()->ShownSystemMessage());
    EXPECT_TRUE(d->CancelBtn->activeSelf());  // restored for the next box
    EXPECT_TRUE(UI()->PageHistory().empty());

    // A plain message box: the title from its id, the normal order, the given captions.
    Korvane::TextTable::AddOverrideString("Title_Ask", "詢問");
    UI()->ShowMessageBox("確定要刪除？", "Title_Ask", false, {}, false, {}, "刪除", "保留", false, false, false, false);
    EXPECT_EQ(Text(d->TxTittle), "詢問");
    EXPECT_EQ(Text(d->ConfirmTxt), "刪除");
    EXPECT_EQ(Text(d->CancelTxt), "保留");
    EXPECT_TRUE(d->CancelBtn->activeSelf());
    EXPECT_EQ(d->GetComponent<engine::ui::Canvas>()->sortingOrder(), ConfirmDialog::NORMAL_ORDER);
}

// The box's template is given back with the UI manager (as at a reset), so that the next manager's box
// holds it once rather than once more each time.
TEST_F(MessageBox, TheBoxTemplateIsGivenBackWhenTheManagerGoes) {
    const std::string name = Korvane::ScreenCache::PrefabPath(UIType::UI_CONFIREM_DIALOG);
    constexpr auto kStorage = Korvane::EStorageType::STORAGE_SYSTEM_UI_PERMANENT;
    auto* centre = Korvane::ResourceCenter::Instance();
    for (int round = 0; round < 2; ++round) {
        UI()->ShowSystemMessage("a", true, {}, false, {}, "", "", false, false, false);
        ASSERT_NE(Dialog(), nullptr) << round;
        const auto* entry = centre->GetResourceFromResourceTable(name, kStorage);
        ASSERT_NE(entry, nullptr) << round;
        EXPECT_EQ(entry->refCount, 1) << round;
        engine::DestroyImmediate(UI()->gameObject());
        EXPECT_EQ(centre->GetResourceFromResourceTable(name, kStorage), nullptr) << round;
    }
}

TEST_F(MessageBox, EscapeCancelsATwoButtonBoxAndLeavesAConfirmOnlyOne) {
    int ok = 0, cancel = 0;
    UI()->ShowSystemMessage("a", true, Count(ok), false, Count(cancel), "", "", false, false, false);
    engine::ui::PointerDriver driver;
    driver.Key(engine::ui::KeyCode::Escape);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(ok + cancel, 0);

    UI()->ShowSystemMessage("b", false, Count(ok), false, Count(cancel), "", "", false, false, false);
    Seconds(0.6f);  // past the Escape repeat
    driver.Key(engine::ui::KeyCode::Escape);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(ok, 0);

    // A confirm-only box with no callbacks: confirm hides it; its empty handler closes nothing more.
    UI()->ShowSystemMessage("c", true, {}, false, {}, "", "", false, false, false);
    Click(Dialog()->ConfirmBtn);
    EXPECT_FALSE(Visible());
}

TEST_F(MessageBox, AReplacedBoxClosesAtOnceAndAClickActsOnlyForItsOwnBox) {
    int firstOk = 0, firstCancel = 0, secondOk = 0, thirdOk = 0, thirdCancel = 0;
    // A two-button box replaced: its cancel callback runs once, at once.
    UI()->ShowMessageBox("1", "", false, Count(firstOk), false, Count(firstCancel), "", "", false, false, false, false);
    UI()->ShowSystemMessage("2", true, Count(secondOk), false, {}, "", "", false, false, false);
    EXPECT_EQ(firstCancel, 1);
    EXPECT_EQ(firstOk, 0);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(UI()->ShownSystemMessage()->message, "2");

    // A confirm-only box replaced drops its callbacks; OK on the new box runs only the new confirm.
    UI()->ShowMessageBox("3", "", false, Count(thirdOk), false, Count(thirdCancel), "", "", false, false, false, false);
    EXPECT_EQ(Dialog()->confirmCallbackB(), Korvane::Callback<>());  // nothing of the old box waits
    Click(Dialog()->ConfirmBtn);
    EXPECT_EQ(secondOk, 0);
    EXPECT_EQ(thirdOk, 1);
    EXPECT_EQ(thirdCancel, 0);
    EXPECT_EQ(firstOk + firstCancel, 1);

    // A click on a box that is replaced in the same frame does nothing for the new box.
    int fourthOk = 0, fifthOk = 0;
    UI()->ShowSystemMessage("4", true, Count(fourthOk), false, {}, "", "", false, false, false);
    engine::ui::PointerDriver driver;
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::Vector2 at = engine::ui::PointerDriver::CenterOf(Dialog()->ConfirmBtn.get());
    driver.Down(at);
    engine::ui::Input::InjectPointerUp(0, at);
    // The up (and the click) arrive in the next frame; the new box comes before that frame ends.
    struct Replace : engine::Component {
        int* ok;
        void Update() override {
            Korvane::UIManager::Instance()->ShowSystemMessage("5", true,
                                                              Korvane::Callback<>::Make(
                                                                  nullptr, [this] { ++*ok; }, ok),
                                                              false, {}, "", "", false, false, false);
            engine::Destroy(this);
        }
    };
    engine::SceneObject::Create("replacer")->AddComponent<Replace>()->ok = &fifthOk;
    Frame(2);
    EXPECT_EQ(fourthOk, 0);
    EXPECT_EQ(fifthOk, 0);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(UI()->ShownSystemMessage()->message, "5");
}

TEST_F(MessageBox, CallbacksFillSlotAThenReplaceSlotB) {
    UI()->ShowSystemMessage("x", false, {}, false, {}, "", "", false, false, false);
    ConfirmDialog* d = Dialog();
    d->RemoveConfirmCB();
    int a = 0, b = 0, c = 0;
    d->AddConfirmCB(Count(a));
    d->AddConfirmCB(Count(b));
    d->AddConfirmCB(Count(c));
    EXPECT_EQ(d->confirmCallbackA(), Count(a));
    EXPECT_EQ(d->confirmCallbackB(), Count(c));
    d->ConfirmPath();
    EXPECT_EQ(a, 1);  // A before B
    d->ConfirmPath();
    EXPECT_EQ(c, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(MessageBox, ACallbackWhoseTargetIsGoneIsSkipped) {
    auto* screen = engine::SceneObject::Create("screen")->AddComponent<framework_tests::Probe>();
    UI()->ShowSystemMessage("x", true, Korvane::Callback<>::Bind(screen, &framework_tests::Probe::Hit), false, {}, "",
                            "", false, false, false);
    engine::Destroy(screen->gameObject());
    Frame();
    EXPECT_TRUE(UI()->ConfirmSystemMessage());
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(UI()->ConfirmSystemMessage());  // nothing visible
}

TEST_F(MessageBox, ATimeStoppingBoxPausesGameTimeUntilItCloses) {
    struct Case {
        const char* answer;
        void (*act)(MessageBox&);
    };
    const Case cases[] = {
        {"confirm", [](MessageBox& t) { t.UI()->ConfirmSystemMessage(); }},
        {"cancel", [](MessageBox& t) { t.UI()->CancelSystemMessage(); }},
        {"close", [](MessageBox& t) { t.Click(t.Dialog()->closeBtn); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        UI()->ShowSystemMessage("pause", false, {}, true, {}, "", "", false, false, false);
        Frame();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        const float before = engine::Time::time();
        Frame(10);
        EXPECT_FLOAT_EQ(engine::Time::time(), before);
        c.act(*this);
        Frame(2);
        EXPECT_FALSE(Visible());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(MessageBox, ADisabledConfirmButtonDoesNotActAndIsEnabledAgainAfterTheHide) {
    int ok = 0;
    UI()->ShowDisableConfirmMessageBox("wait", "", Count(ok), "", false, false, false);
    auto* button = Dialog()->ConfirmBtn->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(button->interactable());
    Click(Dialog()->ConfirmBtn);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(ok, 0);
    UI()->HideUI(UIType::UI_CONFIREM_DIALOG);
    EXPECT_TRUE(button->interactable());
}

TEST_F(MessageBox, TheSenderShowsItsMessagesThroughTheUIsInterface) {
    int ok = 0;
    Korvane::SystemMessageBox::Show({.message = "Ret_400", .confirmCB = Count(ok), .showBlurMask = true});
    ASSERT_TRUE(UI()->ShownSystemMessage());
    EXPECT_EQ(UI()->ShownSystemMessage()->title, "系統提示");
    EXPECT_TRUE(UI()->ShownSystemMessage()->showBlurMask);
    EXPECT_EQ(UI()->ShownSystemMessage()->sortingOrder, ConfirmDialog::HIGH_ORDER);
    EXPECT_TRUE(UI()->ConfirmSystemMessage());
    EXPECT_EQ(ok, 1);
}

}  // namespace
}  // namespace ui_tests
