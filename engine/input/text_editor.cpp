/*
 * Edits a line of text held as code points, with a caret and an anchor that bound the selection.
 * Edits replace or remove the selection first, and positions are clamped to the text's length. A
 * composition is kept apart from the text and merged in by Displayed.
 */
#include "engine/input/text_editor.h"

#include <algorithm>

#include "engine/text/utf8.h"

namespace engine::input {

std::string TextEditor::Utf8() const { return EncodeUtf8(text_); }

void TextEditor::SetText(std::u32string text) {
    text_ = std::move(text);
    caret_ = anchor_ = text_.size();
    ClearComposition();
}

void TextEditor::SetText(std::string_view utf8) { SetText(DecodeUtf8(utf8)); }

void TextEditor::Select(size_t anchor, size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

void TextEditor::SetCaret(size_t caret, bool extend) {
    caret_ = std::min(caret, text_.size());
    if (!extend) anchor_ = caret_;
}

// An unextended move with a selection goes to its edge, not one step past it; SetCaret then drops
// the selection.
void TextEditor::Move(Motion motion, bool extend) {
    size_t to = caret_;
    switch (motion) {
        case Motion::Left:
            // Without extending, a selection collapses to its start.
            to = hasSelection() && !extend ? selectionStart() : caret_ > 0 ? caret_ - 1 : 0;
            break;
        case Motion::Right:
            to = hasSelection() && !extend ? selectionEnd() : std::min(caret_ + 1, text_.size());
            break;
        case Motion::Home:
            to = 0;
            break;
        case Motion::End:
            to = text_.size();
            break;
    }
    SetCaret(to, extend);
}

bool TextEditor::DeleteSelection() {
    if (!hasSelection()) return false;
    const size_t start = selectionStart();
    text_.erase(start, selectionEnd() - start);
    caret_ = anchor_ = start;
    return true;
}

// A limit of 0 means no limit, and a validator may replace a character or return 0 to skip it.
// With "abc", "b" selected and limit 4, typing "xyz" gives "axyc". Returns true if the selection
// was removed, even when nothing was inserted.
bool TextEditor::Insert(std::u32string_view typed, size_t limit, const Validator& validate) {
    bool changed = DeleteSelection();
    for (char32_t c : typed) {
        if (limit > 0 && text_.size() >= limit) break;
        const char32_t v = validate ? validate(text_, caret_, c) : c;
        if (v == 0) continue;
        text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), v);
        anchor_ = ++caret_;
        changed = true;
    }
    return changed;
}

bool TextEditor::DeleteBackward() {
    if (DeleteSelection()) return true;
    if (caret_ == 0) return false;
    text_.erase(--caret_, 1);
    anchor_ = caret_;
    return true;
}

bool TextEditor::DeleteForward() {
    if (DeleteSelection()) return true;
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

void TextEditor::SetComposition(std::u32string text, size_t cursor) {
    composition_ = std::move(text);
    compositionCursor_ = std::min(cursor, composition_.size());
}

// Shows the composition in place of the selection while text_ itself stays unchanged.
std::u32string TextEditor::Displayed() const {
    if (composition_.empty()) return text_;
    std::u32string out = text_.substr(0, selectionStart());
    out += composition_;
    out += text_.substr(selectionEnd());
    return out;
}

}  // namespace engine::input
