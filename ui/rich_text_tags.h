#pragma once
// Colours as hex text and texts wrapped in rich-text tags: bold, italics, size and colour. The named
// colours are RRGGBBAA in lower case.

#include <string>
#include <string_view>

#include "engine/ui/widgets/color.h"

namespace Korvane {

struct ColorConvertor {
    static constexpr std::string_view defaultPrefixHexColor = "#{0}";
    // prefix (when not empty) + RRGGBBAA, or RRGGBB without alpha (upper-case hex).
    static std::string ToHexColor(engine::ui::Color color, std::string_view prefix = "#", bool includeAlpha = true);
    // Transparent for an empty text; otherwise "#" + the text read as an HTML colour, opaque black when it
    // cannot be read.
    static engine::ui::Color ToColor(std::string_view hexRgba);
};

enum class RichTextTagType : int32_t { BOLDFACE = 0, ITALICS = 1, SIZE = 2, COLOR = 3 };

struct RichTextTagColor {
    static constexpr std::string_view AQUA = "00ffffff";
    static constexpr std::string_view BLACK = "000000ff";
    static constexpr std::string_view BLUE = "0000ffff";
    static constexpr std::string_view BROWN = "a52a2aff";
    static constexpr std::string_view CYAN = "00ffffff";
    static constexpr std::string_view DARKBLUE = "0000a0ff";
    static constexpr std::string_view FUCHSIA = "ff00ffff";
    static constexpr std::string_view GREEN = "008000ff";
    static constexpr std::string_view GREY = "808080ff";
    static constexpr std::string_view LIGHTBLUE = "add8e6ff";
    static constexpr std::string_view LIME = "00ff00ff";
    static constexpr std::string_view MAGENTA = "ff00ffff";
    static constexpr std::string_view MAROON = "800000ff";
    static constexpr std::string_view NAVY = "000080ff";
    static constexpr std::string_view OLIVE = "808000ff";
    static constexpr std::string_view ORANGE = "ffa500ff";
    static constexpr std::string_view PURPLE = "800080ff";
    static constexpr std::string_view RED = "ff0000ff";
    static constexpr std::string_view SILVER = "c0c0c0ff";
    static constexpr std::string_view TEAL = "008080ff";
    static constexpr std::string_view WHITE = "ffffffff";
    static constexpr std::string_view YELLOW = "ffff00ff";
};

struct ConvertToRichTextTag {
    static constexpr std::string_view BOLDFACE_TAG_FRONT = "<b>";
    static constexpr std::string_view BOLDFACE_TAG_REAR = "</b>";
    static constexpr std::string_view ITALICS_TAG_FRONT = "<i>";
    static constexpr std::string_view ITALICS_TAG_REAR = "</i>";
    static constexpr std::string_view SIZE_TAG_FRONT_1 = "<size=";
    static constexpr std::string_view SIZE_TAG_FRONT_2 = ">";
    static constexpr std::string_view SIZE_TAG_REAR = "</size>";
    static constexpr std::string_view COLOR_TAG_FRONT_1 = "<color=#";
    static constexpr std::string_view COLOR_TAG_FRONT_2 = ">";
    static constexpr std::string_view COLOR_TAG_REAR = "</color>";

    // text = front + value + middle + text + rear. A colour value loses every "0x", "0X" and "#" first,
    // so a value given with a hex prefix still yields one "#".
    static void AddTag(std::string& text, RichTextTagType type, std::string_view value = {});
    static void AddColorTag(std::string& text, engine::ui::Color color);
    static void AddSizeTag(std::string& text, int size);
};

}  // namespace Korvane
