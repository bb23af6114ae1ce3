/*
 * Arranges the children of a rect in a row, a column or a grid, and fits a rect to its own
 * content. For each axis a calculation step first stores the group's total sizes, then a placement
 * step divides the rect's real size among the children. Both steps share rectChildren_, which
 * ControlledChildren refreshes, and the row and column groups also share childSizes_, indexed the
 * same way. The vertical calculation must follow the horizontal placement, because the grid
 * derives its row count from the final width. ContentSizeFitter stores no totals and just reads
 * those of the elements on its rect.
 */
#include "engine/ui/layout/layout_group.h"

#include <climits>
#include <cmath>

#include "engine/core/scene_object.h"

namespace engine::ui {
namespace {

// Clamp as the layout arithmetic expects it: a minimum above the maximum wins.
float ClampMinFirst(float v, float lo, float hi) {
    // With v 40, lo 50 and hi 30 this test answers 50. std::clamp is undefined when lo exceeds hi,
    // which happens here when a child's minimum is larger than the group.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// For an empty grid hi is 0 and lo is 1; a cell count of 1 or more then comes out as 0.
int ClampInt(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// How many children ahead a pass asks for the rects it will reach.
constexpr size_t kAhead = 8;

int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

// ---- LayoutGroup ------------------------------------------------------------------------------------

RectTransform* LayoutGroup::rect() const { return RectTransform::Of(gameObject()); }

// The group registers twice: as an element, so its totals reach the parent's layout, and as a
// controller, so it gets to place its children.
void LayoutGroup::OnEnable() {
    RectTransform* r = RectTransform::Ensure(gameObject());
    LayoutRegistration::AddElement(r, this);
    LayoutRegistration::AddController(r, this);
}

void LayoutGroup::OnDisable() {
    RectTransform* r = RectTransform::Of(gameObject());
    LayoutRegistration::RemoveController(r, this);
    LayoutRegistration::RemoveElement(r, this);
    rectChildren_.clear();
    withControllers_.clear();
    withGroups_.clear();
    // childrenEpoch is never 0, so the next ControlledChildren call fills the lists again, even if
    // the tree has not changed in between.
    childrenStamp_[0] = childrenStamp_[1] = 0;
}

// Marking is enough: the stored totals stay as they are until the next calculation, and
// SetLayoutInputForAxis then drops the sizes kept on the rect.
void LayoutGroup::Changed() { LayoutRebuilder::MarkLayoutForRebuild(); }

void LayoutGroup::set_padding(RectOffset p) {
    if (p == padding_) return;
    padding_ = p;
    Changed();
}

void LayoutGroup::set_childAlignment(TextAnchor a) {
    if (a == childAlignment_) return;
    childAlignment_ = a;
    Changed();
}

// Subclasses call this before they total anything, so that rectChildren_ is current.
void LayoutGroup::CalculateLayoutInputHorizontal() { ControlledChildren(); }

const std::vector<RectTransform*>* LayoutGroup::ControlledChildren() {
    const uint64_t tree = HierarchyVersion(), epoch = LayoutRebuilder::childrenEpoch();
    // Both stamps are needed. The tree version covers changes to the scene tree, the epoch covers
    // elements and controllers that come and go on children that stay where they are.
    if (childrenStamp_[0] == tree && childrenStamp_[1] == epoch) return &rectChildren_;
    childrenStamp_[0] = tree;
    childrenStamp_[1] = epoch;
    rectChildren_.clear();
    withControllers_.clear();
    withGroups_.clear();
    SceneObject* go = gameObject();
    const size_t n = go->childCount();
    // Sibling order is kept and becomes the order of placement.
    for (size_t i = 0; i < n; ++i) {
        SceneObject* child = go->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        RectTransform* r = RectTransform::Of(child);
        if (!r || LayoutUtility::IgnoresLayout(r)) continue;
        rectChildren_.push_back(r);
        // A child holding a group lands in both lists, because a group is a controller too.
        if (!r->layoutControllers().empty()) withControllers_.push_back(r);
        if (r->hasLayoutGroup()) withGroups_.push_back(r);
    }
    return &rectChildren_;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
    // Children are calculated before parents, so the parent's group may read this rect's sizes
    // later in the same pass and must not get the old ones.
    LayoutRegistration::SizesChanged(rect());
}

// Yields 0, 0.5 or 1, the share of spare space put before the content. An anchor value of 5 gives
// 5 % 3 = 2, so 1 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    return GetStartOffset(axis, requiredSpaceWithoutPadding, rect()->rect().size()[axis]);
}

// With 200 available, padding 10 left and 20 right, 100 required and alignment 0.5, the surplus is
// 70 and the content starts at 10 + 35 = 45. A negative surplus moves the start back by the same
// share, so content that is too large overflows according to its alignment.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, float available) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// This form passes no size; it serves groups that do not control the child's size on the axis.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    child->SetLayoutPlacement(axis, pos, scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    child->SetLayoutPlacement(axis, pos, size, scaleFactor);
}

// ---- HorizontalOrVerticalLayoutGroup ----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::set_spacing(float v) {
    if (v == spacing_) return;
    spacing_ = v;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool v) {
    if (flag == v) return;
    flag = v;
    Changed();
}

// Fills childSizes_ so that entry i belongs to rectChildren_[i]. The values are unscaled; the
// users apply the child's scale.
void HorizontalOrVerticalLayoutGroup::CollectChildSizes(int axis) {
    std::vector<LayoutSizes>& sizes = childSizes_[axis];
    sizes.resize(rectChildren_.size());
    const bool control = control_[axis], expand = forceExpand_[axis];
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
        if (i + kAhead < rectChildren_.size()) rectChildren_[i + kAhead]->PrefetchForLayout();
        const RectTransform* child = rectChildren_[i];
        LayoutSizes& s = sizes[i];
        if (!control) {
            // An uncontrolled child can neither shrink nor grow, so its present size is both
            // minimum and preferred.
            s.min = s.preferred = child->sizeDelta()[axis];
            s.flexible = 0;
        } else {
            s = LayoutUtility::GetSizes(child, axis);
        }
        // Forced expansion gives a child at least one share of the surplus, while a larger
        // flexible size of its own still counts.
        if (expand) s.flexible = std::max(s.flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool useScale = useScale_[axis];
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: a column on axis 0 gives true ^
    // false, a column on axis 1 gives true ^ true, which is false.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    CollectChildSizes(axis);
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
        // A copy, because SetChildrenAlongAxis reuses the stored sizes and applies the scale
        // itself.
        LayoutSizes s = childSizes_[axis][i];
        if (useScale) {
            const float k = rectChildren_[i]->localScale()[axis];
            s.min *= k;
            s.preferred *= k;
            s.flexible *= k;
        }
        // Across the stacking direction the largest child decides; along it the sizes add up.
        if (alongOtherAxis) {
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing_;
            totalPreferred += s.preferred + spacing_;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a spacing after the last child too. Three children of 50 with spacing 10 and
    // padding 20 give 20 + 180 - 10 = 190. An empty group added none and keeps just its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A negative scale can turn a preferred size above the minimum into one below it.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    // The calculation step normally left matching sizes. If the number of children differs, they
    // are collected again so that the indexes below stay in range.
    if (childSizes_[axis].size() != rectChildren_.size()) CollectChildSizes(axis);
    const float size = rect()->rect().size()[axis];
    const bool control = control_[axis], useScale = useScale_[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = static_cast<int>(rectChildren_.size());
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // Reversal changes the order of visits, not the index, so sizes and children still match. The
    // counter is an int because an unsigned one could not go below 0 to end the loop.
    auto each = [&](auto&& fn) {
        if (reverse_) {
            for (int i = count - 1; i >= 0; --i) fn(static_cast<size_t>(i));
        } else {
            for (int i = 0; i < count; ++i) fn(static_cast<size_t>(i));
        }
    };
    if (alongOtherAxis) {
        const float inner = size - padding;
        each([&](size_t i) {
            if (i + kAhead < rectChildren_.size()) rectChildren_[i + kAhead]->PrefetchForLayout();
            RectTransform* child = rectChildren_[i];
            const LayoutSizes& s = childSizes_[axis][i];
            const float scale = useScale ? child->localScale()[axis] : 1.0f;
            // With size 200, padding 20, minimum 30 and preferred 80, a child without flexible
            // size gets 80 and a flexible one gets the inner 180. A minimum of 250 wins over both
            // and overflows the group.
            const float required = ClampMinFirst(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = GetStartOffset(axis, required * scale, size);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its own size and is aligned inside the space reserved for it: 60
                // in a cell of 180 at alignment 0.5 is moved by 60.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        });
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With nobody to take the surplus, the block of children moves as a whole. Otherwise the
        // alignment does not shift the start and the surplus is shared out: 100 spare over a total
        // flexible size of 2 gives 50 per unit.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding, size);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise a size of 150 between a minimum of 100 and a
    // preferred 200 gives 0.5. Below the minimum the result is 0, so children keep their minimum
    // and overflow.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            math::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    each([&](size_t i) {
        if (i + kAhead < rectChildren_.size()) rectChildren_[i + kAhead]->PrefetchForLayout();
        RectTransform* child = rectChildren_[i];
        const LayoutSizes& s = childSizes_[axis][i];
        const float scale = useScale ? child->localScale()[axis] : 1.0f;
        // A child with minimum 40, preferred 80 and flexible 1 gets 60 at a factor of 0.5. Once
        // the group has 50 per flexible unit to spare, the factor is 1 and it gets 80 + 50 = 130.
        const float childSize = math::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child smaller than
        // its cell does not pull the next one closer.
        pos += childSize * scale + spacing_;
    });
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Axis 0 runs across a column, so its width comes from the widest child rather than from a
    // sum.
    CalcAlongAxis(0, true);
}

// ---- GridLayoutGroup --------------------------------------------------------------------------------

void GridLayoutGroup::set_cellSize(Vector2 v) {
    if (v == cellSize_) return;
    cellSize_ = v;
    Changed();
}
void GridLayoutGroup::set_spacing(Vector2 v) {
    if (v == spacing_) return;
    spacing_ = v;
    Changed();
}
void GridLayoutGroup::set_startCorner(Corner c) {
    if (c == startCorner_) return;
    startCorner_ = c;
    Changed();
}
void GridLayoutGroup::set_startAxis(StartAxis a) {
    if (a == startAxis_) return;
    startAxis_ = a;
    Changed();
}
void GridLayoutGroup::set_constraint(Constraint c) {
    if (c == constraint_) return;
    constraint_ = c;
    Changed();
}
void GridLayoutGroup::set_constraintCount(int n) {
    // The count is used as a divisor, so it is at least 1. Clamping comes before the comparison,
    // so setting 0 on a grid that has 1 changes nothing.
    n = std::max(1, n);
    if (n == constraintCount_) return;
    constraintCount_ = n;
    Changed();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const float count = static_cast<float>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding noise from adding a column: 10 children in 5 rows
        // give 2, while 11 give 2.2 and so 3.
        minColumns = preferredColumns = CeilToInt(count / static_cast<float>(constraintCount_) - 0.001f);
    } else {
        // A free grid can wrap down to one column and prefers a roughly square shape: 10 children
        // have a root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(count));
    }
    const float pad = static_cast<float>(padding_.horizontal());
    // Each column brings a spacing and the last one is taken off: padding 10, cells of 100,
    // spacing 5 and 3 columns give 10 + 315 - 5 = 320. The flexible size of -1 states no opinion.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const float count = static_cast<float>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilToInt(count / static_cast<float>(constraintCount_) - 0.001f);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // This is the width set by the horizontal placement, so the row count matches the columns
        // that will really fit.
        const float width = rect()->rect().width;
        // One spacing is added because the last column needs none after it. Width 320 with padding
        // 10, cells of 100 and spacing 5 gives 315.001 / 105, so 3 columns; the 0.001 protects
        // such exact fits from rounding.
        const int cellCountX =
            std::max(1, FloorToInt((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                                   (cellSize_.x + spacing_.x)));
        minRows = CeilToInt(count / static_cast<float>(cellCountX));
    }
    const float minSpace =
        static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes only; positions are set with the vertical pass.
        for (RectTransform* r : rectChildren_) {
            // Whatever sizes the child's own elements report, a grid child gets the cell size.
            r->set_anchorMin({0, 1});
            r->set_anchorMax({0, 1});
            r->set_sizeDelta(cellSize_);
        }
        return;
    }
    const Vector2 size = rect()->rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Division rounded up: 10 children in 4 columns need 2 full rows and one more.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that take up no room fit without limit, and the test also avoids dividing by zero.
        // The block size below is bounded by the child count.
        cellCountX =
            cellSize_.x + spacing_.x <= 0
                ? INT_MAX
                : std::max(1, FloorToInt((size.x - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                                         (cellSize_.x + spacing_.x)));
        cellCountY =
            cellSize_.y + spacing_.y <= 0
                ? INT_MAX
                : std::max(1, FloorToInt((size.y - static_cast<float>(padding_.vertical()) + spacing_.y + 0.001f) /
                                         (cellSize_.y + spacing_.y)));
    }
    // The corner value splits into two mirror flags: 1 mirrors the columns, 2 the rows and 3 both.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    // perMainAxis says where a line wraps, while actualX and actualY give the size of the block to
    // align. Three children in a grid with room for 5 columns wrap at 5 but form a block 3 wide.
    int perMainAxis, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        perMainAxis = cellCountX;
        actualX = ClampInt(cellCountX, 1, count);
        // A fixed row count keeps its rows even if fewer are filled. With 3 rows and 4 children
        // there are 2 columns, the children fill 2 rows, and the block is still 3 high.
        actualY = constraint_ == Constraint::FixedRowCount
                      ? std::min(cellCountY, count)
                      : ClampInt(cellCountY, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
    } else {
        perMainAxis = cellCountY;
        actualY = ClampInt(cellCountY, 1, count);
        actualX = constraint_ == Constraint::FixedColumnCount
                      ? std::min(cellCountX, count)
                      : ClampInt(cellCountX, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    // The block is aligned as one piece, so a last line that is not full starts at the same edge
    // as the others.
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per line, child 5 goes to column 2 of row 1, or to column 1 of row 2 when
        // filling runs vertically.
        if (startAxis_ == StartAxis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrored within the block and after wrapping: in a block 3 wide, column 0 becomes column
        // 2 while the fill order stays the same.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* r = rectChildren_[static_cast<size_t>(i)];
        // The scale passed is 1, so a child's own scale does not affect the grid.
        SetChildAlongAxis(r, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x, 1);
        SetChildAlongAxis(r, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y, 1);
    }
}

// ---- ContentSizeFitter ------------------------------------------------------------------------------

void ContentSizeFitter::OnEnable() { LayoutRegistration::AddController(RectTransform::Ensure(gameObject()), this); }
void ContentSizeFitter::OnDisable() { LayoutRegistration::RemoveController(RectTransform::Of(gameObject()), this); }

// The sizes reported on this rect do not depend on the mode, so marking a rebuild is enough and
// nothing kept has to be dropped.
void ContentSizeFitter::set_horizontalFit(FitMode m) {
    if (m == fit_[0]) return;
    fit_[0] = m;
    LayoutRebuilder::MarkLayoutForRebuild();
}

void ContentSizeFitter::set_verticalFit(FitMode m) {
    if (m == fit_[1]) return;
    fit_[1] = m;
    LayoutRebuilder::MarkLayoutForRebuild();
}

// Reads the sizes of the elements on its own rect, which may include a group. Calc has already
// refreshed that group's total for this axis, and the group places its children after the fitter
// has set the size.
void ContentSizeFitter::Fit(int axis) {
    if (fit_[axis] == FitMode::Unconstrained) return;
    RectTransform* r = RectTransform::Of(gameObject());
    if (!r) return;
    const float size =
        fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(r, axis) : LayoutUtility::GetPreferredSize(r, axis);
    r->SetSizeWithCurrentAnchors(static_cast<Axis>(axis), size);
}

}  // namespace engine::ui
