/*
 * Exercises calling a method by name, with arguments carried in std::any. Two small classes, one
 * deriving from the other, each publish a table, and the derived table links to the base's so that
 * a lookup can carry on there. The methods append a line to one shared list, which a test clears
 * before its calls and then compares with the trace it expects. The parameter check is also tested
 * by itself, with hand-made parameter lists and no table.
 */
#include "engine/core/method_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lives for the whole program, so traces left by an earlier call stay until someone clears them.
std::vector<std::string> calls;

// The two event types exist to show that arguments match by the exact type stored, not by
// inheritance.
struct BaseEvent {
    virtual ~BaseEvent() = default;
};
struct DerivedEvent : BaseEvent {};

struct Base : engine::Object {
    void Ping() { calls.push_back("Base.Ping"); }
    // Takes a const reference where Derived::OnText takes a value; a std::string argument has to
    // reach both forms.
    void OnText(const std::string& t) { calls.push_back("Base.OnText:" + t); }
    static const engine::MethodTable& Methods() {
        // A function-local static is built on first use, so Derived::Methods() can link to it
        // whatever the initialisation order. The null parent ends the lookup chain.
        static const engine::MethodTable table(nullptr, {
                                                            engine::MethodTable::Member("Ping", &Base::Ping),
                                                            engine::MethodTable::Member("OnText", &Base::OnText),
                                                        });
        return table;
    }
};

struct Derived : Base {
    // Hides Base::OnText rather than overriding it, as neither is virtual. Which one runs
    // therefore depends on the table entry used, not on the object's type.
    void OnText(std::string t) { calls.push_back("Derived.OnText:" + t); }
    void Refresh(int times, std::string why) { calls.push_back("Refresh:" + std::to_string(times) + ":" + why); }
    void Count(int n) const { calls.push_back("Count:" + std::to_string(n)); }
    void Hit(BaseEvent*) { calls.push_back("Hit"); }
    static void Reset() { calls.push_back("Reset"); }
    static const engine::MethodTable& Methods() {
        // OnText must stay the first entry, because the lookup test compares the found pointer
        // with own()[0]. The two values after Refresh stand in for missing arguments: no arguments
        // give 1 and "default", while {3} gives 3 and "default".
        static const engine::MethodTable table(
            &Base::Methods(), {
                                  engine::MethodTable::Member("OnText", &Derived::OnText),
                                  engine::MethodTable::Member("Refresh", &Derived::Refresh, 1, "default"),
                                  engine::MethodTable::Member("Count", &Derived::Count),
                                  engine::MethodTable::Member("Hit", &Derived::Hit),
                                  engine::MethodTable::Static("Reset", &Derived::Reset),
                              });
        return table;
    }
};

// Builds one expected parameter by hand, so the check can be tested with combinations that no
// method above has.
engine::MethodParam P(const std::type_info& t, bool optional = false) { return {std::type_index(t), optional}; }

TEST(MethodTable, CheckParametersMatchesExactTypes) {
    DerivedEvent derived;
    BaseEvent base;
    struct Case {
        const char* name;
        std::vector<engine::MethodParam> params;
        std::vector<std::any> args;
        bool expected;
    };
    // The check goes from left to right and stops with success at the first missing optional
    // parameter. That is why an optional int followed by a required string accepts an empty list,
    // while a required int and string given just {5} fail. An argument that is present must match
    // exactly even if optional: int64_t 5 is no int, and "text" is stored as const char*, not
    // std::string.
    const std::vector<Case> cases = {
        {"nothing to check", {}, {}, true},
        {"extra arguments unchecked", {}, {1, std::string("x")}, true},
        {"required missing", {P(typeid(int))}, {}, false},
        {"optional missing", {P(typeid(int), true)}, {}, true},
        {"optional ends the check", {P(typeid(int), true), P(typeid(std::string))}, {}, true},
        {"trailing optional missing", {P(typeid(int)), P(typeid(std::string), true)}, {5}, true},
        {"trailing required missing", {P(typeid(int)), P(typeid(std::string))}, {5}, false},
        {"exact match", {P(typeid(int)), P(typeid(std::string))}, {5, std::string("a")}, true},
        {"second mismatched", {P(typeid(int)), P(typeid(std::string))}, {5, 6}, false},
        {"wider integer", {P(typeid(int))}, {int64_t{5}}, false},
        {"literal is not a string", {P(typeid(std::string))}, {"text"}, false},
        {"derived does not match base", {P(typeid(BaseEvent*))}, {static_cast<DerivedEvent*>(&derived)}, false},
        {"base matches base", {P(typeid(BaseEvent*))}, {&base}, true},
        {"optional present but wrong", {P(typeid(int), true)}, {std::string("x")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::CheckParameters(c.params, c.args), c.expected);
    }
}

TEST(MethodTable, LookupPrefersOwnEntriesThenBase) {
    const engine::MethodTable& t = Derived::Methods();
    ASSERT_NE(t.Find("Ping"), nullptr);
    // Equal pointers show that the derived table hands out the base's own entry and not a copy.
    EXPECT_EQ(t.Find("Ping"), Base::Methods().Find("Ping"));
    EXPECT_EQ(t.Find("OnText"), &t.own()[0]);
    EXPECT_EQ(t.Find("Missing"), nullptr);
    EXPECT_EQ(Base::Methods().Find("Refresh"), nullptr);  // a base never sees derived entries

    const auto* refresh = t.Find("Refresh");
    ASSERT_NE(refresh, nullptr);
    ASSERT_EQ(refresh->params.size(), 2u);
    // The types come from the method's signature: the second is std::string although its default
    // was given as a literal.
    EXPECT_EQ(refresh->params[0].type, std::type_index(typeid(int)));
    EXPECT_TRUE(refresh->params[0].optional);
    EXPECT_EQ(refresh->params[1].type, std::type_index(typeid(std::string)));
    EXPECT_FALSE(refresh->is_static);
    EXPECT_TRUE(t.Find("Reset")->is_static);
}

TEST(MethodTable, CallsByNameWithTextOrNothing) {
    Derived d;
    Base b;
    const engine::MethodTable& t = Derived::Methods();
    struct Case {
        const char* name;
        engine::Object* target;
        std::vector<std::any> args;
        bool ran;
        std::vector<std::string> calls;
    };
    // Arguments beyond those a method takes are ignored, so Ping runs with a text. Too few without
    // a default, or one of the wrong type, make the call return false. A static method runs with a
    // null target; a member method refuses null and also an object of another class, as with Count
    // on a plain Base.
    const std::vector<Case> cases = {
        {"OnText", &d, {std::string("hi")}, true, {"Derived.OnText:hi"}},
        {"Ping", &d, {std::string("ignored")}, true, {"Base.Ping"}},  // a method taking none takes any text
        {"Ping", &d, {}, true, {"Base.Ping"}},
        {"OnText", &d, {}, false, {}},
        {"OnText", &d, {42}, false, {}},
        {"Refresh", &d, {}, true, {"Refresh:1:default"}},
        {"Refresh", &d, {3}, true, {"Refresh:3:default"}},
        {"Refresh", &d, {3, std::string("why")}, true, {"Refresh:3:why"}},
        {"Count", &d, {7}, true, {"Count:7"}},
        {"Reset", nullptr, {}, true, {"Reset"}},
        {"Count", &b, {7}, false, {}},       // not a Derived
        {"Count", nullptr, {7}, false, {}},  // a member needs a target
        {"Missing", &d, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        EXPECT_EQ(t.Call(c.target, c.name, c.args), c.ran);
        // Compared for the refused calls too: an empty list shows that the method did not run at
        // all, not just that Call returned false.
        EXPECT_EQ(calls, c.calls);
    }

    calls.clear();
    EXPECT_TRUE(t.CallWithText(&d, "OnText", "x"));
    EXPECT_TRUE(Base::Methods().CallWithText(&d, "OnText", "y"));  // the base's entry, on a derived object
    // The text is passed as a string and not parsed, so "1" does not match Count's int.
    EXPECT_FALSE(t.CallWithText(&d, "Count", "1"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Derived.OnText:x", "Base.OnText:y"}));

    DerivedEvent ev;
    // Both calls pass the same object. std::any remembers the pointer type it was given, so the
    // caller has to cast to BaseEvent* before storing it.
    EXPECT_FALSE(t.Call(&d, "Hit", {static_cast<DerivedEvent*>(&ev)}));
    EXPECT_TRUE(t.Call(&d, "Hit", {static_cast<BaseEvent*>(&ev)}));
}

}  // namespace
