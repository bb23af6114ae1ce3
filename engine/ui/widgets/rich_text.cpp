/*
 * Turns marked-up text into runs of plain text in one pass, using a stack of open tags. ReadTag
 * recognises a tag at a '<' and ParseRichText decides whether it counts; whatever is refused is
 * copied as ordinary characters. VisibleText joins the runs, so it drops exactly the tags the
 * parser accepted.
 */
#include "engine/ui/widgets/rich_text.h"

#include <charconv>

namespace engine::ui {
namespace {

enum class Kind { Bold, Italic, Size, Color };

struct Tag {
    Kind kind = Kind::Bold;
    bool closing = false;
    std::optional<Color> color;
    float size = 0;
    size_t length = 0;  // characters the tag spans
};

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote character from matching itself as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The tag starting at text[0] == '<', if it is one we know.
std::optional<Tag> ReadTag(std::string_view text) {
    const size_t end = text.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(1, end - 1);
    Tag tag;
    tag.kind = Kind::Bold;
    tag.length = end + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (body == "b") {
        tag.kind = Kind::Bold;
        return tag;
    }
    if (body == "i") {
        tag.kind = Kind::Italic;
        return tag;
    }
    // Closing forms take no value: "</color=red>" is refused and stays as text.
    if (tag.closing) {
        if (body == "size") {
            tag.kind = Kind::Size;
            return tag;
        }
        if (body == "color") {
            tag.kind = Kind::Color;
            return tag;
        }
        return std::nullopt;
    }
    const size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        auto c = ParseHtmlColor(value);
        if (!c) return std::nullopt;
        tag.kind = Kind::Color;
        tag.color = c;
        return tag;
    }
    if (name == "size") {
        float v = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The whole value must be a number above zero, so "12px", "0" and "-3" are refused.
        if (ec != std::errc() || ptr != value.data() + value.size() || !(v > 0)) return std::nullopt;
        tag.kind = Kind::Size;
        tag.size = v;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Tag> open;
    TextRun current;
    auto style = [&] {
        TextRun r;
        // Goes from the outermost tag to the innermost, so an inner size or colour replaces the
        // outer one.
        for (const Tag& t : open) {
            switch (t.kind) {
                case Kind::Bold:
                    r.bold = true;
                    break;
                case Kind::Italic:
                    r.italic = true;
                    break;
                case Kind::Size:
                    r.size = t.size;
                    break;
                case Kind::Color:
                    r.color = t.color;
                    break;
            }
        }
        return r;
    };
    auto flush = [&] {
        // Empty text makes no run, so "<b></b>" yields nothing, though it still splits the text
        // around it into two runs.
        if (!current.text.empty()) runs.push_back(current);
        current = style();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (auto tag = ReadTag(text.substr(i))) {
                bool taken = false;
                if (!tag->closing) {
                    flush();
                    open.push_back(*tag);
                    taken = true;
                } else if (!open.empty() && open.back().kind == tag->kind) {
                    flush();
                    open.pop_back();
                    taken = true;
                }
                if (taken) {
                    // flush took the style before the stack changed; without this the following
                    // text would keep the old style.
                    current = style();
                    i += tag->length;
                    continue;
                }
            }
        }
        // Advances by one character only, so in "a < b <b>c" the first '<' is literal and the
        // later tag is still found.
        current.text += text[i];
        ++i;
    }
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string VisibleText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace engine::ui
