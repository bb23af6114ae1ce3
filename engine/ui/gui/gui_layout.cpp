#include "engine/ui/gui/gui_layout.h"

#include <algorithm>

#include "engine/core/log.h"

#include "engine/ui/gui/gui_state.h"

namespace engine::gui::layout {
namespace {

using detail::LayoutNode;
using detail::LayoutState;
using detail::State;

LayoutState* Current() {
    detail::GuiState& s = State();
    return s.inPass ? s.layout : nullptr;
}

bool Recording() { return State().event.type == EventType::Layout; }

LayoutNode& Parent(LayoutState& l) { return l.building.empty() ? l.root : *l.building.back(); }

LayoutNode* Add(LayoutState& l, LayoutNode::Kind kind, const Style& style, const Options& options) {
    auto node = std::make_unique<LayoutNode>();
    node->kind = kind;
    node->margin = style.margin;
    node->options = options;
    node->styleFixedWidth = style.fixedWidth;
    node->styleFixedHeight = style.fixedHeight;
    node->styleStretchWidth = style.stretchWidth;
    node->styleStretchHeight = style.stretchHeight;
    LayoutNode* raw = node.get();
    Parent(l).children.push_back(std::move(node));
    return raw;
}

// The next node of the group being walked, when it is of the kind the code now asks for.
LayoutNode* Next(LayoutState& l, LayoutNode::Kind kind) {
    if (l.cursors.empty()) return nullptr;
    LayoutState::Cursor& c = l.cursors.back();
    if (c.next >= c.group->children.size() || c.group->children[c.next]->kind != kind) {
        detail::ReportMismatch("the list of controls");
        return nullptr;
    }
    return c.group->children[c.next++].get();
}

// Layout: records a control of this natural size. Otherwise: the rectangle worked out for it.
Rect ControlRect(Vector2 natural, const Style& style, const Options& options, std::string_view wrapText = {}) {
    LayoutState* l = Current();
    if (!l) return {};
    if (!Recording()) {
        LayoutNode* n = Next(*l, LayoutNode::Kind::Control);
        return n ? n->rect : Rect{};
    }
    LayoutNode* n = Add(*l, LayoutNode::Kind::Control, style, options);
    const bool wraps = style.wordWrap && style.fixedHeight <= 0;
    // A wrapping control can be as narrow as one character; its height then follows its width.
    const float narrowest =
        wraps ? std::min(natural.x, static_cast<float>(style.padding.horizontal() + style.ResolvedFontSize()))
              : natural.x;
    detail::ApplyWidth(*n, narrowest, natural.x);
    detail::ApplyHeight(*n, natural.y, natural.y);
    if (wraps) {
        n->wraps = true;
        n->text = std::string(wrapText);
        n->fontSize = style.ResolvedFontSize();
        n->padding = style.padding;
    }
    return {};
}

Rect TextRect(std::string_view text, const Style& style, const Options& options) {
    return ControlRect(Recording() ? style.CalcSize(text) : Vector2{}, style, options, text);
}

Vector2 SliderSize(const Style& slider, const Style& thumb, bool horizontal) {
    const float thumbW = thumb.fixedWidth > 0 ? thumb.fixedWidth : 12;
    const float thumbH = thumb.fixedHeight > 0 ? thumb.fixedHeight : 12;
    Vector2 size = horizontal ? Vector2{thumbW * 2, thumbH} : Vector2{thumbW, thumbH * 2};
    if (slider.fixedWidth > 0) size.x = slider.fixedWidth;
    if (slider.fixedHeight > 0) size.y = slider.fixedHeight;
    return size;
}

void BeginGroupNode(bool vertical, const Style& style, const Options& options) {
    LayoutState* l = Current();
    if (!l) return;
    if (Recording()) {
        LayoutNode* n = Add(*l, LayoutNode::Kind::Group, style, options);
        n->vertical = vertical;
        n->padding = style.padding;
        n->styleStretchWidth = true;  // groups take the width they are given
        l->building.push_back(n);
        return;
    }
    LayoutNode* n = Next(*l, LayoutNode::Kind::Group);
    if (n && n->vertical != vertical) n = nullptr;
    l->cursors.push_back({n ? n : &l->dummy, 0});
    if (n) style.Draw(n->rect, {}, false, false, false, false);
}

void EndGroupNode() {
    LayoutState* l = Current();
    if (!l) return;
    // The screen's own group is never ended.
    const bool balanced = Recording() ? !l->building.empty() : l->cursors.size() > 1;
    if (!balanced) {
        Log::Error("GUI: an End call without its Begin");
        return;
    }
    if (Recording()) {
        l->building.pop_back();
    } else {
        l->cursors.pop_back();
    }
}

}  // namespace

void Box(std::string_view text, const Options& options) { Box(text, skin().box, options); }
void Box(std::string_view text, const Style& style, const Options& options) {
    gui::Box(TextRect(text, style, options), text, style);
}

void Label(std::string_view text, const Options& options) { Label(text, skin().label, options); }
void Label(std::string_view text, const Style& style, const Options& options) {
    gui::Label(TextRect(text, style, options), text, style);
}

bool Button(std::string_view text, const Options& options) { return Button(text, skin().button, options); }
bool Button(std::string_view text, const Style& style, const Options& options) {
    return gui::Button(TextRect(text, style, options), text, style);
}

bool Toggle(bool value, std::string_view text, const Options& options) {
    return Toggle(value, text, skin().toggle, options);
}
bool Toggle(bool value, std::string_view text, const Style& style, const Options& options) {
    return gui::Toggle(TextRect(text, style, options), value, text, style);
}

float HorizontalSlider(float value, float left, float right, const Options& options) {
    const Skin& k = skin();
    const Rect r =
        ControlRect(SliderSize(k.horizontalSlider, k.horizontalSliderThumb, true), k.horizontalSlider, options);
    return gui::HorizontalSlider(r, value, left, right, k.horizontalSlider, k.horizontalSliderThumb);
}

float VerticalSlider(float value, float top, float bottom, const Options& options) {
    const Skin& k = skin();
    const Rect r = ControlRect(SliderSize(k.verticalSlider, k.verticalSliderThumb, false), k.verticalSlider, options);
    return gui::VerticalSlider(r, value, top, bottom, k.verticalSlider, k.verticalSliderThumb);
}

std::string TextField(std::string_view text, const Options& options) {
    const Style& style = skin().textField;
    return gui::TextField(TextRect(text, style, options), text, style);
}

std::string TextArea(std::string_view text, const Options& options) {
    const Style& style = skin().textArea;
    return gui::TextArea(TextRect(text, style, options), text, style);
}

namespace {

// A space node: added while the layout pass records, stepped past in the passes that follow (nothing).
// `vertical` is the direction of its group.
LayoutNode* SpaceNode(bool& vertical) {
    LayoutState* l = Current();
    if (!l) return nullptr;
    if (!Recording()) {
        Next(*l, LayoutNode::Kind::Space);
        return nullptr;
    }
    vertical = Parent(*l).vertical;
    return Add(*l, LayoutNode::Kind::Space, Style::None(), {});
}

}  // namespace

void Space(float pixels) {
    bool vertical = false;
    LayoutNode* n = SpaceNode(vertical);
    if (!n) return;
    detail::ApplyWidth(*n, vertical ? 0 : pixels, vertical ? 0 : pixels);
    detail::ApplyHeight(*n, vertical ? pixels : 0, vertical ? pixels : 0);
}

void FlexibleSpace() {
    bool vertical = false;
    LayoutNode* n = SpaceNode(vertical);
    if (!n) return;
    n->styleStretchWidth = !vertical;
    n->styleStretchHeight = vertical;
    detail::ApplyWidth(*n, 0, 0);
    detail::ApplyHeight(*n, 0, 0);
}

void BeginHorizontal(const Options& options) { BeginGroupNode(false, Style::None(), options); }
void BeginHorizontal(const Style& style, const Options& options) { BeginGroupNode(false, style, options); }
void BeginVertical(const Options& options) { BeginGroupNode(true, Style::None(), options); }
void BeginVertical(const Style& style, const Options& options) { BeginGroupNode(true, style, options); }
void EndHorizontal() { EndGroupNode(); }
void EndVertical() { EndGroupNode(); }

void BeginArea(const Rect& rect, const Style& style) {
    LayoutState* l = Current();
    if (!l) return;
    if (Recording()) {
        auto area = std::make_unique<LayoutNode>();
        area->kind = LayoutNode::Kind::Group;
        area->padding = style.padding;
        l->building.push_back(area.get());
        l->areas.push_back(std::move(area));
        l->areaRects.push_back(rect);
    } else {
        LayoutNode* area = l->nextArea < l->areas.size() ? l->areas[l->nextArea++].get() : nullptr;
        if (!area) detail::ReportMismatch("the list of areas");
        l->cursors.push_back({area ? area : &l->dummy, 0});
    }
    gui::BeginGroup(rect, style);
}

void EndArea() {
    if (!Current()) return;
    EndGroupNode();
    gui::EndGroup();
}

Vector2 BeginScrollView(Vector2 scrollPosition, const Options& options) {
    return BeginScrollView(scrollPosition, false, false, options);
}

Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                        const Options& options) {
    LayoutState* l = Current();
    if (!l) return scrollPosition;
    const Skin& k = skin();
    if (Recording()) {
        LayoutNode* n = Add(*l, LayoutNode::Kind::ScrollView, k.scrollView, options);
        n->styleStretchWidth = n->styleStretchHeight = true;
        n->alwaysHorizontal = alwaysShowHorizontal;
        n->alwaysVertical = alwaysShowVertical;
        n->barWidth = k.verticalScrollbar.fixedWidth > 0 ? k.verticalScrollbar.fixedWidth : 14;
        n->barHeight = k.horizontalScrollbar.fixedHeight > 0 ? k.horizontalScrollbar.fixedHeight : 14;
        auto content = std::make_unique<LayoutNode>();
        content->kind = LayoutNode::Kind::Group;
        content->styleStretchWidth = true;
        l->building.push_back(content.get());
        n->children.push_back(std::move(content));
        gui::BeginScrollView({}, scrollPosition, {}, alwaysShowHorizontal, alwaysShowVertical);
        return scrollPosition;
    }
    LayoutNode* n = Next(*l, LayoutNode::Kind::ScrollView);
    LayoutNode* content = n ? n->children.front().get() : &l->dummy;
    l->cursors.push_back({content, 0});
    const Rect position = n ? n->rect : Rect{};
    return gui::BeginScrollView(position, scrollPosition, {0, 0, content->rect.width, content->rect.height},
                                alwaysShowHorizontal, alwaysShowVertical);
}

void EndScrollView() {
    if (!Current()) return;
    EndGroupNode();
    gui::EndScrollView();
}

}  // namespace engine::gui::layout
