#include "engine/ui/gui/layout_tree.h"

#include <algorithm>
#include <limits>

#include "engine/ui/gui/gui.h"

namespace engine::gui::detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
using Kind = layout::Option::Kind;

struct Limits {
    float min, max;
    bool stretch;
};

Limits Resolve(float naturalMin, float naturalMax, float styleFixed, bool styleStretch, const layout::Options& options,
               Kind fixed, Kind minKind, Kind maxKind, Kind expand) {
    Limits l{naturalMin, std::max(naturalMin, naturalMax), styleStretch};
    if (styleFixed > 0) l = {styleFixed, styleFixed, false};
    if (l.stretch) l.max = kInf;
    for (const layout::Option& o : options) {
        if (o.kind == fixed) {
            l = {o.value, o.value, false};
        } else if (o.kind == minKind) {
            l.min = o.value;
            l.max = std::max(l.max, o.value);
        } else if (o.kind == maxKind) {
            l.max = o.value;
            l.min = std::min(l.min, o.value);
        } else if (o.kind == expand) {
            l.stretch = o.value != 0;
            if (l.stretch) {
                l.max = kInf;
            } else if (l.max == kInf) {
                l.max = std::max(l.min, naturalMax);
            }
        }
    }
    return l;
}

float Clamp(float available, float min, float max) { return std::max(min, std::min(available, max)); }

float Min(const LayoutNode& n, bool horizontal) { return horizontal ? n.minWidth : n.minHeight; }
float Max(const LayoutNode& n, bool horizontal) { return horizontal ? n.maxWidth : n.maxHeight; }
bool Stretches(const LayoutNode& n, bool horizontal) { return horizontal ? n.stretchWidth : n.stretchHeight; }
int Before(const LayoutNode& n, bool horizontal) { return horizontal ? n.margin.left : n.margin.top; }
int After(const LayoutNode& n, bool horizontal) { return horizontal ? n.margin.right : n.margin.bottom; }

// The margins along a group's direction: the first child's leading one, the larger of each facing pair,
// and the last child's trailing one.
float Spacing(const LayoutNode& group, bool horizontal) {
    const auto& c = group.children;
    if (c.empty()) return 0;
    float total = static_cast<float>(Before(*c.front(), horizontal) + After(*c.back(), horizontal));
    for (size_t i = 1; i < c.size(); ++i)
        total += static_cast<float>(std::max(After(*c[i - 1], horizontal), Before(*c[i], horizontal)));
    return total;
}

// Sizes of the children along the group's direction within `available`.
std::vector<float> Distribute(const LayoutNode& group, bool horizontal, float available) {
    const auto& c = group.children;
    std::vector<float> size(c.size());
    float extra = available;
    for (size_t i = 0; i < c.size(); ++i) {
        size[i] = Min(*c[i], horizontal);
        extra -= size[i];
    }
    if (extra <= 0) return size;
    // Children that want more without stretching get it first, in proportion to what they want.
    float wanted = 0;
    for (const auto& n : c)
        if (!Stretches(*n, horizontal) && Max(*n, horizontal) < kInf)
            wanted += Max(*n, horizontal) - Min(*n, horizontal);
    if (wanted > 0) {
        const float share = std::min(1.0f, extra / wanted);
        for (size_t i = 0; i < c.size(); ++i) {
            if (Stretches(*c[i], horizontal) || Max(*c[i], horizontal) == kInf) continue;
            const float add = (Max(*c[i], horizontal) - Min(*c[i], horizontal)) * share;
            size[i] += add;
            extra -= add;
        }
    }
    // Then equal shares to the stretching ones, again among those left when one reaches its maximum.
    while (extra > 1e-4f) {
        size_t open = 0;
        for (size_t i = 0; i < c.size(); ++i)
            if (Stretches(*c[i], horizontal) && size[i] < Max(*c[i], horizontal)) ++open;
        if (open == 0) break;
        const float share = extra / static_cast<float>(open);
        for (size_t i = 0; i < c.size(); ++i) {
            if (!Stretches(*c[i], horizontal) || size[i] >= Max(*c[i], horizontal)) continue;
            const float add = std::min(share, Max(*c[i], horizontal) - size[i]);
            size[i] += add;
            extra -= add;
        }
    }
    return size;
}

void CalcWidth(LayoutNode& n) {
    if (n.kind == LayoutNode::Kind::ScrollView) {
        CalcWidth(*n.children.front());
        ApplyWidth(n, 0, 0);
        return;
    }
    if (n.kind != LayoutNode::Kind::Group) return;
    float lo = 0, hi = 0;
    for (auto& child : n.children) {
        CalcWidth(*child);
        if (n.vertical) {
            const float m = static_cast<float>(child->margin.horizontal());
            lo = std::max(lo, child->minWidth + m);
            hi = std::max(hi, child->maxWidth + m);
        } else {
            lo += child->minWidth;
            hi += child->maxWidth;
        }
    }
    if (!n.vertical) {
        lo += Spacing(n, true);
        hi += Spacing(n, true);
    }
    const float pad = static_cast<float>(n.padding.horizontal());
    ApplyWidth(n, lo + pad, hi + pad);
}

void CalcHeight(LayoutNode& n, const MeasureFn& measure);

void SetHorizontal(LayoutNode& n, float x, float width);

// A scroll view's content is at least as wide as the view, unless it cannot stretch that far.
void PlaceScrollContent(LayoutNode& view, bool verticalBar) {
    LayoutNode& content = *view.children.front();
    const float inner = view.rect.width - (verticalBar ? view.barWidth : 0);
    SetHorizontal(content, 0, Clamp(inner, content.minWidth, content.maxWidth));
}

void SetHorizontal(LayoutNode& n, float x, float width) {
    n.rect.x = x;
    n.rect.width = width;
    if (n.kind == LayoutNode::Kind::ScrollView) {
        PlaceScrollContent(n, n.alwaysVertical);
        return;
    }
    if (n.kind != LayoutNode::Kind::Group) return;
    const float innerX = x + static_cast<float>(n.padding.left);
    const float innerW = width - static_cast<float>(n.padding.horizontal());
    if (n.vertical) {
        for (auto& child : n.children) {
            const float m = static_cast<float>(child->margin.horizontal());
            SetHorizontal(*child, innerX + static_cast<float>(child->margin.left),
                          Clamp(innerW - m, child->minWidth, child->maxWidth));
        }
        return;
    }
    const std::vector<float> sizes = Distribute(n, true, innerW - Spacing(n, true));
    float at = innerX;
    for (size_t i = 0; i < n.children.size(); ++i) {
        LayoutNode& child = *n.children[i];
        at += static_cast<float>(i == 0 ? child.margin.left
                                        : std::max(n.children[i - 1]->margin.right, child.margin.left));
        SetHorizontal(child, at, sizes[i]);
        at += sizes[i];
    }
}

void CalcHeight(LayoutNode& n, const MeasureFn& measure) {
    switch (n.kind) {
        case LayoutNode::Kind::Control:
            if (n.wraps) {
                const float pad = static_cast<float>(n.padding.vertical());
                const float h = measure(n.text, n.fontSize,
                                        std::max(1.0f, n.rect.width - static_cast<float>(n.padding.horizontal())))
                                    .y +
                                pad;
                ApplyHeight(n, h, h);
            }
            return;
        case LayoutNode::Kind::Space:
            return;
        case LayoutNode::Kind::ScrollView:
            CalcHeight(*n.children.front(), measure);
            ApplyHeight(n, 0, 0);
            return;
        case LayoutNode::Kind::Group:
            break;
    }
    float lo = 0, hi = 0;
    bool stretch = false;
    for (auto& child : n.children) {
        CalcHeight(*child, measure);
        stretch = stretch || child->stretchHeight;
        if (n.vertical) {
            lo += child->minHeight;
            hi += child->maxHeight;
        } else {
            const float m = static_cast<float>(child->margin.vertical());
            lo = std::max(lo, child->minHeight + m);
            hi = std::max(hi, child->maxHeight + m);
        }
    }
    if (n.vertical) {
        lo += Spacing(n, false);
        hi += Spacing(n, false);
    }
    const float pad = static_cast<float>(n.padding.vertical());
    const bool styleStretch = n.styleStretchHeight;
    n.styleStretchHeight = styleStretch || stretch;
    ApplyHeight(n, lo + pad, hi + pad);
    n.styleStretchHeight = styleStretch;
}

void SetVertical(LayoutNode& n, float y, float height, const MeasureFn& measure) {
    n.rect.y = y;
    n.rect.height = height;
    if (n.kind == LayoutNode::Kind::ScrollView) {
        LayoutNode& content = *n.children.front();
        const Vector2 view{n.rect.width, height};
        ScrollBars bars = DecideScrollBars(view, {content.rect.width, content.minHeight}, n.barWidth, n.barHeight,
                                           n.alwaysHorizontal, n.alwaysVertical);
        if (bars.vertical && !n.alwaysVertical) {
            // The bar narrows the content: lay it out again at the narrower width.
            PlaceScrollContent(n, true);
            CalcHeight(content, measure);
            bars = DecideScrollBars(view, {content.rect.width, content.minHeight}, n.barWidth, n.barHeight,
                                    n.alwaysHorizontal, true);
        }
        const float inner = height - (bars.horizontal ? n.barHeight : 0);
        SetVertical(content, 0, Clamp(inner, content.minHeight, content.maxHeight), measure);
        return;
    }
    if (n.kind != LayoutNode::Kind::Group) return;
    const float innerY = y + static_cast<float>(n.padding.top);
    const float innerH = height - static_cast<float>(n.padding.vertical());
    if (!n.vertical) {
        for (auto& child : n.children) {
            const float m = static_cast<float>(child->margin.vertical());
            SetVertical(*child, innerY + static_cast<float>(child->margin.top),
                        Clamp(innerH - m, child->minHeight, child->maxHeight), measure);
        }
        return;
    }
    const std::vector<float> sizes = Distribute(n, false, innerH - Spacing(n, false));
    float at = innerY;
    for (size_t i = 0; i < n.children.size(); ++i) {
        LayoutNode& child = *n.children[i];
        at += static_cast<float>(i == 0 ? child.margin.top
                                        : std::max(n.children[i - 1]->margin.bottom, child.margin.top));
        SetVertical(child, at, sizes[i], measure);
        at += sizes[i];
    }
}

}  // namespace

void ApplyWidth(LayoutNode& node, float naturalMin, float naturalMax) {
    const Limits l = Resolve(naturalMin, naturalMax, node.styleFixedWidth, node.styleStretchWidth, node.options,
                             Kind::Width, Kind::MinWidth, Kind::MaxWidth, Kind::ExpandWidth);
    node.minWidth = l.min;
    node.maxWidth = l.max;
    node.stretchWidth = l.stretch;
}

void ApplyHeight(LayoutNode& node, float naturalMin, float naturalMax) {
    const Limits l = Resolve(naturalMin, naturalMax, node.styleFixedHeight, node.styleStretchHeight, node.options,
                             Kind::Height, Kind::MinHeight, Kind::MaxHeight, Kind::ExpandHeight);
    node.minHeight = l.min;
    node.maxHeight = l.max;
    node.stretchHeight = l.stretch;
}

void LayoutRoot(LayoutNode& group, const Rect& rect, const MeasureFn& measure) {
    CalcWidth(group);
    SetHorizontal(group, rect.x, rect.width);
    CalcHeight(group, measure);
    SetVertical(group, rect.y, rect.height, measure);
}

}  // namespace engine::gui::detail
