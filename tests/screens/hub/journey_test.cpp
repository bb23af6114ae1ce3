// The start of the game as a player meets it, against the local server: a new player sees the login
// screen, accepts the terms, picks an avatar, types a name and lands in the hub; a returning player goes
// straight to the hub. Each step is checked on what the screen shows.
#include <gtest/gtest.h>

#include "data/text/text_table.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "flow/user.h"
#include "journey_fixture.h"
#include "screens/hub/hub_ui.h"
#include "screens/login/create_role_ui.h"
#include "screens/login/login_screens.h"
#include "screens/role/role_button.h"
#include "support/show_recorder.h"

using namespace Korvane;

namespace screens_tests {
namespace {

class NewPlayer : public Journey {};

TEST_F(NewPlayer, GoesFromLoginThroughTermsAndRoleCreationToTheHub) {
    Boot();
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_LOGIN); }));
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_EULA); }));
    ASSERT_TRUE(Ready(UIType::UI_EULA));
    auto* terms = Screen<EULAUI>(UIType::UI_EULA);
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(TextOf(terms->title), TextTable::GetText("UI_EULA_Title"));
    EXPECT_FALSE(IsShowing(UIType::UI_LOADING));  // the terms are read without the loading screen over them
    EXPECT_TRUE(terms->hasConfirmCB());
    Pointer().Tap(terms->confirmBtn.get());

    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_CREATE_ROLE); }));
    EXPECT_FALSE(IsShowing(UIType::UI_EULA));
    ASSERT_TRUE(Ready(UIType::UI_CREATE_ROLE));
    auto* role = Screen<CreateRoleUI>(UIType::UI_CREATE_ROLE);
    ASSERT_NE(role, nullptr);
    ASSERT_EQ(role->btnList.size(), 4u);
    EXPECT_EQ(role->selectIndex(), 0);
    EXPECT_EQ(TextOf(role->name), TextTable::GetText("Avatar_Name_0"));
    EXPECT_TRUE(role->inputFieldIcon->enabled());  // the hint icon while the name is empty

    // An empty name: the register button does nothing and says nothing.
    Pointer().Tap(role->registerBtn.get());
    Pointer().Frames(5);
    EXPECT_FALSE(Shown().has_value());
    EXPECT_TRUE(IsShowing(UIType::UI_CREATE_ROLE));

    Pointer().Tap(role->btnList[2]->gameObject());
    EXPECT_EQ(role->selectIndex(), 2);
    EXPECT_EQ(TextOf(role->name), TextTable::GetText("Avatar_Name_2"));
    EXPECT_EQ(TextOf(role->description), TextTable::GetText("Avatar_CreateDesc_2"));
    EXPECT_TRUE(role->btnList[2]->selectedFX->activeSelf());
    EXPECT_FALSE(role->btnList[0]->selectedFX->activeSelf());

    // Thirteen characters: one past the limit of twelve.
    Pointer().Tap(role->inputField->gameObject());
    Pointer().Type("一二三四五六七八九十一二三");
    EXPECT_FALSE(role->inputFieldIcon->enabled());
    Pointer().Tap(role->registerBtn.get());
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    EXPECT_EQ(Shown()->message, TextTable::GetText("RET_NameError"));
    UI()->ConfirmSystemMessage();
    Pointer().Frames(20);

    role->inputField->set_text("");
    Pointer().Tap(role->inputField->gameObject());
    Pointer().Type("股海新手");
    Pointer().Tap(role->registerBtn.get());
    ASSERT_TRUE(Until([&] { return InStage("HubStage") && IsShowing(UIType::UI_HUB); }));
    ASSERT_TRUE(Ready(UIType::UI_HUB));
    EXPECT_EQ(stages, (std::vector<std::string>{"InitStage", "LoginStage", "HubStage"}));

    auto* hub = Screen<HubUI>(UIType::UI_HUB);
    ASSERT_NE(hub, nullptr);
    const UserData& user = User::Instance()->UserData();
    EXPECT_EQ(user.SelectedCharacter(), 2);
    EXPECT_EQ(TextOf(hub->playerName), "股海新手");
    EXPECT_EQ(TextOf(hub->avatarName), TextTable::GetText("Avatar_Name_2"));
    EXPECT_EQ(TextOf(hub->cash), "10,000,000");
    EXPECT_EQ(TextOf(hub->peekTxt), "0");
    EXPECT_EQ(TextOf(hub->level), std::to_string(user.Level()));
    EXPECT_NE(TextOf(hub->avatarDescription), "");
    EXPECT_GE(hub->notifyTimeEvent(), 0);  // the notification poll runs while the hub shows
}

TEST_F(NewPlayer, AReturningPlayerGoesStraightToTheHub) {
    Boot();
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_EULA); }));
    ASSERT_TRUE(Ready(UIType::UI_EULA));
    Pointer().Tap(Screen<EULAUI>(UIType::UI_EULA)->confirmBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_CREATE_ROLE); }));
    ASSERT_TRUE(Ready(UIType::UI_CREATE_ROLE));
    auto* role = Screen<CreateRoleUI>(UIType::UI_CREATE_ROLE);
    Pointer().Tap(role->btnList[1]->gameObject());
    Pointer().Tap(role->inputField->gameObject());
    Pointer().Type("回鍋玩家");
    Pointer().Tap(role->registerBtn.get());
    ASSERT_TRUE(Until([&] { return InStage("HubStage") && IsShowing(UIType::UI_HUB); }));

    // The settings screen's return to login: the same member logs in again, now with a role.
    testsupport::ShowRecorder shows;  // what is asked for from the reset on
    Stages()->ChangeStage(StageType::STAGE_RESET, false, false);
    ASSERT_TRUE(Until([&] { return InStage("ResetStage"); }));
    ASSERT_TRUE(Until([&] { return InStage("HubStage") && IsShowing(UIType::UI_HUB); }));
    EXPECT_EQ(shows.Count(UIType::UI_EULA), 0u);
    EXPECT_EQ(shows.Count(UIType::UI_CREATE_ROLE), 0u);
    ASSERT_TRUE(Ready(UIType::UI_HUB));
    auto* hub = Screen<HubUI>(UIType::UI_HUB);
    EXPECT_EQ(TextOf(hub->playerName), "回鍋玩家");
    EXPECT_EQ(TextOf(hub->avatarName), TextTable::GetText("Avatar_Name_1"));
}

}  // namespace
}  // namespace screens_tests
