// Scroll views: the scroll rect and the recycling list.
#include "engine/ui/templates/ui_component_parts.h"

#include "engine/ui/widgets/recycling_list.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"

namespace engine::ui {
namespace {

// Adds the ScrollRect keys for any T that derives from it. content and viewport go through
// setters; the scrollbars and the scrolling settings are plain fields. Nothing is returned, so
// further keys need a handle kept by the caller.
template <class T>
void ScrollProperties(ComponentType<T> t) {
    t.Property("content", &ScrollRect::content, &ScrollRect::set_content)
        .Property("viewport", &ScrollRect::viewport, &ScrollRect::set_viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("passDragToParent", &ScrollRect::passDragToParent)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace

void RegisterScrollingComponents() {
    ScrollProperties(ComponentRegistry::Register<ScrollRect>("ScrollRect"));
    // A RecyclingList takes all the ScrollRect keys and then its own, so a key added to
    // ScrollProperties shows up in both types.
    auto list = ComponentRegistry::Register<RecyclingList>("RecyclingList");
    ScrollProperties(list);
    // totalCount runs its setter at its place in the template, whereas spacing, padding and
    // cellSize are only stored. Listed first, set_totalCount(100) would run before the template's
    // cellTemplate and cellSize are in place, so it belongs after them.
    list.Property("direction", &RecyclingList::direction, &RecyclingList::set_direction)
        .Property("cellTemplate", &RecyclingList::cellTemplate, &RecyclingList::set_cellTemplate)
        .Field("spacing", &RecyclingList::spacing)
        .Field("paddingStart", &RecyclingList::paddingStart)
        .Field("paddingEnd", &RecyclingList::paddingEnd)
        .Field("cellSize", &RecyclingList::cellSize)
        .Property("totalCount", &RecyclingList::totalCount, &RecyclingList::set_totalCount);
}

}  // namespace engine::ui
