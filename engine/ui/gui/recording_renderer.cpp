#include "engine/ui/gui/recording_renderer.h"

#include <algorithm>

namespace engine::gui {
namespace {

// Byte length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

struct LineBreaker {
    float fontSize;
    float wrap;
    float widest = 0;
    float current = 0;
    int lines = 1;

    float Advance(unsigned char lead) const { return lead < 0x80 ? fontSize * 0.5f : fontSize; }

    void NewLine() {
        widest = std::max(widest, current);
        current = 0;
        ++lines;
    }

    float WidthOf(std::string_view word) const {
        float w = 0;
        for (size_t i = 0; i < word.size(); i += SequenceLength(static_cast<unsigned char>(word[i])))
            w += Advance(static_cast<unsigned char>(word[i]));
        return w;
    }

    // Places one word (no spaces, no line feeds), after a space unless it starts the line. The space is
    // dropped where the line breaks.
    void Place(std::string_view word, bool afterSpace) {
        const float space = afterSpace ? Advance(' ') : 0;
        const float w = WidthOf(word);
        if (wrap <= 0 || current + space + w <= wrap) {
            current += space + w;
            return;
        }
        if (current > 0) NewLine();
        if (w <= wrap) {
            current = w;
            return;
        }
        // Too wide alone: broken between characters.
        for (size_t i = 0; i < word.size(); i += SequenceLength(static_cast<unsigned char>(word[i]))) {
            const float adv = Advance(static_cast<unsigned char>(word[i]));
            if (current > 0 && current + adv > wrap) NewLine();
            current += adv;
        }
    }
};

}  // namespace

Vector2 SimpleMeasureText(std::string_view text, int fontSize, float wrapWidth) {
    LineBreaker b{static_cast<float>(fontSize), wrapWidth};
    size_t lineStart = 0;
    while (true) {
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        for (size_t at = 0, n = 0;; ++n) {
            const size_t end = std::min(line.find(' ', at), line.size());
            b.Place(line.substr(at, end - at), n > 0);
            if (end >= line.size()) break;
            at = end + 1;
        }
        if (lineEnd >= text.size()) break;
        b.NewLine();
        lineStart = lineEnd + 1;
    }
    b.widest = std::max(b.widest, b.current);
    return {b.widest, static_cast<float>(b.lines) * static_cast<float>(fontSize) * 1.25f};
}

std::vector<std::string> RecordingRenderer::Texts() const {
    std::vector<std::string> out;
    for (const DrawCommand& c : commands_)
        if (c.kind == DrawCommand::Kind::Text) out.push_back(c.text);
    return out;
}

const DrawCommand* RecordingRenderer::FindText(std::string_view text) const {
    for (const DrawCommand& c : commands_)
        if (c.kind == DrawCommand::Kind::Text && c.text == text) return &c;
    return nullptr;
}

const DrawCommand* RecordingRenderer::FindBackground(std::string_view text) const {
    for (size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        if (c.kind != DrawCommand::Kind::Text || c.text != text) continue;
        if (i > 0 && commands_[i - 1].kind == DrawCommand::Kind::Rect && commands_[i - 1].style == c.style)
            return &commands_[i - 1];
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine::gui
