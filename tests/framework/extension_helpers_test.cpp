/*
 * Checks the string, enum, container and component helpers against fixed inputs. The enum tests
 * share the Fruit table, whose repeated string value and gap between 2 and 7 supply the edge
 * cases. Tests that expect log output first switch the logger on through the fixture, because it
 * writes nothing until then. Helpers that depend on no engine state run as plain tests, while the
 * component test needs an engine that can run frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "framework/common_func.h"
#include "framework/enumerable_extended.h"
#include "framework/method_extension_for_component.h"
#include "framework/string_extended.h"
#include "prefs_fixture.h"

namespace helpers_test {

// The gap matters: "3" and "8" read as numbers but belong to no member, which is how the tests
// tell a defined value from a merely numeric one.
enum class Fruit : int32_t { None = 0, Apple = 1, Pear = 2, Plum = 7 };
// None carries no string value, and Pear and Plum carry the same one, so a lookup by string value
// has both a missing and an ambiguous case to settle.
ENGINE_ENUM_TABLE(Fruit, "Fruit", ENGINE_ENUM_MEMBER(None), ENGINE_ENUM_MEMBER(Apple, "fruit/apple"),
                  ENGINE_ENUM_MEMBER(Pear, "shared"), ENGINE_ENUM_MEMBER(Plum, "shared"))

namespace SE = Korvane::StringExtended;
namespace EE = Korvane::EnumerableExtended;

class StringExtendedTest : public framework_tests::PrefsTest {
protected:
    // Both steps are needed, since a type that is switched on still writes nothing outside a
    // development build. Switching a type on also turns on the logger's master switch.
    void LoggerOn() {
        engine::Application::set_isDevelopmentBuild(true);
        Korvane::Logger::SetEnabled(Korvane::Logger::LogType::General, true);
    }
};

TEST_F(StringExtendedTest, ToEnumByNameLogsAndFallsBackToZero) {
    LoggerOn();
    EXPECT_EQ(SE::ToEnum<Fruit>("Pear"), Fruit::Pear);
    // Names match by exact case, so "pear" is not Pear; the miss is logged as an error and yields
    // the zero value.
    EXPECT_EQ(SE::ToEnum<Fruit>("pear"), Fruit::None);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pear can't translate to Fruit"));
    EXPECT_EQ(SE::ToEnum<Fruit>("2"), Fruit::None);  // this form reads no numbers
}

TEST_F(StringExtendedTest, ToEnumWithDefaultReadsDefinedNumbersAndWarns) {
    LoggerOn();
    EXPECT_EQ(SE::ToEnum<Fruit>("2", Fruit::Apple), Fruit::Pear);
    EXPECT_EQ(SE::ToEnum<Fruit>("Plum", Fruit::Apple), Fruit::Plum);
    EXPECT_TRUE(log.entries().empty());
    // 3 is a readable number but no member has it, so the caller's default comes back. This form
    // reports the miss as a warning, where the form without a default reports an error.
    EXPECT_EQ(SE::ToEnum<Fruit>("3", Fruit::Apple), Fruit::Apple);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "3 can't translate to Fruit"));
}

TEST_F(StringExtendedTest, ToEnumIsSilentWhileTheLoggerIsOff) {
    // LoggerOn is left out here on purpose: the fallback to None must work the same when nothing
    // can be logged.
    EXPECT_EQ(SE::ToEnum<Fruit>("Kiwi"), Fruit::None);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(StringExtendedTest, TryToEnumNeverLogs) {
    LoggerOn();
    // Starts at a value that no failed read would give, so the None seen after the first call
    // proves that a failure overwrites the output.
    Fruit f = Fruit::Plum;
    EXPECT_FALSE(SE::TryToEnum("2", f));
    EXPECT_EQ(f, Fruit::None);
    EXPECT_TRUE(SE::TryToEnum("Apple", f));
    EXPECT_EQ(f, Fruit::Apple);
    // With a default, numbers are read too: "7" gives Plum, while "8" is undefined, so the call
    // returns false and stores the default, Apple.
    EXPECT_TRUE(SE::TryToEnum("7", f, Fruit::Apple));
    EXPECT_EQ(f, Fruit::Plum);
    EXPECT_FALSE(SE::TryToEnum("8", f, Fruit::Apple));
    EXPECT_EQ(f, Fruit::Apple);
    EXPECT_TRUE(log.entries().empty());
}

TEST(StringValues, ComeFromTheEnumTable) {
    EXPECT_EQ(CommonFunc::GetStringValue(Fruit::Apple), "fruit/apple");
    EXPECT_FALSE(CommonFunc::GetStringValue(Fruit::None).has_value());
    EXPECT_EQ(SE::StringValueToEnum<Fruit>("shared"), Fruit::Pear);  // first in declared order
    EXPECT_EQ(SE::StringValueToEnum<Fruit>("Plum"), Fruit::Plum);    // falls back to the name
}

TEST(StringExtended, ToIntWithFailureValue) {
    struct Case {
        const char* text;
        int32_t failed;
        int32_t expected;
    };
    // A lone "-" counts as a number without digits and gives 0, not the failure value. A leading
    // "+" or space is refused. Values beyond 32 bits keep their low 32 bits instead of failing:
    // 4294967297 is 2^32 + 1 and gives 1, and 2147483648 becomes INT32_MIN.
    const Case cases[] = {
        {"12a", -1, -1},
        {"-", 5, 0},
        {"", 5, 5},
        {"-42", 0, -42},
        {"+1", 9, 9},
        {" 1", 9, 9},
        {"2147483647", 0, 2147483647},
        {"2147483648", 0, INT32_MIN},
        {"-2147483648", 0, INT32_MIN},
        {"4294967297", 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SE::ToInt(c.text, c.failed), c.expected) << c.text;
    // The list form converts item by item and puts the failure value in the place of a bad item,
    // so positions and length stay the same.
    EXPECT_EQ(SE::ToInt(std::vector<std::string>{"1", "x"}, -1), (std::vector<int32_t>{1, -1}));
}

TEST(StringExtended, UncheckedToIntAddsCharacterCodes) {
    EXPECT_EQ(SE::ToInt("123"), 123);
    EXPECT_EQ(SE::ToInt("-12"), -12);
    // The character's offset from '0' is added as if it were a digit: 'a' is 97 and '0' is 48, so
    // the result is 10 + 49 = 59.
    EXPECT_EQ(SE::ToInt("1a"), 10 + ('a' - '0'));
}

TEST(StringExtended, TextStyling) {
    EXPECT_EQ(SE::ToTitleCase("abba"), "AbbA");
    EXPECT_EQ(SE::ToTitleCase("HELLO"), "Hello");
    EXPECT_EQ(SE::StringSpiltWithLetterAndNumber("abc12de3"), (std::vector<std::string>{"abc", "12", "de", "3"}));
    EXPECT_EQ(SE::StringSpiltWithLetterAndNumber("7x"), (std::vector<std::string>{"7", "x"}));
    // The "m_" prefix is dropped and a capital starts a new word. In the next two cases a run of
    // capitals such as "UIR" is not split, and underscores and hyphens become one space however
    // many stand together.
    EXPECT_EQ(SE::ToDisplayStyle("m_maxHealth"), "Max Health");
    EXPECT_EQ(SE::ToDisplayStyle("MyUIRoot"), "My UIRoot");
    EXPECT_EQ(SE::ToDisplayStyle("player__name-2"), "Player Name 2");
}

TEST(EnumerableExtended, ShuffleTouchesOnlyTheRequestedPositions) {
    std::vector<int> v(10);
    std::iota(v.begin(), v.end(), 0);
    std::vector<int> same = v;
    // A count of 1 must leave the order alone, whereas the count of 0 used below shuffles the
    // whole range.
    EE::Shuffle(same, 1);
    EXPECT_EQ(same, v);

    std::mt19937 rng(7);
    bool changed = false;
    // A correct shuffle may return the original order, so up to five rounds are allowed before the
    // test decides that nothing moves. The sorted copy shows that each round only rearranges the
    // elements and neither loses nor repeats one. The fixed seed gives the generator the same
    // sequence in each run.
    for (int round = 0; round < 5 && !changed; ++round) {
        std::vector<int> all = v;
        EE::Shuffle(std::span<int>(all), 0, rng);
        std::vector<int> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, v);
        changed = all != v;
    }
    EXPECT_TRUE(changed);
}

TEST(EnumerableExtended, AppendAndToDictionary) {
    const int a[] = {1, 2};
    const int b[] = {3};
    EXPECT_EQ(EE::Append<int>(a, b), (std::vector<int>{1, 2, 3}));

    struct Pair : Korvane::ICustomPair<int, std::string> {
        Pair(int k, std::string v) : k_(k), v_(std::move(v)) {}
        const int& Key() const override { return k_; }
        const std::string& Value() const override { return v_; }
        int k_;
        std::string v_;
    };
    Pair p1(1, "first"), p2(1, "second"), p3(2, "two");
    // Keys 1, 1 and 2 around a null entry: the null is skipped and the duplicate collapses, which
    // leaves two entries. The flag decides whether the first or the last value of key 1 is kept.
    const Korvane::ICustomPair<int, std::string>* pairs[] = {&p1, nullptr, &p2, &p3};
    auto keepFirst = EE::ToDictionary<int, std::string>(pairs, false);
    auto keepLast = EE::ToDictionary<int, std::string>(pairs, true);
    EXPECT_EQ(keepFirst.size(), 2u);
    EXPECT_EQ(keepFirst[1], "first");
    EXPECT_EQ(keepLast[1], "second");
}

class Marker : public engine::Component {};

class GetOrAddTest : public testing_support::EngineTest {};

TEST_F(GetOrAddTest, ReusesALiveComponentAndReplacesADestroyedOne) {
    engine::SceneObject* go = engine::SceneObject::Create("Holder");
    Marker* first = Korvane::MethodExtensionForComponent::GetOrAddComponent<Marker>(go);
    ASSERT_NE(first, nullptr);
    // A component can stand in for its object, and the lookup then finds that same component.
    EXPECT_EQ(Korvane::MethodExtensionForComponent::GetOrAddComponent<Marker>(first), first);
    // No frame runs between this call and the next lookup, so the destroyed component may still be
    // attached. The lookup has to pass over it and add a new one; after the frame only the new one
    // is left.
    engine::Destroy(first);
    Marker* second = Korvane::MethodExtensionForComponent::GetOrAddComponent<Marker>(go);
    EXPECT_NE(second, first);
    Frame();
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(
        Korvane::MethodExtensionForComponent::GetOrAddComponent<Marker>(static_cast<engine::SceneObject*>(nullptr)),
        nullptr);
}

}  // namespace helpers_test
