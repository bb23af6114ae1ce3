#pragma once
// The text of a field being edited: its characters, the caret and the selection (in code points, so a
// Chinese character or an emoji is one step), and the input method's composition (pre-edit), which is
// shown in place of the selection until the input method commits it as typed text. Typing replaces the
// selection; each typed character goes through a validator that sees the text and the place it goes to,
// and typing stops at the character limit. Game-agnostic and pure: the input field feeds it keys.

#include <functional>
#include <string>
#include <string_view>

namespace engine::input {

class TextEditor {
public:
    // The character to put at `pos` of `text` (possibly changed, such as a capital), or 0 to refuse it.
    using Validator = std::function<char32_t(const std::u32string& text, size_t pos, char32_t c)>;
    enum class Motion { Left, Right, Home, End };

    const std::u32string& text() const noexcept { return text_; }
    std::string Utf8() const;
    // Caret at the end, no selection, no composition.
    void SetText(std::u32string text);
    void SetText(std::string_view utf8);

    size_t caret() const noexcept { return caret_; }
    size_t anchor() const noexcept { return anchor_; }
    bool hasSelection() const noexcept { return caret_ != anchor_; }
    size_t selectionStart() const noexcept { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t selectionEnd() const noexcept { return caret_ < anchor_ ? anchor_ : caret_; }
    std::u32string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }
    // Both clamped to the text.
    void Select(size_t anchor, size_t caret);
    void SetCaret(size_t caret, bool extend);
    void Move(Motion motion, bool extend);
    void SelectAll() { Select(0, text_.size()); }

    // Each returns whether the text changed. `limit` counts code points; 0 is none.
    bool Insert(std::u32string_view typed, size_t limit, const Validator& validate);
    bool DeleteBackward();  // the selection, or the code point before the caret
    bool DeleteForward();   // the selection, or the code point after it
    bool DeleteSelection();

    const std::u32string& composition() const noexcept { return composition_; }
    // The pre-edit text and its cursor (code points into it; clamped).
    void SetComposition(std::u32string text, size_t cursor);
    void ClearComposition() { SetComposition({}, 0); }
    // The text as shown: the composition in place of the selection.
    std::u32string Displayed() const;
    // Where the caret is shown in Displayed(), and the composition's range there.
    size_t displayedCaret() const noexcept {
        return composition_.empty() ? caret_ : selectionStart() + compositionCursor_;
    }
    size_t compositionStart() const noexcept { return selectionStart(); }

private:
    std::u32string text_;
    size_t caret_ = 0, anchor_ = 0;
    std::u32string composition_;
    size_t compositionCursor_ = 0;
};

}  // namespace engine::input
