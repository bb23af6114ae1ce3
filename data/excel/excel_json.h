#pragma once
// The strict JSON form of described fields (excel_fields.h): ints are JSON integers in 32-bit range, flags
// are JSON booleans, texts are strings and text lists arrays of strings. An absent field keeps its default;
// a null one reads as empty.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/excel/excel_fields.h"
#include "engine/text/json.h"

namespace Korvane::Excel {

using Json = engine::Json;

namespace detail {

inline bool ReadValue(const Json& j, int32_t& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}
inline bool ReadValue(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
inline bool ReadValue(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
inline bool ReadValue(const Json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (const auto& item : j) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}
inline const char* TypeName(const int32_t*) { return "an integer in 32-bit range"; }
inline const char* TypeName(const bool*) { return "true or false"; }
inline const char* TypeName(const std::string*) { return "a string"; }
inline const char* TypeName(const std::vector<std::string>*) { return "an array of strings"; }

}  // namespace detail

// Reads the described fields of `owner` from the object `j`. Type errors are added to `errors`; members of
// `j` that no field describes are added to `unknown` (when given), unless listed in `ignored`.
template <class Owner, class Fields>
void ReadFields(const Json& j, const Fields& fields, Owner& owner, std::vector<std::string>& errors,
                std::vector<std::string>* unknown = nullptr, std::initializer_list<const char*> ignored = {}) {
    if (!j.is_object()) {
        errors.push_back("expected an object");
        return;
    }
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                auto it = j.find(field.name);
                auto& member = owner.*(field.member);
                if (it == j.end()) return;  // an absent field keeps the owner's default
                if (it->is_null()) {
                    member = std::remove_reference_t<decltype(member)>{};
                    return;
                }
                if (!detail::ReadValue(*it, member))
                    errors.push_back(std::string("field \"") + field.name + "\" must be " + detail::TypeName(&member));
            };
            (one(f), ...);
        },
        fields);
    if (!unknown) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        std::apply([&](const auto&... f) { known = ((it.key() == f.name) || ...); }, fields);
        for (const char* name : ignored) known = known || it.key() == name;
        if (!known) unknown->push_back(it.key());
    }
}

template <class Owner, class Fields>
void WriteFields(Json& j, const Fields& fields, const Owner& owner) {
    std::apply([&](const auto&... f) { ((j[f.name] = owner.*(f.member)), ...); }, fields);
}

}  // namespace Korvane::Excel
