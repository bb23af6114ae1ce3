#pragma once
// A text input field. Selecting it (a press, or code) focuses it and raises onSelect; while focused, the
// frame's keyboard events edit it in order (input/text_editor.h): typed text replaces the selection at
// the caret, each character validated by the content type, up to the character limit (in characters);
// Backspace and Delete remove the selection or one character; the arrows, Home and End move the caret
// (with Shift they extend the selection); Ctrl+A selects all, Ctrl+C / Ctrl+X copy and cut (not in a
// password field) and Ctrl+V or Shift+Insert pastes from the device clipboard (line feeds dropped in a
// single-line field). The input method's pre-edit is shown in place of the selection until it commits.
// Return submits a single-line or multi-line-submit field (end edit, then submit) or starts a new line in
// a multi-line-newline one, and Escape restores the text it had when focused and ends the edit. Losing
// the selection ends the edit (onEndEdit). A press places the caret under the pointer. The keyboard type
// is a record for the platform's on-screen keyboard.

#include <string>

#include "engine/core/enum_traits.h"
#include "engine/input/text_editor.h"
#include "engine/text/utf8.h"
#include "engine/ui/events/input.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/events/ui_event.h"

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
    // The text as the label shows it (asterisks for passwords), the pre-edit included.
    std::string displayText() const;

    // Caret and selection, in characters of the text.
    int caretPosition() const noexcept { return static_cast<int>(editor_.caret()); }
    void set_caretPosition(int pos);
    int selectionAnchorPosition() const noexcept { return static_cast<int>(editor_.anchor()); }
    void set_selectionAnchorPosition(int pos);
    int selectionFocusPosition() const noexcept { return caretPosition(); }
    void set_selectionFocusPosition(int pos) { set_caretPosition(pos); }
    std::string compositionString() const { return EncodeUtf8(editor_.composition()); }
    // For drawing, in characters of displayText(): the caret, the selection and the pre-edit.
    size_t displayedCaret() const noexcept { return editor_.displayedCaret(); }
    size_t displayedSelectionStart() const noexcept {
        return editor_.composition().empty() ? editor_.selectionStart() : 0;
    }
    size_t displayedSelectionEnd() const noexcept { return editor_.composition().empty() ? editor_.selectionEnd() : 0; }
    size_t compositionStart() const noexcept { return editor_.compositionStart(); }
    size_t compositionLength() const noexcept { return editor_.composition().size(); }
    // Unscaled time of the last edit or caret move: the caret blinks from then on.
    float caretBlinkStart() const noexcept { return blinkStart_; }

    Color caretColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
    bool customCaretColor = false;  // otherwise the caret takes the text's colour
    Color selectionColor{168 / 255.0f, 206 / 255.0f, 1, 192 / 255.0f};
    int caretWidth = 1;
    float caretBlinkRate = 0.85f;  // blinks a second; 0: steady

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    UIEvent<std::string> onSubmit;
    UIEvent<std::string> onSelect;
    UIEvent<std::string> onDeselect;

    // The character `c` as it would be typed at `pos` (in characters) of `text`, or 0 when refused.
    char32_t Validate(const std::u32string& text, size_t pos, char32_t c) const;
    // The same at the end of the text.
    char32_t Validate(const std::string& text, char32_t c) const;

    void OnSelect(BaseEventData& d) override;
    void OnDeselect(BaseEventData& d) override;
    void OnUpdateSelected(BaseEventData& d) override;
    void OnPointerClick(PointerEventData& d) override;
    void OnPointerDown(PointerEventData& d) override;
    void OnSubmit(BaseEventData& d) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText(std::string t, bool notify);
    // Typed text: false when it ended the edit (a line feed submitting the field).
    bool Type(const std::string& utf8);
    bool KeyPressed(const KeyboardEvent& e);
    void Insert(std::u32string_view chars);
    void Edited(bool changed);
    void UpdateLabel();
    void EndEdit(bool submit);

    std::string text_;
    input::TextEditor editor_;
    float blinkStart_ = 0;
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

}  // namespace engine::ui
