/*
 * Checks the delegate type: an ordered list of entries, each a function with an optional target,
 * that can be combined, subtracted, compared and invoked. Handlers append text to the shared calls
 * list, so a test sees both which entries ran and in what order. Letter, Letters and Spell turn
 * lists into strings and back for the list tests, while Screen and Plain supply targets with and
 * without the engine's object base. The later tests cover targets that die, entries that throw,
 * lists replaced while they run, and the type-erased AnyDelegate.
 */
#include "engine/core/delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The tags carry no data; they only make delegates with equal argument types into different C++
// types.
struct TestTag {};
struct OtherTag {};
using Cb = engine::BasicDelegate<TestTag, int>;
using Cb0 = engine::BasicDelegate<TestTag>;

std::vector<std::string> calls;

// Deriving from engine::Object is what lets a delegate notice that its target was destroyed. Plain
// has no such base, so its entries count as live.
struct Screen : engine::Object {
    std::string label;
    explicit Screen(std::string l) : label(std::move(l)) {}
    void OnValue(int v) { calls.push_back(label + ":" + std::to_string(v)); }
    void OnOther(int v) { calls.push_back(label + "/other:" + std::to_string(v)); }
};

struct Plain {
    void OnValue(int v) { calls.push_back("plain:" + std::to_string(v)); }
};

void StaticA(int v) { calls.push_back("A:" + std::to_string(v)); }

// Entries named by letter for the list-algebra table; all static, compared by token.
Cb Letter(char c) {
    // The character code is the token, so two separate Letter('f') calls compare equal although
    // each makes its own lambda.
    return Cb::Make(
        nullptr, [c](int) { calls.push_back(std::string(1, c)); }, static_cast<int>(c));
}
Cb Letters(const std::string& s) {
    Cb d;
    for (char c : s) d += Letter(c);
    return d;
}
// Clears the shared list first, so anything logged before the call is lost.
std::string Spell(const Cb& d) {
    calls.clear();
    d.Invoke(0);
    std::string out;
    for (const auto& c : calls) out += c;
    return out;
}

class Delegate : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(Delegate, CombineAndRemoveLastRun) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
    };
    // Subtraction removes the last unbroken run of b inside a, not single letters. From "fgf",
    // "gf" matches at index 1 and leaves "f", while "ff" is not adjacent there and leaves the list
    // as it was. From "fgfg", "fg" takes the second pair. A b longer than a, such as "fgh" from
    // "fg", removes nothing.
    const Case cases[] = {
        {"", "", "", ""},
        {"f", "", "f", "f"},
        {"", "f", "f", ""},
        {"f", "f", "ff", ""},
        {"fgf", "f", "fgff", "fg"},
        {"fgf", "gf", "fgfgf", "f"},
        {"fgf", "ff", "fgfff", "fgf"},
        {"fgfg", "fg", "fgfgfg", "fg"},
        {"fg", "h", "fgh", "fg"},
        {"fg", "fgh", "fgfgh", "fg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " with " + c.b);
        Cb a = Letters(c.a), b = Letters(c.b);
        EXPECT_EQ(Spell(a + b), c.sum);
        Cb diff = a - b;
        EXPECT_EQ(Spell(diff), c.difference);
        // Removing every entry must give a delegate that reports itself empty, just as one that
        // never had an entry.
        EXPECT_EQ(diff.empty(), std::string(c.difference).empty());
        EXPECT_EQ(diff.length(), std::string(c.difference).size());
    }
}

TEST_F(Delegate, EqualityIsSameFunctionAndTarget) {
    Screen s1("s1"), s2("s2");
    Plain p;
    EXPECT_EQ(Cb::Bind(&s1, &Screen::OnValue), Cb::Bind(&s1, &Screen::OnValue));
    // Binding through a raw pointer or through a Ref gives the same target, so a handler added one
    // way can be removed the other way.
    EXPECT_EQ(Cb::Bind(&s1, &Screen::OnValue), Cb::Bind(engine::Ref<Screen>(&s1), &Screen::OnValue));
    EXPECT_NE(Cb::Bind(&s1, &Screen::OnValue), Cb::Bind(&s2, &Screen::OnValue));
    EXPECT_NE(Cb::Bind(&s1, &Screen::OnValue), Cb::Bind(&s1, &Screen::OnOther));
    EXPECT_EQ(Cb::Bind(&p, &Plain::OnValue), Cb::Bind(&p, &Plain::OnValue));
    EXPECT_EQ(Cb::Static(&StaticA), Cb::Static(&StaticA));
    EXPECT_NE(Cb::Static(&StaticA), Cb());
    EXPECT_EQ(Cb(), Cb(nullptr));
    // A lambda is known by its token and target, whatever its body.
    EXPECT_EQ(Cb::Make(
                  &s1, [](int) {}, 7),
              Cb::Make(
                  &s1, [](int) { calls.push_back("x"); }, 7));
    EXPECT_NE(Cb::Make(
                  &s1, [](int) {}, 7),
              Cb::Make(
                  &s2, [](int) {}, 7));
    EXPECT_NE(Cb::Make(
                  &s1, [](int) {}, 7),
              Cb::Make(
                  &s1, [](int) {}, 8));
    // A token of another type is another function even with the same bytes.
    EXPECT_NE(Cb::Make(
                  nullptr, [](int) {}, 7),
              Cb::Make(
                  nullptr, [](int) {}, 7u));
    // A lambda keyed by a member pointer stands for that method.
    EXPECT_EQ(Cb::Make(
                  &s1, [](int) {}, &Screen::OnValue),
              Cb::Bind(&s1, &Screen::OnValue));
    // Lists are equal only with equal entries in the same order.
    EXPECT_EQ(Letters("fg"), Letters("fg"));
    EXPECT_NE(Letters("fg"), Letters("gf"));
}

TEST_F(Delegate, RemoveThenAddHoldsOnce) {
    Screen s("s");
    Cb d = Cb::Bind(&s, &Screen::OnValue);
    // The first call appends x after s. The second takes x out and puts it back, so the length
    // stays 2.
    d = RemoveThenAdd(d, Letter('x'));
    d = RemoveThenAdd(d, Letter('x'));
    EXPECT_EQ(d.length(), 2u);
    d = RemoveThenAdd(d, Cb::Bind(&s, &Screen::OnValue));  // moves to the end
    d.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "s:3"}));
    // Plain combining adds again: a handler added twice runs twice, one removal leaves one.
    Cb twice = Letter('y') + Letter('y');
    EXPECT_EQ(Spell(twice), "yy");
    EXPECT_EQ(Spell(twice - Letter('y')), "y");
}

TEST_F(Delegate, ContainsComparesFunctionNotTarget) {
    Screen s1("s1"), s2("s2");
    Cb d = Cb::Static(&StaticA) + Cb::Bind(&s1, &Screen::OnValue);
    // The bound object is left out of the comparison: s2 was never added, but its method was,
    // through s1.
    EXPECT_TRUE(d.ContainsFunction(Cb::Bind(&s2, &Screen::OnValue)));
    EXPECT_FALSE(d.ContainsFunction(Cb::Bind(&s1, &Screen::OnOther)));
    // StaticA decides here. OnOther is not in d, so judging by the first entry would give false.
    EXPECT_TRUE(d.ContainsFunction(Cb::Bind(&s2, &Screen::OnOther) + Cb::Static(&StaticA)));  // last entry
    // An empty delegate on either side matches nothing.
    EXPECT_FALSE(d.ContainsFunction(Cb()));
    EXPECT_FALSE(Cb().ContainsFunction(d));
}

TEST_F(Delegate, InvocationRulesSkipDeadTargets) {
    auto live = std::make_unique<Screen>("live");
    auto dead = std::make_unique<Screen>("dead");
    Plain plain;
    const Cb staticA = Cb::Static(&StaticA);
    const Cb onLive = Cb::Bind(live.get(), &Screen::OnValue);
    const Cb onDead = Cb::Bind(dead.get(), &Screen::OnValue);
    const Cb onDeadRef = Cb::Bind(engine::Ref<Screen>(dead.get()), &Screen::OnOther);
    const Cb lambdaDead = Cb::Make(
        dead.get(), [](int) { calls.push_back("lambda"); }, 1);
    const Cb onPlain = Cb::Bind(&plain, &Plain::OnValue);
    // The cast tells Bind the class. A method bound to a null object counts as dead, unlike a
    // static entry, which needs no object.
    const Cb orphan = Cb::Bind(static_cast<Screen*>(nullptr), &Screen::OnValue);
    // Freed only after all the delegates are bound, so each of them holds a target that was alive
    // at binding time.
    dead.reset();

    // allLive is expected from both AllLive and InvokeIfAllLive, and ifAllLive is what the latter
    // logs: everything or nothing. The live and smart lists are judged entry by entry, so "middle
    // dead" still runs its two neighbours. An empty delegate counts as not all live, although it
    // holds no dead entry.
    struct Case {
        const char* name;
        Cb cb;
        bool allLive;
        std::vector<std::string> ifAllLive, live, smart;
    };
    const std::vector<Case> cases = {
        {"no callback", Cb(), false, {}, {}, {}},
        {"only entry dead", onDead, false, {}, {}, {}},
        {"dead by handle", onDeadRef, false, {}, {}, {}},
        {"lambda for a dead target", lambdaDead, false, {}, {}, {}},
        {"method without object", orphan, false, {}, {}, {}},
        {"middle dead", onLive + onDead + staticA, false, {}, {"live:5", "A:5"}, {"live:5", "A:5"}},
        {"static then live", staticA + onLive, true, {"A:5", "live:5"}, {"A:5", "live:5"}, {"A:5", "live:5"}},
        {"static then dead", staticA + onDead, false, {}, {"A:5"}, {"A:5"}},
        {"plain object", onPlain, true, {"plain:5"}, {"plain:5"}, {"plain:5"}},
        {"static alone", staticA, true, {"A:5"}, {"A:5"}, {"A:5"}},
        {"live alone", onLive, true, {"live:5"}, {"live:5"}, {"live:5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cb.AllLive(), c.allLive);
        calls.clear();
        EXPECT_EQ(c.cb.InvokeIfAllLive(5), c.allLive);
        EXPECT_EQ(calls, c.ifAllLive);
        calls.clear();
        c.cb.InvokeLive(5);
        EXPECT_EQ(calls, c.live);
        calls.clear();
        c.cb.InvokeSmart(5);
        EXPECT_EQ(calls, c.smart);
        calls.clear();
        c.cb.Invoke(5);  // even the plain call never reaches a freed object
        EXPECT_EQ(calls, c.live);
    }
    // A dead target keeps its kind, so the entry can still be told from a static one, which has no
    // target to lose.
    EXPECT_TRUE(onDead.entries()[0].target().kind() == engine::DelegateTarget::Kind::Engine);
    EXPECT_FALSE(onDead.entries()[0].IsLive());
    EXPECT_TRUE(staticA.entries()[0].is_static());
    EXPECT_FALSE(onLive.entries()[0].is_static());
    EXPECT_EQ(onLive.entries()[0].target().engine_object(), live.get());
}

TEST_F(Delegate, TargetDestroyedDuringInvocationIsNotCalled) {
    auto victim = std::make_unique<Screen>("victim");
    // The first entry frees the victim while the list is running, so liveness has to be tested
    // just before each entry. A single test before the run would still find the victim alive and
    // then call a freed object.
    Cb d = Cb::Make(
               nullptr, [&victim](int) { victim.reset(); }, 1) +
           Cb::Bind(victim.get(), &Screen::OnValue) + Cb::Static(&StaticA);
    d.InvokeLive(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1"}));
}

TEST_F(Delegate, ExceptionStopsLaterEntries) {
    Cb d = Letter('a') +
           Cb::Make(
               nullptr, [](int) { throw std::runtime_error("boom"); }, 99) +
           Letter('b');
    // The exception reaches the caller and ends the run, so b is not called. InvokeLive below
    // keeps the same rule.
    EXPECT_THROW(d.Invoke(0), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    EXPECT_THROW(d.InvokeLive(0), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(Delegate, EntryRemovingItselfKeepsTheRunningList) {
    Cb holder;
    const Cb self = Cb::Make(
        nullptr,
        [&holder](int) {
            calls.push_back("self");
            holder = Cb();  // drops every list the holder had
        },
        1);
    // The middle entry replaces holder while its list is being walked. The run must keep that list
    // alive by itself, or reaching b would read freed memory.
    holder = Letter('a') + self + Letter('b');
    holder.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "self", "b"}));
    EXPECT_TRUE(holder.empty());

    // Alone, through the smart rule: the entry's state must outlive the call that drops its list.
    const std::string label = "alone, after dropping its list";
    // The label is captured by value and so lives inside the lambda. It is read after holder was
    // emptied, which works only if the call keeps the entry alive until it returns.
    holder = Cb::Make(
        nullptr,
        [&holder, label](int) {
            holder = Cb();
            calls.push_back(label);
        },
        2);
    calls.clear();
    holder.InvokeSmart(0);
    EXPECT_EQ(calls, (std::vector<std::string>{label}));
    EXPECT_TRUE(holder.empty());
}

TEST_F(Delegate, ArgumentTypesAndTagsMakeDistinctTypes) {
    static_assert(!std::is_same_v<engine::BasicDelegate<TestTag, int32_t>, engine::BasicDelegate<TestTag, int64_t>>);
    static_assert(!std::is_same_v<engine::BasicDelegate<TestTag, int>, engine::BasicDelegate<OtherTag, int>>);
    using Long = engine::BasicDelegate<TestTag, int64_t>;
    using OtherInt = engine::BasicDelegate<OtherTag, int>;

    engine::AnyDelegate none;
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.Is<Cb>());
    EXPECT_TRUE(engine::AnyDelegate(Cb()).empty());  // no callback has no type

    engine::AnyDelegate held = Letters("ab");
    EXPECT_TRUE(held.Is<Cb>());
    EXPECT_FALSE(held.Is<Long>());
    EXPECT_FALSE(held.Is<OtherInt>());
    EXPECT_FALSE(held.Is<Cb0>());
    EXPECT_EQ(held.length(), 2u);
    // Asking for the wrong type gives an empty delegate, not an exception or a conversion.
    EXPECT_TRUE(held.Get<Long>().empty());
    EXPECT_EQ(Spell(held.Get<Cb>()), "ab");
    EXPECT_EQ(held.Get<Cb>(), Letters("ab"));
    // SameType looks at the delegate type alone: "ab" and "z" hold different entries but share Cb.
    EXPECT_TRUE(held.SameType(engine::AnyDelegate(Letter('z'))));
    EXPECT_FALSE(held.SameType(engine::AnyDelegate(Long::Make(
        nullptr, [](int64_t) {}, 1))));
}

}  // namespace
