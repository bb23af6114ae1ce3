#pragma once
// A set of parameterless callbacks run in ascending order of an integer order value, each registered with
// an owner key. A callback whose owner is an engine object that has been destroyed is dropped the next
// time the set runs, without being called, so nobody has to unregister for a dead owner. A null key is
// never valid; a plain (non-engine) key is always valid.
//
// Changes made from inside a running pass (adds and removes) take effect when the pass ends. A callback that
// throws ends the pass early the same way, and the exception goes on to the caller of Invoke.

#include <map>
#include <vector>

#include "engine/core/delegate.h"

namespace Korvane {

struct VoidDelegateTag;
using VoidDelegate = engine::BasicDelegate<VoidDelegateTag>;

class VoidDelegateElement {
public:
    VoidDelegateElement(VoidDelegate callback, engine::DelegateTarget key, int order)
        : order(order), key(key), callback(std::move(callback)) {}

    bool IsValid() const { return !callback.empty() && !key.is_none() && key.alive(); }
    // Calls the callback when valid; false (nothing called) otherwise.
    bool Invoke() const;

    int order;
    engine::DelegateTarget key;
    VoidDelegate callback;
};

class SortedVoidDelegate {
public:
    // Appends unless the order already holds this (callback, key) pair. Always false.
    bool Add(const VoidDelegate& callback, engine::DelegateTarget key, int order);
    void Register(const VoidDelegate& callback, engine::DelegateTarget key, int order) { Add(callback, key, order); }
    // The first matching element of that order; an emptied order goes too.
    bool Remove(const VoidDelegate& callback, engine::DelegateTarget key, int order);
    // The first match over the orders in ascending order.
    bool Remove(const VoidDelegate& callback, engine::DelegateTarget key);
    // The order given is not used: the first match in ascending order goes.
    void Unregister(const VoidDelegate& callback, engine::DelegateTarget key, int /*order*/) { Remove(callback, key); }
    bool IsContain(const VoidDelegate& callback, engine::DelegateTarget key, int order) const;

    // Runs every valid element, orders ascending, each order in registration order, then drops the
    // invalid elements and the emptied orders.
    void Invoke() { Run(true); }
    // The same without calling anything.
    void Refresh() { Run(false); }

    size_t OrderCount() const { return dictionary_.size(); }

private:
    struct Pending {
        bool add;
        VoidDelegate callback;
        engine::DelegateTarget key;
        int order;
    };
    void Run(bool call);
    void ApplyPending();

    std::map<int, std::vector<VoidDelegateElement>> dictionary_;
    bool running_ = false;
    std::vector<Pending> pending_;
};

}  // namespace Korvane
