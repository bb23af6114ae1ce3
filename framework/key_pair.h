#pragma once
// A pair of two keys: a two-part map key and a two-field record. Full equality compares both keys;
// partial equality is true when either key matches (first keys first, never crossed). As a map key it is
// a plain two-field value. Written to JSON as {"Key1": ..., "Key2": ...}.

#include <any>
#include <compare>
#include <cstddef>
#include <functional>
#include <utility>

namespace Korvane {

// The keys as untyped values, for code that handles pairs of any key types.
class IKeyPair {
public:
    virtual std::any AnyKey1() const = 0;
    virtual std::any AnyKey2() const = 0;
    virtual bool PartialEquals(const IKeyPair& pair) const = 0;
    virtual bool PartialEquals(const std::any& t1, const std::any& t2) const = 0;

protected:
    ~IKeyPair() = default;
};

template <class T1, class T2>
class KeyPair final : public IKeyPair {
public:
    T1 Key1{};
    T2 Key2{};

    KeyPair() = default;
    KeyPair(T1 t1, T2 t2) : Key1(std::move(t1)), Key2(std::move(t2)) {}
    KeyPair(const KeyPair&) = default;
    KeyPair& operator=(const KeyPair&) = default;
    KeyPair(KeyPair&&) = default;
    KeyPair& operator=(KeyPair&&) = default;
    ~KeyPair() = default;

    void Set(T1 t1, T2 t2) {
        Key1 = std::move(t1);
        Key2 = std::move(t2);
    }

    bool Equals(const KeyPair& keyPair) const { return Equals(keyPair.Key1, keyPair.Key2); }
    bool Equals(const T1& t1, const T2& t2) const { return Key1 == t1 && Key2 == t2; }

    bool PartialEquals(const KeyPair& keyPair) const { return PartialEquals(keyPair.Key1, keyPair.Key2); }
    bool PartialEquals(const T1& t1, const T2& t2) const { return Key1 == t1 || Key2 == t2; }
    bool PartialEquals(const IKeyPair& pair) const override { return PartialEquals(pair.AnyKey1(), pair.AnyKey2()); }
    // An untyped value of another type than the key's is unequal to it.
    bool PartialEquals(const std::any& t1, const std::any& t2) const override {
        return Matches(Key1, t1) || Matches(Key2, t2);
    }

    std::any AnyKey1() const override { return Key1; }
    std::any AnyKey2() const override { return Key2; }

    friend bool operator==(const KeyPair& a, const KeyPair& b) { return a.Key1 == b.Key1 && a.Key2 == b.Key2; }
    friend auto operator<=>(const KeyPair& a, const KeyPair& b)
        -> std::common_comparison_category_t<std::compare_three_way_result_t<T1>, std::compare_three_way_result_t<T2>>
    requires std::three_way_comparable<T1> && std::three_way_comparable<T2> {
        if (auto c = a.Key1 <=> b.Key1; c != 0) return c;
        return a.Key2 <=> b.Key2;
    }

private:
    template <class K>
    static bool Matches(const K& key, const std::any& value) {
        const K* typed = std::any_cast<K>(&value);
        return typed && key == *typed;
    }
};

template <class Json, class T1, class T2>
void to_json(Json& j, const KeyPair<T1, T2>& pair) {
    j = Json::object();
    j["Key1"] = pair.Key1;
    j["Key2"] = pair.Key2;
}

}  // namespace Korvane

template <class T1, class T2>
struct std::hash<Korvane::KeyPair<T1, T2>> {
    size_t operator()(const Korvane::KeyPair<T1, T2>& p) const noexcept {
        const size_t h1 = std::hash<T1>{}(p.Key1);
        const size_t h2 = std::hash<T2>{}(p.Key2);
        return h1 ^ (h2 + 0x9e3779b97f4a7c15ULL + (h1 << 6) + (h1 >> 2));
    }
};
