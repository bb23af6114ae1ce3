/*
 * Tests the containers that hold runtime items by key, and the manager that keeps one container
 * per type. A container's dictionary takes its key type from the first Add, and listeners
 * registered for add, remove or clear are told of changes. The manager creates containers,
 * forwards calls to them and clears them. Containers and items are shared pointers, so a test can
 * keep a handle to one the manager has let go and check that it was emptied.
 */
#include "model/runtime_data/runtime_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "framework/key_pair.h"
#include "model/model_fixture.h"
#include "model/runtime_data/runtime_data_manager.h"

using namespace RuntimeDataSystem;

namespace {

class Item : public RuntimeInfo<Item> {
public:
    using RuntimeInfo::RuntimeInfo;
    // Lives only in the derived class, so a clone that copied just the base would lose it.
    int payload = 0;
};
// A second item type with nothing of its own, used to show that a lookup or clone asking for the
// wrong type gives null.
class OtherItem : public RuntimeInfo<OtherItem> {};

// Counts its Create calls and adds one item there.
class Store : public RuntimeData {
public:
    void Create() override {
        ++creates;
        Add<std::string>("seed", std::make_shared<Item>("seed"));
    }
    void OnClear() override { ++clears; }
    int creates = 0;
    int clears = 0;
};
// Adds nothing in Create, so the test's first Add decides the key type; Store's seed would already
// have fixed it as text.
class IntStore : public RuntimeData {
public:
    void Create() override {}
    void OnClear() override {}
};

class Listener : public engine::Component {
public:
    void On(const RuntimeInfoPtr& info) { seen.push_back(info ? info->SID : "<none>"); }
    std::vector<std::string> seen;
};

class RuntimeDataTest : public model_tests::ModelTest {
protected:
    Listener* MakeListener() { return engine::SceneObject::Create("listener")->AddComponent<Listener>(); }
    // Builds a new delegate each time. Two made for the same listener count as equal, which is why
    // registering twice holds one and unregistering works with a fresh one.
    static RuntimeData::ModifiedCallbackDelegate Cb(Listener* l) {
        return RuntimeData::ModifiedCallbackDelegate::Bind(l, &Listener::On);
    }
    RuntimeDataManager& Manager() { return *RuntimeDataManager::Instance(); }
};

TEST_F(RuntimeDataTest, ItemIdsFollowTheirConstructorsAndSetters) {
    EXPECT_EQ(RuntimeInfoBase("42").NID, 42);
    // The whole text must be a number: "4x" gives 0, not 4.
    EXPECT_EQ(RuntimeInfoBase("4x").NID, 0);
    EXPECT_EQ(RuntimeInfoBase(7).SID, "7");
    RuntimeInfoBase info("a", 9);
    info.SetID("b");
    EXPECT_EQ(info.SID, "b");
    EXPECT_EQ(info.NID, 9);  // an id that does not parse leaves NID
    info.SetID("12");
    EXPECT_EQ(info.NID, 12);
    info.SetID(-3);
    EXPECT_EQ(info.SID, "-3");
    EXPECT_EQ(info.ToString(), "-3");

    Item item("5");
    item.payload = 8;
    auto copy = item.Clone<Item>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->payload, 8);
    EXPECT_EQ(copy->NID, 5);
    // Asking for a type the item does not have gives null instead of a wrongly typed copy.
    EXPECT_FALSE(item.Clone<OtherItem>());
}

TEST_F(RuntimeDataTest, AddReplacesAndNotifiesOnceRemoveOfAbsentKeyIsSilent) {
    Store store;
    Listener* l = MakeListener();
    store.RegisterModifiedCallback(RuntimeData::ModifiedType::ADD, Cb(l));
    store.RegisterModifiedCallback(RuntimeData::ModifiedType::ADD, Cb(l));  // held once
    store.RegisterModifiedCallback(RuntimeData::ModifiedType::REMOVE, Cb(l));

    store.Add<std::string>("k", std::make_shared<Item>("first"));
    store.Add<std::string>("k", std::make_shared<Item>("second"));
    // A null item is ignored: it neither erases the stored one nor notifies anyone.
    store.Add<std::string>("k", nullptr);
    // Replacing tells the add listeners again, but not the remove listeners, though this listener
    // is registered for both.
    EXPECT_EQ(l->seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(store.Get<Item>("k")->SID, "second");
    EXPECT_EQ(store.storage.Get<std::string>()->Count(), 1u);

    // Removing an absent key gives null and no notification.
    EXPECT_FALSE(store.Remove<Item>("absent"));
    EXPECT_EQ(l->seen.size(), 2u);
    auto removed = store.Remove<Item>("k");
    ASSERT_TRUE(removed);
    // The removed item is handed back to the caller and also passed to the remove listeners.
    EXPECT_EQ(removed->SID, "second");
    EXPECT_EQ(l->seen.back(), "second");
    EXPECT_FALSE(store.Get<Item>("k"));
}

TEST_F(RuntimeDataTest, LookupOfAnotherItemTypeOrKeyTypeGivesNothing) {
    IntStore store;
    // This first Add fixes the dictionary's key type as int32_t.
    store.Add<int32_t>(3, std::make_shared<Item>("x"));
    EXPECT_TRUE(store.Get<Item>(3));
    EXPECT_FALSE(store.Get<OtherItem>(3));
    EXPECT_FALSE(store.Get<Item>(4));
    EXPECT_FALSE(store.storage.Get("3"));  // the text lookup does not read an integer dictionary

    // The dictionary keeps its first key type: a text access is refused and logged.
    store.Add<std::string>("3", std::make_shared<Item>("y"));
    EXPECT_FALSE(store.Get<Item>("3"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);  // one per refused access
    EXPECT_EQ(store.Get<Item>(3)->SID, "x");
}

TEST_F(RuntimeDataTest, ClearTellsClearListenersWithNoItemThenForgetsThem) {
    Store store;
    store.Create();
    Listener* l = MakeListener();
    store.RegisterModifiedCallback(RuntimeData::ModifiedType::CLEAR, Cb(l));
    store.RegisterModifiedCallback(RuntimeData::ModifiedType::ADD, Cb(l));
    store.Clear();
    EXPECT_EQ(store.clears, 1);
    // The listener is registered for both clear and add but hears one call, so clearing does not
    // reach the add listeners.
    EXPECT_EQ(l->seen, (std::vector<std::string>{"<none>"}));
    EXPECT_FALSE(store.Get<Item>("seed"));
    store.Add<std::string>("later", std::make_shared<Item>("later"));  // nobody listens any more
    EXPECT_EQ(l->seen.size(), 1u);
    // A cleared container can be used again; only its items and listeners are gone.
    EXPECT_TRUE(store.Get<Item>("later"));
}

TEST_F(RuntimeDataTest, ListenersAreCalledOnlyWhileAliveAndUnregisterDropsThem) {
    Store store;
    Listener* a = MakeListener();
    Listener* b = MakeListener();
    store.RegisterModifiedCallback(RuntimeData::ModifiedType::ADD, Cb(a));
    store.RegisterModifiedCallback(RuntimeData::ModifiedType::ADD, Cb(b));
    // The dead listener is still registered, so the next Add has to pass over it and go on to the
    // second.
    engine::DestroyImmediate(a->gameObject());
    store.Add<std::string>("1", std::make_shared<Item>("1"));
    EXPECT_EQ(b->seen, (std::vector<std::string>{"1"}));

    store.UnregisterModifiedCallback(RuntimeData::ModifiedType::ADD, Cb(b));
    store.Add<std::string>("2", std::make_shared<Item>("2"));
    EXPECT_EQ(b->seen.size(), 1u);
}

TEST_F(RuntimeDataTest, PartialMatchOfTwoPartKeysOnlyWhenAsked) {
    using Key = Korvane::KeyPair<int, int>;
    RuntimeDataDictionary<Key, int> dict;
    dict.Set(Key(0, 1), 10);
    dict.Set(Key(1, 0), 20);
    int v = -1;
    EXPECT_FALSE(dict.TryGetValue(Key(1, 1), v, false));
    // A failed lookup overwrites the output with the default value, so a caller can't keep a
    // fallback in it.
    EXPECT_EQ(v, 0);
    // Both entries match in one part: (0, 1) by its second and (1, 0) by its first. The first in
    // order wins, giving 10.
    EXPECT_TRUE(dict.TryGetValue(Key(1, 1), v, true));
    EXPECT_EQ(v, 10);  // the first entry in order that matches in either part
    // (5, 0) shares its second part with (1, 0); (5, 5) shares neither part with any entry.
    EXPECT_TRUE(dict.ContainsKey(Key(5, 0), true));
    EXPECT_FALSE(dict.ContainsKey(Key(5, 5), true));

    RuntimeDataDictionary<int, Key> values;
    values.Set(1, Key(3, 4));
    EXPECT_FALSE(values.ContainsValue(Key(3, 9)));
    EXPECT_TRUE(values.ContainsValue(Key(3, 9), true));

    dict.Remove(Key(0, 1));
    // With (0, 1) gone, the same partial lookup falls through to (1, 0).
    EXPECT_TRUE(dict.TryGetValue(Key(1, 1), v, true));
    EXPECT_EQ(v, 20);
}

TEST_F(RuntimeDataTest, CreateReturnsTheRegisteredOneOrReplacesIt) {
    auto first = Manager().Create<Store>(false);
    EXPECT_EQ(first->creates, 1);
    // Marks the container: with the seed it now holds two items, so a count of 2 shows that asking
    // again did not rebuild it.
    first->Add<std::string>("more", std::make_shared<Item>("more"));
    auto same = Manager().Create<Store>(false);
    EXPECT_EQ(same, first);
    EXPECT_EQ(same->creates, 1);
    EXPECT_EQ(same->storage.Get<std::string>()->Count(), 2u);

    Listener* l = MakeListener();
    first->RegisterModifiedCallback(RuntimeData::ModifiedType::CLEAR, Cb(l));
    // Passing true clears the registered container, which tells its clear listeners, and puts a
    // new one in its place. The old handle stays valid but empty.
    auto fresh = Manager().Create<Store>(true);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(l->seen, (std::vector<std::string>{"<none>"}));  // the old one was cleared
    EXPECT_FALSE(first->Get<Item>("seed"));
    EXPECT_EQ(fresh->creates, 1);
    EXPECT_TRUE(fresh->Get<Item>("seed"));
    EXPECT_EQ(Manager().Get<Store>(), fresh);
}

TEST_F(RuntimeDataTest, ManagerForwardsToRegisteredContainersAndClears) {
    EXPECT_FALSE(Manager().Get<Store>());
    Manager().Add<Store>("x", std::make_shared<Item>("x"));  // nothing registered: nothing happens
    auto store = Manager().Create<Store>(false);
    auto ints = Manager().Create<IntStore>(false);
    Manager().Add<Store>("x", std::make_shared<Item>("x"));
    Manager().Add<IntStore>(4, std::make_shared<Item>("four"));
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((Manager().Get<Store, std::string, Item>("x")->SID), "x");
    EXPECT_EQ((Manager().Remove<IntStore, Item>(4)->SID), "four");
    EXPECT_FALSE((Manager().Get<IntStore, int32_t, Item>(4)));

    // Clearing by type also takes the container out of the manager, so it must be created again
    // before the next use.
    Manager().Clear<IntStore>();
    EXPECT_FALSE(Manager().Get<IntStore>());
    EXPECT_EQ(Manager().Count(), 1u);
    Manager().Clear();
    EXPECT_EQ(Manager().Count(), 0u);
    // The manager calls the container's own Clear instead of just dropping it; the handle held
    // here shows it ran once and left no items.
    EXPECT_EQ(store->clears, 1);
    EXPECT_FALSE(store->Get<Item>("x"));
}

TEST_F(RuntimeDataTest, GenerateKeyIgnoresOrder) {
    EXPECT_EQ(RuntimeDataManager::GenerateKey(std::vector<std::string>{}), 0);
    EXPECT_EQ(RuntimeDataManager::GenerateKey({"b", "a"}), RuntimeDataManager::GenerateKey({"a", "b"}));
    // The sorted parts are joined with nothing between them, so "a" and "b" give the same key as
    // the single text "ab". Names that can run together like this share a key.
    EXPECT_EQ(RuntimeDataManager::GenerateKey({"b", "a"}), RuntimeDataManager::GenerateKey({"ab"}));
    EXPECT_NE(RuntimeDataManager::GenerateKey({"a"}), RuntimeDataManager::GenerateKey({"b"}));
    std::vector<std::string> list{"z", "y"};
    RuntimeDataManager::GenerateKey(list);
    EXPECT_EQ(list, (std::vector<std::string>{"y", "z"}));  // the list form sorts the caller's list
}

}  // namespace
