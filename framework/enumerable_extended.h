#pragma once
// Sequence helpers: shuffling, appending arrays, and building a map from key-value pairs.

#include <random>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvane {

template <class T, class V>
class ICustomPair {
public:
    virtual ~ICustomPair() = default;
    virtual const T& Key() const = 0;
    virtual const V& Value() const = 0;
};

namespace EnumerableExtended {

// The generator the shuffles draw from by default; seed it for a repeatable order.
inline std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Writes positions k-1, k-2 ... 1 in turn (k = `times` when 0 < times < n, else n), each swapped with a
// position drawn from the whole list.
template <class T, class Rng>
void Shuffle(std::span<T> items, int times, Rng& rng) {
    const size_t n = items.size();
    size_t k = times > 0 && static_cast<size_t>(times) < n ? static_cast<size_t>(times) : n;
    if (n == 0) return;
    std::uniform_int_distribution<size_t> draw(0, n - 1);
    while (k > 1) {
        const size_t r = draw(rng);
        --k;
        if (r != k) std::swap(items[r], items[k]);
    }
}
template <class T>
void Shuffle(std::span<T> items, int times) {
    Shuffle(items, times, Random());
}
template <class T>
void Shuffle(std::vector<T>& items, int times) {
    Shuffle(std::span<T>(items), times, Random());
}

template <class T>
std::vector<T> Append(std::span<const T> arrayA, std::span<const T> arrayB) {
    std::vector<T> out;
    out.reserve(arrayA.size() + arrayB.size());
    out.insert(out.end(), arrayA.begin(), arrayA.end());
    out.insert(out.end(), arrayB.begin(), arrayB.end());
    return out;
}

// Null pairs are skipped; the first pair of a key wins unless `overrideSameKey`, then the last does.
template <class T, class V>
std::unordered_map<T, V> ToDictionary(std::span<const ICustomPair<T, V>* const> pairs, bool overrideSameKey) {
    std::unordered_map<T, V> out;
    for (const ICustomPair<T, V>* p : pairs) {
        if (!p) continue;
        if (overrideSameKey) {
            out.insert_or_assign(p->Key(), p->Value());
        } else {
            out.try_emplace(p->Key(), p->Value());
        }
    }
    return out;
}

}  // namespace EnumerableExtended
}  // namespace Korvane
