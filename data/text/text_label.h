#pragma once
// What text components need of a label: set its text. The UI layer's label implements it.

#include "engine/ui/widgets/text_label.h"

namespace Korvane {

using TextLabel = engine::ui::TextLabel;

}  // namespace Korvane
