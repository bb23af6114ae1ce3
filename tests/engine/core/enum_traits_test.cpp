/*
 * Checks the lookup tables that the enum macros attach to an enum: type name, member names, values
 * and optional string values. Two sample enums are registered, one with sparse values and one with
 * an alias and a shared string value, and the tests convert between value, name, integer and text
 * in both directions. Lookups that find nothing give an empty optional or, for EnumName, an empty
 * text.
 */
#include "engine/core/enum_traits.h"

#include <gtest/gtest.h>

#include <vector>

namespace sample {

// The values have gaps, and LAST is negative yet declared last, so declared order differs from
// numeric order and a value cannot serve as a table index.
enum class Message : int32_t { NONE = 0, STAGE_READY = 1, POPUP_PROMPT = 4500, CASH_CHANGED = 10000, LAST = -7 };
ENGINE_ENUM(Message, "Sample.Message", NONE, STAGE_READY, POPUP_PROMPT, CASH_CHANGED, LAST)

struct Holder {
    enum Screen : uint8_t { Login = 1, Hub = 2, Shop = 3, Alias = 2 };
};
// Login and Shop carry the same string, and Alias has a string while Hub, which shares its value,
// has none. The lookups below depend on these overlaps.
ENGINE_ENUM_TABLE(Holder::Screen, "Sample.Holder+Screen", ENGINE_ENUM_MEMBER(Login, "UI/Login"),
                  ENGINE_ENUM_MEMBER(Hub), ENGINE_ENUM_MEMBER(Shop, "UI/Login"), ENGINE_ENUM_MEMBER(Alias, "UI/Hub"))

}  // namespace sample

namespace {

using sample::Holder;
using sample::Message;

static_assert(engine::Enumerated<Message>);
static_assert(!engine::Enumerated<engine::EnumCase>);
static_assert(engine::EnumFromName<Message>("POPUP_PROMPT") == Message::POPUP_PROMPT);  // usable at compile time

TEST(EnumTraits, NamesAndValuesRoundTripInDeclaredOrder) {
    EXPECT_EQ(engine::EnumTypeName<Message>(), "Sample.Message");
    const std::vector<Message> declared(engine::EnumValues<Message>().begin(), engine::EnumValues<Message>().end());
    EXPECT_EQ(declared, (std::vector<Message>{Message::NONE, Message::STAGE_READY, Message::POPUP_PROMPT,
                                              Message::CASH_CHANGED, Message::LAST}));
    // This full round trip needs distinct values. With Holder::Screen it would fail at Alias,
    // whose value reads back as "Hub".
    for (const auto& m : engine::EnumMembers<Message>()) {
        SCOPED_TRACE(std::string(m.name));
        EXPECT_EQ(engine::EnumName(m.value), m.name);
        EXPECT_EQ(engine::EnumFromName<Message>(m.name), m.value);
        EXPECT_EQ(engine::EnumFromInteger<Message>(static_cast<int64_t>(m.value)), m.value);
        EXPECT_TRUE(engine::IsEnumDefined(m.value));
        EXPECT_EQ(engine::EnumToString(m.value), m.name);
    }
    EXPECT_EQ(engine::EnumFromInteger<Message>(10000), Message::CASH_CHANGED);
    EXPECT_EQ(engine::EnumFromInteger<Message>(-7), Message::LAST);
}

TEST(EnumTraits, UndefinedValuesAndTexts) {
    // The fixed underlying type makes this cast valid for a number no member has.
    const auto undefined = static_cast<Message>(4502);
    EXPECT_FALSE(engine::IsEnumDefined(undefined));
    EXPECT_FALSE(engine::IsEnumDefined<Message>(2));
    EXPECT_TRUE(engine::IsEnumDefined<Message>(4500));
    // EnumName answers an unknown value with empty text, while EnumToString falls back to the
    // decimal number.
    EXPECT_EQ(engine::EnumName(undefined), "");
    EXPECT_EQ(engine::EnumToString(undefined), "4502");
    EXPECT_EQ(engine::EnumToString(static_cast<Message>(-12)), "-12");
    // The underlying type is uint8_t, so 200 must be printed as a number, neither as a character
    // nor as a negative value.
    EXPECT_EQ(engine::EnumToString(static_cast<Holder::Screen>(200)), "200");
    EXPECT_FALSE(engine::EnumFromInteger<Message>(2).has_value());

    struct Case {
        const char* text;
        engine::EnumCase mode;
        std::optional<Message> expected;
    };
    // Matching takes the whole text: the trailing space is not trimmed, even when case is ignored.
    const Case cases[] = {
        {"STAGE_READY", engine::EnumCase::Sensitive, Message::STAGE_READY},
        {"stage_ready", engine::EnumCase::Sensitive, std::nullopt},
        {"stage_Ready", engine::EnumCase::Insensitive, Message::STAGE_READY},
        {"STAGE_READY ", engine::EnumCase::Insensitive, std::nullopt},
        {"1", engine::EnumCase::Sensitive, std::nullopt},  // names only, never numbers
        {"", engine::EnumCase::Insensitive, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::EnumFromName<Message>(c.text, c.mode), c.expected);
    }
}

TEST(EnumTraits, StringValuesAndAliases) {
    EXPECT_EQ(engine::EnumTypeName<Holder::Screen>(), "Sample.Holder+Screen");
    EXPECT_EQ(engine::EnumStringValue(Holder::Login), "UI/Login");
    EXPECT_FALSE(engine::EnumStringValue(Holder::Hub).has_value());  // carries none
    EXPECT_FALSE(engine::EnumStringValue(static_cast<Holder::Screen>(9)).has_value());
    EXPECT_FALSE(engine::EnumStringValue(Message::NONE).has_value());
    // An alias shares its value: the value reads as the first declared member.
    EXPECT_EQ(engine::EnumName(Holder::Alias), "Hub");
    EXPECT_EQ(engine::EnumFromName<Holder::Screen>("Alias"), Holder::Hub);
    // Members are counted, not distinct values: 2 appears twice.
    EXPECT_EQ(engine::EnumValues<Holder::Screen>().size(), 4u);
    // By string value: the first declared member carrying it, else the member of that name.
    EXPECT_EQ(engine::EnumFromStringValue<Holder::Screen>("UI/Login"), Holder::Login);
    // Only Alias carries "UI/Hub", and its value 2 equals Hub.
    EXPECT_EQ(engine::EnumFromStringValue<Holder::Screen>("UI/Hub"), Holder::Hub);
    // No member has the string "Shop", so this one is found by member name.
    EXPECT_EQ(engine::EnumFromStringValue<Holder::Screen>("Shop"), Holder::Shop);
    EXPECT_FALSE(engine::EnumFromStringValue<Holder::Screen>("UI/Nothing").has_value());
}

}  // namespace
