#pragma once
// Enumerations by name, without reflection.
//
// An enumeration opts in with one table declared right after it, in its own namespace (found by
// argument-dependent lookup), listing its members in declared order:
//
//     enum class Colour : int32_t { Red = 1, Green = 4500, Blue = 10000 };
//     ENGINE_ENUM(Colour, "Game.Colour", Red, Green, Blue)
//
// Members that carry a string value are listed one by one:
//
//     ENGINE_ENUM_TABLE(Screen, "Game.Screen",
//                       ENGINE_ENUM_MEMBER(Login, "UI/Login"),
//                       ENGINE_ENUM_MEMBER(Hub))
//
// The table is built at compile time; names are checked to be distinct. Lookups are linear scans of a
// short constant array.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/ascii.h"

namespace engine {

template <class E>
struct EnumMember {
    E value;
    std::string_view name;
    const char* string_value = nullptr;  // null: the member carries none
};

template <class E, size_t N>
struct EnumTable {
    std::string_view type_name;
    std::array<EnumMember<E>, N> members;
};

template <class E, size_t N>
constexpr EnumTable<E, N> MakeEnumTable(std::string_view typeName, const EnumMember<E> (&members)[N]) {
    EnumTable<E, N> t{typeName, {}};
    for (size_t i = 0; i < N; ++i) t.members[i] = members[i];
    return t;
}

namespace detail {

constexpr std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Pairs the values with the names of the stringized list "A, B, C".
template <class E, size_t N>
constexpr EnumTable<E, N> TableFromNames(std::string_view typeName, std::string_view names, const E (&values)[N]) {
    EnumTable<E, N> t{typeName, {}};
    for (size_t i = 0; i < N; ++i) {
        size_t comma = names.find(',');
        t.members[i] = {values[i], TrimSpaces(names.substr(0, comma)), nullptr};
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return t;
}

template <class Table>
constexpr bool NamesDistinct(const Table& t) {
    for (size_t i = 0; i < t.members.size(); ++i)
        for (size_t j = i + 1; j < t.members.size(); ++j)
            if (t.members[i].name == t.members[j].name || t.members[i].name.empty()) return false;
    return true;
}

}  // namespace detail

template <class E>
concept Enumerated = std::is_enum_v<E> && requires {
    EngineEnumTable(E{});
};

template <Enumerated E>
struct EnumTraits {
    static constexpr auto table = EngineEnumTable(E{});
    static_assert(detail::NamesDistinct(table), "enum table names must be distinct and non-empty");
    static constexpr auto values = [] {
        std::array<E, table.members.size()> v{};
        for (size_t i = 0; i < v.size(); ++i) v[i] = table.members[i].value;
        return v;
    }();
};

enum class EnumCase { Sensitive, Insensitive };

// The type name given in the table (with its namespace where the table gives one).
template <Enumerated E>
constexpr std::string_view EnumTypeName() {
    return EnumTraits<E>::table.type_name;
}

// Members in declared order.
template <Enumerated E>
constexpr std::span<const EnumMember<E>> EnumMembers() {
    return EnumTraits<E>::table.members;
}

// Values in declared order.
template <Enumerated E>
constexpr std::span<const E> EnumValues() {
    return EnumTraits<E>::values;
}

// The first declared member with this value; null for an undefined value.
template <Enumerated E>
constexpr const EnumMember<E>* FindEnumMember(E value) {
    for (const auto& m : EnumTraits<E>::table.members)
        if (m.value == value) return &m;
    return nullptr;
}

template <Enumerated E>
constexpr bool IsEnumDefined(E value) {
    return FindEnumMember(value) != nullptr;
}

// Whether some member has this number as its value.
template <Enumerated E>
constexpr bool IsEnumDefined(int64_t number) {
    for (const auto& m : EnumTraits<E>::table.members)
        if (static_cast<int64_t>(m.value) == number) return true;
    return false;
}

// The member's name; empty for an undefined value.
template <Enumerated E>
constexpr std::string_view EnumName(E value) {
    const EnumMember<E>* m = FindEnumMember(value);
    return m ? m->name : std::string_view();
}

// The member's name, or the number for an undefined value.
template <Enumerated E>
std::string EnumToString(E value) {
    if (const EnumMember<E>* m = FindEnumMember(value)) return std::string(m->name);
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        return std::to_string(static_cast<long long>(static_cast<U>(value)));
    } else {
        return std::to_string(static_cast<unsigned long long>(static_cast<U>(value)));
    }
}

// The member whose name is `text`.
template <Enumerated E>
constexpr std::optional<E> EnumFromName(std::string_view text, EnumCase mode = EnumCase::Sensitive) {
    for (const auto& m : EnumTraits<E>::table.members) {
        if (mode == EnumCase::Sensitive ? m.name == text : EqualsIgnoreCase(m.name, text)) return m.value;
    }
    return std::nullopt;
}

// The member with this number as its value.
template <Enumerated E>
constexpr std::optional<E> EnumFromInteger(int64_t number) {
    for (const auto& m : EnumTraits<E>::table.members)
        if (static_cast<int64_t>(m.value) == number) return m.value;
    return std::nullopt;
}

// The string value the member carries; none for a member without one or an undefined value.
template <Enumerated E>
constexpr std::optional<std::string_view> EnumStringValue(E value) {
    const EnumMember<E>* m = FindEnumMember(value);
    if (!m || !m->string_value) return std::nullopt;
    return std::string_view(m->string_value);
}

// The first member in declared order carrying `text` as its string value, else the member named `text`.
template <Enumerated E>
constexpr std::optional<E> EnumFromStringValue(std::string_view text) {
    for (const auto& m : EnumTraits<E>::table.members)
        if (m.string_value && std::string_view(m.string_value) == text) return m.value;
    return EnumFromName<E>(text);
}

}  // namespace engine

// Members by name only, in declared order.
#define ENGINE_ENUM(E, typeName, ...)                                                            \
    constexpr auto EngineEnumTable(E) {                                                          \
        using enum E;                                                                            \
        constexpr E engine_enum_values_[] = {__VA_ARGS__};                                       \
        return ::engine::detail::TableFromNames<E>(typeName, #__VA_ARGS__, engine_enum_values_); \
    }

// Members given one by one with ENGINE_ENUM_MEMBER(name[, "string value"]), in declared order.
#define ENGINE_ENUM_TABLE(E, typeName, ...)                         \
    constexpr auto EngineEnumTable(E) {                             \
        using enum E;                                               \
        return ::engine::MakeEnumTable<E>(typeName, {__VA_ARGS__}); \
    }

#define ENGINE_ENUM_MEMBER(name, ...) \
    { name, #name __VA_OPT__(, ) __VA_ARGS__ }
