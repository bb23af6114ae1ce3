/*
 * Resolves a name and a list of std::any arguments to a table entry and runs it, walking from a
 * class's own entries down the chain of base tables.
 */
#include "engine/core/method_table.h"

namespace engine {

bool CheckParameters(std::span<const MethodParam> params, std::span<const std::any> args) {
    for (size_t i = 0; i < params.size(); ++i) {
        // Optional parameters trail, so the first missing one settles the rest: one int passed to
        // (int, optional string) returns true at i = 1.
        if (i >= args.size()) return params[i].optional;
        if (std::type_index(args[i].type()) != params[i].type) return false;
    }
    return true;
}

bool MethodTable::Method::Call(Object* target, const std::vector<std::any>& args) const {
    if (!invoke || !Accepts(args)) return false;
    if (!is_static && !(accepts_target && accepts_target(target))) return false;
    invoke(target, args);
    return true;
}

const MethodTable::Method* MethodTable::Find(std::string_view name) const {
    for (const MethodTable* t = this; t; t = t->base_)
        for (const Method& m : t->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

const MethodTable::Method* MethodTable::FindFor(std::string_view name, const std::vector<std::any>& args) const {
    for (const MethodTable* t = this; t; t = t->base_)
        for (const Method& m : t->methods_)
            if (m.name == name && m.Accepts(args)) return &m;
    return nullptr;
}

// Unlike FindFor, this also tests the target: an entry that refuses it is passed over and the
// search continues.
bool MethodTable::Call(Object* target, std::string_view name, const std::vector<std::any>& args) const {
    for (const MethodTable* t = this; t; t = t->base_)
        for (const Method& m : t->methods_)
            if (m.name == name && m.Call(target, args)) return true;
    return false;
}

}  // namespace engine
