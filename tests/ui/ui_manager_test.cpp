/*
 * Drives one system message box through replacement, confirmation and a callback whose target has
 * been destroyed. The lambdas only bump captured counters, so the final counts tell which box's
 * answer ran. ShownSystemMessage exposes the current box and holds no value once it is answered.
 */
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include "data/text/text_table.h"
#include "framework/framework_state_fixture.h"

using namespace Korvane;
using framework_tests::Probe;

namespace {

class SystemMessageBox : public framework_tests::FrameworkTest {};

TEST_F(SystemMessageBox, AnswersRunTheShownBoxsCallbackOnceAndAReplacedBoxsNever) {
    TextTable::AddOverrideString("Confirm_Title_System_Tip", "提示");
    UIManager* ui = UIManager::Instance();
    int firstOk = 0, secondOk = 0, secondCancel = 0;
    ui->ShowSystemMessage("first", true,
                          ConfirmDialog::ConfirmCB::Make(
                              nullptr, [&] { ++firstOk; }, 1),
                          false, {}, "", "", false, true, false);
    // This title comes from the text table override above, since the call itself never passes it.
    EXPECT_EQ(ui->ShownSystemMessage()->title, "提示");
    ui->ShowSystemMessage("second", false,
                          ConfirmDialog::ConfirmCB::Make(
                              nullptr, [&] { ++secondOk; }, 2),
                          false,
                          ConfirmDialog::CancelCB::Make(
                              nullptr, [&] { ++secondCancel; }, 3),
                          "", "", false, true, false);
    EXPECT_EQ(ui->ShownSystemMessage()->message, "second");
    EXPECT_TRUE(ui->ConfirmSystemMessage());
    EXPECT_FALSE(ui->ShownSystemMessage().has_value());
    // With no box left, both answers must return false and run nothing, or secondOk would pass 1
    // and secondCancel 0.
    EXPECT_FALSE(ui->ConfirmSystemMessage());
    EXPECT_FALSE(ui->CancelSystemMessage());
    EXPECT_EQ(firstOk, 0);
    EXPECT_EQ(secondOk, 1);
    EXPECT_EQ(secondCancel, 0);

    // A callback whose target is gone is skipped.
    auto* screen = engine::SceneObject::Create("screen")->AddComponent<Probe>();
    ui->ShowSystemMessage("third", true, ConfirmDialog::ConfirmCB::Bind(screen, &Probe::Hit), false, {}, "", "", false,
                          true, false);
    // The frame after Destroy lets the removal take effect before the box is confirmed.
    engine::Destroy(screen->gameObject());
    Frame();
    EXPECT_TRUE(ui->ConfirmSystemMessage());
}

}  // namespace
