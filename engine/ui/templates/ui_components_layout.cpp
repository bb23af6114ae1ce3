// Layout groups, layout elements and the size fitter.
#include "engine/ui/templates/ui_component_parts.h"

#include "engine/ui/layout/layout_group.h"

namespace engine::ui {

namespace {

// Adds what the row groups and the grid have in common through pointers to LayoutGroup, from which
// T has to derive. RowProperties calls it first; the grid, which takes none of the row keys, calls
// it directly.
template <class T>
void LayoutGroupProperties(ComponentType<T> t) {
    t.Property("padding", &LayoutGroup::padding, &LayoutGroup::set_padding)
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::set_childAlignment);
}

// Adds the keys of HorizontalOrVerticalLayoutGroup on top of the LayoutGroup ones. The horizontal
// and the vertical group share this list, so a key added here reaches both.
template <class T>
void RowProperties(ComponentType<T> t) {
    using G = HorizontalOrVerticalLayoutGroup;
    LayoutGroupProperties(t);
    t.Property("spacing", &G::spacing, &G::set_spacing)
        .Property("childForceExpandWidth", &G::childForceExpandWidth, &G::set_childForceExpandWidth)
        .Property("childForceExpandHeight", &G::childForceExpandHeight, &G::set_childForceExpandHeight)
        .Property("childControlWidth", &G::childControlWidth, &G::set_childControlWidth)
        .Property("childControlHeight", &G::childControlHeight, &G::set_childControlHeight)
        .Property("childScaleWidth", &G::childScaleWidth, &G::set_childScaleWidth)
        .Property("childScaleHeight", &G::childScaleHeight, &G::set_childScaleHeight)
        .Property("reverseArrangement", &G::reverseArrangement, &G::set_reverseArrangement);
}

}  // namespace

// Every key in this function and its helpers is a Property, so a template's values go through the
// setters and none is written straight into a member.
void RegisterLayoutComponents() {
    RowProperties(ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    RowProperties(ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup"));
    // The handle is kept because LayoutGroupProperties returns nothing and the grid's own keys are
    // still to be added.
    auto grid = ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupProperties(grid);
    // spacing is the grid's own member, not the one RowProperties registers, so a change to the
    // row key leaves this one alone. constraint and constraintCount are two separate calls:
    // whichever the template lists first runs while the other still has its earlier value.
    grid.Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::set_cellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::set_spacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::set_startCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::set_startAxis)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::set_constraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::set_constraintCount);
    // A LayoutElement gets none of the padding or alignment keys of the groups. Width and height
    // are separate keys for min, preferred and flexible, so a template can set one axis and leave
    // the other as it was.
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::set_ignoreLayout)
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::set_minWidth)
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::set_minHeight)
        .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::set_preferredWidth)
        .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::set_preferredHeight)
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::set_flexibleWidth)
        .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::set_flexibleHeight)
        .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::set_layoutPriority);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::set_horizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::set_verticalFit);
}

}  // namespace engine::ui
