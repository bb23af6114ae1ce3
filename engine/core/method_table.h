#pragma once
// Calls by name.
//
// A class that can be called by method name (native answers, asset-bound listeners, named delayed calls)
// declares a table of its callable methods, built once from its base's table plus its own entries:
//
//     static const engine::MethodTable& Methods() {
//         static const engine::MethodTable table(&Base::Methods(), {
//             engine::MethodTable::Member("OnLogin", &Hub::OnLogin),          // void OnLogin(const std::string&)
//             engine::MethodTable::Member("Refresh", &Hub::Refresh, 1),        // void Refresh(int = 1)
//             engine::MethodTable::Static("Reset", &Hub::Reset),
//         });
//         return table;
//     }
//
// Arguments travel as std::any and must hold exactly a parameter's type (a derived type does not match).
// Lookup takes a class's own entries first, in declared order, then its base's.

#include <any>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct MethodParam {
    std::type_index type;
    bool optional = false;
};

// True when `args` fit `params`: each parameter in order needs an argument of exactly its type; a missing
// argument ends the check with true at an optional parameter, false at a required one. Arguments beyond
// the last parameter are not checked.
bool CheckParameters(std::span<const MethodParam> params, std::span<const std::any> args);

class MethodTable {
public:
    struct Method {
        std::string name;
        std::vector<MethodParam> params;
        bool is_static = false;
        // Runs the method; `target` is ignored for a static one. Only call with arguments that fit.
        std::function<void(Object* target, const std::vector<std::any>& args)> invoke;

        bool Accepts(const std::vector<std::any>& args) const { return CheckParameters(params, args); }
        // Calls it when the arguments fit and, for a member, the target is of the method's class.
        // Returns whether it ran. An exception from the method propagates.
        bool Call(Object* target, const std::vector<std::any>& args) const;

        // Set by the builders: whether `target` is of the method's class.
        bool (*accepts_target)(const Object* target) = nullptr;
    };

    MethodTable() = default;
    MethodTable(const MethodTable* base, std::vector<Method> methods) : base_(base), methods_(std::move(methods)) {}

    // A member function; trailing `defaults` make the last parameters optional.
    template <class T, class R, class... P, class... D>
    static Method Member(std::string name, R (T::*fn)(P...), D&&... defaults) {
        return MakeMember<T, P...>(std::move(name), fn, std::forward<D>(defaults)...);
    }
    template <class T, class R, class... P, class... D>
    static Method Member(std::string name, R (T::*fn)(P...) const, D&&... defaults) {
        return MakeMember<const T, P...>(std::move(name), fn, std::forward<D>(defaults)...);
    }

    // A static or free function; trailing `defaults` make the last parameters optional.
    template <class R, class... P, class... D>
    static Method Static(std::string name, R (*fn)(P...), D&&... defaults) {
        Method m = Describe<P...>(std::move(name), sizeof...(D));
        m.is_static = true;
        m.accepts_target = [](const Object*) { return true; };
        m.invoke = [fn, defs = Defaults<P...>(std::forward<D>(defaults)...)](
                       Object*, const std::vector<std::any>& args) { Apply<P...>(fn, args, defs); };
        return m;
    }

    const MethodTable* base() const noexcept { return base_; }
    std::span<const Method> own() const noexcept { return methods_; }

    // The first method of that name: own entries first, then the base's.
    const Method* Find(std::string_view name) const;
    // The first method of that name whose parameters accept `args`.
    const Method* FindFor(std::string_view name, const std::vector<std::any>& args) const;

    // Calls the first method of that name that accepts `args` (and `target`). Returns whether one ran.
    bool Call(Object* target, std::string_view name, const std::vector<std::any>& args = {}) const;
    // The same with one text argument: reaches a method taking one std::string, or one taking none.
    bool CallWithText(Object* target, std::string_view name, std::string text) const {
        return Call(target, name, {std::any(std::move(text))});
    }

private:
    template <class... P>
    static Method Describe(std::string name, size_t optionalCount) {
        static_assert(((!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>)&&...),
                      "methods called by name take values or const references");
        Method m;
        m.name = std::move(name);
        m.params = {MethodParam{std::type_index(typeid(std::decay_t<P>)), false}...};
        for (size_t i = m.params.size() - optionalCount; i < m.params.size(); ++i) m.params[i].optional = true;
        return m;
    }

    template <class T, class... P, class F, class... D>
    static Method MakeMember(std::string name, F fn, D&&... defaults) {
        static_assert(std::is_base_of_v<Object, std::remove_const_t<T>>, "members are called on engine objects");
        Method m = Describe<P...>(std::move(name), sizeof...(D));
        m.accepts_target = [](const Object* target) {
            return target && dynamic_cast<const std::remove_const_t<T>*>(target) != nullptr;
        };
        m.invoke = [fn, defs = Defaults<P...>(std::forward<D>(defaults)...)](Object* target,
                                                                             const std::vector<std::any>& args) {
            T* self = dynamic_cast<T*>(target);
            Apply<P...>([self, fn](auto&&... a) { (self->*fn)(std::forward<decltype(a)>(a)...); }, args, defs);
        };
        return m;
    }

    // The defaults, as values of the last parameters' types.
    template <class... P, class... D>
    static std::vector<std::any> Defaults(D&&... defaults) {
        static_assert(sizeof...(D) <= sizeof...(P), "more defaults than parameters");
        constexpr size_t first = sizeof...(P) - sizeof...(D);
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return std::vector<std::any>{
                std::any(std::in_place_type<std::decay_t<std::tuple_element_t<first + I, std::tuple<P...>>>>,
                         std::forward<D>(defaults))...};
        }
        (std::index_sequence_for<D...>{});
    }

    template <class T>
    static const T& Arg(size_t i, const std::vector<std::any>& args, const std::vector<std::any>& defs, size_t count) {
        const std::any& a = i < args.size() ? args[i] : defs[i - (count - defs.size())];
        return *std::any_cast<T>(&a);
    }

    template <class... P, class F>
    static void Apply(F&& fn, const std::vector<std::any>& args, const std::vector<std::any>& defs) {
        [&]<size_t... I>(std::index_sequence<I...>) { fn(Arg<std::decay_t<P>>(I, args, defs, sizeof...(P))...); }
        (std::index_sequence_for<P...>{});
    }

    const MethodTable* base_ = nullptr;
    std::vector<Method> methods_;
};

}  // namespace engine
