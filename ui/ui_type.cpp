/*
 * Turns a screen type into its asset name through the enum's table.
 */
#include "ui/ui_type.h"

namespace Korvane {

std::string_view UITypeAssetName(UIType type) { return engine::EnumStringValue(type).value_or(std::string_view()); }

}  // namespace Korvane
