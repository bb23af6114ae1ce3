#pragma once
// Multicast callbacks with targets.
//
// A BasicDelegate<Tag, A...> is an immutable, ordered list of entries. Each entry is a function, the
// target it acts on (none, an engine object held by weak handle, or a plain object that is always alive)
// and a comparable identity of the function, so that lists can be compared, searched and shortened the
// way listeners are added and removed. The empty value means "no callback".
//
// Values share their list: copying is a reference-count bump, and an invocation keeps the list it started
// with even when an entry reassigns the variable it was called through (a listener removing itself).
//
// An entry whose engine target has been freed is never called, whichever rule is used: the object is gone.
// The three invocation rules the game relies on live here: InvokeIfAllLive (all alive or nothing),
// InvokeLive (live entries only) and InvokeSmart. Gates such as "the application is quitting" are the
// caller's business.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Comparable identity of a function: a function pointer, a member function pointer, or a token chosen by
// the caller for a lambda. The value's type is part of the identity.
class FunctionId {
public:
    FunctionId() = default;

    template <class V>
    static FunctionId Of(const V& value) noexcept {
        static_assert(std::is_trivially_copyable_v<V> && sizeof(V) <= kMaxSize,
                      "a function identity is a function pointer, a member function pointer or a small token");
        static_assert(std::has_unique_object_representations_v<V>,
                      "a token must compare by its bytes (no padding, no floating point)");
        static_assert(!std::is_pointer_v<V> || !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, char>,
                      "string literals are not reliable tokens; use a named constant");
        FunctionId id;
        id.type_ = &typeid(V);
        std::memcpy(id.bytes_, &value, sizeof(V));
        return id;
    }

    bool empty() const noexcept { return type_ == nullptr; }

    friend bool operator==(const FunctionId& a, const FunctionId& b) noexcept {
        if (a.type_ == b.type_) return std::memcmp(a.bytes_, b.bytes_, kMaxSize) == 0;
        if (!a.type_ || !b.type_) return false;
        return *a.type_ == *b.type_ && std::memcmp(a.bytes_, b.bytes_, kMaxSize) == 0;
    }

private:
    static constexpr size_t kMaxSize = 16;  // a member function pointer on the Itanium ABI
    const std::type_info* type_ = nullptr;
    alignas(8) unsigned char bytes_[kMaxSize] = {};
};

// What an entry acts on. An engine object is held weakly; a plain object is kept only as an address for
// comparison (it is never dereferenced through this) and counts as always alive.
class DelegateTarget {
public:
    enum class Kind : uint8_t { None, Engine, Plain };

    DelegateTarget() = default;
    DelegateTarget(std::nullptr_t) {}  // NOLINT: implicit, like a null pointer
    template <class T>
    DelegateTarget(T* object) {  // NOLINT: implicit on purpose
        if (!object) return;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
            kind_ = Kind::Engine;
            ref_ = ObjectRef(static_cast<const Object*>(object));
        } else {
            kind_ = Kind::Plain;
            address_ = static_cast<const void*>(object);
        }
    }
    template <class T>
    DelegateTarget(const Ref<T>& ref) : kind_(Kind::Engine), ref_(ref) {}  // NOLINT

    Kind kind() const noexcept { return kind_; }
    bool is_none() const noexcept { return kind_ == Kind::None; }
    // The engine object, or null when the target is not one or has been freed.
    Object* engine_object() const noexcept { return kind_ == Kind::Engine ? ref_.get() : nullptr; }
    // False only for an engine target that has been freed.
    bool alive() const noexcept { return kind_ != Kind::Engine || ref_.alive(); }

    friend bool operator==(const DelegateTarget& a, const DelegateTarget& b) noexcept {
        return a.kind_ == b.kind_ && a.ref_ == b.ref_ && a.address_ == b.address_;
    }

private:
    Kind kind_ = Kind::None;
    ObjectRef ref_;
    const void* address_ = nullptr;
};

template <class... A>
class DelegateEntry {
public:
    const FunctionId& id() const noexcept { return id_; }
    const DelegateTarget& target() const noexcept { return target_; }
    bool is_static() const noexcept { return static_; }

    // With no target: live only for a static function. An engine target: while it exists. Plain: always.
    bool IsLive() const noexcept { return target_.is_none() ? static_ : target_.alive(); }

    // Same function and same target.
    friend bool operator==(const DelegateEntry& a, const DelegateEntry& b) noexcept {
        return a.id_ == b.id_ && a.target_ == b.target_;
    }

private:
    template <class, class...>
    friend class BasicDelegate;

    std::function<void(A...)> fn_;
    FunctionId id_;
    DelegateTarget target_;
    bool static_ = false;
};

class AnyDelegate;

template <class Tag, class... A>
class BasicDelegate {
public:
    using Entry = DelegateEntry<A...>;

    BasicDelegate() = default;
    BasicDelegate(std::nullptr_t) {}  // NOLINT: "no callback"

    // A free function (or a captureless lambda converted with unary +).
    template <class F>
    requires std::is_function_v<F> && std::is_invocable_v<F*, A...>
    static BasicDelegate Static(F* fn) {
        if (!fn) return {};
        Entry e;
        e.fn_ = fn;
        e.id_ = FunctionId::Of(fn);
        e.static_ = true;
        return BasicDelegate(std::move(e));
    }

    // A method of an object. An engine object is held weakly; any other object is taken to outlive the
    // callback. A null object gives an entry that is never live.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, A...>
    static BasicDelegate Bind(T* object, M method) {
        return BasicDelegate(MethodEntry(object, method, DelegateTarget(object)));
    }
    // As above; a dead handle gives an entry that is never live.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, A...>
    static BasicDelegate Bind(const Ref<T>& object, M method) {
        return BasicDelegate(MethodEntry(object.get(), method, DelegateTarget(object)));
    }

    // A lambda acting for `target` (null, an object pointer or a Ref), compared by `token`: entries with the
    // same token and target are equal whatever the lambda. With no target it counts as static. The lambda
    // may capture the target raw: it only runs while the target exists.
    template <class F, class Token>
    requires std::is_invocable_v<F&, A...>
    static BasicDelegate Make(DelegateTarget target, F&& fn, const Token& token) {
        Entry e;
        e.fn_ = std::forward<F>(fn);
        e.id_ = FunctionId::Of(token);
        e.static_ = target.is_none();
        e.target_ = target;
        return BasicDelegate(std::move(e));
    }

    bool empty() const noexcept { return !list_; }
    explicit operator bool() const noexcept { return list_ != nullptr; }
    size_t length() const noexcept { return list_ ? list_->size() : 0; }
    std::span<const Entry> entries() const noexcept {
        return list_ ? std::span<const Entry>(*list_) : std::span<const Entry>();
    }

    // Every entry live; false for no callback.
    bool AllLive() const noexcept {
        if (!list_) return false;
        for (const Entry& e : *list_)
            if (!e.IsLive()) return false;
        return true;
    }

    // True when some entry has the same function as `other`'s last entry, whatever the targets.
    bool ContainsFunction(const BasicDelegate& other) const noexcept {
        if (!list_ || !other.list_) return false;
        const FunctionId& id = other.list_->back().id_;
        for (const Entry& e : *list_)
            if (e.id_ == id) return true;
        return false;
    }

    // Every entry in order (a freed target is still skipped); an exception propagates and the later
    // entries do not run.
    void Invoke(A... args) const {
        const auto list = list_;  // survives a reassignment of *this by an entry
        if (!list) return;
        for (const Entry& e : *list) Call(e, args...);
    }

    // All alive or nothing. Returns whether it ran.
    bool InvokeIfAllLive(A... args) const {
        if (!AllLive()) return false;
        Invoke(args...);
        return true;
    }

    // Live entries only, in order; dead ones are skipped silently.
    void InvokeLive(A... args) const {
        const auto list = list_;
        if (!list) return;
        for (const Entry& e : *list)
            if (e.IsLive()) Call(e, args...);
    }

    // One entry: run it when live. Several: all of them when all are live, else the live ones.
    void InvokeSmart(A... args) const {
        if (!list_) return;
        if (list_->size() == 1) {
            // All live or nothing, for one entry: its liveness is the only test (nothing runs between it
            // and the call).
            const auto list = list_;
            const Entry& e = list->front();
            if (e.IsLive() && e.fn_) e.fn_(args...);
        } else if (AllLive()) {
            Invoke(args...);
        } else {
            InvokeLive(args...);
        }
    }

    // a's entries then b's; combining with no callback gives the other operand.
    friend BasicDelegate operator+(const BasicDelegate& a, const BasicDelegate& b) {
        if (!a.list_) return b;
        if (!b.list_) return a;
        auto list = std::make_shared<std::vector<Entry>>();
        list->reserve(a.list_->size() + b.list_->size());
        list->insert(list->end(), a.list_->begin(), a.list_->end());
        list->insert(list->end(), b.list_->begin(), b.list_->end());
        return BasicDelegate(std::move(list));
    }

    // a without the last run of entries equal to b's entries; unchanged when there is none.
    friend BasicDelegate operator-(const BasicDelegate& a, const BasicDelegate& b) {
        if (!a.list_ || !b.list_) return a;
        const std::vector<Entry>& x = *a.list_;
        const std::vector<Entry>& y = *b.list_;
        if (y.size() > x.size()) return a;
        for (size_t start = x.size() - y.size() + 1; start-- > 0;) {
            if (!std::equal(y.begin(), y.end(), x.begin() + static_cast<std::ptrdiff_t>(start))) continue;
            if (y.size() == x.size()) return {};
            auto list = std::make_shared<std::vector<Entry>>();
            list->reserve(x.size() - y.size());
            list->insert(list->end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(start));
            list->insert(list->end(), x.begin() + static_cast<std::ptrdiff_t>(start + y.size()), x.end());
            return BasicDelegate(std::move(list));
        }
        return a;
    }

    BasicDelegate& operator+=(const BasicDelegate& b) { return *this = *this + b; }
    BasicDelegate& operator-=(const BasicDelegate& b) { return *this = *this - b; }

    // Removes b's last run, then appends b: b is held once however often this runs.
    friend BasicDelegate RemoveThenAdd(const BasicDelegate& a, const BasicDelegate& b) { return (a - b) + b; }

    // Same entries in the same order.
    friend bool operator==(const BasicDelegate& a, const BasicDelegate& b) noexcept {
        if (a.list_ == b.list_) return true;
        if (!a.list_ || !b.list_) return false;
        return *a.list_ == *b.list_;
    }

private:
    friend class AnyDelegate;
    using List = std::vector<Entry>;

    explicit BasicDelegate(Entry e) {
        auto list = std::make_shared<List>();
        list->reserve(1);
        list->push_back(std::move(e));
        list_ = std::move(list);
    }
    explicit BasicDelegate(std::shared_ptr<const List> list) : list_(std::move(list)) {}

    template <class T, class M>
    static Entry MethodEntry(T* object, M method, DelegateTarget target) {
        Entry e;
        if (object) e.fn_ = [object, method](A... args) { std::invoke(method, object, std::forward<A>(args)...); };
        e.id_ = FunctionId::Of(method);
        e.target_ = target;
        return e;
    }

    // A freed engine target, or a method with no object, leaves nothing to call.
    static void Call(const Entry& e, A&... args) {
        if (!e.fn_ || !e.target_.alive()) return;
        e.fn_(args...);
    }

    std::shared_ptr<const List> list_;
};

// Holds a callback of any delegate type for tables of mixed types, and answers exact-type questions.
// An empty delegate is held as "no callback", which has no type.
class AnyDelegate {
public:
    AnyDelegate() = default;
    template <class Tag, class... A>
    AnyDelegate(const BasicDelegate<Tag, A...>& d)  // NOLINT: implicit on purpose
        : type_(d.list_ ? &typeid(BasicDelegate<Tag, A...>) : nullptr), list_(d.list_), length_(d.length()) {}

    bool empty() const noexcept { return type_ == nullptr; }
    size_t length() const noexcept { return length_; }
    // The held delegate's type; null for no callback.
    const std::type_info* type() const noexcept { return type_; }

    template <class D>
    bool Is() const noexcept {
        return type_ && *type_ == typeid(D);
    }
    bool SameType(const AnyDelegate& other) const noexcept { return type_ && other.type_ && *type_ == *other.type_; }

    // The held callback when it is exactly a D; otherwise no callback.
    template <class D>
    D Get() const {
        if (!Is<D>()) return D();
        return D(std::static_pointer_cast<const typename D::List>(list_));
    }

private:
    const std::type_info* type_ = nullptr;
    std::shared_ptr<const void> list_;
    size_t length_ = 0;
};

}  // namespace engine
