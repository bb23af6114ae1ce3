#pragma once
// A text input field. Selecting it (a press, or code) focuses it and raises onSelect; while focused, typed
// text (Input::inputString) is validated by the content type and the character limit and appended,
// Backspace deletes the last character, Return submits a single-line or multi-line-submit field (end edit,
// then submit) or starts a new line in a multi-line-newline one, and Escape restores the text it had when
// focused and ends the edit. Losing the selection ends the edit (onEndEdit). The caret stays at the end.
// The keyboard type is a record for the platform's on-screen keyboard.

#include <string>

#include "engine/core/enum_traits.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class InputType { Standard, AutoCorrect, Password };
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    enum class KeyboardType {
        Default,
        ASCIICapable,
        NumbersAndPunctuation,
        URL,
        NumberPad,
        PhonePad,
        NamePhonePad,
        EmailAddress,
        DecimalPad
    };

    const std::string& text() const noexcept { return text_; }
    void set_text(std::string t) { SetText(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { SetText(std::move(t), false); }

    Label* textComponent() const noexcept { return textComponent_.get(); }
    void set_textComponent(Label* l);
    Graphic* placeholder() const noexcept { return placeholder_.get(); }
    void set_placeholder(Graphic* g);

    // 0: no limit (counted in characters, not bytes).
    int characterLimit() const noexcept { return characterLimit_; }
    void set_characterLimit(int n);
    ContentType contentType() const noexcept { return contentType_; }
    void set_contentType(ContentType t);  // sets the line type, input type, keyboard and validation it implies
    LineType lineType = LineType::SingleLine;
    InputType inputType = InputType::Standard;
    KeyboardType keyboardType = KeyboardType::Default;
    CharacterValidation characterValidation = CharacterValidation::None;
    bool readOnly = false;
    bool restoreOriginalTextOnEscape = true;
    char32_t asteriskChar = U'*';

    bool isFocused() const noexcept { return focused_; }
    bool multiLine() const noexcept { return lineType != LineType::SingleLine; }
    void ActivateInputField();
    void DeactivateInputField();
    // The text as the label shows it (asterisks for passwords).
    std::string displayText() const;

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    UIEvent<std::string> onSubmit;
    UIEvent<std::string> onSelect;
    UIEvent<std::string> onDeselect;

    // The character `c` as it would be typed at the end of `text`, or 0 when refused.
    char32_t Validate(const std::string& text, char32_t c) const;

    void OnSelect(BaseEventData& d) override;
    void OnDeselect(BaseEventData& d) override;
    void OnUpdateSelected(BaseEventData& d) override;
    void OnPointerClick(PointerEventData& d) override;
    void OnSubmit(BaseEventData& d) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText(std::string t, bool notify);
    void Append(char32_t c);
    void UpdateLabel();
    void EndEdit(bool submit);

    std::string text_;
    std::string original_;
    Ref<Label> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
};
ENGINE_ENUM(InputField::ContentType, "InputField.ContentType", Standard, Autocorrected, IntegerNumber, DecimalNumber,
            Alphanumeric, Name, EmailAddress, Password, Pin, Custom)
ENGINE_ENUM(InputField::LineType, "InputField.LineType", SingleLine, MultiLineSubmit, MultiLineNewline)
ENGINE_ENUM(InputField::InputType, "InputField.InputType", Standard, AutoCorrect, Password)
ENGINE_ENUM(InputField::CharacterValidation, "InputField.CharacterValidation", None, Integer, Decimal, Alphanumeric,
            Name, EmailAddress)
ENGINE_ENUM(InputField::KeyboardType, "TouchScreenKeyboardType", Default, ASCIICapable, NumbersAndPunctuation, URL,
            NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad)

// UTF-8 of one code point.
std::string EncodeUtf8(char32_t c);

}  // namespace engine::ui
