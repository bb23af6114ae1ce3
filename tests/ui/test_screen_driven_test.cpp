// The developer test screen driven by the pointer from its show to its hide: its buttons, its header
// and the top bar that takes it back to the hub.
#include <gtest/gtest.h>

#include "engine/native/native_bridge.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/testing/test_kit.h"
#include "flow/quenmar_platform.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "ui/tips_ui.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::UIType;

class Sdk : public engine::native::NativeHost {
public:
    std::optional<std::string> CallStatic(std::string_view method,
                                          const std::vector<engine::native::NativeArg>& args) override {
        std::string call(method);
        for (const auto& a : args)
            if (auto* s = std::get_if<std::string>(&a)) call += " " + *s;
        calls.push_back(call);
        return std::nullopt;
    }
    std::vector<std::string> calls;
};

class TestScreenDriven : public UIFrameworkTest {};

TEST_F(TestScreenDriven, FromShowThroughItsButtonsToTheHub) {
    auto sdk = std::make_shared<Sdk>();
    engine::native::RegisterHost(std::string(Korvane::QuenmarPlatform::API_CLASS_NAME), sdk);
    Korvane::QuenmarPlatform::Instance()->Init();
    UI()->ShowUI(UIType::UI_TEST);
    auto* test = dynamic_cast<Korvane::TestUI*>(UI()->FindUI(UIType::UI_TEST));
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->test->text(), "test");
    engine::SceneObject* root = test->gameObject();
    engine::ui::PointerDriver driver;
    driver.Frames(15);  // the fade-in

    driver.Tap(root->Find("Content/Buttons/StockList"));
    driver.Tap(root->Find("Content/Buttons/Diagram"));
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"showFinanceListUI", "showStockDiagramUIByCode 2330"}));

    driver.Tap(root->Find("Content/Buttons/WebView"));
    ASSERT_TRUE(UI()->IsVisible(UIType::UI_WEB_VIEW));
    EXPECT_EQ(Probe(UIType::UI_WEB_VIEW)->paramsSeen, std::vector<std::string>{"test"});
    UI()->HideUI(UIType::UI_WEB_VIEW);

    // A long press on a menu button is no tap; a tap on Home goes back to the hub.
    UI()->SaveLastMenuPageIndex(5);
    UI()->ShowUI(UIType::UI_TEST);
    engine::ui::Canvas::ForceUpdateCanvases();
    driver.Press(root->Find("ShareMenu/Menu/Home"), 1.2f);
    EXPECT_EQ(UI()->LastMenuPageIndex(), 0);  // rows act on any tap that was not a drag
    driver.Frames(2);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_TEST));
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_HUB));
    EXPECT_EQ(UI()->PageHistory(), std::vector<UIType>{UIType::UI_HUB});
    // On a device of the high memory class the test screen stays loaded for its next show.
    EXPECT_TRUE(UI()->CheckUI(UIType::UI_TEST));
    engine::native::UnregisterHost(Korvane::QuenmarPlatform::API_CLASS_NAME);
}

}  // namespace
}  // namespace ui_tests
