#pragma once
// The item dictionary of a runtime-data container: a hash map that enumerates in insertion order, with
// an optional partial match for two-part keys (KeyPair): with `partialEqual`, a lookup by a pair takes
// the first entry, in enumeration order, whose key equals the given one in either part. Every other
// lookup is exact.

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/key_pair.h"

namespace RuntimeDataSystem {

template <class TKey, class TValue>
class RuntimeDataDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    size_t Count() const noexcept { return entries_.size(); }
    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

    // Inserts, or replaces the value of a present key in place. True when the key was present.
    bool Set(const TKey& key, TValue value) {
        auto [it, inserted] = index_.emplace(key, entries_.size());
        if (!inserted) {
            entries_[it->second].second = std::move(value);
            return true;
        }
        entries_.emplace_back(key, std::move(value));
        return false;
    }

    // Moves the removed value out; false when the key is absent.
    bool Remove(const TKey& key, TValue* removed = nullptr) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t at = it->second;
        if (removed) *removed = std::move(entries_[at].second);
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    // Exact lookup.
    const TValue* Find(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    bool TryGetValue(const TKey& key, TValue& value, bool partialEqual = false) const {
        const TValue* found = FindMaybePartial(key, partialEqual);
        value = found ? *found : TValue{};
        return found != nullptr;
    }

    bool ContainsKey(const TKey& key, bool partialEqual = false) const {
        return FindMaybePartial(key, partialEqual) != nullptr;
    }

    bool ContainsValue(const TValue& value, bool partialEqual = false) const {
        for (const Entry& e : entries_) {
            if constexpr (kIsPair<TValue>) {
                if (partialEqual ? e.second.PartialEquals(value) : e.second == value) return true;
            } else {
                if (e.second == value) return true;
            }
        }
        return false;
    }

private:
    template <class T>
    static constexpr bool kIsPair = std::is_base_of_v<Korvane::IKeyPair, T>;

    const TValue* FindMaybePartial(const TKey& key, bool partialEqual) const {
        if constexpr (kIsPair<TKey>) {
            if (partialEqual) {
                for (const Entry& e : entries_)
                    if (e.first.PartialEquals(key)) return &e.second;
                return nullptr;
            }
        }
        return Find(key);
    }

    std::vector<Entry> entries_;
    std::unordered_map<TKey, size_t> index_;
};

}  // namespace RuntimeDataSystem
