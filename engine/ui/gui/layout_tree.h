#pragma once
// The tree a Layout pass records and the sizing that runs when it ends (the rules are in gui_layout.h).
// Internal to the GUI; separate so that the arithmetic can be tested on its own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/gui/gui_layout.h"
#include "engine/ui/gui/gui_types.h"

namespace engine::gui::detail {

using MeasureFn = std::function<Vector2(std::string_view text, int fontSize, float wrapWidth)>;

struct LayoutNode {
    enum class Kind { Control, Space, Group, ScrollView };

    Kind kind = Kind::Control;
    // The node's outer size limits (margins excluded) and whether it takes a share of room left over.
    float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    bool stretchWidth = false, stretchHeight = false;
    RectOffset margin;
    // What the limits come from: the style's wishes, then the options in order.
    layout::Options options;
    float styleFixedWidth = 0, styleFixedHeight = 0;
    bool styleStretchWidth = false, styleStretchHeight = false;

    // A word-wrapped control: its height follows the width it gets.
    bool wraps = false;
    std::string text;
    int fontSize = 0;
    RectOffset padding;  // the control's padding, or a group's inner padding

    // Groups: direction and children. A scroll view has its content group as its only child.
    bool vertical = true;
    std::vector<std::unique_ptr<LayoutNode>> children;
    bool alwaysHorizontal = false, alwaysVertical = false;
    float barWidth = 0, barHeight = 0;

    // The result, in the coordinates of the nearest area, scroll content or screen.
    Rect rect;
};

// Sets a node's width limits from its natural ones, its style's wishes and its options.
void ApplyWidth(LayoutNode& node, float naturalMin, float naturalMax);
void ApplyHeight(LayoutNode& node, float naturalMin, float naturalMax);

// Sizes a group's subtree and places the group exactly over `rect`.
void LayoutRoot(LayoutNode& group, const Rect& rect, const MeasureFn& measure);

}  // namespace engine::gui::detail
