#pragma once
// The object type of the engine's JSON tree: members kept in insertion order in one vector, found through
// a hash index, so lookups and inserts take constant time (a linear search per insert makes parsing an
// object quadratic in its member count). It adapts tsl::ordered_map to the map shape nlohmann's
// basic_json expects: iterators reach a mutable value, and a transparent key_compare turns on lookups by
// string_view. Erasing keeps the order and takes linear time.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

namespace engine::json_detail {

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

template <class Key, class T, class IgnoredLess, class Allocator>
class ObjectMap {
public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<Key, T>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using key_compare = IgnoredLess;  // nlohmann reads it to tell whether lookups may take other key types
    using allocator_type = typename std::allocator_traits<Allocator>::template rebind_alloc<value_type>;
    using reference = value_type&;
    using const_reference = const value_type&;

private:
    using Map = tsl::ordered_map<Key, T, KeyHash, KeyEqual, allocator_type, std::vector<value_type, allocator_type>>;

public:
    // The stored pairs are not const objects: tsl hands them out as const only to guard the key, which
    // nothing here writes through the iterator, so giving the value back as mutable is sound.
    template <bool Const>
    class Iterator {
    public:
        using Base = std::conditional_t<Const, typename Map::const_iterator, typename Map::iterator>;
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = ObjectMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        Iterator(Base it) : it_(it) {}  // NOLINT(google-explicit-constructor): the base is an iterator too
        template <bool C = Const, std::enable_if_t<C, int> = 0>
        Iterator(const Iterator<false>& other) : it_(other.base()) {}  // NOLINT: iterator to const_iterator

        reference operator*() const { return const_cast<reference>(*it_); }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(it_++); }
        Iterator& operator--() {
            --it_;
            return *this;
        }
        Iterator operator--(int) { return Iterator(it_--); }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.it_ == b.it_; }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return a.it_ != b.it_; }

        const Base& base() const { return it_; }

    private:
        Base it_{};
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    ObjectMap() = default;
    explicit ObjectMap(const Allocator&) {}
    template <class InputIt>
    ObjectMap(InputIt first, InputIt last, const Allocator& = Allocator()) {
        insert(first, last);
    }
    ObjectMap(std::initializer_list<value_type> init, const Allocator& = Allocator()) {
        insert(init.begin(), init.end());
    }

    iterator begin() noexcept { return map_.begin(); }
    iterator end() noexcept { return map_.end(); }
    const_iterator begin() const noexcept { return map_.begin(); }
    const_iterator end() const noexcept { return map_.end(); }
    const_iterator cbegin() const noexcept { return map_.cbegin(); }
    const_iterator cend() const noexcept { return map_.cend(); }

    bool empty() const noexcept { return map_.empty(); }
    size_type size() const noexcept { return map_.size(); }
    size_type max_size() const noexcept { return map_.max_size(); }
    void clear() noexcept { map_.clear(); }
    void swap(ObjectMap& other) noexcept { map_.swap(other.map_); }

    template <class K>
    iterator find(const K& key) {
        return map_.find(key);
    }
    template <class K>
    const_iterator find(const K& key) const {
        return map_.find(key);
    }
    template <class K>
    size_type count(const K& key) const {
        return map_.count(key);
    }
    template <class K>
    bool contains(const K& key) const {
        return map_.count(key) != 0;
    }
    template <class K>
    T& at(const K& key) {
        return map_.at(key);
    }
    template <class K>
    const T& at(const K& key) const {
        return map_.at(key);
    }

    T& operator[](const Key& key) { return map_[key]; }
    T& operator[](Key&& key) { return map_[std::move(key)]; }

    // A member already present stays as it is (and where it is), as with std::map.
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        auto [it, inserted] = map_.emplace(std::forward<Args>(args)...);
        return {it, inserted};
    }
    std::pair<iterator, bool> insert(const value_type& value) { return emplace(value); }
    std::pair<iterator, bool> insert(value_type&& value) { return emplace(std::move(value)); }
    template <class InputIt>
    void insert(InputIt first, InputIt last) {
        for (; first != last; ++first) emplace(*first);
    }

    iterator erase(const_iterator pos) { return map_.erase(pos.base()); }
    iterator erase(iterator pos) { return map_.erase(pos.base()); }
    iterator erase(const_iterator first, const_iterator last) { return map_.erase(first.base(), last.base()); }
    template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const_iterator>, int> = 0>
    size_type erase(const K& key) {
        return map_.erase(key);
    }

    // Order counts: equal maps hold equal members in the same order.
    friend bool operator==(const ObjectMap& a, const ObjectMap& b) { return a.map_ == b.map_; }
    friend bool operator!=(const ObjectMap& a, const ObjectMap& b) { return !(a == b); }
    friend bool operator<(const ObjectMap& a, const ObjectMap& b) { return a.map_ < b.map_; }

private:
    Map map_;
};

}  // namespace engine::json_detail
