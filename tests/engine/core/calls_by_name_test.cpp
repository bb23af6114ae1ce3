/*
 * Checks that component methods can be reached by object name and method name. Receiver and
 * Counter publish their callable methods through GetMethodTable, and the tests reach them through
 * SendMessage, Invoke and the native bridge, then read what the methods recorded. Delayed and
 * queued calls come due as a test steps frames with Frame, so the number of frames stepped before
 * each expectation is part of the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/core/scene_object.h"
#include "engine/core/send_message.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct Receiver : Component {
    void OnQuote(const std::string& json) { received.push_back("quote:" + json); }
    void Ping() { received.push_back("ping"); }
    // The frame number in the text lets a test see in which frame a delayed call ran.
    void FadeInFinish() { received.push_back("fade@" + std::to_string(Time::frameCount())); }

    static const MethodTable& Methods() {
        // Built on the first call and shared by every Receiver. The strings are the names callers
        // pass, so they must match the texts used in the tests.
        static const MethodTable table(nullptr, {
                                                    MethodTable::Member("OnQuote", &Receiver::OnQuote),
                                                    MethodTable::Member("Ping", &Receiver::Ping),
                                                    MethodTable::Member("FadeInFinish", &Receiver::FadeInFinish),
                                                });
        return table;
    }
    const MethodTable* GetMethodTable() const override { return &Methods(); }
    std::vector<std::string> received;
};

using CallsByName = testing_support::EngineTest;

TEST_F(CallsByName, SendMessageReachesTheNamedObjectWithTheText) {
    auto* r = SceneObject::Create("QuenmarPlatform")->AddComponent<Receiver>();
    EXPECT_TRUE(SendMessage("QuenmarPlatform", "OnQuote", "{\"id\":\"2330\"}"));
    // Ping takes no argument, so the text is dropped and the call still succeeds.
    EXPECT_TRUE(SendMessage("QuenmarPlatform", "Ping", "ignored"));
    EXPECT_EQ(r->received, (std::vector<std::string>{"quote:{\"id\":\"2330\"}", "ping"}));
}

TEST_F(CallsByName, UnknownObjectOrMethodIsALoggedRefusal) {
    SceneObject::Create("Host")->AddComponent<Receiver>();
    // The first call fails on the object, the second on the method of an object that exists. Each
    // logs one error, hence the count of 2.
    EXPECT_FALSE(SendMessage("Nobody", "Ping", ""));
    EXPECT_FALSE(SendMessage("Host", "Missing", ""));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(CallsByName, DelayedCallRunsAfterItsDelayUnlessCancelled) {
    auto* r = SceneObject::Create("R")->AddComponent<Receiver>();
    r->Invoke("FadeInFinish", 0.05f);  // three frames of 1/60 s
    EXPECT_TRUE(r->IsInvoking("FadeInFinish"));
    // Two frames make about 0.033 s, short of 0.05 s; the third reaches it, which gives "fade@3".
    Frame(2);
    EXPECT_TRUE(r->received.empty());
    Frame();
    EXPECT_EQ(r->received, (std::vector<std::string>{"fade@3"}));
    EXPECT_FALSE(r->IsInvoking("FadeInFinish"));

    // A zero delay does not run the method inside Invoke, so a cancel right after it still catches
    // the call. The size stays at 1 from the earlier run.
    r->Invoke("FadeInFinish", 0.0f);
    r->CancelInvoke("FadeInFinish");
    Frame(3);
    EXPECT_EQ(r->received.size(), 1u);
}

// Counts its calls outside itself, so they can be seen after it is gone.
struct Counter : Component {
    // The pointer must be set before a call comes due, since it starts null and is dereferenced
    // here.
    void Ping() { ++*calls; }
    static const MethodTable& Methods() {
        static const MethodTable table(nullptr, {MethodTable::Member("Ping", &Counter::Ping)});
        return table;
    }
    const MethodTable* GetMethodTable() const override { return &Methods(); }
    int* calls = nullptr;
};

TEST_F(CallsByName, DelayedCallDiesWithItsComponent) {
    int doomedCalls = 0, liveCalls = 0;
    auto* doomed = SceneObject::Create("Doomed")->AddComponent<Counter>();
    auto* live = SceneObject::Create("Live")->AddComponent<Counter>();
    doomed->calls = &doomedCalls;
    live->calls = &liveCalls;
    doomed->Invoke("Ping", 0.1f);
    live->Invoke("Ping", 0.1f);
    Destroy(doomed->gameObject());
    // Twenty frames are about 0.33 s, well past the 0.1 s delay. The live counter proves that the
    // delay ran out and that the call did not repeat.
    Frame(20);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(liveCalls, 1);
    EXPECT_FALSE(live->IsInvoking("Ping"));
}

}  // namespace

#include "engine/native/native_bridge.h"

namespace {

TEST_F(CallsByName, NativeHostAnswersReachTheObjectOnALaterFrame) {
    auto* r = engine::SceneObject::Create("YorvexPlatform")->AddComponent<Receiver>();
    engine::native::SendToGame("YorvexPlatform", "OnQuote", "{}");
    EXPECT_TRUE(r->received.empty());  // never inside the call that caused it
    Frame();
    EXPECT_EQ(r->received, (std::vector<std::string>{"quote:{}"}));
}

}  // namespace
