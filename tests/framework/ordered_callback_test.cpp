#include "framework/ordered_callback.h"

#include <gtest/gtest.h>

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
    set.Add(VoidDelegate::Bind(live, &Owner::Tick), dead, 5);
    set.Add(Tracer("n"), nullptr, 7);
    engine::DestroyImmediate(dead);
    EXPECT_EQ(set.OrderCount(), 3u);
    set.Invoke();
    EXPECT_EQ(live->calls, 1);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(set.OrderCount(), 1u);

    set.Add(Tracer("n"), nullptr, 7);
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
    EXPECT_EQ(trace, "fs");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nested run is skipped"));
    trace.clear();
    set.Invoke();
    EXPECT_EQ(trace, "fl");
}

}  // namespace
