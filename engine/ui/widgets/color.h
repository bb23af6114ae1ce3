#pragma once
// Colours: four floats (0..1) and the HTML text forms the rich-text tags and the assets use.

#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr bool operator==(Color, Color) = default;
};

// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" (the '#' is required for hex) or a colour name (red, cyan, blue,
// darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black, orange, brown, maroon,
// green, olive, navy, teal, aqua, magenta; case-insensitive). Nothing for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);
// Upper-case hex of the colour's bytes (each channel rounded to 0..255), without '#'.
std::string ToHtmlStringRGB(Color c);
std::string ToHtmlStringRGBA(Color c);

}  // namespace engine::ui
