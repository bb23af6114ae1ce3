/*
 * HTML colour text and float colours are converted into each other. Parsing turns a name or a run
 * of hex digits into one packed number, red in the top byte and alpha in the lowest, which
 * FromBytes splits into floats. Writing goes straight from the floats, one rounded byte per
 * channel. There is no state besides the constant name table.
 */
#include "engine/ui/widgets/color.h"

#include <array>
#include <cmath>

#include "engine/text/ascii.h"

namespace engine::ui {
namespace {

struct Named {
    std::string_view name;
    unsigned rgba;
};

// Each entry ends in ff, so a named colour is opaque. Some colours have two names, such as cyan
// and aqua.
constexpr std::array<Named, 22> kNamed = {
    {{"red", 0xff0000ff},       {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
     {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
     {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},  {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
     {"black", 0x000000ff},     {"orange", 0xffa500ff}, {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
     {"green", 0x008000ff},     {"olive", 0x808000ff},  {"navy", 0x000080ff},   {"teal", 0x008080ff},
     {"aqua", 0x00ffffff},      {"magenta", 0xff00ffff}}};

Color FromBytes(unsigned rgba) {
    return {static_cast<float>((rgba >> 24) & 0xff) / 255.0f, static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f};
}

// Clamping first keeps the result within two hex digits; 0.5 gives 127.5, which lround takes up to
// 128.
int ToByte(float v) {
    const float clamped = v < 0 ? 0 : v > 1 ? 1 : v;
    return static_cast<int>(std::lround(clamped * 255.0f));
}

std::string Hex(Color c, bool alpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const float channels[4] = {c.r, c.g, c.b, c.a};
    std::string out;
    for (int i = 0; i < (alpha ? 4 : 3); ++i) {
        const int b = ToByte(channels[i]);
        // High digit first: 128 is written as "80".
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    // Guards the read of text[0] below.
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        for (const Named& n : kNamed)
            if (EqualsIgnoreCase(n.name, text)) return FromBytes(n.rgba);
        return std::nullopt;
    }
    text.remove_prefix(1);
    // All digits are checked before any are combined, so the shifts below see values of 0 to 15.
    for (char c : text)
        if (HexDigit(c) < 0) return std::nullopt;
    unsigned v = 0;
    switch (text.size()) {
        case 3:
        case 4: {
            // Times 17 doubles a digit (0xF becomes 0xFF, 8 becomes 0x88), so "#F80" gives
            // 0xFF8800 and, with the alpha added, 0xFF8800FF.
            for (char c : text) v = (v << 8) | static_cast<unsigned>(HexDigit(c) * 17);
            if (text.size() == 3) v = (v << 8) | 0xff;
            return FromBytes(v);
        }
        case 6:
        case 8: {
            for (char c : text) v = (v << 4) | static_cast<unsigned>(HexDigit(c));
            // Without alpha digits the colour is opaque; the shift also moves red up to the top
            // byte, where FromBytes expects it.
            if (text.size() == 6) v = (v << 8) | 0xff;
            return FromBytes(v);
        }
        // Other lengths are refused, a lone "#" among them.
        default:
            return std::nullopt;
    }
}

std::string ToHtmlStringRGB(Color c) { return Hex(c, false); }
std::string ToHtmlStringRGBA(Color c) { return Hex(c, true); }

}  // namespace engine::ui
