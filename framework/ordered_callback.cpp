/*
 * Keeps callbacks in one list per order value and runs the lists through a single pass, Run, which
 * either calls the elements or only checks them. While running_ is set, Add and Remove queue their
 * change in pending_, so no callback can alter a list being walked. The end of the pass drops what
 * it found invalid, clears running_ and replays the queue in the order the changes were made.
 */
#include "framework/ordered_callback.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Korvane {
namespace {

bool Same(const VoidDelegateElement& e, const VoidDelegate& callback, const engine::DelegateTarget& key) {
    return e.callback == callback && e.key == key;
}

}  // namespace

bool VoidDelegateElement::Invoke() const {
    if (!IsValid()) return false;
    callback.Invoke();
    return true;
}

bool SortedVoidDelegate::Add(const VoidDelegate& callback, engine::DelegateTarget key, int order) {
    if (running_) {
        pending_.push_back({true, callback, key, order});
        // False here too, so the result never tells whether an element was or will be added.
        return false;
    }
    std::vector<VoidDelegateElement>& list = dictionary_[order];
    const bool present =
        std::any_of(list.begin(), list.end(), [&](const VoidDelegateElement& e) { return Same(e, callback, key); });
    if (!present) list.emplace_back(callback, key, order);
    return false;
}

bool SortedVoidDelegate::Remove(const VoidDelegate& callback, engine::DelegateTarget key, int order) {
    if (running_) {
        // The answer reflects the table as it is now: a pair added earlier in this same pass reads
        // as not found, yet the queued removal still takes it out afterwards.
        const bool found = IsContain(callback, key, order);
        pending_.push_back({false, callback, key, order});
        return found;
    }
    auto it = dictionary_.find(order);
    if (it == dictionary_.end()) return false;
    auto& list = it->second;
    auto e =
        std::find_if(list.begin(), list.end(), [&](const VoidDelegateElement& x) { return Same(x, callback, key); });
    if (e == list.end()) return false;
    list.erase(e);
    if (list.empty()) dictionary_.erase(it);
    return true;
}

bool SortedVoidDelegate::Remove(const VoidDelegate& callback, engine::DelegateTarget key) {
    for (const auto& [order, list] : dictionary_) {
        // Returning at once matters, as the removal may erase the map node this loop stands on.
        if (IsContain(callback, key, order)) return Remove(callback, key, order);
    }
    return false;
}

bool SortedVoidDelegate::IsContain(const VoidDelegate& callback, engine::DelegateTarget key, int order) const {
    auto it = dictionary_.find(order);
    if (it == dictionary_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const VoidDelegateElement& e) { return Same(e, callback, key); });
}

void SortedVoidDelegate::Run(bool call) {
    if (running_) {
        engine::Log::Error("An ordered callback set was run from one of its own callbacks; the nested run is skipped");
        return;
    }
    running_ = true;
    std::vector<int> emptied;
    std::vector<VoidDelegateElement>* list = nullptr;  // the order being run
    int listOrder = 0;
    std::vector<size_t> invalid;
    auto dropInvalid = [&] {
        if (!list) return;
        // Erased from the back so the remaining indices stay right: with 1 and 3 invalid, erasing
        // 1 first would move the element at 3 to 2.
        for (auto i = invalid.rbegin(); i != invalid.rend(); ++i)
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(*i));
        // Only noted here, since erasing the order now would invalidate the iterator of the loop
        // in progress.
        if (list->empty()) emptied.push_back(listOrder);
        list = nullptr;
        invalid.clear();
    };
    // The pass ends the same way whether it ran through or a callback threw: what it found invalid so far
    // is dropped, then the changes deferred during it are applied.
    auto finish = [&] {
        dropInvalid();
        for (int order : emptied) dictionary_.erase(order);
        // Must be cleared before ApplyPending, or the replayed changes would just be queued again.
        running_ = false;
        ApplyPending();
    };
    try {
        for (auto& [order, elements] : dictionary_) {
            list = &elements;
            listOrder = order;
            for (size_t i = 0; i < elements.size(); ++i) {
                // Validity is checked as each element is reached, so an owner destroyed by an
                // earlier callback is already skipped in this pass.
                const bool ran = call ? elements[i].Invoke() : elements[i].IsValid();
                if (!ran) invalid.push_back(i);
            }
            dropInvalid();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void SortedVoidDelegate::ApplyPending() {
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (Pending& p : pending) {
        if (p.add) {
            Add(p.callback, p.key, p.order);
        } else {
            Remove(p.callback, p.key, p.order);
        }
    }
}

}  // namespace Korvane
