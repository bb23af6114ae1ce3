#pragma once

#include <cstdint>

#include "engine/core/enum_traits.h"

namespace Korvane {

// The game's stages, each with a scene of its own name.
enum class StageType : int32_t { STAGE_INIT = 0, STAGE_LOGIN = 1, STAGE_RESET = 2, STAGE_HUB = 3 };
ENGINE_ENUM(StageType, "StageType", STAGE_INIT, STAGE_LOGIN, STAGE_RESET, STAGE_HUB)

}  // namespace Korvane
