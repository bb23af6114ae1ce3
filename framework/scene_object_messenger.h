#pragma once
// The listener table of one scene object, kept by Messenger under the object's instance id. Listeners are
// callbacks of zero to three arguments; a message reaches only listeners of exactly the sender's argument
// types, and dead listeners are skipped. A table does not notice its object's destruction: Messenger
// refuses sends to a destroyed object before they reach it.

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/callback.h"
#include "framework/delegate_extended.h"
#include "framework/message_name_enum.h"

namespace Korvane {

// Exceptions carrying a message text; nothing raises them.
class BroadcastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class ListenerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

using ListenerTable = std::map<int32_t, engine::AnyDelegate>;

inline int32_t MessageKeyOf(MessageNameEnum id) noexcept { return static_cast<int32_t>(id); }

// Appends when the id holds no callback or one of exactly the handler's type (a handler added twice
// runs twice); otherwise refuses silently.
template <class... A>
void AddTo(ListenerTable& table, MessageNameEnum id, const Callback<A...>& handler) {
    engine::AnyDelegate& held = table[MessageKeyOf(id)];
    if (held.empty()) {
        held = handler;
    } else if (held.Is<Callback<A...>>()) {
        held = held.Get<Callback<A...>>() + handler;
    }
}

template <class... A>
bool Contains(const ListenerTable& table, MessageNameEnum id, const Callback<A...>& handler) {
    auto it = table.find(MessageKeyOf(id));
    if (it == table.end() || it->second.empty()) return false;
    return DelegateExtended::Contains(it->second.Get<Callback<A...>>(), handler);
}

// Delivery: nothing unless the id's callback is exactly Callback<A...>; then all entries when all are
// live, else the live ones; nothing while quitting.
template <class... A, class... Args>
void Send(const ListenerTable& table, MessageNameEnum id, Args&&... args) {
    auto it = table.find(MessageKeyOf(id));
    if (it == table.end() || !it->second.Is<Callback<A...>>()) return;
    const Callback<A...> callback = it->second.Get<Callback<A...>>();  // a listener may change the table
    DelegateExtended::SmartInvoke(callback, std::forward<Args>(args)...);
}

void Print(const ListenerTable& table);
std::string SignatureText(MessageNameEnum id);

}  // namespace detail

template <class... A>
concept MessageArgs = sizeof...(A) <= 3;

class SceneObjectMessenger {
public:
    template <class... A>
    requires MessageArgs<A...>
    void AddListener(MessageNameEnum eventType, const Callback<A...>& handler) {
        detail::AddTo(eventTable_, eventType, handler);
    }

    // Only for a handler of exactly the id's callback type: the last matching entry goes, and the id with it
    // when none remains.
    template <class... A>
    requires MessageArgs<A...>
    void RemoveListener(MessageNameEnum eventType, const Callback<A...>& handler) {
        auto it = eventTable_.find(detail::MessageKeyOf(eventType));
        if (it == eventTable_.end() || !it->second.Is<Callback<A...>>()) return;
        it->second = it->second.Get<Callback<A...>>() - handler;
        if (it->second.empty()) eventTable_.erase(it);
    }

    template <class... A>
    requires MessageArgs<A...>
    bool CheckListener(MessageNameEnum eventType, const Callback<A...>& handler) const {
        return detail::Contains(eventTable_, eventType, handler);
    }

    // The argument types are named: SendMsg<int64_t>(id, cash).
    template <class... A>
    requires MessageArgs<A...>
    void SendMsg(MessageNameEnum eventType, std::type_identity_t<A>... args) const {
        detail::Send<A...>(eventTable_, eventType, args...);
    }

    void MarkAsPermanent(MessageNameEnum eventType) { permanentMessages_.push_back(eventType); }
    // Drops every id that is not permanent, with its listeners.
    void Cleanup();
    void PrintEventTable() const { detail::Print(eventTable_); }
    static BroadcastException CreateBroadcastSignatureException(MessageNameEnum eventType) {
        return BroadcastException(detail::SignatureText(eventType));
    }

    const detail::ListenerTable& eventTable() const noexcept { return eventTable_; }

private:
    detail::ListenerTable eventTable_;
    std::vector<MessageNameEnum> permanentMessages_;
};

}  // namespace Korvane
