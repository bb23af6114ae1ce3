#include "engine/input/text_editor.h"

#include <algorithm>

namespace engine::input {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : b & (0x7f >> len);
        bool ok = true;
        for (int k = 1; k < len && ok; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cb >> 6) == 2;
            c = (c << 6) | (cb & 0x3f);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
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
    }
    return out;
}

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

std::u32string TextEditor::Displayed() const {
    if (composition_.empty()) return text_;
    std::u32string out = text_.substr(0, selectionStart());
    out += composition_;
    out += text_.substr(selectionEnd());
    return out;
}

}  // namespace engine::input
