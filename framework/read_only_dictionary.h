#pragma once
// A read-only view of another map. It keeps a reference (nothing is copied), so later changes to the
// wrapped map show through. Writes through the view are refused with a logged error and change nothing.

#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace Korvane {

inline constexpr const char* kReadOnlyDictionaryError = "This dictionary is read-only";

template <class TKey, class TValue, class Map = std::unordered_map<TKey, TValue>>
class ReadOnlyDictionary {
public:
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;

    explicit ReadOnlyDictionary(const Map& dictionary) : dictionary_(&dictionary) {}

    bool ContainsKey(const TKey& key) const { return dictionary_->find(key) != dictionary_->end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = dictionary_->find(key);
        if (it == dictionary_->end()) return false;
        value = it->second;
        return true;
    }
    // A missing key fails as the wrapped map's at() does.
    const TValue& operator[](const TKey& key) const { return dictionary_->at(key); }
    bool Contains(const value_type& item) const {
        auto it = dictionary_->find(item.first);
        return it != dictionary_->end() && it->second == item.second;
    }
    std::vector<TKey> Keys() const {
        std::vector<TKey> out;
        out.reserve(dictionary_->size());
        for (const auto& kv : *dictionary_) out.push_back(kv.first);
        return out;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> out;
        out.reserve(dictionary_->size());
        for (const auto& kv : *dictionary_) out.push_back(kv.second);
        return out;
    }
    // Copies the pairs into `array` from `arrayIndex`; false (nothing copied) when they do not fit.
    bool CopyTo(std::span<std::pair<TKey, TValue>> array, size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < dictionary_->size()) return false;
        for (const auto& kv : *dictionary_) array[arrayIndex++] = {kv.first, kv.second};
        return true;
    }
    size_t Count() const { return dictionary_->size(); }
    bool IsReadOnly() const { return true; }
    const_iterator begin() const { return dictionary_->begin(); }
    const_iterator end() const { return dictionary_->end(); }

    bool Add(const TKey&, const TValue&) { return Refuse(); }
    bool Add(const value_type&) { return Refuse(); }
    bool Remove(const TKey&) { return Refuse(); }
    bool Remove(const value_type&) { return Refuse(); }
    bool Set(const TKey&, const TValue&) { return Refuse(); }
    bool Clear() { return Refuse(); }

private:
    static bool Refuse() {
        engine::Log::Error(kReadOnlyDictionaryError);
        return false;
    }
    const Map* dictionary_;
};

}  // namespace Korvane
