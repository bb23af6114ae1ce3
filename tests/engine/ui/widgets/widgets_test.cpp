// Widgets driven by the pointer: buttons, toggles and groups, sliders, scrollbars and input fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/widgets/animator.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/testing/test_kit.h"
#include "engine/ui/widgets/toggle.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;

class WidgetsTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    SceneObject* canvas = nullptr;
    PointerDriver driver;
};

TEST_F(WidgetsTest, ButtonClicksWhenInteractableAndShowsItsState) {
    auto* go = MakeImage("Button", canvas);
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(nullptr, [&] { ++clicks; });
    driver.Tap(go);
    EXPECT_EQ(clicks, 1);

    button->set_interactable(false);
    driver.Tap(go);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    driver.Frames(10);  // the tint fades over 0.1 s
    EXPECT_EQ(go->GetComponent<Image>()->tint(), button->colors.disabledColor);

    // A canvas group above can take interaction away too.
    button->set_interactable(true);
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    driver.Tap(go);
    EXPECT_EQ(clicks, 1);
    group->interactable = true;

    // While pressed it tints with the pressed colour (after the fade).
    driver.Down(PointerDriver::CenterOf(go));
    driver.Frames(10);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_NEAR(go->GetComponent<Image>()->tint().r, button->colors.pressedColor.r, 1e-3f);
    driver.Up(PointerDriver::CenterOf(go));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, ButtonWithAnimationTransitionSetsTriggers) {
    auto* go = MakeImage("Button", canvas);
    auto* animator = go->AddComponent<Animator>();
    auto* button = go->AddComponent<Button>();
    button->transition = Selectable::Transition::Animation;
    button->set_interactable(false);
    button->set_interactable(true);
    EXPECT_EQ(animator->triggerLog(), (std::vector<std::string>{"Disabled", "Normal"}));
    EXPECT_TRUE(animator->IsTriggerSet("Normal"));
    EXPECT_FALSE(animator->IsTriggerSet("Disabled"));
}

TEST_F(WidgetsTest, TogglesFlipAndGroupsKeepOneOn) {
    auto* groupGo = MakeUI("Group", canvas);
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* go = MakeImage(std::string("T") + std::to_string(i), groupGo, {static_cast<float>(i) * 200 - 200, 0});
        auto* mark = MakeImage("Mark", go, {0, 0}, {20, 20});
        auto* t = go->AddComponent<Toggle>();
        t->set_graphic(mark->GetComponent<Image>());
        t->SetIsOnWithoutNotify(i == 0);
        t->set_group(group);
        t->onValueChanged.AddListener(
            nullptr, [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    driver.Tap(toggles[2]->gameObject());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    driver.Frames(10);
    EXPECT_FLOAT_EQ(toggles[2]->graphic()->tint().a, 1);
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->tint().a, 0);

    // The one that is on cannot be switched off without allowSwitchOff.
    changes.clear();
    driver.Tap(toggles[2]->gameObject());
    EXPECT_TRUE(toggles[2]->isOn());
    group->allowSwitchOff = true;
    driver.Tap(toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());

    // A toggle without a group flips freely.
    auto* lone = MakeImage("Lone", canvas, {0, 400})->AddComponent<Toggle>();
    driver.Tap(lone->gameObject());
    EXPECT_FALSE(lone->isOn());
}

TEST_F(WidgetsTest, SliderTakesItsValueFromThePointerAndShowsIt) {
    // A 400-wide slider with a fill area and a handle area as its children.
    auto* go = MakeImage("Slider", canvas, {0, 0}, {400, 40});
    auto* fillArea = MakeUI("FillArea", go);
    Rect(fillArea)->set_anchorMin({0, 0});
    Rect(fillArea)->set_anchorMax({1, 1});
    Rect(fillArea)->set_sizeDelta({0, 0});
    auto* fill = MakeImage("Fill", fillArea);
    auto* slider = go->AddComponent<Slider>();
    slider->set_fillRect(Rect(fill));
    slider->set_minValue(0);
    slider->set_maxValue(10);
    std::vector<float> values;
    slider->onValueChanged.AddListener(nullptr, [&](float v) { values.push_back(v); });

    driver.Tap(PointerDriver::CenterOf(go) + Vector2{100, 0});  // three quarters along
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(Rect(fill)->anchorMax().x, 0.75f);

    slider->set_wholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 8);  // rounded
    driver.Drag(PointerDriver::CenterOf(go), PointerDriver::CenterOf(go) + Vector2{-300, 0}, 4);
    EXPECT_FLOAT_EQ(slider->value(), 0);  // clamped at the end
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(values.back(), 0);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);

    slider->set_direction(Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(Rect(fill)->anchorMin().x, 0.7f);
}

TEST_F(WidgetsTest, ScrollbarHandleDragsAndSteps) {
    auto* go = MakeImage("Scrollbar", canvas, {0, 0}, {40, 400});
    auto* area = MakeUI("Area", go);
    Rect(area)->set_anchorMin({0, 0});
    Rect(area)->set_anchorMax({1, 1});
    Rect(area)->set_sizeDelta({0, 0});
    auto* handle = MakeImage("Handle", area);
    Rect(handle)->set_sizeDelta({0, 0});
    auto* bar = go->AddComponent<Scrollbar>();
    bar->set_direction(Scrollbar::Direction::BottomToTop);
    bar->set_handleRect(Rect(handle));
    bar->set_size(0.25f);
    EXPECT_FLOAT_EQ(Rect(handle)->anchorMax().y, 0.25f);
    // The handle (bottom quarter, 100 high) dragged up by 150 of the remaining 300: value 0.5.
    const Vector2 grab = PointerDriver::CenterOf(handle);
    driver.Drag(grab, grab + Vector2{0, 150}, 5);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(Rect(handle)->anchorMin().y, 0.375f, 1e-3f);
    bar->set_numberOfSteps(3);
    bar->set_value(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

class InputFieldTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        fieldGo = MakeImage("Field", canvas, {0, 0}, {400, 80});
        auto* textGo = MakeUI("Text", fieldGo);
        label = textGo->AddComponent<Label>();
        auto* placeholderGo = MakeUI("Placeholder", fieldGo);
        placeholder = placeholderGo->AddComponent<Label>();
        field = fieldGo->AddComponent<InputField>();
        field->set_textComponent(label);
        field->set_placeholder(placeholder);
        field->onValueChanged.AddListener(nullptr, [this](const std::string& s) { log_.push_back("value " + s); });
        field->onEndEdit.AddListener(nullptr, [this](const std::string& s) { log_.push_back("end " + s); });
        field->onSubmit.AddListener(nullptr, [this](const std::string& s) { log_.push_back("submit " + s); });
        field->onSelect.AddListener(nullptr, [this](const std::string& s) { log_.push_back("select " + s); });
    }
    SceneObject* fieldGo = nullptr;
    Label* label = nullptr;
    Label* placeholder = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> log_;
};

TEST_F(InputFieldTest, TypingEditsAndSubmitEndsTheEdit) {
    EXPECT_TRUE(placeholder->enabled());
    driver.Tap(fieldGo);
    EXPECT_TRUE(field->isFocused());
    driver.Type("ab");
    EXPECT_EQ(label->text(), "ab");
    EXPECT_FALSE(placeholder->enabled());
    driver.Key(KeyCode::Backspace);
    driver.Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log_, (std::vector<std::string>{"select ", "value a", "value ab", "value a", "end a", "submit a"}));
}

TEST_F(InputFieldTest, LosingTheSelectionEndsTheEditAndEscapeRestores) {
    auto* elsewhere = MakeImage("Elsewhere", canvas, {0, 500});
    elsewhere->AddComponent<Button>();
    field->SetTextWithoutNotify("keep");
    driver.Tap(fieldGo);
    driver.Type("!");
    driver.Tap(elsewhere);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log_.back(), "end keep!");

    log_.clear();
    driver.Tap(fieldGo);
    driver.Type("xx");
    driver.Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "keep!");
    EXPECT_EQ(log_.back(), "end keep!");
}

TEST_F(InputFieldTest, ContentTypesAndLimitsFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed, expected, shown;
    };
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23", "1.23"},
        {InputField::ContentType::Alphanumeric, 0, "a-b_1 2", "ab12", "ab12"},
        {InputField::ContentType::Standard, 3,
         "\xe5\x8f\xb0\xe7\x81\xa3"
         "ab",
         "\xe5\x8f\xb0\xe7\x81\xa3"
         "a",
         "\xe5\x8f\xb0\xe7\x81\xa3"
         "a"},
        {InputField::ContentType::Pin, 0, "12ab34", "1234", "****"},
        {InputField::ContentType::EmailAddress, 0, "a@b@c..d", "a@bc.d", "a@bc.d"},
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify("");
        field->set_contentType(c.type);
        field->set_characterLimit(c.limit);
        driver.Tap(fieldGo);
        driver.Type(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.typed;
        EXPECT_EQ(label->text(), c.shown) << c.typed;
        field->DeactivateInputField();
    }
    EXPECT_EQ(field->keyboardType, InputField::KeyboardType::EmailAddress);
}

TEST_F(InputFieldTest, MultiLineNewlineKeepsReturnAsText) {
    field->lineType = InputField::LineType::MultiLineNewline;
    driver.Tap(fieldGo);
    driver.Type("a");
    driver.Key(KeyCode::Return);
    driver.Type("b");
    EXPECT_EQ(field->text(), "a\nb");
    EXPECT_TRUE(field->isFocused());
}

}  // namespace
