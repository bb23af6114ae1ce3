// The screens the hub opens over itself, against the local server: the tutorial pop-up stepping through a
// set, the shop's tabs in catalogue order, settings with phone binding, and the role change with a
// server refusal and a double tap. Each step is checked on what the screen shows.
#include <algorithm>
#include <gtest/gtest.h>

#include "data/text/text_table.h"
#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/recycling_list.h"
#include "flow/platform_callbacks.h"
#include "flow/user.h"
#include "journey_fixture.h"
#include "model/tutorial/tutorial_system.h"
#include "protocol/network_handler.h"
#include "screens/hub/hub_ui.h"
#include "screens/role/change_role_ui.h"
#include "screens/role/role_button.h"
#include "screens/settings/binding_ui.h"
#include "screens/settings/setting_ui.h"
#include "screens/shop/recharge_ui.h"
#include "screens/tutorial/tutorial_ui.h"
#include "server/faults.h"
#include "ui/common_func_format.h"
#include "ui/ui_label.h"

using namespace Korvane;

namespace screens_tests {
namespace {

class HubFamily : public Journey {
protected:
    HubUI* Hub() { return Screen<HubUI>(UIType::UI_HUB); }
    static std::string Text(const char* id) { return TextTable::GetText(id); }
    // The shop rows on screen, top down: description and price.
    static std::vector<std::pair<std::string, std::string>> Rows(RechargeUI* shop) {
        std::vector<std::pair<std::string, std::string>> out;
        engine::ui::RecyclingList* list = shop->scrollRect.get();
        for (int i = list->firstVisibleIndex(); i < list->firstVisibleIndex() + list->visibleCount(); ++i) {
            auto* row = list->GetCell(i)->GetComponent<RechargeItem>();
            out.emplace_back(TextOf(row->txDescript), TextOf(row->txPrice));
        }
        return out;
    }
    // The six digits of the newest official notice holding a code, read as the player's phone would get
    // them: with the game's own session.
    std::string OfficialNoticeCode() {
        const auto& token = NetworkHandler::Instance()->Token();
        if (!token) return {};
        const auto answer = server->ServeDirect("POST", "/sysmail/receiveMails", "Bearer " + *token, R"({"type": "4"})");
        const auto reply = engine::json::Parse(answer.body);
        const engine::Json* data = reply ? engine::json::Find(*reply, "data") : nullptr;
        const engine::Json* rows = data ? engine::json::Find(*data, "NOTIFY_OFFICIAL") : nullptr;
        if (!rows || !rows->is_array()) return {};
        for (size_t i = 0; i < rows->size(); ++i) {
            const engine::Json* field = engine::json::Find((*rows)[i], "title");
            const std::string title = field ? engine::json::TextForm(*field) : std::string();
            if (title.find("驗證碼") == std::string::npos) continue;  // other notices may hold numbers
            const auto start = title.find_first_of("0123456789");
            if (start == std::string::npos) continue;
            const auto end = title.find_first_not_of("0123456789", start);
            const std::string digits = title.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (digits.size() == 6) return digits;
        }
        return {};
    }
    static void Confirm() {
        ASSERT_TRUE(Until([] { return Shown().has_value(); }));
        UI()->ConfirmSystemMessage();
        Pointer().Frames(20);
    }
};

TEST_F(HubFamily, TheTutorialStepsThroughItsSetAndCompletesOnce) {
    ASSERT_NO_FATAL_FAILURE(ToHub());
    TutorialSystem* tutorials = TutorialSystem::Instance();
    int completed = 0;
    ASSERT_TRUE(tutorials->StartTutorial(3, Callback<>::Make(nullptr, [&] { ++completed; }, 1)));
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_TUTORIAL); }));
    ASSERT_TRUE(Ready(UIType::UI_TUTORIAL));
    auto* popup = Screen<TutorialUI>(UIType::UI_TUTORIAL);

    // Step 1 of 2: a picture, the next caption.
    EXPECT_EQ(TextOf(popup->description), Text("Tutorial_Rank_1"));
    EXPECT_EQ(TextOf(popup->txtBtn), Text("Tutorial_Next"));
    EXPECT_TRUE(popup->rootImg->activeSelf());
    ASSERT_TRUE(Until([&] { return popup->img->enabled(); }));

    // Step 2, the last: no picture, the finish caption.
    Pointer().Tap(popup->funcBtn.get());
    EXPECT_EQ(TextOf(popup->description), Text("Tutorial_Rank_2"));
    EXPECT_EQ(TextOf(popup->txtBtn), Text("Tutorial_Confirm"));
    EXPECT_FALSE(popup->rootImg->activeSelf());
    EXPECT_EQ(completed, 0);

    // The closing press, tapped twice: the set completes once and the pop-up closes.
    Pointer().Tap(popup->funcBtn.get());
    Pointer().Tap(popup->funcBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_TUTORIAL); }));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tutorials->IsInTutorial);
    EXPECT_TRUE(tutorials->CheckTutorialComplete(3));
    EXPECT_FALSE(tutorials->StartTutorial(3));  // a completed set does not start again
    // The rank set's own screen follows it, now that the rank screen is in the build.
    EXPECT_TRUE(IsShowing(UIType::UI_HUB) || IsShowing(UIType::UI_RANK));

    // Shown with no set running: an empty page with the finish caption; the press closes it.
    UI()->ShowUI(UIType::UI_TUTORIAL);
    ASSERT_TRUE(Ready(UIType::UI_TUTORIAL));
    EXPECT_EQ(TextOf(popup->description), "");
    EXPECT_EQ(TextOf(popup->txtBtn), Text("Tutorial_Confirm"));
    EXPECT_FALSE(popup->rootImg->activeSelf());
    Pointer().Tap(popup->funcBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_TUTORIAL); }));
}

TEST_F(HubFamily, TheShopOpensOnTheAskedTabInCatalogueOrder) {
    ASSERT_NO_FATAL_FAILURE(ToHub());
    // The peek button opens the peek goods.
    Pointer().Tap(Hub()->addPeekBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_RECHARGE); }));
    ASSERT_TRUE(Ready(UIType::UI_RECHARGE));
    auto* shop = Screen<RechargeUI>(UIType::UI_RECHARGE);
    EXPECT_EQ(shop->curPage(), 1);
    EXPECT_EQ(shop->labelPageMar->currentSelect(), shop->labelPageMar->GetLabelItem(1));
    EXPECT_EQ(shop->scrollRect->totalCount(), 3);
    using Rows_ = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Rows(shop), (Rows_{{"以現金 100 兌換偷看點數 10", "現金 100"},
                                 {"以現金 270 兌換偷看點數 30", "現金 270"},
                                 {"以現金 800 兌換偷看點數 100", "現金 800"}}));
    EXPECT_FALSE(shop->emptyGo->activeSelf());
    EXPECT_TRUE(IsShowing(UIType::UI_HUB));  // the shop lies over the hub

    // The cash tab: four goods, the rows' icons loaded.
    Pointer().Tap(shop->labelPageMar->GetLabelItem(0)->gameObject());
    EXPECT_EQ(shop->curPage(), 0);
    ASSERT_EQ(shop->scrollRect->totalCount(), 4);
    EXPECT_EQ(Rows(shop).front(), (std::pair<std::string, std::string>{"獲得現金 60", "30 元"}));
    auto* first = shop->scrollRect->GetCell(0)->GetComponent<RechargeItem>();
    EXPECT_EQ(first->itemID, "1");
    ASSERT_TRUE(Until([&] { return first->imgIcon->enabled() && first->imgIcon->sprite(); }));

    // Closed, it returns to the cash tab next time; the cash button opens it there too.
    Pointer().Tap(shop->labelPageMar->GetLabelItem(1)->gameObject());
    Pointer().Tap(shop->closeBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_RECHARGE); }));
    EXPECT_EQ(shop->curPage(), 0);
    Pointer().Tap(Hub()->addCashBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_RECHARGE); }));
    ASSERT_TRUE(Ready(UIType::UI_RECHARGE));
    EXPECT_EQ(shop->curPage(), 0);
    EXPECT_EQ(shop->scrollRect->totalCount(), 4);
    EXPECT_FALSE(shop->hasCloseCB());
}

TEST_F(HubFamily, SettingsBindAPhoneNumberInTwoCheckedSteps) {
    PlatformCallbacks::Instance()->set_EnableSettingNotify(false);
    ASSERT_NO_FATAL_FAILURE(ToHub());
    Pointer().Tap(Hub()->settingBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_SETTING); }));
    ASSERT_TRUE(Ready(UIType::UI_SETTING));
    auto* settings = Screen<SettingUI>(UIType::UI_SETTING);
    EXPECT_TRUE(settings->bindBtnGO->activeSelf());
    EXPECT_FALSE(settings->bindPhoneNumber->gameObject()->activeSelf());
    EXPECT_EQ(settings->notifyGO->activeSelf(), PlatformCallbacks::Instance()->EnableSettingNotify());
    EXPECT_NE(settings->notifySlider(), nullptr);

    Pointer().Tap(settings->bindBtnGO.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_BINDING); }));
    ASSERT_TRUE(Ready(UIType::UI_BINDING));
    auto* binding = Screen<BindingUI>(UIType::UI_BINDING);
    EXPECT_EQ(binding->state(), BindingUI::BindingState::ENTER_PHONE);
    EXPECT_TRUE(binding->enterPhonePanel->activeSelf());
    EXPECT_FALSE(binding->enterCodePanel->activeSelf());

    // A number that is not a mobile number is caught on the device.
    Pointer().Tap(binding->enterPhoneField->gameObject());
    Pointer().Type("0812345678");
    Pointer().Tap(binding->confirmPhoneBtn.get());
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    EXPECT_EQ(Shown()->message, Text("PhoneFormatErr"));
    EXPECT_FALSE(binding->waiting());
    Confirm();

    binding->enterPhoneField->set_text("");
    Pointer().Tap(binding->enterPhoneField->gameObject());
    Pointer().Type("0912345678");
    Pointer().Tap(binding->confirmPhoneBtn.get());
    ASSERT_TRUE(Until([&] { return binding->state() == BindingUI::BindingState::ENTER_CODE; }));
    EXPECT_FALSE(binding->enterPhonePanel->activeSelf());
    EXPECT_TRUE(binding->enterCodePanel->activeSelf());
    EXPECT_EQ(TextOf(binding->phoneDisplayText), TextTable::GetText("UI_Binding_Verify_Phone", {"0912345678"}));
    EXPECT_EQ(TextOf(binding->countdownText), TextTable::GetText("UI_Binding_Countdown", {"180"}));
    EXPECT_GE(binding->countdownIndex(), 0);
    EXPECT_FALSE(binding->resendBtn->activeSelf());

    // A code with a letter is caught on the device.
    Pointer().Tap(binding->enterCodeField->gameObject());
    Pointer().Type("12a456");
    Pointer().Tap(binding->confirmCodeBtn.get());
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    EXPECT_EQ(Shown()->message, Text("CodeFormatErr"));
    Confirm();

    // A wrong code: the server refuses it and the number comes back, filled in.
    binding->enterCodeField->set_text("");
    Pointer().Tap(binding->enterCodeField->gameObject());
    Pointer().Type("000000");
    Pointer().Tap(binding->confirmCodeBtn.get());
    ASSERT_TRUE(Until([&] { return binding->state() == BindingUI::BindingState::ENTER_PHONE; }));
    EXPECT_EQ(binding->enterPhoneField->text(), "0912345678");
    EXPECT_EQ(binding->currentPhone(), "0912345678");
    EXPECT_EQ(binding->countdownIndex(), -1);
    if (Shown()) Confirm();

    // The countdown comes from the clock: 200 s later the next tick shows the code as expired.
    Pointer().Tap(binding->confirmPhoneBtn.get());
    ASSERT_TRUE(Until([&] { return binding->state() == BindingUI::BindingState::ENTER_CODE; }));
    const int64_t now = engine::DateTime::UtcNow().UnixMicros();
    engine::SetWallClock([now] { return now + 200'000'000; });
    binding->CountdownTick();
    engine::ResetWallClock();
    EXPECT_FALSE(binding->countdownText->gameObject()->activeSelf());
    EXPECT_TRUE(binding->resendBtn->activeSelf());
    EXPECT_FALSE(binding->confirmCodeBtnScript->interactable());
    EXPECT_EQ(binding->countdownIndex(), -1);
    Pointer().Tap(binding->enterCodeField->gameObject());
    Pointer().Type("123456");
    Pointer().Tap(binding->confirmCodeBtn.get());
    Pointer().Frames(5);
    EXPECT_FALSE(binding->waiting());  // an expired code is not sent
    Pointer().Tap(binding->resendBtn.get());
    EXPECT_EQ(binding->state(), BindingUI::BindingState::ENTER_PHONE);
    EXPECT_EQ(binding->enterPhoneField->text(), "0912345678");

    // Closing stops everything; settings are still there below.
    Pointer().Tap(binding->backBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_BINDING); }));
    EXPECT_TRUE(IsShowing(UIType::UI_SETTING));
}

// The whole binding as a player makes it: the code the server texts (an official notice here) is read,
// typed in, and the settings screen then shows the number in place of its button.
TEST_F(HubFamily, SettingsBindAPhoneNumberWithTheCodeTheServerSent) {
    ASSERT_NO_FATAL_FAILURE(ToHub());
    Pointer().Tap(Hub()->settingBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_SETTING); }));
    ASSERT_TRUE(Ready(UIType::UI_SETTING));
    auto* settings = Screen<SettingUI>(UIType::UI_SETTING);
    Pointer().Tap(settings->bindBtnGO.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_BINDING); }));
    ASSERT_TRUE(Ready(UIType::UI_BINDING));
    auto* binding = Screen<BindingUI>(UIType::UI_BINDING);
    Pointer().Tap(binding->enterPhoneField->gameObject());
    Pointer().Type("0987654321");
    Pointer().Tap(binding->confirmPhoneBtn.get());
    ASSERT_TRUE(Until([&] { return binding->state() == BindingUI::BindingState::ENTER_CODE; }));

    const std::string code = OfficialNoticeCode();
    ASSERT_EQ(code.size(), 6u) << "no code among the official notices";
    Pointer().Tap(binding->enterCodeField->gameObject());
    Pointer().Type(code);
    Pointer().Tap(binding->confirmCodeBtn.get());
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    EXPECT_EQ(Shown()->message, Text("Bind_Success"));
    Confirm();
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_BINDING); }));
    EXPECT_TRUE(IsShowing(UIType::UI_SETTING));
    EXPECT_EQ(UI()->PageHistory().back(), UIType::UI_SETTING);
    EXPECT_EQ(User::Instance()->UserData().PhoneVerification().value_or(""), "0987654321");
    EXPECT_FALSE(settings->bindBtnGO->activeSelf());
    EXPECT_TRUE(settings->bindPhoneNumber->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(settings->bindPhoneNumber), "0987654321");

    // Back to the hub (not to the binding screen) and in again: the number is read from the player's data.
    Pointer().Tap(settings->backBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_SETTING); }));
    ASSERT_TRUE(Ready(UIType::UI_HUB));
    Pointer().Tap(Hub()->settingBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_SETTING); }));
    EXPECT_FALSE(IsShowing(UIType::UI_BINDING));
    EXPECT_FALSE(settings->bindBtnGO->activeSelf());
    EXPECT_EQ(TextOf(settings->bindPhoneNumber), "0987654321");
}

TEST_F(HubFamily, ARoleChangeRefusedWithHttp200KeepsTheScreenAndADoubleTapSendsOne) {
    ASSERT_NO_FATAL_FAILURE(ToHub(0));
    Pointer().Tap(Hub()->settingBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_SETTING); }));
    ASSERT_TRUE(Ready(UIType::UI_SETTING));
    Pointer().Tap(Screen<SettingUI>(UIType::UI_SETTING)->changeCharacterBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_CHANGE_ROLE); }));
    ASSERT_TRUE(Ready(UIType::UI_CHANGE_ROLE));
    auto* change = Screen<ChangeRoleUI>(UIType::UI_CHANGE_ROLE);
    const UserData& user = User::Instance()->UserData();

    // The current role shown, marked, and not to be changed to.
    EXPECT_EQ(change->selectIndex(), -1);
    EXPECT_EQ(TextOf(change->avatarName), Text("Avatar_Name_0"));
    EXPECT_EQ(TextOf(change->cashTxt), CommonFunc::NumberFormat(user.Money()));
    EXPECT_TRUE(change->btnList[0]->highlightFX->activeSelf());
    EXPECT_FALSE(change->changeBtn->interactable());
    Pointer().Tap(change->btnList[0]->gameObject());
    EXPECT_EQ(change->selectIndex(), -1);
    EXPECT_FALSE(change->btnList[0]->selectedFX->activeSelf());

    Pointer().Tap(change->btnList[2]->gameObject());
    EXPECT_EQ(change->selectIndex(), 2);
    EXPECT_EQ(TextOf(change->avatarName), Text("Avatar_Name_2"));
    EXPECT_TRUE(change->btnList[2]->selectedFX->activeSelf());
    EXPECT_TRUE(change->btnList[0]->highlightFX->activeSelf());
    EXPECT_TRUE(change->changeBtn->interactable());

    // Two refusals with HTTP 200 in store. A double tap takes one of them: the message shows, the screen
    // stays, nothing changed.
    server->faults().Set("profile/changeChar", {server::Fault::Kind::Status, 200, 6000, 0, 2});
    Pointer().Tap(change->changeBtn->gameObject());
    Pointer().Tap(change->changeBtn->gameObject());
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    EXPECT_EQ(Shown()->message, "injected fault");
    Confirm();
    EXPECT_TRUE(IsShowing(UIType::UI_CHANGE_ROLE));
    EXPECT_EQ(user.SelectedCharacter(), 0);
    EXPECT_FALSE(change->changing());

    // The second refusal is still there: the double tap had sent one request.
    Pointer().Tap(change->changeBtn->gameObject());
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    Confirm();
    EXPECT_TRUE(IsShowing(UIType::UI_CHANGE_ROLE));

    // An answer that is not JSON has no reason to show: the failed-connection text, never an empty box.
    server->faults().Set("profile/changeChar", {server::Fault::Kind::Malformed, 200, 0, 0, 1});
    Pointer().Tap(change->changeBtn->gameObject());
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    EXPECT_EQ(Shown()->message, Text("Ret_400"));
    Confirm();
    EXPECT_TRUE(IsShowing(UIType::UI_CHANGE_ROLE));
    EXPECT_EQ(user.SelectedCharacter(), 0);

    // Now the server takes it: the screen closes and the hub shows the new role.
    Pointer().Tap(change->changeBtn->gameObject());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_CHANGE_ROLE); }));
    EXPECT_EQ(user.SelectedCharacter(), 2);
    EXPECT_EQ(TextOf(Hub()->avatarName), Text("Avatar_Name_2"));
    // Closed for good: a later back from another screen must not bring it again.
    const auto& history = UIManager::Instance()->PageHistory();
    EXPECT_EQ(std::count(history.begin(), history.end(), UIType::UI_CHANGE_ROLE), 0);
}

TEST_F(HubFamily, TheShopOpenedFromTheRoleChangeRefreshesItsMoneyWhenClosed) {
    ASSERT_NO_FATAL_FAILURE(ToHub(1));
    UI()->ShowUI(UIType::UI_CHANGE_ROLE);
    ASSERT_TRUE(Ready(UIType::UI_CHANGE_ROLE));
    auto* change = Screen<ChangeRoleUI>(UIType::UI_CHANGE_ROLE);
    change->cashTxt->SetText("stale");
    Pointer().Tap(change->addCashBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_RECHARGE); }));
    ASSERT_TRUE(Ready(UIType::UI_RECHARGE));
    auto* shop = Screen<RechargeUI>(UIType::UI_RECHARGE);
    EXPECT_EQ(shop->curPage(), 0);
    EXPECT_TRUE(shop->hasCloseCB());
    Pointer().Tap(shop->closeBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_RECHARGE); }));
    EXPECT_EQ(TextOf(change->cashTxt), CommonFunc::NumberFormat(User::Instance()->UserData().Money()));
}

}  // namespace
}  // namespace screens_tests
