#pragma once
// The immediate-mode GUI: controls drawn anew in every pass at rectangles the caller gives (see
// gui_layout.h for controls placed by automatic layout). A control is a function call that draws itself in
// Repaint and reacts to the pass's event otherwise, returning its new value:
//
//     if (gui::Button({10, 10, 100, 30}, "Close")) Close();
//     on = gui::Toggle({10, 50, 100, 30}, on, "Sound");
//
// Controls are told apart by the order of their calls (GetControlID), so the same code must run the
// same controls in the Layout pass and the event pass that follows it. A button reports a click when the
// pointer is released inside it after being pressed on it; the control that took the press (hotControl)
// keeps the pointer until it is released. Sliders and scroll bars follow the pointer while held.
//
// Rectangles are local to the innermost group or scroll view (BeginGroup, BeginScrollView), which also
// clip what is drawn inside them. Only the main thread may call these, and only from a GUI callback
// (gui_pass.h); outside a pass every control does nothing.

#include <string>
#include <string_view>

#include "engine/ui/gui/gui_event.h"
#include "engine/ui/gui/gui_style.h"
#include "engine/ui/gui/gui_types.h"

namespace engine::gui {

// The skin in force; SetSkin(nullptr) goes back to the default skin. Each GUI callback starts with the
// default skin and white tints.
Skin& skin();
void SetSkin(Skin* skin);
Skin& defaultSkin();

// Tints: `color` multiplies everything drawn, `backgroundColor` the backgrounds, `contentColor` the texts.
Color color();
void set_color(Color c);
Color backgroundColor();
void set_backgroundColor(Color c);
Color contentColor();
void set_contentColor(Color c);

// Set when a control changed its value in this pass; callers may clear it to watch a group of controls.
bool changed();
void set_changed(bool value);

enum class FocusType { Passive, Keyboard };
int GetControlID(FocusType focus = FocusType::Passive);
// The control holding the pointer (0: none) and the one with keyboard focus (0: none).
int hotControl();
void set_hotControl(int id);
int keyboardControl();
void set_keyboardControl(int id);

// The current event's pointer position in local coordinates.
Vector2 MousePosition();

void Box(const Rect& rect, std::string_view text, const Style& style = skin().box);
void Label(const Rect& rect, std::string_view text, const Style& style = skin().label);
bool Button(const Rect& rect, std::string_view text, const Style& style = skin().button);
bool Toggle(const Rect& rect, bool value, std::string_view text, const Style& style = skin().toggle);

// The value moves with the pointer while the slider holds it; a press on the track moves the thumb's
// centre there. Otherwise the value comes back as given (it is drawn clamped to the range).
float HorizontalSlider(const Rect& rect, float value, float left, float right,
                       const Style& slider = skin().horizontalSlider,
                       const Style& thumb = skin().horizontalSliderThumb);
float VerticalSlider(const Rect& rect, float value, float top, float bottom,
                     const Style& slider = skin().verticalSlider, const Style& thumb = skin().verticalSliderThumb);
// A scroll bar over [left, right] showing `size` of it: the thumb is dragged, a press on the track beside
// it moves one `size` that way.
float HorizontalScrollbar(const Rect& rect, float value, float size, float left, float right,
                          const Style& bar = skin().horizontalScrollbar,
                          const Style& thumb = skin().horizontalScrollbarThumb);
float VerticalScrollbar(const Rect& rect, float value, float size, float top, float bottom,
                        const Style& bar = skin().verticalScrollbar,
                        const Style& thumb = skin().verticalScrollbarThumb);

// Editable text: a press gives it keyboard focus; typed text is appended, Backspace removes the last
// character, Return ends a text field's editing and starts a new line in a text area, Escape ends editing.
std::string TextField(const Rect& rect, std::string_view text, const Style& style = skin().textField);
std::string TextArea(const Rect& rect, std::string_view text, const Style& style = skin().textArea);

// A group: coordinates inside are relative to its corner and drawing is clipped to it.
void BeginGroup(const Rect& rect, const Style& style = Style::None());
void EndGroup();

// A scroll view shows `viewRect` (the content's own coordinates) through `position`, scrolled by
// `scrollPosition`, with scroll bars where the content is larger than the view (or always, when asked).
// The wheel scrolls it while the pointer is over it. Returns the new scroll position, kept in range.
Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                        bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
void EndScrollView();

// Whether a view of `view` size over content of `content` size needs each bar, bars taking `barWidth`
// (vertical) and `barHeight` (horizontal) from the view. Shared by the layout.
struct ScrollBars {
    bool horizontal = false, vertical = false;
};
ScrollBars DecideScrollBars(Vector2 view, Vector2 content, float barWidth, float barHeight, bool alwaysHorizontal,
                            bool alwaysVertical);

}  // namespace engine::gui
