#pragma once
// The UI layer's own component types in the component registry, under the names templates use:
// Canvas, CanvasScaler, CanvasGroup, GraphicRaycaster, Camera, Image, Label (also "Text"), Mask, RectMask2D,
// Button, Toggle, ToggleGroup, Slider, Scrollbar, InputField, ScrollRect, RecyclingList,
// HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, LayoutElement, ContentSizeFitter, Animator,
// BoxCollider2D, CircleCollider2D, PolygonCollider2D, ParticleSystem, ParticleSystemRenderer, EventSystem,
// EventTrigger, TweenAnimation, TweenVisualManager. Properties are set in the order the template lists them.
//
// An Animator's controller is its "layers": [{"name", "weight", "default", "states": [{"name", "length",
// "loop", "speed"}], "transitions": [{"from", "to", "trigger", "bool", "value", "exitTime", "duration"}],
// "events": [{"state", "time", "function", "parameter"}]}].

#include "engine/ui/events/event_trigger.h"
#include "engine/ui/templates/component_registry.h"

namespace engine::ui {

// Runs once, on the registry's first use.
void RegisterUIComponents();

template <>
struct ValueCodec<EventTrigger::Entry> {
    static std::optional<Producer<EventTrigger::Entry>> Compile(const Json& j, CompileContext& ctx);
    static EventTrigger::Entry Copy(const EventTrigger::Entry& e, const Remap& r);
};

}  // namespace engine::ui
