/*
 * Converts colours to and from hex text and wraps strings in rich-text tags. AddTag does the
 * wrapping in place; AddColorTag and AddSizeTag turn their typed value into text and pass it on.
 */
#include "ui/rich_text_tags.h"

namespace Korvane {
namespace {

// Searching resumes at the erased position, so one pass covers the string. The pattern must not be
// empty, or the loop would never end.
void EraseAll(std::string& s, std::string_view what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

}  // namespace

std::string ColorConvertor::ToHexColor(engine::ui::Color color, std::string_view prefix, bool includeAlpha) {
    std::string hex = includeAlpha ? engine::ui::ToHtmlStringRGBA(color) : engine::ui::ToHtmlStringRGB(color);
    return prefix.empty() ? hex : std::string(prefix) + hex;
}

engine::ui::Color ColorConvertor::ToColor(std::string_view hexRgba) {
    if (hexRgba.empty()) return engine::ui::Color::clear();
    // Built by appending: GCC 12 misreads "#" + string as an overlapping copy at -O3.
    std::string html = "#";
    html += hexRgba;
    return engine::ui::ParseHtmlColor(html).value_or(engine::ui::Color::black());
}

void ConvertToRichTextTag::AddTag(std::string& text, RichTextTagType type, std::string_view value) {
    std::string_view front, middle, rear;
    // A private copy, because the colour case edits the value.
    std::string v(value);
    switch (type) {
        // Bold and italics leave middle empty; a value passed with them would land in front of the
        // text, so none should be given.
        case RichTextTagType::BOLDFACE:
            front = BOLDFACE_TAG_FRONT;
            rear = BOLDFACE_TAG_REAR;
            break;
        case RichTextTagType::ITALICS:
            front = ITALICS_TAG_FRONT;
            rear = ITALICS_TAG_REAR;
            break;
        case RichTextTagType::SIZE:
            front = SIZE_TAG_FRONT_1;
            middle = SIZE_TAG_FRONT_2;
            rear = SIZE_TAG_REAR;
            break;
        // The opening tag already ends in "#", so the value must be bare digits: "0xFF0000FF"
        // becomes "FF0000FF" and gives <color=#FF0000FF>.
        case RichTextTagType::COLOR:
            front = COLOR_TAG_FRONT_1;
            middle = COLOR_TAG_FRONT_2;
            rear = COLOR_TAG_REAR;
            EraseAll(v, "0x");
            EraseAll(v, "0X");
            EraseAll(v, "#");
            break;
    }
    std::string out;
    out.reserve(front.size() + v.size() + middle.size() + text.size() + rear.size());
    out.append(front).append(v).append(middle).append(text).append(rear);
    text = std::move(out);
}

void ConvertToRichTextTag::AddColorTag(std::string& text, engine::ui::Color color) {
    // The empty prefix yields eight bare digits, alpha included.
    AddTag(text, RichTextTagType::COLOR, ColorConvertor::ToHexColor(color, "", true));
}

void ConvertToRichTextTag::AddSizeTag(std::string& text, int size) {
    AddTag(text, RichTextTagType::SIZE, std::to_string(size));
}

}  // namespace Korvane
