#pragma once
// The game from its entry against the local server with the real screens of the hub family (the shipped
// templates, not probes), driven by the pointer driver as a player would.

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/testing/test_kit.h"
#include "engine/ui/templates/component_registry.h"
#include "flow/flow_fixture.h"
#include "resources/center/resource_source.h"
#include "screens/hub/hub_screens.h"
#include "ui/table_text.h"
#include "ui/ui_base.h"

namespace screens_tests {

class Journey : public flow_tests::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The shipped resources, as the game reads them.
        Korvane::SetResourceSource(nullptr);
        engine::ui::SetTemplateSource(nullptr);
        Korvane::RegisterHubScreens();
        StartServer();
        StartHosts();
        RecordStages();
    }
    void Boot() { ASSERT_TRUE(engine::SceneManager::LoadScene(stockgame::kFirstScene)); }
    // A new player through the terms and role creation (avatar `avatar`), up to the hub shown and ready.
    void ToHub(int avatar = 0, const std::string& name = "股海新手");

    template <class T>
    static T* Screen(Korvane::UIType type) {
        return dynamic_cast<T*>(UI()->FindUI(type));
    }
    // Up, and done fading in.
    static bool Ready(Korvane::UIType type) {
        if (!IsShowing(type)) return false;
        Pointer().Frames(20);
        return IsShowing(type);
    }
    // Made on use: the event system belongs to the test's own engine.
    static engine::ui::PointerDriver Pointer() { return engine::ui::PointerDriver(); }
    static std::string TextOf(const engine::Ref<Korvane::TableText>& label) {
        return label ? label->text() : std::string("<none>");
    }
    static std::string TextOf(engine::SceneObject* go) {
        const auto* label = go ? go->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : std::string("<none>");
    }
};

}  // namespace screens_tests

#include "screens/hub/hub_ui.h"
#include "screens/login/create_role_ui.h"
#include "screens/login/login_screens.h"
#include "screens/role/role_button.h"
#include "screens/web/web_view_ui.h"
#include "engine/ui/widgets/input_field.h"

namespace screens_tests {

inline void Journey::ToHub(int avatar, const std::string& name) {
    Boot();
    ASSERT_TRUE(Until([] { return IsShowing(Korvane::UIType::UI_EULA); }));
    ASSERT_TRUE(Ready(Korvane::UIType::UI_EULA));
    Pointer().Tap(Screen<Korvane::EULAUI>(Korvane::UIType::UI_EULA)->confirmBtn.get());
    ASSERT_TRUE(Until([] { return IsShowing(Korvane::UIType::UI_CREATE_ROLE); }));
    ASSERT_TRUE(Ready(Korvane::UIType::UI_CREATE_ROLE));
    auto* role = Screen<Korvane::CreateRoleUI>(Korvane::UIType::UI_CREATE_ROLE);
    Pointer().Tap(role->btnList[static_cast<size_t>(avatar)]->gameObject());
    Pointer().Tap(role->inputField->gameObject());
    Pointer().Type(name);
    Pointer().Tap(role->registerBtn.get());
    ASSERT_TRUE(Until([&] { return InStage("HubStage") && IsShowing(Korvane::UIType::UI_HUB); }));
    ASSERT_TRUE(Until([] { return !IsShowing(Korvane::UIType::UI_LOADING); }));
    ASSERT_TRUE(Ready(Korvane::UIType::UI_HUB));
    // The announcement comes up once after the login, over the hub; the player closes it.
    ASSERT_TRUE(Until([] {
        return IsShowing(Korvane::UIType::UI_ANNOUNCEMENT) && Ready(Korvane::UIType::UI_ANNOUNCEMENT);
    }));
    Pointer().Tap(Screen<Korvane::AnnouncementUI>(Korvane::UIType::UI_ANNOUNCEMENT)->closeBtn.get());
    ASSERT_TRUE(Until([] { return !IsShowing(Korvane::UIType::UI_ANNOUNCEMENT); }));
}

}  // namespace screens_tests
