/*
 * Checks how messages travel from senders to listeners through one global table and one table per
 * scene object. A listener is found by message id and by the exact argument types of the send, and
 * is skipped once its target is destroyed. Scene loads empty the tables except for ids marked as
 * permanent, and the quit signal stops delivery. Two listeners that survive scene loads record
 * what they receive, so a missing record means that the table or the delivery rule dropped the
 * message.
 */
#include "framework/messenger.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework_state_fixture.h"

using namespace Korvane;
using M = MessageNameEnum;

namespace {

// Each handler has its own record, so a message delivered under the wrong argument types would
// show up in the wrong list.
class Listener : public engine::Component {
public:
    void OnCash(int64_t v) { cash.push_back(v); }
    void OnInt(int v) { ints.push_back(v); }
    void OnAvatar() { ++avatars; }
    void OnPair(int a, const std::string& b) { pairs.push_back(std::to_string(a) + b); }
    std::vector<int64_t> cash;
    std::vector<int> ints;
    std::vector<std::string> pairs;
    int avatars = 0;
};

class MessengerTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::SceneManager::Register("Next", [](engine::Scene&) {});
        a = engine::SceneObject::Create("a")->AddComponent<Listener>();
        b = engine::SceneObject::Create("b")->AddComponent<Listener>();
        engine::SceneManager::DontDestroyOnLoad(a);  // the listeners outlive scene loads; their tables do not
        engine::SceneManager::DontDestroyOnLoad(b);
    }
    // The load is asynchronous, so two frames pass to let it finish before a test looks at the
    // tables.
    void LoadNext() {
        engine::SceneManager::LoadSceneAsync("Next");
        Frame(2);
    }
    // Builds a new callback on each call. Removal still works with such a copy because callbacks
    // are matched by target and method, not by being the same object.
    Callback<int64_t> Cash(Listener* l) { return Callback<int64_t>::Bind(l, &Listener::OnCash); }
    Callback<> Avatar(Listener* l) { return Callback<>::Bind(l, &Listener::OnAvatar); }

    Listener* a = nullptr;
    Listener* b = nullptr;
};

TEST_F(MessengerTest, MessagesReachOnlyListenersOfExactlyTheSendersTypes) {
    Messenger::AddGlobalListener(M::PLAYER_CASH_CHANGED, Cash(a));
    // The type is spelled out because a plain 5000 would be deduced as int and match no int64_t
    // listener.
    Messenger::SendGlobalMsg<int64_t>(M::PLAYER_CASH_CHANGED, 5000);
    EXPECT_EQ(a->cash, (std::vector<int64_t>{5000}));

    Messenger::SendGlobalMsg<int>(M::PLAYER_CASH_CHANGED, 7);
    Messenger::SendGlobalMsg(M::PLAYER_CASH_CHANGED);
    EXPECT_EQ(a->cash.size(), 1u);

    // A listener of another type is refused; the held ones are unchanged.
    Messenger::AddGlobalListener(M::PLAYER_CASH_CHANGED, Callback<int>::Bind(b, &Listener::OnInt));
    Messenger::SendGlobalMsg<int64_t>(M::PLAYER_CASH_CHANGED, 1);
    EXPECT_TRUE(b->ints.empty());
    EXPECT_EQ(a->cash, (std::vector<int64_t>{5000, 1}));

    // Only an int listener on an id: an int64 send reaches nobody.
    Messenger::AddGlobalListener(M::PLAYER_LV_CHANGED, Callback<int>::Bind(b, &Listener::OnInt));
    Messenger::SendGlobalMsg<int64_t>(M::PLAYER_LV_CHANGED, 3);
    Messenger::SendGlobalMsg<int>(M::PLAYER_LV_CHANGED, 4);
    EXPECT_EQ(b->ints, (std::vector<int>{4}));

    Messenger::AddGlobalListener(M::POPUP_PROMPT, Callback<int, const std::string&>::Bind(b, &Listener::OnPair));
    // The reference and const are part of the type match, so the sender names them exactly as the
    // listener's callback does.
    Messenger::SendGlobalMsg<int, const std::string&>(M::POPUP_PROMPT, 2, "x");
    EXPECT_EQ(b->pairs, (std::vector<std::string>{"2x"}));
}

TEST_F(MessengerTest, AddTwiceRunsTwiceAndRemovalsShrinkThenDropTheId) {
    Messenger::AddGlobalListener(M::AVATAR_CHANGE, Avatar(a));
    Messenger::AddGlobalListener(M::AVATAR_CHANGE, Avatar(a));
    Messenger::SendGlobalMsg(M::AVATAR_CHANGE);
    EXPECT_EQ(a->avatars, 2);

    // One removal takes away one of the two equal entries, so the next send raises the count by
    // one, from 2 to 3.
    Messenger::RemoveGlobalListener(M::AVATAR_CHANGE, Avatar(a));
    Messenger::SendGlobalMsg(M::AVATAR_CHANGE);
    EXPECT_EQ(a->avatars, 3);

    EXPECT_TRUE(Messenger::CheckGlobalListener(M::AVATAR_CHANGE, Avatar(b)));  // targets are not compared
    EXPECT_FALSE(Messenger::CheckGlobalListener(M::AVATAR_CHANGE,
                                                Callback<>::Bind(a, &Listener::OnAvatar) + Callback<>::Static(+[] {})));
    // A callback of another type removes nothing, so the table still holds 10013, the number of
    // AVATAR_CHANGE. Removing the last matching listener below drops the id itself.
    Messenger::RemoveGlobalListener(M::AVATAR_CHANGE, Callback<int>::Bind(a, &Listener::OnInt));  // other type
    EXPECT_TRUE(Messenger::eventTable().contains(10013));
    Messenger::RemoveGlobalListener(M::AVATAR_CHANGE, Avatar(a));
    EXPECT_FALSE(Messenger::eventTable().contains(10013));
    EXPECT_FALSE(Messenger::CheckGlobalListener(M::AVATAR_CHANGE, Avatar(a)));
}

TEST_F(MessengerTest, DeliverySkipsDeadListenersAndStopsWhileQuitting) {
    Messenger::AddGlobalListener(M::PLAYER_PEEK_CHANGED, Cash(a));
    Messenger::AddGlobalListener(M::PLAYER_PEEK_CHANGED, Cash(b));
    // The object dies without unregistering, so its entry is still in the table when the message
    // is sent. Delivery must pass over it and go on to the next listener.
    engine::DestroyImmediate(a->gameObject());
    Messenger::SendGlobalMsg<int64_t>(M::PLAYER_PEEK_CHANGED, 9);
    EXPECT_EQ(b->cash, (std::vector<int64_t>{9}));

    engine::SceneObject::Create("s")->AddComponent<ApplicationStatusSensor>()->OnApplicationQuit();
    Messenger::SendGlobalMsg<int64_t>(M::PLAYER_PEEK_CHANGED, 10);
    EXPECT_EQ(b->cash.size(), 1u);
}

TEST_F(MessengerTest, SceneLoadsCleanTheTablesUnlessPermanent) {
    Messenger::AddGlobalListener(M::AVATAR_CHANGE, Callback<>::Static(+[] {}));
    MessengerHelper* helper = Messenger::messengerHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->gameObject()->name(), "MessengerHelper");
    // The mark is set before any listener exists under this id and has to hold through both scene
    // loads.
    Messenger::MarkAsPermanent(M::PLAYER_CASH_CHANGED);

    LoadNext();  // the first cleaner is made in the new scene
    ASSERT_NE(engine::FindSceneObject("MessengerCleaner"), nullptr);
    Messenger::AddGlobalListener(M::AVATAR_CHANGE, Avatar(a));
    // Registered after the first load, like its neighbours, so the second load is what sorts them:
    // the permanent id 10000 stays, while 10013 and the scene object's table go.
    Messenger::AddGlobalListener(M::PLAYER_CASH_CHANGED, Callback<int64_t>::Static(+[](int64_t) {}));
    Messenger::AddSceneObjectListener(b->gameObject(), M::STAGE_READY, Avatar(b));

    LoadNext();
    EXPECT_FALSE(Messenger::eventTable().contains(10013));
    EXPECT_TRUE(Messenger::eventTable().contains(10000));
    EXPECT_FALSE(Messenger::CheckSceneObjectListener(b->gameObject()));
    // The same helper object is still in use after two loads, so it is neither destroyed nor made
    // again with the scenes.
    EXPECT_EQ(Messenger::messengerHelper(), helper);
}

TEST_F(MessengerTest, SceneObjectTablesAreSeparate) {
    Messenger::AddSceneObjectListener(a->gameObject(), M::STAGE_READY, Avatar(a));
    Messenger::AddSceneObjectListener(b->gameObject(), M::STAGE_READY, Avatar(b));
    Messenger::SendSceneObjectMsg(a->gameObject(), M::STAGE_READY);
    EXPECT_EQ(a->avatars, 1);
    EXPECT_EQ(b->avatars, 0);
    // As in the global table, the check ignores targets: b's handler counts as present in a's
    // table because the method is the same.
    EXPECT_TRUE(Messenger::CheckSceneObjectListener(a->gameObject(), M::STAGE_READY, Avatar(b)));

    // A removal with another callback type leaves the id alone.
    Messenger::RemoveSceneObjectListener(a->gameObject(), M::STAGE_READY, Callback<int>::Bind(a, &Listener::OnInt));
    Messenger::SendSceneObjectMsg(a->gameObject(), M::STAGE_READY);
    EXPECT_EQ(a->avatars, 2);

    // Without an id, the object's whole table is removed, and a later send to it finds nobody.
    Messenger::RemoveSceneObjectListener(a->gameObject());
    EXPECT_FALSE(Messenger::CheckSceneObjectListener(a->gameObject()));
    Messenger::SendSceneObjectMsg(a->gameObject(), M::STAGE_READY);
    EXPECT_EQ(a->avatars, 2);

    // No table, a missing or a destroyed object: nothing.
    auto* lone = engine::SceneObject::Create("lone");
    Messenger::SendSceneObjectMsg(lone, M::STAGE_READY);
    Messenger::SendSceneObjectMsg(nullptr, M::STAGE_READY);
    // Takes the handle first so that it refers to an object that is then destroyed. Sending to it
    // does nothing, and adding a listener to it creates no table.
    engine::Ref<engine::SceneObject> gone(b->gameObject());
    engine::DestroyImmediate(b->gameObject());
    Messenger::SendSceneObjectMsg(gone, M::STAGE_READY);
    Messenger::AddSceneObjectListener(gone, M::STAGE_READY, Callback<>::Static(+[] {}));
    EXPECT_FALSE(Messenger::CheckSceneObjectListener(gone));
}

TEST_F(MessengerTest, SignatureExceptionText) {
    // The exception is returned, not thrown, so its text can be read directly; it carries the
    // member name of the message, not its number.
    EXPECT_STREQ(Messenger::CreateBroadcastSignatureException(M::AVATAR_CHANGE).what(),
                 "Broadcasting message \"AVATAR_CHANGE\" but listeners have a different signature than the "
                 "broadcaster.");
}

}  // namespace
