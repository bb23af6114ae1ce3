/*
 * Works out how a style looks and how much room its text takes, and builds the default skin.
 * CalcSize and CalcHeight add padding to the measured text and let fixed sizes win. Draw acts only
 * in Repaint: it moves the local rectangle to screen coordinates, picks a state, and sends the
 * renderer up to two commands, background first and text over it. Position, clip and tints come
 * from the shared GuiState, so the result depends on the clip frame and colours in force at the
 * call.
 */
#include "engine/ui/gui/gui_style.h"

#include <algorithm>

#include "engine/ui/gui/gui.h"
#include "engine/ui/gui/gui_state.h"

namespace engine::gui {

// Active wins over hover, and hover over focus; `on` only selects the matching On variant. A
// focused control that is on and under the pointer gives OnHover.
StyleStateKind Style::Pick(bool hover, bool active, bool on, bool focused) {
    using K = StyleStateKind;
    if (active) return on ? K::OnActive : K::Active;
    if (hover) return on ? K::OnHover : K::Hover;
    if (focused) return on ? K::OnFocused : K::Focused;
    return on ? K::OnNormal : K::Normal;
}

// The reference points into this style and lasts no longer than it does.
const StyleState& Style::State(StyleStateKind kind) const {
    switch (kind) {
        case StyleStateKind::Normal:
            return normal;
        case StyleStateKind::Hover:
            return hover;
        case StyleStateKind::Active:
            return active;
        case StyleStateKind::Focused:
            return focused;
        case StyleStateKind::OnNormal:
            return onNormal;
        case StyleStateKind::OnHover:
            return onHover;
        case StyleStateKind::OnActive:
            return onActive;
        case StyleStateKind::OnFocused:
            return onFocused;
    }
    // Reached only by a value outside the enumerators.
    return normal;
}

// A size of 0 or less means the style has none of its own and follows the current skin.
int Style::ResolvedFontSize() const { return fontSize > 0 ? fontSize : skin().fontSize; }

// Measures without wrapping, so only '\n' breaks lines. With the fixed metrics, "Ready" at font
// size 16 and padding 2 on every side is 5 * 8 + 4 = 44 wide and 20 + 4 = 24 high. A fixed size
// replaces the sum, padding included.
Vector2 Style::CalcSize(std::string_view text) const {
    Vector2 size = detail::Measure(text, ResolvedFontSize(), 0);
    size.x += static_cast<float>(padding.horizontal());
    size.y += static_cast<float>(padding.vertical());
    if (fixedWidth > 0) size.x = fixedWidth;
    if (fixedHeight > 0) size.y = fixedHeight;
    return size;
}

float Style::CalcHeight(std::string_view text, float width) const {
    if (fixedHeight > 0) return fixedHeight;
    // The floor of 1 matters because a wrap width of 0 means no wrapping: width 3 with 4 of
    // padding would give -1 and measure a single line. With the fixed metrics, "Ready Ready" at
    // font size 16 in width 64 wraps at 60 into two lines, 40 + 4 = 44 high.
    const float wrap = wordWrap ? std::max(1.0f, width - static_cast<float>(padding.horizontal())) : 0.0f;
    return detail::Measure(text, ResolvedFontSize(), wrap).y + static_cast<float>(padding.vertical());
}

void Style::Draw(const Rect& rect, std::string_view text, bool hover, bool active, bool on, bool focused) const {
    detail::GuiState& s = detail::State();
    if (!s.inPass || s.event.type != EventType::Repaint || !s.renderer || s.clips.empty()) return;
    const detail::ClipFrame& frame = s.clips.back();
    const Rect screen = rect.Moved(frame.origin);
    // Tested with the overflow added, since the background is drawn that far out and may be
    // visible when the control's own rectangle is not.
    if (!overflow.Add(screen).Overlaps(frame.clip)) return;  // wholly clipped away
    const StyleStateKind kind = Pick(hover, active, on, focused);
    const StyleState& st = State(kind);

    DrawCommand cmd;
    cmd.style = name;
    cmd.state = kind;
    cmd.clip = frame.clip;
    // A fully transparent background sends no command.
    if (st.background.a > 0) {
        cmd.kind = DrawCommand::Kind::Rect;
        cmd.rect = overflow.Add(screen);
        cmd.color = st.background * s.backgroundColor * s.color;
        cmd.border = border;
        s.renderer->Draw(cmd);
    }
    if (!text.empty()) {
        cmd.kind = DrawCommand::Kind::Text;
        // Padding narrows the text area, and contentOffset then shifts it; the clip below does not
        // shift with it.
        cmd.rect = padding.Remove(screen).Moved(contentOffset);
        // Clipped text stays within the control's rectangle, padding included; otherwise it may
        // run past it as far as the frame's clip.
        if (clipping == TextClipping::Clip) cmd.clip = frame.clip.Intersect(screen);
        // Empty when only the overflow reached into the frame's clip: the background was sent, but
        // no text can show.
        if (cmd.clip.width <= 0 || cmd.clip.height <= 0) return;
        cmd.color = st.textColor * s.contentColor * s.color;
        // The command is reused from the background, so the border is cleared; style name and
        // state carry over.
        cmd.border = {};
        cmd.text = std::string(text);
        cmd.fontSize = ResolvedFontSize();
        cmd.alignment = alignment;
        cmd.wordWrap = wordWrap;
        s.renderer->Draw(cmd);
    }
}

// One shared instance, so the reference stays valid and can serve as a default argument.
const Style& Style::None() {
    static const Style none;
    return none;
}

namespace {
constexpr Color Grey(float v, float a = 1) { return {v, v, v, a}; }

Style Named(const char* name) {
    Style s;
    s.name = name;
    return s;
}
}  // namespace

// Styles copied from another one take its values as they are at that point, so each source must be
// complete before its copy, and the lines after a copy override only what differs.
Skin Skin::MakeDefault() {
    Skin k;
    k.box = Named("box");
    k.box.normal.background = Grey(0.1f, 0.7f);
    k.box.padding = {4, 4, 4, 4};
    k.box.margin = {4, 4, 4, 4};
    k.box.alignment = TextAnchor::UpperCenter;
    k.box.stretchWidth = true;

    k.button = Named("button");
    k.button.normal.background = k.button.onNormal.background = Grey(0.28f);
    k.button.hover.background = k.button.onHover.background = Grey(0.36f);
    k.button.active.background = k.button.onActive.background = Grey(0.18f);
    k.button.focused.background = k.button.onFocused.background = Grey(0.28f);
    k.button.padding = {6, 6, 3, 3};
    k.button.margin = {4, 4, 4, 4};
    k.button.alignment = TextAnchor::MiddleCenter;
    k.button.stretchWidth = true;

    // Active and focused colours, padding, margin and stretching stay those of the button.
    k.toggle = k.button;
    k.toggle.name = "toggle";
    k.toggle.normal.background = Grey(0.22f);
    k.toggle.hover.background = Grey(0.3f);
    k.toggle.onNormal.background = {0.3f, 0.42f, 0.6f, 1};
    k.toggle.onHover.background = {0.36f, 0.5f, 0.7f, 1};
    k.toggle.alignment = TextAnchor::MiddleLeft;

    k.label = Named("label");
    k.label.normal.textColor = Grey(0.9f);
    k.label.padding = {2, 2, 2, 2};
    k.label.margin = {4, 4, 4, 4};
    k.label.wordWrap = true;
    k.label.stretchWidth = true;

    k.textField = Named("textField");
    k.textField.normal.background = k.textField.hover.background = Grey(0.12f);
    k.textField.active.background = k.textField.focused.background = Grey(0.16f);
    k.textField.padding = {3, 3, 3, 3};
    k.textField.margin = {4, 4, 4, 4};
    k.textField.alignment = TextAnchor::MiddleLeft;
    k.textField.stretchWidth = true;
    k.textArea = k.textField;
    k.textArea.name = "textArea";
    k.textArea.alignment = TextAnchor::UpperLeft;
    k.textArea.wordWrap = true;

    k.horizontalSlider = Named("horizontalSlider");
    k.horizontalSlider.normal.background = Grey(0.2f);
    k.horizontalSlider.margin = {4, 4, 4, 4};
    k.horizontalSlider.fixedHeight = 12;
    k.horizontalSlider.stretchWidth = true;
    k.horizontalSliderThumb = Named("horizontalSliderThumb");
    k.horizontalSliderThumb.normal.background = Grey(0.6f);
    k.horizontalSliderThumb.hover.background = k.horizontalSliderThumb.active.background = Grey(0.75f);
    k.horizontalSliderThumb.fixedWidth = 12;
    k.horizontalSliderThumb.fixedHeight = 12;
    k.verticalSlider = k.horizontalSlider;
    k.verticalSlider.name = "verticalSlider";
    // The copied height of 12 has to be cleared, as a fixed size above 0 overrides any other; the
    // track is now fixed across and stretches along its length.
    k.verticalSlider.fixedHeight = 0;
    k.verticalSlider.fixedWidth = 12;
    k.verticalSlider.stretchWidth = false;
    k.verticalSlider.stretchHeight = true;
    k.verticalSliderThumb = k.horizontalSliderThumb;
    k.verticalSliderThumb.name = "verticalSliderThumb";

    k.horizontalScrollbar = Named("horizontalScrollbar");
    k.horizontalScrollbar.normal.background = Grey(0.15f);
    k.horizontalScrollbar.fixedHeight = 14;
    k.horizontalScrollbarThumb = Named("horizontalScrollbarThumb");
    k.horizontalScrollbarThumb.normal.background = Grey(0.45f);
    k.horizontalScrollbarThumb.hover.background = k.horizontalScrollbarThumb.active.background = Grey(0.6f);
    // Fixed only across the bar, unlike the slider thumbs, which are fixed both ways; the length
    // is left open.
    k.horizontalScrollbarThumb.fixedHeight = 14;
    k.verticalScrollbar = k.horizontalScrollbar;
    k.verticalScrollbar.name = "verticalScrollbar";
    k.verticalScrollbar.fixedHeight = 0;
    k.verticalScrollbar.fixedWidth = 14;
    k.verticalScrollbarThumb = k.horizontalScrollbarThumb;
    k.verticalScrollbarThumb.name = "verticalScrollbarThumb";
    // The fixed side changes from height to width, as for the bar itself.
    k.verticalScrollbarThumb.fixedHeight = 0;
    k.verticalScrollbarThumb.fixedWidth = 14;

    k.scrollView = Named("scrollView");
    return k;
}

}  // namespace engine::gui
