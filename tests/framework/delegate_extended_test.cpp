/*
 * Checks how DelegateExtended judges callbacks and trigger events, and which entries it runs. The
 * static functions and both component classes append to the shared list calls, so comparing that
 * list shows what ran and in which order. Tests bind callbacks while the targets are alive and
 * then destroy some of them to get dead entries. SetUp() empties the list, and a test that invokes
 * several times clears it in between where entries were added.
 */
#include "framework/delegate_extended.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "framework_state_fixture.h"

using namespace Korvane;
using framework_tests::Probe;

namespace {

// At file scope because the static functions have no object in which to record their calls.
std::vector<std::string> calls;
void StaticA() { calls.push_back("static"); }
void StaticInt(int v) { calls.push_back("static " + std::to_string(v)); }

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string n = "") : label(std::move(n)) {}
    void Call() { calls.push_back(label); }
    void CallInt(int v) { calls.push_back(label + " " + std::to_string(v)); }
    std::string label;
};

class DelegateExtendedTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        calls.clear();
    }
    Recorder* Make(const std::string& label) {
        return engine::SceneObject::Create(label)->AddComponent<Recorder>(label);
    }
    // Destroys at once instead of at a later frame, since these tests run no frames: the target is
    // already dead at the next statement.
    static void Kill(engine::Component* c) { engine::DestroyImmediate(c->gameObject()); }
    // Raises the quit flag through the sensor's own handler. The flag is static and belongs to no
    // single sensor, so any sensor will do.
    static void Quit() {
        engine::SceneObject::Create("s")->AddComponent<ApplicationStatusSensor>()->OnApplicationQuit();
    }
};

TEST_F(DelegateExtendedTest, ValidityOfEntries) {
    Recorder* live = Make("live");
    Recorder* dead = Make("dead");
    // Everything aimed at dead is built before Kill(), because the pointer must not be used
    // afterwards.
    const auto liveCb = Callback<>::Bind(live, &Recorder::Call);
    const auto deadCb = Callback<>::Bind(dead, &Recorder::Call);
    const auto staticCb = Callback<>::Static(&StaticA);
    // The lambda captures nothing; only the Ref passed with it ties it to the object.
    const auto deadLambda = Callback<>::Make(
        engine::Ref<Recorder>(dead), [] {}, 2);
    Kill(dead);

    EXPECT_FALSE(DelegateExtended::CheckAllValidity(Callback<>()));
    EXPECT_FALSE(DelegateExtended::CheckValidity(Callback<>()));
    EXPECT_TRUE(DelegateExtended::CheckAllValidity(staticCb + liveCb));
    EXPECT_FALSE(DelegateExtended::CheckAllValidity(deadCb));
    // CheckAllValidity() fails on one dead entry wherever it stands, while CheckValidity() gives
    // different answers for the same two entries depending on which comes last.
    EXPECT_FALSE(DelegateExtended::CheckAllValidity(liveCb + deadCb));
    EXPECT_TRUE(DelegateExtended::CheckValidity(deadCb + liveCb));  // the last entry's liveness
    EXPECT_FALSE(DelegateExtended::CheckValidity(liveCb + deadCb));
    // A lambda without a target counts as static; one acting for an object lives with it.
    EXPECT_TRUE(DelegateExtended::Validity(Callback<>::Make(
        nullptr, [] {}, 1)));
    EXPECT_FALSE(DelegateExtended::Validity(deadLambda));
    EXPECT_TRUE(DelegateExtended::CheckActionValidity(Action<int>::Static(&StaticInt)));
    // Dead entries count too: the length says how many entries are held, not how many would run.
    EXPECT_EQ(DelegateExtended::GetLength(staticCb + liveCb + deadCb), 3u);
    EXPECT_EQ(DelegateExtended::GetLength(Callback<int>()), 0u);
}

TEST_F(DelegateExtendedTest, SmartInvokeRunsLiveEntriesInOrder) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Recorder* c = Make("c");
    const auto cb = Callback<int>::Bind(a, &Recorder::CallInt) + Callback<int>::Bind(b, &Recorder::CallInt) +
                    Callback<int>::Bind(c, &Recorder::CallInt);
    // Bound before b is destroyed, to serve further down as a dead entry at the end of a list and
    // as a list of its own.
    const auto bInt = Callback<int>::Bind(b, &Recorder::CallInt);
    const auto bCall = Callback<>::Bind(b, &Recorder::Call);
    Kill(b);
    DelegateExtended::SmartInvoke(cb, 7);
    // The dead entry in the middle is skipped and does not keep c from running.
    EXPECT_EQ(calls, (std::vector<std::string>{"a 7", "c 7"}));

    calls.clear();
    DelegateExtended::SmartInvoke(Callback<int>::Static(&StaticInt) + bInt, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"static 1"}));

    calls.clear();
    // A list with nothing but a dead entry and an empty callback both do nothing and raise
    // nothing.
    DelegateExtended::SmartInvoke(bCall);
    DelegateExtended::CallbackSmartInvoke(Callback<>());
    EXPECT_TRUE(calls.empty());

    DelegateExtended::SafetyInvoke(cb, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a 2", "c 2"}));
}

TEST_F(DelegateExtendedTest, ExceptionStopsLaterEntries) {
    Recorder* a = Make("a");
    // Placed first, so the entry after it shows whether the list goes on. The exception reaches
    // the caller and a is never called.
    const auto thrower = Callback<>::Make(
        nullptr, [] { throw std::runtime_error("boom"); }, 9);
    const auto cb = thrower + Callback<>::Bind(a, &Recorder::Call);
    EXPECT_THROW(DelegateExtended::SmartInvoke(cb), std::runtime_error);
    EXPECT_THROW(DelegateExtended::SafetyInvoke(cb), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DelegateExtendedTest, ContainsComparesTypeAndFunctionNotTarget) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    const auto held = Callback<>::Bind(a, &Recorder::Call);
    // Another target with the same method is a match. Below, another function is not, nor is an
    // Action against a Callback, even with the same target and method.
    EXPECT_TRUE(DelegateExtended::Contains(held, Callback<>::Bind(b, &Recorder::Call)));
    EXPECT_FALSE(DelegateExtended::Contains(held, Callback<>::Static(&StaticA)));
    EXPECT_FALSE(DelegateExtended::Contains(held, Action<>::Bind(a, &Recorder::Call)));
    EXPECT_FALSE(DelegateExtended::Contains(Callback<int>::Static(&StaticInt), Action<int>::Static(&StaticInt)));
}

TEST_F(DelegateExtendedTest, QuittingGatesEverything) {
    Recorder* a = Make("a");
    // The static entry has no target that could die, so only the quit flag can stop it from
    // running.
    const auto cb = Callback<>::Static(&StaticA) + Callback<>::Bind(a, &Recorder::Call);
    Quit();
    EXPECT_TRUE(ApplicationStatusSensor::IsQuitting());
    EXPECT_FALSE(DelegateExtended::CheckAllValidity(Callback<>::Static(&StaticA)));
    EXPECT_FALSE(DelegateExtended::CheckValidity(cb));
    DelegateExtended::SmartInvoke(cb);
    DelegateExtended::SafetyInvoke(cb);
    DelegateExtended::ActionSmartInvoke(Action<int>::Static(&StaticInt), 3);
    EXPECT_TRUE(calls.empty());
}

// Listeners bound by method name.
class Receiver : public engine::Component {
public:
    // The virtual destructor makes the type polymorphic, so a derived event passed by reference
    // keeps its runtime type.
    struct BaseEvent {
        virtual ~BaseEvent() = default;
    };
    struct DerivedEvent : BaseEvent {};

    void OnEvent(const BaseEvent&) { calls.push_back("member"); }
    void OnPlain() { calls.push_back("plain"); }
    static void OnStatic() { calls.push_back("static"); }

    // Built on the first call and kept for the rest of the program, so the address held by
    // listeners and returned by GetMethodTable() stays valid.
    static const engine::MethodTable& Methods() {
        static const engine::MethodTable table(nullptr,
                                               {
                                                   engine::MethodTable::Member("OnEvent", &Receiver::OnEvent),
                                                   engine::MethodTable::Member("OnPlain", &Receiver::OnPlain),
                                                   engine::MethodTable::Static("OnStatic", &Receiver::OnStatic),
                                               });
        return table;
    }
    const engine::MethodTable* GetMethodTable() const override { return &Methods(); }
};

TEST_F(DelegateExtendedTest, TriggerListeners) {
    auto* live = engine::SceneObject::Create("r")->AddComponent<Receiver>();
    auto* dead = engine::SceneObject::Create("d")->AddComponent<Receiver>();
    auto listener = [](engine::Component* t, const char* m) {
        return TriggerListener{engine::ObjectRef(t), &Receiver::Methods(), m};
    };
    // Four kinds of listener: a live target, a target about to die with a static method, a method
    // name that is not in the table, and a member method without any target.
    TriggerEvent trigger{{listener(live, "OnPlain"), listener(dead, "OnStatic"), listener(live, "Missing"),
                          TriggerListener{{}, &Receiver::Methods(), "OnPlain"}}};
    Kill(dead);

    EXPECT_EQ(DelegateExtended::GetLength(&trigger), 4u);
    // A null event has no entries and is not valid either, unlike the event above with its
    // unusable listeners.
    EXPECT_EQ(DelegateExtended::GetLength(nullptr), 0u);
    EXPECT_FALSE(DelegateExtended::CheckAllValidity(nullptr, {}));
    // The listeners with an unknown method or no target do not make the event invalid; they are
    // just passed over. The static method runs although its target is destroyed, as it needs none.
    EXPECT_TRUE(DelegateExtended::CheckAllValidity(&trigger, {}));
    DelegateExtended::SafetyInvoke(&trigger, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "static"}));

    // A destroyed target with a member method is unacceptable and skipped.
    auto* gone = engine::SceneObject::Create("g")->AddComponent<Receiver>();
    TriggerEvent withDead{{listener(gone, "OnPlain"), listener(live, "OnPlain")}};
    Kill(gone);
    calls.clear();
    // Unlike a listener that never had a target, one whose target was destroyed makes the whole
    // event invalid. The live listener after it still runs.
    EXPECT_FALSE(DelegateExtended::CheckAllValidity(&withDead, {}));
    DelegateExtended::SafetyInvoke(&withDead, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));
}

TEST_F(DelegateExtendedTest, TriggerParametersMatchExactRuntimeType) {
    auto* live = engine::SceneObject::Create("r")->AddComponent<Receiver>();
    TriggerEvent trigger{{TriggerListener{engine::ObjectRef(live), &Receiver::Methods(), "OnEvent"}}};
    // std::any remembers the exact type put into it, so a DerivedEvent is not accepted where the
    // method takes a BaseEvent, although C++ itself would convert the reference.
    const std::vector<std::any> derived{std::any(Receiver::DerivedEvent{})};
    const std::vector<std::any> base{std::any(Receiver::BaseEvent{})};
    EXPECT_FALSE(DelegateExtended::CheckAllValidity(&trigger, derived));
    EXPECT_FALSE(DelegateExtended::CheckAllValidity(&trigger, {}));  // a required parameter is missing
    EXPECT_TRUE(DelegateExtended::CheckAllValidity(&trigger, base));
    DelegateExtended::SafetyInvoke(&trigger, derived);
    // A mismatch only skips the listener; the exact type below then runs it.
    EXPECT_TRUE(calls.empty());
    DelegateExtended::SafetyInvoke(&trigger, base);
    EXPECT_EQ(calls, (std::vector<std::string>{"member"}));
}

}  // namespace
