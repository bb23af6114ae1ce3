// Golden pictures of the hub family's screens as a new player meets them, drawn headless at half the
// reference size: the terms, role creation with a pick and a name, and the hub with and without its red
// points and with the boss button.
#include <gtest/gtest.h>

#include "engine/native/device.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/widgets/input_field.h"
#include "journey_fixture.h"
#include "screens/hub/hub_ui.h"
#include "screens/login/create_role_ui.h"
#include "screens/login/login_screens.h"
#include "engine/ui/widgets/recycling_list.h"
#include "screens/role/change_role_ui.h"
#include "screens/role/role_button.h"
#include "screens/web/web_view_ui.h"
#include "screens/settings/binding_ui.h"
#include "screens/settings/setting_ui.h"
#include "screens/shop/recharge_ui.h"
#include "screens/tutorial/tutorial_ui.h"
#include "model/tutorial/tutorial_system.h"
#include "support/golden.h"
#include "ui/ui_label.h"

using namespace Korvane;

namespace screens_tests {
namespace {

constexpr const char* kFolder = "tests/screens/hub/golden";

class ScreensGolden : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        engine::DeviceInfo d = engine::Device();
        d.screenWidth = 540;
        d.screenHeight = 960;
        d.safeArea = {0, 0, 540, 960};
        engine::SetDevice(d);
        context = engine::render::RenderContext::CreateHeadless(540, 960);
        ASSERT_TRUE(context);
        renderer = std::make_unique<engine::render::UiRenderer>(*context);
        HubUI::SetDescriptionPicker([](size_t) { return size_t{0}; });
    }
    void TearDown() override {
        renderer.reset();
        context.reset();
        Journey::TearDown();
    }
    engine::render::Bitmap Draw() {
        Pointer().Frames(2);
        renderer->DrawFrame({0, 0, 0, 1});
        return context->ReadAll();
    }

    std::unique_ptr<engine::render::RenderContext> context;
    std::unique_ptr<engine::render::UiRenderer> renderer;
};

TEST_F(ScreensGolden, TermsRoleCreationAndTheHubGolden) {
    Boot();
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_EULA); }));
    ASSERT_TRUE(Ready(UIType::UI_EULA));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "terms", kFolder));
    Pointer().Tap(Screen<EULAUI>(UIType::UI_EULA)->confirmBtn.get());

    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_CREATE_ROLE); }));
    ASSERT_TRUE(Ready(UIType::UI_CREATE_ROLE));
    auto* role = Screen<CreateRoleUI>(UIType::UI_CREATE_ROLE);
    // The avatar arrives from a background load.
    ASSERT_TRUE(Until([&] { return role->avatar->enabled(); }));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "create_role_empty", kFolder));
    Pointer().Tap(role->btnList[3]->gameObject());
    Pointer().Tap(role->inputField->gameObject());
    Pointer().Type("股海新手");
    Pointer().Frames(30);
    ASSERT_TRUE(Until([&] { return role->avatar->enabled(); }));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "create_role_filled", kFolder));
    Pointer().Tap(role->registerBtn.get());

    ASSERT_TRUE(Until([&] { return InStage("HubStage") && IsShowing(UIType::UI_HUB); }));
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_LOADING); }));
    ASSERT_TRUE(Ready(UIType::UI_HUB));
    auto* hub = Screen<HubUI>(UIType::UI_HUB);
    ASSERT_TRUE(Until([&] { return hub->avatar->enabled(); }));
    // The announcement comes up once after the login, over the hub; the player closes it.
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_ANNOUNCEMENT) && Ready(UIType::UI_ANNOUNCEMENT); }));
    Pointer().Tap(Screen<AnnouncementUI>(UIType::UI_ANNOUNCEMENT)->closeBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_ANNOUNCEMENT); }));
    hub->activityBtn->SetActive(true);
    hub->mailRp->SetActive(true);
    hub->notificationRp->SetActive(true);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "hub_red_points_boss", kFolder));
    hub->activityBtn->SetActive(false);
    hub->mailRp->SetActive(false);
    hub->notificationRp->SetActive(false);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "hub_plain", kFolder));
}

// The screens the hub opens over itself, and the login screen drawn in its own state (without the loading
// screen that covers it during start-up).
TEST_F(ScreensGolden, TheScreensOverTheHubAndLoginGolden) {
    ASSERT_NO_FATAL_FAILURE(ToHub(3));
    auto* hub = Screen<HubUI>(UIType::UI_HUB);
    ASSERT_TRUE(Until([&] { return hub->avatar->enabled(); }));

    ASSERT_TRUE(TutorialSystem::Instance()->StartTutorial(1));
    ASSERT_TRUE(Ready(UIType::UI_TUTORIAL));
    auto* tutorial = Screen<TutorialUI>(UIType::UI_TUTORIAL);
    ASSERT_TRUE(Until([&] { return tutorial->img->enabled(); }));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "tutorial_picture", kFolder));
    for (int i = 0; i < 3; ++i) Pointer().Tap(tutorial->funcBtn.get());
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "tutorial_last", kFolder));
    Pointer().Tap(tutorial->funcBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_TUTORIAL); }));

    Pointer().Tap(hub->addCashBtn.get());
    ASSERT_TRUE(Ready(UIType::UI_RECHARGE));
    auto* shop = Screen<RechargeUI>(UIType::UI_RECHARGE);
    const auto iconsLoaded = [&] {
        engine::ui::RecyclingList* list = shop->scrollRect.get();
        for (int i = 0; i < list->visibleCount(); ++i)
            if (!list->GetCell(list->firstVisibleIndex() + i)->GetComponent<RechargeItem>()->imgIcon->enabled())
                return false;
        return list->visibleCount() > 0;
    };
    ASSERT_TRUE(Until(iconsLoaded));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "shop_cash", kFolder));
    Pointer().Tap(shop->labelPageMar->GetLabelItem(1)->gameObject());
    ASSERT_TRUE(Until(iconsLoaded));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "shop_peek", kFolder));
    Pointer().Tap(shop->closeBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_RECHARGE); }));

    Pointer().Tap(hub->settingBtn.get());
    ASSERT_TRUE(Ready(UIType::UI_SETTING));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "settings", kFolder));
    Pointer().Tap(Screen<SettingUI>(UIType::UI_SETTING)->bindBtnGO.get());
    ASSERT_TRUE(Ready(UIType::UI_BINDING));
    auto* binding = Screen<BindingUI>(UIType::UI_BINDING);
    Pointer().Tap(binding->enterPhoneField->gameObject());
    Pointer().Type("0912345678");
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "binding_phone", kFolder));
    Pointer().Tap(binding->confirmPhoneBtn.get());
    ASSERT_TRUE(Until([&] { return binding->state() == BindingUI::BindingState::ENTER_CODE; }));
    Pointer().Frames(5);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "binding_code", kFolder));
    Pointer().Tap(binding->backBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_BINDING); }));

    Pointer().Tap(Screen<SettingUI>(UIType::UI_SETTING)->changeCharacterBtn.get());
    ASSERT_TRUE(Ready(UIType::UI_CHANGE_ROLE));
    auto* change = Screen<ChangeRoleUI>(UIType::UI_CHANGE_ROLE);
    Pointer().Tap(change->btnList[2]->gameObject());  // a role with a price
    ASSERT_TRUE(Until([&] { return change->avatar->enabled(); }));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "change_role", kFolder));
    Pointer().Tap(change->backBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_CHANGE_ROLE); }));

    UI()->ShowUI(UIType::UI_LOGIN);
    ASSERT_TRUE(Ready(UIType::UI_LOGIN));
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "login", kFolder));
}

}  // namespace
}  // namespace screens_tests
