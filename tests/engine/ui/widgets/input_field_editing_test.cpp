// Editing in an input field: the caret and selection under keys and the pointer, deletion by character,
// clipboard, the character limit while inserting, content types at the caret, and the input method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/native/device.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/testing/test_kit.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;

class InputFieldEditingTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto* canvas = MakeCanvas();
        fieldGo = MakeImage("Field", canvas, {0, 0}, {400, 80});
        label = MakeUI("Text", fieldGo, {0, 0}, {400, 80})->AddComponent<Label>();
        label->set_fontSize(20);
        field = fieldGo->AddComponent<InputField>();
        field->set_textComponent(label);
        field->onValueChanged.AddListener(nullptr, [this](const std::string& s) { changes.push_back(s); });
        driver.Tap(fieldGo);
    }
    void TearDown() override {
        engine::SetClipboard("");
        UITest::TearDown();
    }
    void Press(KeyCode key, unsigned mods = kModNone) {
        Input::InjectKeyDown(key, mods);
        Frame();
        Input::InjectKeyUp(key);
        Frame();
    }
    void Type(const std::string& text) { driver.Type(text); }

    SceneObject* fieldGo = nullptr;
    Label* label = nullptr;
    InputField* field = nullptr;
    PointerDriver driver;
    std::vector<std::string> changes;
};

TEST_F(InputFieldEditingTest, KeysMoveTheCaretSelectAndDeleteByCharacter) {
    Type("台積電2330");
    EXPECT_EQ(field->caretPosition(), 7);
    Press(KeyCode::Home);
    Press(KeyCode::RightArrow);
    Type("灣");
    EXPECT_EQ(field->text(), "台灣積電2330");
    Press(KeyCode::Delete);
    EXPECT_EQ(field->text(), "台灣電2330");
    Press(KeyCode::End);
    Press(KeyCode::LeftArrow, kModShift);
    Press(KeyCode::LeftArrow, kModShift);
    EXPECT_EQ(field->selectionAnchorPosition(), 7);
    EXPECT_EQ(field->caretPosition(), 5);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "台灣電23");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "台灣電2");
    EXPECT_EQ(label->text(), "台灣電2");
    EXPECT_EQ(changes.back(), "台灣電2");
}

TEST_F(InputFieldEditingTest, SelectAllCopyCutAndPasteUseTheClipboard) {
    Type("買進 1000");
    Press(KeyCode::A, kModControl);
    Press(KeyCode::C, kModControl);
    EXPECT_EQ(engine::GetClipboard(), "買進 1000");
    Press(KeyCode::End);
    Press(KeyCode::LeftArrow, kModShift);
    Press(KeyCode::LeftArrow, kModShift);
    Press(KeyCode::X, kModControl);
    EXPECT_EQ(engine::GetClipboard(), "00");
    EXPECT_EQ(field->text(), "買進 10");
    // A paste goes in at the caret; line feeds are dropped in a single-line field.
    engine::SetClipboard("5\n0");
    Press(KeyCode::Home);
    Press(KeyCode::V, kModControl);
    EXPECT_EQ(field->text(), "50買進 10");
    Press(KeyCode::Insert, kModShift);
    EXPECT_EQ(field->text(), "5050買進 10");
}

TEST_F(InputFieldEditingTest, PasswordsAreNeverCopiedAndReadOnlyFieldsNeverChange) {
    field->set_contentType(InputField::ContentType::Password);
    Type("secret");
    EXPECT_EQ(label->text(), "******");
    engine::SetClipboard("before");
    Press(KeyCode::A, kModControl);
    Press(KeyCode::C, kModControl);
    Press(KeyCode::X, kModControl);
    EXPECT_EQ(engine::GetClipboard(), "before");
    EXPECT_EQ(field->text(), "secret");

    field->readOnly = true;
    Press(KeyCode::Backspace);
    Press(KeyCode::V, kModControl);
    Type("x");
    EXPECT_EQ(field->text(), "secret");
}

TEST_F(InputFieldEditingTest, TheLimitAndTheContentTypeApplyAtTheCaret) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string start;
        int caret;
        std::string typed, expected;
    };
    const Case cases[] = {
        // The limit counts characters wherever they go in.
        {InputField::ContentType::Standard, 4, "台積", 1, "電電電", "台電電積"},
        // A minus sign only at the very start, and only one.
        {InputField::ContentType::IntegerNumber, 0, "12", 1, "-3", "132"},
        {InputField::ContentType::IntegerNumber, 0, "12", 0, "-", "-12"},
        {InputField::ContentType::DecimalNumber, 0, "1.5", 1, ".0", "10.5"},
        // Names start their words with a capital wherever the caret is.
        {InputField::ContentType::Name, 0, "Ann Lee", 4, "b", "Ann BLee"},
        {InputField::ContentType::EmailAddress, 0, "a@b.c", 1, "@x", "ax@b.c"},
    };
    for (const Case& c : cases) {
        field->set_contentType(c.type);
        field->set_characterLimit(c.limit);
        field->SetTextWithoutNotify(c.start);
        field->set_caretPosition(c.caret);
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.start << " + " << c.typed;
    }
}

TEST_F(InputFieldEditingTest, ThePreEditShowsUntilTheInputMethodCommits) {
    Type("搜尋");
    Input::InjectComposition("ㄊㄞˊ", 3);
    Frame();
    EXPECT_EQ(field->text(), "搜尋");
    EXPECT_EQ(label->text(), "搜尋ㄊㄞˊ");
    EXPECT_EQ(field->displayedCaret(), 5u);
    EXPECT_EQ(field->compositionLength(), 3u);
    EXPECT_EQ(changes.size(), 2u);  // the pre-edit changes nothing
    Input::InjectComposition("", 0);
    Input::InjectText("台");
    Frame();
    EXPECT_EQ(field->text(), "搜尋台");
    EXPECT_EQ(label->text(), "搜尋台");
    EXPECT_EQ(field->compositionLength(), 0u);
    // Ending the edit drops a pre-edit that never committed.
    Input::InjectComposition("ㄍ", 1);
    Frame();
    field->DeactivateInputField();
    EXPECT_EQ(label->text(), "搜尋台");
}

TEST_F(InputFieldEditingTest, APressPlacesTheCaretUnderThePointer) {
    Type("abcdefgh");
    // The default measurer reads one line from the rect's left edge: ASCII advances half the font size.
    const Vector2 center = PointerDriver::CenterOf(fieldGo);
    driver.Tap(center + Vector2{-200 + 31, 0});  // between "abc" and "d" (30 pixels in)
    EXPECT_EQ(field->caretPosition(), 3);
    Type("X");
    EXPECT_EQ(field->text(), "abcXdefgh");
}

}  // namespace
