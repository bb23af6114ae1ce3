#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes; controllers (layout groups on a
// parent, content-size fitters on the rect itself) set rect sizes and positions from them.
//
// A rebuild runs per layout root (a rect with a controller whose parent has no layout group), parents
// before children: horizontal sizes bottom-up, horizontal placement top-down, then the same vertically, so
// a wrapped label's height is measured at its final width. The frame's UI pass rebuilds every root when
// something that feeds layout changed since the last pass (a rect's size, an element's values, the tree);
// a controller's own writes do not count. ForceRebuildLayoutImmediate rebuilds at once (tests and code that
// reads sizes in the same frame).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_traits.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/text_anchor.h"

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const noexcept { return left + right; }
    int vertical() const noexcept { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called in a rebuild, children first, for the elements of a layout root and of rects holding a layout
    // group (which total their children here); other elements answer their sizes when asked.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value means "no opinion" and leaves the property to other elements.
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // The element with the highest priority decides a property; among equals the largest value wins.
    virtual int layoutPriority() const { return 0; }
    // Removes the rect from its parent group's layout.
    virtual bool ignoreLayout() const { return false; }
    // True for an element that calls LayoutRegistration::SizesChanged whenever its sizes may change (its
    // rect may then keep them between rebuilds); an element without it is asked every time.
    virtual bool sizesCacheable() const { return false; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Groups place children; self controllers (fitters) size their own rect and run first.
    virtual bool isLayoutGroup() const { return false; }
    // The children a group places (active, not ignoring layout); null for other controllers.
    virtual const std::vector<RectTransform*>* ControlledChildren() { return nullptr; }
    // Of those, the ones with controllers of their own and the ones holding a layout group (a rebuild
    // walks on into them only), valid after ControlledChildren; null for other controllers.
    virtual const std::vector<RectTransform*>* ChildrenWithControllers() { return nullptr; }
    virtual const std::vector<RectTransform*>* ChildrenWithGroups() { return nullptr; }
};

// Adds and removes components from a rect's layout lists (components call it from OnEnable/OnDisable).
class LayoutRegistration {
public:
    static void AddElement(RectTransform* rect, ILayoutElement* e);
    static void RemoveElement(RectTransform* rect, ILayoutElement* e);
    static void AddController(RectTransform* rect, ILayoutController* c);
    static void RemoveController(RectTransform* rect, ILayoutController* c);
    // An element's sizes changed (the rect forgets what it kept).
    static void SizesChanged(RectTransform* rect) noexcept;
    // Everything kept is forgotten (the text measurer changed).
    static void AllSizesChanged() noexcept;
};

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;  // preferred is never below min
};

class LayoutUtility {
public:
    // All three sizes along an axis in one pass over the rect's elements.
    static LayoutSizes GetSizes(const RectTransform* rect, int axis);
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);  // never below the minimum
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static bool IgnoresLayout(const RectTransform* rect);
};

class LayoutRebuilder {
public:
    // Something feeding layout changed; every root is rebuilt in the next UI pass.
    static void MarkLayoutForRebuild(const RectTransform* rect = nullptr) noexcept;
    // Rebuilds the layout root holding `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every root when something changed since the last rebuild (the frame's UI pass).
    static void RebuildIfNeeded();
    // Rebuilds every root now.
    static void RebuildAll();
    static bool isRebuilding() noexcept;
    // Counts changes that can change which children a group places (elements came or went, a flag to
    // ignore layout changed) or which of them hold controllers; groups keep their child lists until it or
    // the tree changes.
    static uint64_t childrenEpoch() noexcept;
    static void ChildrenChanged() noexcept;
};

// Overrides the sizes a rect's other elements report (priority 1 by default).
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void set_ignoreLayout(bool v);
    float minWidth() const override { return minWidth_; }
    void set_minWidth(float v) { Set(minWidth_, v); }
    float minHeight() const override { return minHeight_; }
    void set_minHeight(float v) { Set(minHeight_, v); }
    float preferredWidth() const override { return preferredWidth_; }
    void set_preferredWidth(float v) { Set(preferredWidth_, v); }
    float preferredHeight() const override { return preferredHeight_; }
    void set_preferredHeight(float v) { Set(preferredHeight_, v); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void set_flexibleWidth(float v) { Set(flexibleWidth_, v); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void set_flexibleHeight(float v) { Set(flexibleHeight_, v); }
    int layoutPriority() const override { return layoutPriority_; }
    void set_layoutPriority(int v);
    bool sizesCacheable() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float v);
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine::ui
