#include "engine/ui/gui/gui.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/text/utf8.h"
#include "engine/ui/gui/gui_state.h"

namespace engine::gui {
namespace detail {

GuiState& State() {
    // Made anew on reset rather than assigned from a temporary, which g++ 12 at -O3 warns about falsely.
    static auto state = std::make_unique<GuiState>();
    static const bool registered = RegisterReset([] { state = std::make_unique<GuiState>(); });
    (void)registered;
    return *state;
}

Vector2 Measure(std::string_view text, int fontSize, float wrapWidth) {
    Renderer* r = State().renderer;
    return r ? r->MeasureText(text, fontSize, wrapWidth) : SimpleMeasureText(text, fontSize, wrapWidth);
}

bool MouseOver(const Rect& rect) {
    const GuiState& s = State();
    if (!s.inPass || s.clips.empty()) return false;
    const ClipFrame& f = s.clips.back();
    const Vector2 p = s.event.mousePosition;
    return f.clip.Contains(p) && rect.Moved(f.origin).Contains(p);
}

void ReportMismatch(std::string_view what) {
    GuiState& s = State();
    if (s.event.type != EventType::Repaint || s.reportedMismatch) return;
    s.reportedMismatch = true;
    Log::Error(std::string("GUI: ") + std::string(what) + " differs between the Layout pass and the Repaint pass");
}

}  // namespace detail

using detail::MouseOver;
using detail::State;

Event& Event::current() { return State().event; }

void SetRenderer(Renderer* renderer) { State().renderer = renderer; }
Renderer* CurrentRenderer() { return State().renderer; }

Skin& skin() {
    detail::GuiState& s = State();
    return s.skin ? *s.skin : s.defaultSkin;
}
void SetSkin(Skin* skin) { State().skin = skin; }
Skin& defaultSkin() { return State().defaultSkin; }

Color color() { return State().color; }
void set_color(Color c) { State().color = c; }
Color backgroundColor() { return State().backgroundColor; }
void set_backgroundColor(Color c) { State().backgroundColor = c; }
Color contentColor() { return State().contentColor; }
void set_contentColor(Color c) { State().contentColor = c; }
bool changed() { return State().changed; }
void set_changed(bool value) { State().changed = value; }

int GetControlID(FocusType) {
    detail::GuiState& s = State();
    return s.inPass ? s.nextControlId++ : 0;
}
int hotControl() { return State().hotControl; }
void set_hotControl(int id) { State().hotControl = id; }
int keyboardControl() { return State().keyboardControl; }
void set_keyboardControl(int id) { State().keyboardControl = id; }

Vector2 MousePosition() {
    const detail::GuiState& s = State();
    const Vector2 origin = s.clips.empty() ? Vector2{} : s.clips.back().origin;
    return s.event.mousePosition - origin;
}

namespace {

bool Hovered(const Rect& rect, int id) {
    const int hot = State().hotControl;
    return (hot == 0 || hot == id) && MouseOver(rect);
}

// A release ends the press of the control that is hot; false when another control (or none) is.
bool Release(detail::GuiState& s, int id) {
    if (s.hotControl != id) return false;
    s.hotControl = 0;
    s.event.Use();
    return true;
}

// A press on the rect makes the control hot; the release reports whether it happened over the rect.
bool Clicked(const Rect& rect, int id) {
    detail::GuiState& s = State();
    Event& e = s.event;
    switch (e.type) {
        case EventType::MouseDown:
            if (MouseOver(rect)) {
                s.hotControl = id;
                e.Use();
            }
            return false;
        case EventType::MouseDrag:
            if (s.hotControl == id) e.Use();
            return false;
        case EventType::MouseUp:
            return Release(s, id) && MouseOver(rect);
        default:
            return false;
    }
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Sliders (size 0, the value spans the range) and scroll bars (the value spans the range less `size`).
float Scroller(int id, const Rect& rect, float value, float size, float start, float end, const Style& track,
               const Style& thumbStyle, bool horizontal, bool slider) {
    detail::GuiState& s = State();
    if (!s.inPass) return value;
    const float length = horizontal ? rect.width : rect.height;
    const float thickness = horizontal ? rect.height : rect.width;
    const float range = end - start;
    const float span = slider ? range : range - size;
    float thumbLen;
    if (slider) {
        thumbLen = horizontal ? thumbStyle.fixedWidth : thumbStyle.fixedHeight;
        if (thumbLen <= 0) thumbLen = thickness;
    } else {
        thumbLen = range != 0 ? length * std::fabs(size / range) : length;
        thumbLen = std::max(thumbLen, thickness);
    }
    thumbLen = std::min(thumbLen, length);
    const float travel = std::max(0.0f, length - thumbLen);
    const float lo = std::min(start, start + span), hi = std::max(start, start + span);
    auto valueAt = [&](float along) { return start + (travel > 0 ? Clamp01(along / travel) : 0.0f) * span; };
    auto thumbAt = [&](float v) { return span != 0 ? Clamp01((v - start) / span) * travel : 0.0f; };
    auto along = [&](Vector2 local) { return horizontal ? local.x - rect.x : local.y - rect.y; };
    auto thumbRect = [&](float v) {
        const float at = thumbAt(v);
        return horizontal ? Rect{rect.x + at, rect.y, thumbLen, rect.height}
                          : Rect{rect.x, rect.y + at, rect.width, thumbLen};
    };

    Event& e = s.event;
    switch (e.type) {
        case EventType::MouseDown: {
            if (!MouseOver(rect)) break;
            const float a = along(MousePosition());
            if (MouseOver(thumbRect(value))) {
                s.hotControl = id;
                s.dragGrab = a - thumbAt(value);
            } else if (slider) {
                s.hotControl = id;
                s.dragGrab = thumbLen / 2;
                value = valueAt(a - s.dragGrab);
                s.changed = true;
            } else {
                // A press beside the thumb moves one view's worth towards the press.
                const float step = a < thumbAt(value) ? -size : size;
                value = std::clamp(value + (span >= 0 ? step : -step), lo, hi);
                s.changed = true;
            }
            e.Use();
            break;
        }
        case EventType::MouseDrag:
            if (s.hotControl != id) break;
            {
                const float v = valueAt(along(MousePosition()) - s.dragGrab);
                if (v != value) s.changed = true;
                value = v;
            }
            e.Use();
            break;
        case EventType::MouseUp:
            Release(s, id);
            break;
        case EventType::Repaint: {
            const Rect thumb = thumbRect(value);
            track.Draw(rect, {}, Hovered(rect, id), false, false, false);
            thumbStyle.Draw(thumb, {}, Hovered(thumb, id), s.hotControl == id, false, false);
            break;
        }
        default:
            break;
    }
    return value;
}

std::string EditText(const Rect& rect, std::string_view text, const Style& style, bool multiline) {
    detail::GuiState& s = State();
    const int id = GetControlID(FocusType::Keyboard);
    std::string out(text);
    if (!s.inPass) return out;
    Event& e = s.event;
    switch (e.type) {
        case EventType::MouseDown:
            if (!MouseOver(rect)) break;
            s.hotControl = id;
            s.keyboardControl = id;
            e.Use();
            break;
        case EventType::MouseUp:
            Release(s, id);
            break;
        case EventType::KeyDown:
            if (s.keyboardControl != id) break;
            if (!e.text.empty()) {
                for (char c : e.text)
                    if (multiline || (c != '\n' && c != '\r')) out += c;
                s.changed = true;
            } else if (e.keyCode == KeyCode::Backspace) {
                PopLastCodePoint(out);
                s.changed = true;
            } else if (e.keyCode == KeyCode::Return && multiline) {
                out += '\n';
                s.changed = true;
            } else if (e.keyCode == KeyCode::Return || e.keyCode == KeyCode::Escape) {
                s.keyboardControl = 0;
            } else {
                break;
            }
            e.Use();
            break;
        case EventType::Repaint:
            style.Draw(rect, out, Hovered(rect, id), s.hotControl == id, false, s.keyboardControl == id);
            break;
        default:
            break;
    }
    return out;
}

float BarWidth(const Skin& k) { return k.verticalScrollbar.fixedWidth > 0 ? k.verticalScrollbar.fixedWidth : 14.0f; }
float BarHeight(const Skin& k) {
    return k.horizontalScrollbar.fixedHeight > 0 ? k.horizontalScrollbar.fixedHeight : 14.0f;
}

void PushClip(const Rect& local, Vector2 contentOrigin, bool scrollView) {
    detail::GuiState& s = State();
    const detail::ClipFrame parent =
        s.clips.empty() ? detail::ClipFrame{{0, 0, s.screen.x, s.screen.y}, {}, false} : s.clips.back();
    s.clips.push_back({parent.clip.Intersect(local.Moved(parent.origin)), parent.origin + contentOrigin, scrollView});
}

void PopClip(bool scrollView) {
    detail::GuiState& s = State();
    if (s.clips.size() <= 1 || s.clips.back().scrollView != scrollView) {
        Log::Error(scrollView ? "GUI: EndScrollView without a matching BeginScrollView"
                              : "GUI: EndGroup without a matching BeginGroup");
        return;
    }
    s.clips.pop_back();
}

}  // namespace

void Box(const Rect& rect, std::string_view text, const Style& style) {
    GetControlID();
    style.Draw(rect, text, false, false, false, false);
}

void Label(const Rect& rect, std::string_view text, const Style& style) {
    GetControlID();
    style.Draw(rect, text, false, false, false, false);
}

bool Button(const Rect& rect, std::string_view text, const Style& style) {
    const int id = GetControlID();
    if (!State().inPass) return false;
    if (State().event.type == EventType::Repaint) {
        style.Draw(rect, text, Hovered(rect, id), hotControl() == id, false, false);
        return false;
    }
    const bool clicked = Clicked(rect, id);
    if (clicked) State().changed = true;
    return clicked;
}

bool Toggle(const Rect& rect, bool value, std::string_view text, const Style& style) {
    const int id = GetControlID();
    if (!State().inPass) return value;
    if (State().event.type == EventType::Repaint) {
        style.Draw(rect, text, Hovered(rect, id), hotControl() == id, value, false);
        return value;
    }
    if (!Clicked(rect, id)) return value;
    State().changed = true;
    return !value;
}

float HorizontalSlider(const Rect& rect, float value, float left, float right, const Style& slider,
                       const Style& thumb) {
    return Scroller(GetControlID(), rect, value, 0, left, right, slider, thumb, true, true);
}

float VerticalSlider(const Rect& rect, float value, float top, float bottom, const Style& slider, const Style& thumb) {
    return Scroller(GetControlID(), rect, value, 0, top, bottom, slider, thumb, false, true);
}

float HorizontalScrollbar(const Rect& rect, float value, float size, float left, float right, const Style& bar,
                          const Style& thumb) {
    return Scroller(GetControlID(), rect, value, size, left, right, bar, thumb, true, false);
}

float VerticalScrollbar(const Rect& rect, float value, float size, float top, float bottom, const Style& bar,
                        const Style& thumb) {
    return Scroller(GetControlID(), rect, value, size, top, bottom, bar, thumb, false, false);
}

std::string TextField(const Rect& rect, std::string_view text, const Style& style) {
    return EditText(rect, text, style, false);
}

std::string TextArea(const Rect& rect, std::string_view text, const Style& style) {
    return EditText(rect, text, style, true);
}

void BeginGroup(const Rect& rect, const Style& style) {
    if (!State().inPass) return;
    style.Draw(rect, {}, false, false, false, false);
    PushClip(rect, rect.position(), false);
}

void EndGroup() {
    if (State().inPass) PopClip(false);
}

ScrollBars DecideScrollBars(Vector2 view, Vector2 content, float barWidth, float barHeight, bool alwaysHorizontal,
                            bool alwaysVertical) {
    ScrollBars b{alwaysHorizontal || content.x > view.x, alwaysVertical};
    // Each bar narrows the room left for the other direction.
    for (int i = 0; i < 2; ++i) {
        b.vertical = b.vertical || content.y > view.y - (b.horizontal ? barHeight : 0);
        b.horizontal = b.horizontal || content.x > view.x - (b.vertical ? barWidth : 0);
    }
    return b;
}

Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect, bool alwaysShowHorizontal,
                        bool alwaysShowVertical) {
    detail::GuiState& s = State();
    // The bars always take their ids, so the ids after them do not depend on whether the bars show.
    const int hId = GetControlID();
    const int vId = GetControlID();
    if (!s.inPass) return scrollPosition;
    const Skin& k = skin();
    const float barW = BarWidth(k), barH = BarHeight(k);
    const ScrollBars bars = DecideScrollBars({position.width, position.height}, {viewRect.width, viewRect.height}, barW,
                                             barH, alwaysShowHorizontal, alwaysShowVertical);
    const Rect clip{position.x, position.y, std::max(0.0f, position.width - (bars.vertical ? barW : 0)),
                    std::max(0.0f, position.height - (bars.horizontal ? barH : 0))};
    const float maxX = std::max(0.0f, viewRect.width - clip.width);
    const float maxY = std::max(0.0f, viewRect.height - clip.height);
    Vector2 pos = scrollPosition;

    Event& e = s.event;
    if (e.type == EventType::ScrollWheel && MouseOver(clip) && (maxX > 0 || maxY > 0)) {
        pos = pos + e.delta;
        e.Use();
    }
    pos = {std::clamp(pos.x, 0.0f, maxX), std::clamp(pos.y, 0.0f, maxY)};
    k.scrollView.Draw(position, {}, false, false, false, false);
    if (bars.vertical)
        pos.y = Scroller(vId, {clip.xMax(), position.y, barW, clip.height}, pos.y, clip.height, 0,
                         std::max(viewRect.height, clip.height), k.verticalScrollbar, k.verticalScrollbarThumb, false,
                         false);
    if (bars.horizontal)
        pos.x = Scroller(hId, {position.x, clip.yMax(), clip.width, barH}, pos.x, clip.width, 0,
                         std::max(viewRect.width, clip.width), k.horizontalScrollbar, k.horizontalScrollbarThumb, true,
                         false);
    pos = {std::clamp(pos.x, 0.0f, maxX), std::clamp(pos.y, 0.0f, maxY)};
    PushClip(clip, clip.position() - pos - viewRect.position(), true);
    return pos;
}

void EndScrollView() {
    if (State().inPass) PopClip(true);
}

}  // namespace engine::gui
