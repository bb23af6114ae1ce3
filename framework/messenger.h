#pragma once
// The process-wide message bus. Code that must learn of a change it does not own registers a typed
// listener for a message id; the owner sends the message with its payload. Listeners are callbacks of
// zero to three arguments, and a message reaches only listeners of exactly the sender's argument types.
// Per-scene-object tables live here too (SceneObjectMessenger).
//
// Listeners do not outlive their scene unless their id is permanent: a MessengerHelper (made with the
// first listener, kept across loads) puts a MessengerCleaner into every scene loaded after it, and the
// cleaner's destruction with that scene runs Cleanup. The stage manager also cleans at stage changes.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/scene_object_messenger.h"

namespace Korvane {

// Kept across scene loads; puts a cleaner into each scene loaded after it.
class MessengerHelper : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::SceneLoadedListener listener_ = 0;
};

// Cleans the message tables when destroyed with its scene.
class MessengerCleaner : public engine::Component {
public:
    void OnDestroy() override;
};

class Messenger {
public:
    static constexpr std::string_view MESSENGER_HELPER_NAME = "MessengerHelper";
    using ObjectRef = engine::Ref<engine::SceneObject>;

    template <class... A>
    requires MessageArgs<A...>
    static void AddGlobalListener(MessageNameEnum eventType, const Callback<A...>& handler) {
        EnsureHelper();
        detail::AddTo(EventTable(), eventType, handler);
    }

    // Removes the last matching entry from a callback of exactly the handler's type; an id left with no
    // callback leaves the table.
    template <class... A>
    requires MessageArgs<A...>
    static void RemoveGlobalListener(MessageNameEnum eventType, const Callback<A...>& handler) {
        auto& table = EventTable();
        auto it = table.find(detail::MessageKeyOf(eventType));
        if (it == table.end()) return;
        if (it->second.Is<Callback<A...>>()) it->second = it->second.Get<Callback<A...>>() - handler;
        if (it->second.empty()) table.erase(it);
    }

    // Some listener of the same callback type and function, whatever its target.
    template <class... A>
    requires MessageArgs<A...>
    static bool CheckGlobalListener(MessageNameEnum eventType, const Callback<A...>& handler) {
        return detail::Contains(EventTable(), eventType, handler);
    }

    // The argument types are named: SendGlobalMsg<int64_t>(PLAYER_CASH_CHANGED, cash).
    template <class... A>
    requires MessageArgs<A...>
    static void SendGlobalMsg(MessageNameEnum eventType, std::type_identity_t<A>... args) {
        detail::Send<A...>(EventTable(), eventType, args...);
    }

    template <class... A>
    requires MessageArgs<A...>
    static void AddSceneObjectListener(const ObjectRef& go, MessageNameEnum eventType, const Callback<A...>& handler) {
        if (!go) return;
        EnsureHelper();
        ObjEventTable()[go->GetInstanceID()].AddListener(eventType, handler);
    }
    // Drops every listener of the object and its table.
    static void RemoveSceneObjectListener(const ObjectRef& go);
    template <class... A>
    requires MessageArgs<A...>
    static void RemoveSceneObjectListener(const ObjectRef& go, MessageNameEnum eventType,
                                          const Callback<A...>& handler) {
        if (SceneObjectMessenger* table = TableOf(go)) table->RemoveListener(eventType, handler);
    }
    static bool CheckSceneObjectListener(const ObjectRef& go) { return TableOf(go) != nullptr; }
    template <class... A>
    requires MessageArgs<A...>
    static bool CheckSceneObjectListener(const ObjectRef& go, MessageNameEnum eventType,
                                         const Callback<A...>& handler) {
        const SceneObjectMessenger* table = TableOf(go);
        return table && table->CheckListener(eventType, handler);
    }
    template <class... A>
    requires MessageArgs<A...>
    static void SendSceneObjectMsg(const ObjectRef& go, MessageNameEnum eventType, std::type_identity_t<A>... args) {
        if (const SceneObjectMessenger* table = TableOf(go)) table->SendMsg<A...>(eventType, args...);
    }

    static void MarkAsPermanent(MessageNameEnum eventType);
    // Drops every global id that is not permanent, and every scene object's table.
    static void Cleanup();
    static void PrintEventTable();
    static BroadcastException CreateBroadcastSignatureException(MessageNameEnum eventType) {
        return BroadcastException(detail::SignatureText(eventType));
    }

    static const detail::ListenerTable& eventTable() { return EventTable(); }
    static MessengerHelper* messengerHelper();

private:
    static detail::ListenerTable& EventTable();
    static std::map<int32_t, SceneObjectMessenger>& ObjEventTable();
    static SceneObjectMessenger* TableOf(const ObjectRef& go);
    static void EnsureHelper();
};

}  // namespace Korvane
