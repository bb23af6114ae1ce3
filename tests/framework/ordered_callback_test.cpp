/*
 * Checks how SortedVoidDelegate runs callbacks that are registered as a function, a key object and
 * an integer order. Callbacks write letters to a shared trace or bump an Owner counter, so a test
 * reads the order and number of calls after Invoke. Entries with a destroyed or null key stay
 * counted until a pass or a Refresh drops them. Changes made from inside a pass are held back
 * until it ends, whether it returns or throws.
 */
#include "framework/ordered_callback.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using Korvane::SortedVoidDelegate;
using Korvane::VoidDelegate;

class Owner : public engine::Component {
public:
    void Tick() { ++calls; }
    int calls = 0;
};

class OrderedCallbackTest : public testing_support::EngineTest {
protected:
    // The last argument, name[0], is the identity of the callback: two Tracer("a") values hold
    // different lambdas yet compare as the same function. Names used in one test therefore need
    // different first letters. The lambda keeps the raw pointer, so pass a string literal or
    // something that outlives the set.
    VoidDelegate Tracer(const char* name) {
        return VoidDelegate::Make(
            nullptr, [this, name] { trace += name; }, name[0]);
    }
    std::string trace;
    int plainKey = 0;
    int otherKey = 0;
};

TEST_F(OrderedCallbackTest, RunsOrdersAscendingThenRegistrationOrder) {
    SortedVoidDelegate set;
    set.Add(Tracer("c"), &plainKey, 1000);
    set.Add(Tracer("a"), &plainKey, 0);
    set.Add(Tracer("b"), &plainKey, 0);
    set.Invoke();
    EXPECT_EQ(trace, "abc");
}

TEST_F(OrderedCallbackTest, SamePairHeldOncePerOrder) {
    SortedVoidDelegate set;
    EXPECT_FALSE(set.Add(Tracer("a"), &plainKey, 1));
    set.Add(Tracer("a"), &plainKey, 1);  // a fresh value of the same function and key
    set.Add(Tracer("a"), &otherKey, 1);
    // Orders 1 and 2 are separate slots, so the same function and key may sit in both. The four
    // Add calls leave three entries: plainKey at 1, otherKey at 1 and plainKey at 2, hence "aaa".
    set.Add(Tracer("a"), &plainKey, 2);
    set.Invoke();
    EXPECT_EQ(trace, "aaa");
    EXPECT_TRUE(set.IsContain(Tracer("a"), &otherKey, 1));
    EXPECT_FALSE(set.IsContain(Tracer("a"), &otherKey, 2));
}

TEST_F(OrderedCallbackTest, DeadOwnersAndNullKeysAreDroppedUncalled) {
    SortedVoidDelegate set;
    auto* go = engine::SceneObject::Create("Owners");
    Owner* dead = go->AddComponent<Owner>();
    Owner* live = go->AddComponent<Owner>();
    set.Add(VoidDelegate::Bind(live, &Owner::Tick), live, 0);
    // The function's target is alive but the key is not, so this entry shows that the key decides
    // whether a callback runs. Were it called, live->calls would be 2.
    set.Add(VoidDelegate::Bind(live, &Owner::Tick), dead, 5);
    set.Add(Tracer("n"), nullptr, 7);
    engine::DestroyImmediate(dead);
    EXPECT_EQ(set.OrderCount(), 3u);
    set.Invoke();
    EXPECT_EQ(live->calls, 1);
    EXPECT_EQ(trace, "");
    // Orders 5 and 7 lost their sole entries during the pass and went with them; order 0 remains.
    EXPECT_EQ(set.OrderCount(), 1u);

    set.Add(Tracer("n"), nullptr, 7);
    // Refresh drops the null-key entry without running callbacks: the call count stays 1.
    set.Refresh();
    EXPECT_EQ(live->calls, 1);
    EXPECT_EQ(set.OrderCount(), 1u);
}

TEST_F(OrderedCallbackTest, RemoveForms) {
    SortedVoidDelegate set;
    set.Add(Tracer("x"), &plainKey, 1);
    set.Add(Tracer("x"), &plainKey, 5);
    set.Unregister(Tracer("x"), &plainKey, 5);  // removes the order-1 element
    EXPECT_FALSE(set.IsContain(Tracer("x"), &plainKey, 1));
    EXPECT_TRUE(set.IsContain(Tracer("x"), &plainKey, 5));
    EXPECT_FALSE(set.Remove(Tracer("x"), &plainKey, 9));
    EXPECT_FALSE(set.Remove(Tracer("x"), &otherKey));
    EXPECT_TRUE(set.Remove(Tracer("x"), &plainKey, 5));
    EXPECT_EQ(set.OrderCount(), 0u);
}

TEST_F(OrderedCallbackTest, ChangesFromInsideAPassWaitForItsEnd) {
    SortedVoidDelegate set;
    const VoidDelegate late = Tracer("l");
    set.Add(VoidDelegate::Make(
                nullptr,
                [&] {
                    trace += "f";
                    set.Add(late, &plainKey, 3);
                    set.Remove(Tracer("s"), &plainKey, 2);
                    set.Invoke();  // refused, not recursed
                },
                'f'),
            &plainKey, 1);
    set.Add(Tracer("s"), &plainKey, 2);
    set.Invoke();
    // The removal of "s" is queued while order 1 runs, so order 2 still fires in this pass, and
    // "l" has to wait. The next pass sees orders 1 and 3 and gives "fl".
    EXPECT_EQ(trace, "fs");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nested run is skipped"));
    trace.clear();
    set.Invoke();
    EXPECT_EQ(trace, "fl");
}

TEST_F(OrderedCallbackTest, APassEndsTheSameWayWhetherACallbackThrowsOrNot) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "returns");
        SortedVoidDelegate set;
        trace.clear();
        auto* go = engine::SceneObject::Create("Owners");
        Owner* dead = go->AddComponent<Owner>();
        const VoidDelegate late = Tracer("l");
        const VoidDelegate second = Tracer("s");
        bool first = true;
        set.Add(VoidDelegate::Bind(dead, &Owner::Tick), dead, 0);
        set.Add(VoidDelegate::Make(
                    nullptr,
                    [&] {
                        // Queues the changes on the first pass alone. Without this guard the
                        // second Invoke would remove the callback registered again below, and in
                        // the throwing round it would throw outside the try block.
                        if (!first) return;
                        first = false;
                        set.Add(late, &plainKey, 3);
                        set.Remove(second, &plainKey, 2);
                        if (throws) throw std::runtime_error("callback failed");
                    },
                    'f'),
                &plainKey, 1);
        set.Add(second, &plainKey, 2);
        engine::DestroyImmediate(dead);

        bool thrown = false;
        try {
            set.Invoke();
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, throws);
        // The deferred changes are in, the dead owner's order is gone.
        EXPECT_TRUE(set.IsContain(late, &plainKey, 3));
        EXPECT_FALSE(set.IsContain(second, &plainKey, 2));
        // Orders 1 and 3 remain: 0 had the destroyed owner and 2 was removed by the queued change.
        EXPECT_EQ(set.OrderCount(), 2u);

        // Nothing of the first pass is left over to undo a later registration.
        set.Add(second, &plainKey, 2);
        trace.clear();
        set.Invoke();
        EXPECT_EQ(trace, "sl");
        EXPECT_TRUE(set.IsContain(second, &plainKey, 2));
    }
}

}  // namespace
