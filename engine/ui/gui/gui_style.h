#pragma once
// Styles and skins of the immediate-mode GUI.
//
// A style says how one kind of control looks (a background and a text colour for each of its states,
// paddings, margins, font size, alignment, wrapping) and how big it wants to be (fixed sizes, stretching).
// A skin is the set of styles the controls use by default. Styles are plain values: a caller may copy one
// and change it, or change the current skin's styles, which then hold until changed back.
//
// The "on" states are used by toggles that are on. There are no images: a background is a flat colour
// (fully transparent means none), and `border` is passed on to the renderer for a frame of that width.

#include <string>
#include <string_view>

#include "engine/ui/gui/gui_types.h"

namespace engine::gui {

struct StyleState {
    Color background = Color::Clear();
    Color textColor = Color::White();
};

enum class StyleStateKind { Normal, Hover, Active, Focused, OnNormal, OnHover, OnActive, OnFocused };

struct Style {
    std::string name;
    StyleState normal, hover, active, focused;
    StyleState onNormal, onHover, onActive, onFocused;
    RectOffset border, margin, padding, overflow;
    int fontSize = 0;  // 0: the skin's font size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    TextClipping clipping = TextClipping::Clip;
    Vector2 contentOffset;
    float fixedWidth = 0;  // 0: sized by the content
    float fixedHeight = 0;
    bool stretchWidth = false;
    bool stretchHeight = false;

    // Pressed beats hovered beats focused.
    static StyleStateKind Pick(bool hover, bool active, bool on, bool focused);
    const StyleState& State(StyleStateKind kind) const;

    // The font size in force: this style's, or the current skin's when it leaves it at 0.
    int ResolvedFontSize() const;
    // Content size with padding, unwrapped; fixed sizes win.
    Vector2 CalcSize(std::string_view text) const;
    // Height at this width, wrapping when the style wraps.
    float CalcHeight(std::string_view text, float width) const;

    // Draws the background and the text into `rect` (local coordinates). Only during Repaint.
    void Draw(const Rect& rect, std::string_view text, bool hover, bool active, bool on, bool focused) const;

    // A style that draws nothing and adds no space.
    static const Style& None();
};

struct Skin {
    int fontSize = 14;
    Style box, button, toggle, label, textField, textArea;
    Style horizontalSlider, horizontalSliderThumb, verticalSlider, verticalSliderThumb;
    Style horizontalScrollbar, horizontalScrollbarThumb, verticalScrollbar, verticalScrollbarThumb;
    Style scrollView;

    // Grey controls with white text, stretching to the width of their group.
    static Skin MakeDefault();
};

}  // namespace engine::gui
