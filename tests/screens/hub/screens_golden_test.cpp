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
#include "screens/role/role_button.h"
#include "screens/web/web_view_ui.h"
#include "support/golden.h"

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

}  // namespace
}  // namespace screens_tests
