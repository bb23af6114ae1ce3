#pragma once
// Layout groups place their active children (those not ignoring layout) in a row, a column or a grid, and
// report the totals as their own sizes. Children are anchored to the group's upper-left corner and get
// their size along an axis from the group when it controls that axis, else keep their own.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout/layout.h"

namespace engine::ui {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const noexcept { return padding_; }
    void set_padding(RectOffset p);
    TextAnchor childAlignment() const noexcept { return childAlignment_; }
    void set_childAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    bool isLayoutGroup() const override { return true; }
    bool sizesCacheable() const override { return true; }

    // The children laid out in the last rebuild, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const noexcept { return rectChildren_; }
    const std::vector<RectTransform*>* ControlledChildren() override;
    const std::vector<RectTransform*>* ChildrenWithControllers() override { return &withControllers_; }
    const std::vector<RectTransform*>* ChildrenWithGroups() override { return &withGroups_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    RectTransform* rect() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // The offset from the group's start edge that aligns content of that size (padding included).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, float available) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);
    static void Changed();

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    std::vector<RectTransform*> withControllers_, withGroups_;  // of rectChildren_
    uint64_t childrenStamp_[2] = {0, 0};                        // tree and children epoch the lists were made at
    // The children's sizes along each axis, read in the calculation and used again in the placement.
    std::vector<LayoutSizes> childSizes_[2];

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const noexcept { return spacing_; }
    void set_spacing(float v);
    bool childForceExpandWidth() const noexcept { return forceExpand_[0]; }
    void set_childForceExpandWidth(bool v) { SetFlag(forceExpand_[0], v); }
    bool childForceExpandHeight() const noexcept { return forceExpand_[1]; }
    void set_childForceExpandHeight(bool v) { SetFlag(forceExpand_[1], v); }
    bool childControlWidth() const noexcept { return control_[0]; }
    void set_childControlWidth(bool v) { SetFlag(control_[0], v); }
    bool childControlHeight() const noexcept { return control_[1]; }
    void set_childControlHeight(bool v) { SetFlag(control_[1], v); }
    bool childScaleWidth() const noexcept { return useScale_[0]; }
    void set_childScaleWidth(bool v) { SetFlag(useScale_[0], v); }
    bool childScaleHeight() const noexcept { return useScale_[1]; }
    void set_childScaleHeight(bool v) { SetFlag(useScale_[1], v); }
    bool reverseArrangement() const noexcept { return reverse_; }
    void set_reverseArrangement(bool v) { SetFlag(reverse_, v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void SetFlag(bool& flag, bool v);
    // The sizes of every child along the axis, as this group counts them (from their elements, or their
    // own size when it does not control the axis; at least 1 flexible when it expands them).
    void CollectChildSizes(int axis);

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool useScale_[2] = {false, false};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const noexcept { return cellSize_; }
    void set_cellSize(Vector2 v);
    Vector2 spacing() const noexcept { return spacing_; }
    void set_spacing(Vector2 v);
    Corner startCorner() const noexcept { return startCorner_; }
    void set_startCorner(Corner c);
    StartAxis startAxis() const noexcept { return startAxis_; }
    void set_startAxis(StartAxis a);
    Constraint constraint() const noexcept { return constraint_; }
    void set_constraint(Constraint c);
    int constraintCount() const noexcept { return constraintCount_; }
    void set_constraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};
ENGINE_ENUM(GridLayoutGroup::Corner, "GridLayoutGroup.Corner", UpperLeft, UpperRight, LowerLeft, LowerRight)
ENGINE_ENUM(GridLayoutGroup::StartAxis, "GridLayoutGroup.Axis", Horizontal, Vertical)
ENGINE_ENUM(GridLayoutGroup::Constraint, "GridLayoutGroup.Constraint", Flexible, FixedColumnCount, FixedRowCount)

// Sizes its own rect to the rect's minimum or preferred size along each axis it fits.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const noexcept { return fit_[0]; }
    void set_horizontalFit(FitMode m);
    FitMode verticalFit() const noexcept { return fit_[1]; }
    void set_verticalFit(FitMode m);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};
ENGINE_ENUM(ContentSizeFitter::FitMode, "ContentSizeFitter.FitMode", Unconstrained, MinSize, PreferredSize)

}  // namespace engine::ui
