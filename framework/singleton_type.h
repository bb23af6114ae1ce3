#pragma once

#include <cstdint>

#include "engine/core/enum_traits.h"

namespace Korvane {

// How a global service's object lives across scene loads: GlobalInstance keeps a found one (its whole
// root) and a created one; GlobalInstanceDataSpecify keeps only a found one.
enum class SingletonType : int32_t { GlobalInstance = 0, GlobalInstanceDataSpecify = 1 };
ENGINE_ENUM(SingletonType, "Korvane.SingletonType", GlobalInstance, GlobalInstanceDataSpecify)

// A service names itself (namespace and type name) for object names and log lines:
//     static constexpr std::string_view kFullTypeName = "Korvane.TimeManager";
template <class T>
concept NamedService = requires {
    { T::kFullTypeName } -> std::convertible_to<std::string_view>;
};

}  // namespace Korvane
