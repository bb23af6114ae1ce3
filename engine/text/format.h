#pragma once
// A small composite formatter: "{index[:spec]}" placeholders with literal text around them ("{{" and "}}"
// for braces), in an injected number culture and never the process locale.
//
// Specs: custom number patterns built of '#', '0', ',' and '.' ("#,0", "#,0.00", "#,0.##", "00", "0000");
// "D<n>" (at least n digits), "X<n>" / "x<n>" (hexadecimal of the value's own width) and "N<n>" (grouped, n
// decimals). Rounding is half away from zero; a float is first reduced to 7 significant digits (a double to
// 15), so 0.125f gives "0.13" and 2.675f "2.68". A negative value that rounds to zero prints no sign.
// Without a spec: whole numbers and decimals print all their digits, floats their shortest general form
// of 7 significant digits ("12.5", "1.234568E+07"), text as it is; text ignores any spec.
// Text outside the braces, "%" included, is copied unchanged.
//
// A malformed placeholder, a missing argument or a spec the value cannot take logs an error; the
// placeholder is then copied literally (or, for a bad spec, the value printed without one).

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/culture.h"
#include "engine/text/decimal.h"

namespace engine {

class FormatArg {
public:
    enum class Kind { Int32, Int64, UInt64, Float, Double, Decimal, Text };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            kind_ = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
            int_ = static_cast<std::int64_t>(v);
        } else {
            kind_ = Kind::UInt64;
            uint_ = static_cast<std::uint64_t>(v);
        }
    }
    FormatArg(float v) : kind_(Kind::Float), double_(v) {}                         // NOLINT
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}                       // NOLINT
    FormatArg(const Decimal& v) : kind_(Kind::Decimal), decimal_(v) {}             // NOLINT
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}                 // NOLINT
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}               // NOLINT
    FormatArg(const char* v) : kind_(Kind::Text), text_(v != nullptr ? v : "") {}  // NOLINT

    Kind kind() const { return kind_; }
    std::int64_t AsInt() const { return int_; }
    std::uint64_t AsUInt() const { return uint_; }
    double AsDouble() const { return double_; }
    const Decimal& AsDecimal() const { return decimal_; }
    std::string_view AsText() const { return text_; }

private:
    Kind kind_;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double double_ = 0;
    Decimal decimal_;
    std::string_view text_;
};

// Appends the formatted pattern to `out`.
void AppendFormat(std::string& out, const NumberCulture& culture, std::string_view pattern,
                  std::span<const FormatArg> args);

template <class... Args>
std::string Format(const NumberCulture& culture, std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    std::string out;
    AppendFormat(out, culture, pattern, list);
    return out;
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return Format(NumberCulture::Current(), pattern, args...);
}

struct FormatSegment;

// A pattern parsed once, for a format applied many times; it formats exactly as AppendFormat does.
class CompiledFormat {
public:
    explicit CompiledFormat(std::string_view pattern);
    ~CompiledFormat();
    CompiledFormat(const CompiledFormat&) = delete;
    CompiledFormat& operator=(const CompiledFormat&) = delete;

    void AppendTo(std::string& out, const NumberCulture& culture, std::span<const FormatArg> args) const;

    template <class... Args>
    std::string operator()(const NumberCulture& culture, const Args&... args) const {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        std::string out;
        AppendTo(out, culture, list);
        return out;
    }

private:
    std::string pattern_;
    std::vector<FormatSegment> segments_;
};

}  // namespace engine
