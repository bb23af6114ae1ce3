/*
 * Keyboard, pointer and code input is turned into edits of one text, which is mirrored in a label.
 * User edits go to editor_ first, then Edited copies the result to text_, refreshes the label and
 * tells listeners; SetText runs the other way, from text_ to editor_. Key events are taken in
 * OnUpdateSelected while the field is focused, and ActivateInputField and DeactivateInputField
 * open and close that phase. Listeners may destroy or unfocus the field, so methods that go on
 * after a callback hold a Ref to it and check it before touching members.
 */
#include "engine/ui/widgets/input_field.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/native/device.h"
#include "engine/text/utf8.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input.h"
#include "engine/ui/layout/rect_transform_utility.h"

namespace engine::ui {
namespace {

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so "é" (C3 A9) counts as 1.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Editing ends before the base is disabled, so onEndEdit is still sent for a field switched
    // off in mid-edit.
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
    // Zero means no limit, and negative values become zero.
    characterLimit_ = std::max(n, 0);
    if (characterLimit_ > 0 && CodePoints(text_) > static_cast<size_t>(characterLimit_)) {
        // Trimmed in a copy, so text_ still holds the old value when set_text receives the new
        // one.
        std::string t = text_;
        while (CodePoints(t) > static_cast<size_t>(characterLimit_)) PopLastCodePoint(t);
        set_text(std::move(t));
    }
}

void InputField::set_contentType(ContentType t) {
    contentType_ = t;
    // Each type presets the fields that the rest of the code reads. Standard and Autocorrected
    // leave lineType alone, so they can be multi-line, and Custom leaves all the settings as they
    // are. Text already in the field is not checked against the new validation.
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

// Returns the character to insert, perhaps with its case changed, or 0 to refuse it. The text and
// pos describe the state before the insertion.
char32_t InputField::Validate(const std::u32string& text, size_t pos, char32_t c) const {
    if (c == 0) return 0;
    // A position past the end counts as the end, which keeps text[pos - 1] in range.
    pos = std::min(pos, text.size());
    const bool first = pos == 0;
    const char32_t last = first ? 0 : text[pos - 1];
    auto has = [&](char32_t x) { return text.find(x) != std::u32string::npos; };
    switch (characterValidation) {
        case CharacterValidation::None:
            return c;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal:
            if (IsDigit(c)) return c;
            // A minus is taken only at the very start and not in front of another: with "-5" and
            // the caret at 0 it is refused.
            if (c == '-' && first && (text.empty() || text[0] != '-')) return c;
            // Point and comma share one allowance, so "1,5" takes no further separator of either
            // kind.
            if ((c == '.' || c == ',') && characterValidation == CharacterValidation::Decimal && !has('.') && !has(','))
                return c;
            return 0;
        case CharacterValidation::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
        case CharacterValidation::Name: {
            // A space needs a character before it that is neither a space nor an apostrophe.
            if (c == ' ') return !first && last != ' ' && last != '\'' ? c : 0;
            // One apostrophe per text, and not at the start of a word.
            if (c == '\'') return !first && last != ' ' && last != '\'' && !has('\'') ? c : 0;
            // Digits, control characters and ASCII punctuation are refused, while characters from
            // 0x80 up, such as "é", pass with their case unchanged.
            if (IsDigit(c) || c < 0x20 || (c < 0x80 && !IsAsciiLetter(c))) return 0;
            // Words start with a capital.
            if (IsAsciiLetter(c) && (first || last == ' ')) return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            // Capitals inside a word are lowered, so typing "mCDONALD" gives "Mcdonald"; after an
            // apostrophe the case is kept, so "O'Brien" stays.
            if (IsAsciiLetter(c) && c >= 'A' && c <= 'Z' && last != ' ' && last != '\'') return c - 'A' + 'a';
            return c;
        }
        case CharacterValidation::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return c;
            if (c == '@') return !has('@') ? c : 0;
            // "@" and "." are not listed because they have rules of their own.
            static constexpr std::string_view kAllowed = "!#$%&'*+-/=?^_`{|}~";
            if (c < 0x80 && kAllowed.find(static_cast<char>(c)) != std::string_view::npos) return c;
            // A dot may not come first or touch another dot on either side: in "a.b", one typed at
            // position 1 is refused because text[1] is a dot.
            if (c == '.') return !first && last != '.' && (pos >= text.size() || text[pos] != '.') ? c : 0;
            return 0;
        }
    }
    return 0;
}

// Judges the character as if it were typed at the end of the text.
char32_t InputField::Validate(const std::string& text, char32_t c) const {
    const std::u32string t = DecodeUtf8(text);
    return Validate(t, t.size(), c);
}

void InputField::SetText(std::string t, bool notify) {
    // Cut to the limit before the comparison, so a longer text that trims to the present one
    // causes no event. Validation is not applied to text set this way.
    if (characterLimit_ > 0)
        while (CodePoints(t) > static_cast<size_t>(characterLimit_)) PopLastCodePoint(t);
    if (t == text_) return;
    text_ = std::move(t);
    // The editor and the label are brought up to date before listeners run, so a listener sees a
    // consistent field.
    editor_.SetText(text_);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::set_caretPosition(int pos) {
    // Raised to 0 first, since a negative int would turn into a huge size_t. Restarting the blink
    // gives the moved caret a fresh cycle.
    editor_.SetCaret(static_cast<size_t>(std::max(pos, 0)), false);
    blinkStart_ = Time::unscaledTime();
}

void InputField::set_selectionAnchorPosition(int pos) {
    // The anchor moves while the caret stays where it is.
    editor_.Select(static_cast<size_t>(std::max(pos, 0)), editor_.caret());
    blinkStart_ = Time::unscaledTime();
}

std::string InputField::displayText() const {
    const std::u32string shown = editor_.Displayed();
    if (inputType != InputType::Password) return EncodeUtf8(shown);
    std::string out;
    const std::string star = EncodeUtf8(asteriskChar);
    // One mask character for each code point shown, so the length remains visible: "añb" gives
    // three.
    for (size_t i = 0; i < shown.size(); ++i) out += star;
    return out;
}

void InputField::UpdateLabel() {
    if (Label* l = textComponent_.get()) {
        // Caret places count visible characters, so the field's text is never read as markup; a single
        // line runs on past the box (the renderer scrolls it to the caret) instead of wrapping.
        l->set_supportRichText(false);
        if (!multiLine()) l->set_horizontalOverflow(HorizontalWrapMode::Overflow);
        l->set_text(displayText());
    }
    // A pre-edit leaves text_ empty but already fills the label, so the placeholder must hide for
    // it as well.
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty() && editor_.composition().empty());
}

// Called after each operation on editor_, with whether the text changed. A caret move or pre-edit
// passes false: the label is refreshed, but text_ stays and no event is sent.
void InputField::Edited(bool changed) {
    blinkStart_ = Time::unscaledTime();
    if (!changed) {
        UpdateLabel();
        return;
    }
    text_ = editor_.Utf8();
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::Insert(std::u32string_view chars) {
    if (readOnly) return;
    // One character at a time, each change reported, as typing them one by one would.
    Ref<InputField> self(this);
    // The editor calls this with its own text and position, so the rules see where the character
    // will land.
    auto validate = [this](const std::u32string& t, size_t pos, char32_t c) { return Validate(t, pos, c); };
    bool first = true;
    for (char32_t c : chars) {
        // A listener of the previous character may have destroyed the field.
        if (!self) return;
        // The first character replaces the selection even when it is refused.
        const bool changed = editor_.Insert(std::u32string_view(&c, 1), static_cast<size_t>(characterLimit_), validate);
        // The first character is reported even without a change, so that the label and the blink
        // are refreshed after a refused one.
        if (changed || first) Edited(changed);
        first = false;
    }
}

void InputField::ActivateInputField() {
    // Already being focused is a no-op, so a press that selects and a click that follows send
    // onSelect once.
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Kept for Escape, which can put this text back.
    original_ = text_;
    blinkStart_ = Time::unscaledTime();
    onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callbacks, so a listener that ends editing again returns at once.
    focused_ = false;
    if (!editor_.composition().empty()) {
        // An unfinished pre-edit is dropped, not added to the text, and the label has to lose it
        // too.
        editor_.ClearComposition();
        UpdateLabel();
    }
    // Placing the caret where it already is, without extending, drops the selection.
    editor_.SetCaret(editor_.caret(), false);
    onEndEdit.Invoke(text_);
}

void InputField::EndEdit(bool submit) {
    Ref<InputField> self(this);
    DeactivateInputField();
    // onEndEdit comes before onSubmit, and its listener may have destroyed the field.
    if (submit && self) onSubmit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& d) {
    Selectable::OnSelect(d);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& d) {
    Ref<InputField> self(this);
    // Listeners get onEndEdit first and onDeselect last, provided the field survives the first.
    DeactivateInputField();
    if (!self) return;
    Selectable::OnDeselect(d);
    onDeselect.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& d) {
    Ref<InputField> self(this);
    Selectable::OnPointerDown(d);
    // The press just places the caret; focus comes through OnSelect or OnPointerClick.
    if (!self || d.button != PointerEventData::InputButton::Left) return;
    Label* l = textComponent_.get();
    if (!l || !l->rectTransform()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(l->rectTransform(), d.position, d.pressEventCamera(),
                                                                  local))
        return;
    // The pre-edit is not part of the text: a press commits nothing and places the caret in the text.
    if (!editor_.composition().empty()) return;
    editor_.SetCaret(l->CaretIndexAt(local), false);
    // No text changed, but the label and the caret's blink are refreshed.
    Edited(false);
}

void InputField::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData& d) {
    // Return while focused is handled with the typed keys; a submit on an unfocused field focuses it.
    if (!focused_) {
        ActivateInputField();
        // Marks the submit as used up by the focusing.
        d.Use();
    }
}

// Returns whether the field still takes input, so the caller knows when to stop handing it events.
bool InputField::Type(const std::string& utf8) {
    Ref<InputField> self(this);
    // Typed text is what the input method commits: its pre-edit is over.
    editor_.ClearComposition();
    // Printable characters are gathered and inserted in front of each line break. On a single
    // line, "ab\ncd" inserts "ab", submits it and drops "cd".
    std::u32string run;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == '\n' || c == '\r') {
            if (!run.empty()) Insert(run);
            run.clear();
            // Listeners called by the insert may have destroyed or unfocused the field, and a
            // submit must not follow then.
            if (!self || !focused_) return false;
            if (lineType == LineType::MultiLineNewline) {
                // The other validations refuse a line break, yet trying one would still delete the
                // selection, so it is not tried.
                if (characterValidation == CharacterValidation::None) Insert(U"\n");
                continue;
            }
            EndEdit(true);
            return false;
        }
        if (c == '\t' || c < 0x20 || c == 0x7F) continue;  // Backspace and the like arrive as keys
        run += c;
    }
    if (!run.empty()) Insert(run);
    return self && focused_;
}

// Returns false once editing has ended or the field is gone. Keys without a case here change
// nothing.
bool InputField::KeyPressed(const KeyboardEvent& e) {
    Ref<InputField> self(this);
    const bool shift = (e.modifiers & kModShift) != 0;
    const bool action = (e.modifiers & (kModControl | kModCommand)) != 0;
    const bool password = inputType == InputType::Password;
    switch (e.key) {
        case KeyCode::Escape:
            // Restoring can call listeners, hence the check of self on the next line. The edit
            // ends without onSubmit.
            if (restoreOriginalTextOnEscape) set_text(original_);
            if (self) EndEdit(false);
            return false;
        case KeyCode::Backspace:
            if (!readOnly) Edited(editor_.DeleteBackward());
            break;
        case KeyCode::Delete:
            if (!readOnly) Edited(editor_.DeleteForward());
            break;
        case KeyCode::LeftArrow:
            editor_.Move(input::TextEditor::Motion::Left, shift);
            Edited(false);
            break;
        case KeyCode::RightArrow:
            editor_.Move(input::TextEditor::Motion::Right, shift);
            Edited(false);
            break;
        case KeyCode::Home:
        // Up and Down act as Home and End; with Shift they extend the selection.
        case KeyCode::UpArrow:
            editor_.Move(input::TextEditor::Motion::Home, shift);
            Edited(false);
            break;
        case KeyCode::End:
        case KeyCode::DownArrow:
            editor_.Move(input::TextEditor::Motion::End, shift);
            Edited(false);
            break;
        case KeyCode::A:
            if (action) {
                editor_.SelectAll();
                Edited(false);
            }
            break;
        case KeyCode::C:
            // A password is not copied, which would put its plain text on the clipboard; cutting
            // is barred likewise.
            if (action && !password && editor_.hasSelection()) SetClipboard(EncodeUtf8(editor_.selectedText()));
            break;
        case KeyCode::X:
            if (action && !password && !readOnly && editor_.hasSelection()) {
                // Copied before the deletion, after which there is no selected text to read.
                SetClipboard(EncodeUtf8(editor_.selectedText()));
                Edited(editor_.DeleteSelection());
            }
            break;
        case KeyCode::V:
        case KeyCode::Insert:
            if ((e.key == KeyCode::V && action) || (e.key == KeyCode::Insert && shift)) {
                std::u32string pasted;
                for (char32_t c : DecodeUtf8(GetClipboard())) {
                    if (c == '\n' || c == '\r') {
                        // Line breaks are kept only in a newline field; elsewhere they are dropped
                        // without submitting, so pasting "a\nb" gives "ab".
                        if (lineType == LineType::MultiLineNewline) pasted += U'\n';
                        continue;
                    }
                    if (c == '\t' || c < 0x20 || c == 0x7F) continue;
                    pasted += c;
                }
                if (!pasted.empty()) Insert(pasted);
            }
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (lineType == LineType::MultiLineNewline) {
                if (characterValidation == CharacterValidation::None) Insert(U"\n");
                break;
            }
            EndEdit(true);
            return false;
        default:
            break;
    }
    // self is tested first, because focused_ may not be read once a listener has destroyed the
    // field.
    return self && focused_;
}

void InputField::OnUpdateSelected(BaseEventData& d) {
    if (!focused_) return;
    Ref<InputField> self(this);
    d.Use();  // keys go to the text, not to navigation
    for (const KeyboardEvent& e : Input::keyboardEvents()) {
        // Each event can end the editing or the field itself, and those left in the list are then
        // not for it.
        if (!self || !focused_) return;
        switch (e.kind) {
            case KeyboardEvent::Kind::Key:
                if (!KeyPressed(e)) return;
                break;
            case KeyboardEvent::Kind::Text:
                if (!Type(e.text)) return;
                break;
            case KeyboardEvent::Kind::Composition:
                if (readOnly) break;
                // The pre-edit lives in the editor and shows in the label, while text_ and
                // onValueChanged wait for the commit that arrives as a Text event.
                editor_.SetComposition(DecodeUtf8(e.text), static_cast<size_t>(std::max(e.cursor, 0)));
                Edited(false);
                break;
        }
    }
}

}  // namespace engine::ui
