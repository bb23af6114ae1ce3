#include "engine/ui/input_field.h"

#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

namespace engine::ui {
namespace {

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Removes the last code point.
void PopBack(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

}  // namespace

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::set_textComponent(Label* l) {
    textComponent_ = l;
    UpdateLabel();
}

void InputField::set_placeholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::set_characterLimit(int n) {
    characterLimit_ = std::max(n, 0);
    if (characterLimit_ > 0 && CodePoints(text_) > static_cast<size_t>(characterLimit_)) {
        std::string t = text_;
        while (CodePoints(t) > static_cast<size_t>(characterLimit_)) PopBack(t);
        set_text(std::move(t));
    }
}

void InputField::set_contentType(ContentType t) {
    contentType_ = t;
    switch (t) {
        case ContentType::Standard:
            inputType = InputType::Standard;
            keyboardType = KeyboardType::Default;
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::Autocorrected:
            inputType = InputType::AutoCorrect;
            keyboardType = KeyboardType::Default;
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::NumberPad;
            characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::NumbersAndPunctuation;
            characterValidation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::ASCIICapable;
            characterValidation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::NamePhonePad;
            characterValidation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            lineType = LineType::SingleLine;
            inputType = InputType::Standard;
            keyboardType = KeyboardType::EmailAddress;
            characterValidation = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            lineType = LineType::SingleLine;
            inputType = InputType::Password;
            keyboardType = KeyboardType::Default;
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::Pin:
            lineType = LineType::SingleLine;
            inputType = InputType::Password;
            keyboardType = KeyboardType::NumberPad;
            characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::Custom:
            break;
    }
    UpdateLabel();
}

char32_t InputField::Validate(const std::string& text, char32_t c) const {
    if (c == 0) return 0;
    const bool empty = text.empty();
    switch (characterValidation) {
        case CharacterValidation::None:
            return c;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal:
            if (IsDigit(c)) return c;
            if (c == '-' && empty) return c;
            if ((c == '.' || c == ',') && characterValidation == CharacterValidation::Decimal &&
                text.find_first_of(".,") == std::string::npos)
                return c;
            return 0;
        case CharacterValidation::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
        case CharacterValidation::Name: {
            const char last = empty ? '\0' : text.back();
            if (c == ' ') return !empty && last != ' ' && last != '\'' ? c : 0;
            if (c == '\'') return !empty && last != ' ' && last != '\'' && text.find('\'') == std::string::npos ? c : 0;
            if (IsDigit(c) || c < 0x20 || (c < 0x80 && !IsAsciiLetter(c))) return 0;
            // Words start with a capital.
            if (IsAsciiLetter(c) && (empty || last == ' ')) return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            if (IsAsciiLetter(c) && c >= 'A' && c <= 'Z' && last != ' ' && last != '\'') return c - 'A' + 'a';
            return c;
        }
        case CharacterValidation::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return c;
            if (c == '@') return text.find('@') == std::string::npos ? c : 0;
            static constexpr std::string_view kAllowed = "!#$%&'*+-/=?^_`{|}~";
            if (c < 0x80 && kAllowed.find(static_cast<char>(c)) != std::string_view::npos) return c;
            if (c == '.') return !empty && text.back() != '.' ? c : 0;
            return 0;
        }
    }
    return 0;
}

void InputField::SetText(std::string t, bool notify) {
    if (characterLimit_ > 0)
        while (CodePoints(t) > static_cast<size_t>(characterLimit_)) PopBack(t);
    if (t == text_) return;
    text_ = std::move(t);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

std::string InputField::displayText() const {
    if (inputType != InputType::Password) return text_;
    std::string out;
    const std::string star = EncodeUtf8(asteriskChar);
    for (size_t i = 0, n = CodePoints(text_); i < n; ++i) out += star;
    return out;
}

void InputField::UpdateLabel() {
    if (Label* l = textComponent_.get()) l->set_text(displayText());
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
}

void InputField::Append(char32_t c) {
    if (readOnly) return;
    if (characterLimit_ > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit_)) return;
    const char32_t v = Validate(text_, c);
    if (v == 0) return;
    set_text(text_ + EncodeUtf8(v));
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::EndEdit(bool submit) {
    Ref<InputField> self(this);
    DeactivateInputField();
    if (submit && self) onSubmit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& d) {
    Selectable::OnSelect(d);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& d) {
    Ref<InputField> self(this);
    DeactivateInputField();
    if (!self) return;
    Selectable::OnDeselect(d);
    onDeselect.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData& d) {
    // Return while focused is handled with the typed keys; a submit on an unfocused field focuses it.
    if (!focused_) {
        ActivateInputField();
        d.Use();
    }
}

void InputField::OnUpdateSelected(BaseEventData& d) {
    if (!focused_) return;
    Ref<InputField> self(this);
    d.Use();  // keys go to the text, not to navigation
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (restoreOriginalTextOnEscape) set_text(original_);
        if (self) EndEdit(false);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !readOnly && !text_.empty()) {
        std::string t = text_;
        PopBack(t);
        set_text(std::move(t));
        if (!self) return;
    }
    for (char32_t c : DecodeUtf8(Input::inputString())) {
        if (!self || !focused_) return;
        if (c == '\b') continue;  // Backspace arrives as a key
        if (c == '\n' || c == '\r') {
            if (lineType == LineType::MultiLineNewline) {
                if (characterValidation == CharacterValidation::None) Append('\n');
                continue;
            }
            EndEdit(true);
            return;
        }
        if (c == '\t' || c < 0x20) continue;
        Append(c);
    }
    if (self && focused_ && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))) {
        if (lineType == LineType::MultiLineNewline) {
            if (characterValidation == CharacterValidation::None) Append('\n');
        } else {
            EndEdit(true);
        }
    }
}

}  // namespace engine::ui
