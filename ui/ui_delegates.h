#pragma once
// The callback types of every pointer binding of the UI (the screen base class names them as its own):
// the scene object that raised the event, the pointer event data, or the move (axis) event data.

#include "engine/core/scene_object.h"
#include "engine/ui/events/event_data.h"
#include "framework/callback.h"

namespace Korvane::ui_delegates {

using VoidDelegate = Callback<engine::SceneObject*>;
using EventDataDelegate = Callback<engine::ui::PointerEventData&>;
using AxisEventDateDelegate = Callback<engine::ui::AxisEventData&>;

}  // namespace Korvane::ui_delegates
