#pragma once
// Controls placed by automatic layout. The Layout pass records each control's size limits in groups;
// when it ends, the groups are sized and placed, and the event and Repaint passes that follow hand each
// control the rectangle worked out for it.
//
//     layout::BeginArea({0, 0, 400, 300});
//     layout::BeginHorizontal();
//     if (layout::Button("OK", {layout::Width(80)})) Accept();
//     layout::Label("Ready");
//     layout::EndHorizontal();
//     layout::EndArea();
//
// Rules: a vertical group stacks its children, a horizontal one lines them up; between two neighbours
// lies the larger of their facing margins. A child gets at least its minimum size; room left over goes
// first to children that want more (up to their maximum), then in equal shares to stretching children.
// Groups stretch to the width they are given, and stretch in height when a child does. Without an area,
// controls go into a vertical group over the whole screen; an area is a fixed rectangle of its own. A
// scroll view stretches both ways unless sized; its content is a vertical group at least as wide as the
// view, scrolled when it is larger.
//
// When the controls of an event pass differ from those of its Layout pass (a click showed a new page),
// the controls past the difference get an empty rectangle for that pass; in Repaint that is an error.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/gui/gui.h"

namespace engine::gui::layout {

struct Option {
    enum class Kind { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight, ExpandWidth, ExpandHeight };
    Kind kind;
    float value;
};
using Options = std::vector<Option>;

// A fixed size (no stretching), limits, or whether to stretch.
inline Option Width(float w) { return {Option::Kind::Width, w}; }
inline Option Height(float h) { return {Option::Kind::Height, h}; }
inline Option MinWidth(float w) { return {Option::Kind::MinWidth, w}; }
inline Option MaxWidth(float w) { return {Option::Kind::MaxWidth, w}; }
inline Option MinHeight(float h) { return {Option::Kind::MinHeight, h}; }
inline Option MaxHeight(float h) { return {Option::Kind::MaxHeight, h}; }
inline Option ExpandWidth(bool on) { return {Option::Kind::ExpandWidth, on ? 1.0f : 0.0f}; }
inline Option ExpandHeight(bool on) { return {Option::Kind::ExpandHeight, on ? 1.0f : 0.0f}; }

void Box(std::string_view text, const Options& options = {});
void Box(std::string_view text, const Style& style, const Options& options = {});
void Label(std::string_view text, const Options& options = {});
void Label(std::string_view text, const Style& style, const Options& options = {});
bool Button(std::string_view text, const Options& options = {});
bool Button(std::string_view text, const Style& style, const Options& options = {});
bool Toggle(bool value, std::string_view text, const Options& options = {});
bool Toggle(bool value, std::string_view text, const Style& style, const Options& options = {});
float HorizontalSlider(float value, float left, float right, const Options& options = {});
float VerticalSlider(float value, float top, float bottom, const Options& options = {});
std::string TextField(std::string_view text, const Options& options = {});
std::string TextArea(std::string_view text, const Options& options = {});

// Empty room along the group's direction: fixed, or taking a share of what is left over.
void Space(float pixels);
void FlexibleSpace();

void BeginHorizontal(const Options& options = {});
void BeginHorizontal(const Style& style, const Options& options = {});
void EndHorizontal();
void BeginVertical(const Options& options = {});
void BeginVertical(const Style& style, const Options& options = {});
void EndVertical();

// A fixed rectangle laid out on its own; inside, coordinates are relative to its corner.
void BeginArea(const Rect& rect, const Style& style = Style::None());
void EndArea();

Vector2 BeginScrollView(Vector2 scrollPosition, const Options& options = {});
Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                        const Options& options = {});
void EndScrollView();

}  // namespace engine::gui::layout
