#pragma once
// CommonFunc is spread over several subsystems, each adding its helpers in its own header. The framework's
// share: the string value an enumeration member carries. Members carry string values through their
// enumeration's table (engine/core/enum_traits.h, ENGINE_ENUM_MEMBER(name, "value")).

#include <optional>
#include <string_view>

#include "engine/core/enum_traits.h"

namespace CommonFunc {

// The member's string value; nothing for a member that carries none.
template <engine::Enumerated E>
std::optional<std::string_view> GetStringValue(E value) {
    return engine::EnumStringValue(value);
}

}  // namespace CommonFunc
