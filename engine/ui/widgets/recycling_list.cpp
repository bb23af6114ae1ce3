/*
 * Shows a window of rows by moving a small set of cell objects along a content rect sized for the
 * full count. Scrolling reaches UpdateCells through OnContentMoved, or directly where SetOffset
 * has written the position, since SetOffset does not call that hook. UpdateCells works out the
 * visible range, rebinds cells through Show and parks the surplus in free_, from which TakeCell
 * draws before it copies the template. Changing the count, sizes or template does not lay the list
 * out again by itself; RefillCells or RefreshCells must follow.
 */
#include "engine/ui/widgets/recycling_list.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/templates/template.h"

namespace engine::ui {

void RecyclingList::set_direction(Direction d) {
    direction_ = d;
    horizontal = d == Direction::Horizontal;
    vertical = d == Direction::Vertical;
}

void RecyclingList::set_totalCount(int n) { totalCount_ = std::max(n, 0); }

// Distance from one row's start to the next: a 40 pixel cell with spacing 10 gives 50. The minimum
// of 1 applies to the cell size before spacing is added.
float RecyclingList::Step() const {
    float size = cellSize;
    if (!(size > 0))
        if (const RectTransform* t = RectTransform::Of(cellTemplate_.get())) size = t->rect().size()[axis()];
    return std::max(size, 1.0f) + spacing;
}

// Reads 0 at the start edge because SizeContent puts the anchors and pivot there.
float RecyclingList::Offset() const {
    const RectTransform* c = content();
    if (!c) return 0;
    // Vertical content moves up (positive y) to show later rows; horizontal moves left.
    return axis() == 1 ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void RecyclingList::SetOffset(float offset) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    if (axis() == 1)
        p.y = offset;
    else
        p.x = -offset;
    c->set_anchoredPosition(p);
}

void RecyclingList::SizeContent() {
    RectTransform* c = content();
    if (!c) return;
    const int a = axis();
    // Each step includes the gap after its row, so the last gap is taken off: 3 rows of 40 with
    // spacing 10 and padding 5 at both ends give 5 + 150 - 10 + 5 = 150.
    const float total = totalCount_ > 0 ? paddingStart + Step() * static_cast<float>(totalCount_) - spacing + paddingEnd
                                        : paddingStart + paddingEnd;
    // The content hangs from the start edge of the viewport.
    if (a == 1) {
        c->set_anchorMin({c->anchorMin().x, 1});
        c->set_anchorMax({c->anchorMax().x, 1});
        c->set_pivot({c->pivot().x, 1});
    } else {
        c->set_anchorMin({0, c->anchorMin().y});
        c->set_anchorMax({0, c->anchorMax().y});
        c->set_pivot({0, c->pivot().y});
    }
    Vector2 size = c->sizeDelta();
    // With both anchors at the same edge on this axis, sizeDelta is the actual length.
    size[a] = total;
    c->set_sizeDelta(size);
}

SceneObject* RecyclingList::TakeCell() {
    // Pooled objects may have been destroyed meanwhile; their empty references are dropped on the
    // way.
    while (!free_.empty()) {
        SceneObject* c = free_.back().get();
        free_.pop_back();
        if (c) return c;
    }
    SceneObject* tmpl = cellTemplate_.get();
    RectTransform* c = content();
    if (!tmpl || !c) return nullptr;
    SceneObject* cell = Instantiate(*tmpl, c->gameObject());
    cell->set_name(tmpl->name());
    return cell;
}

void RecyclingList::Show(Cell& cell, int index) {
    cell.index = index;
    SceneObject* go = cell.object.get();
    if (!go) return;
    RectTransform* r = RectTransform::Ensure(go);
    const int a = axis();
    const float start = paddingStart + Step() * static_cast<float>(index);
    if (a == 1) {
        r->set_anchorMin({r->anchorMin().x, 1});
        r->set_anchorMax({r->anchorMax().x, 1});
        r->set_pivot({r->pivot().x, 1});
        // Down is negative y: row 3 at step 50 with start padding 5 lies at -155.
        r->set_anchoredPosition({r->anchoredPosition().x, -start});
    } else {
        r->set_anchorMin({0, r->anchorMin().y});
        r->set_anchorMax({0, r->anchorMax().y});
        r->set_pivot({0, r->pivot().y});
        r->set_anchoredPosition({start, r->anchoredPosition().y});
    }
    // Activation comes after placement and before the callback, so the callback gets an active
    // cell already in position. Copies of an inactive template are woken here too.
    if (!go->activeSelf()) go->SetActive(true);
    if (onCellUpdate) onCellUpdate.InvokeLive(index, go);
}

void RecyclingList::UpdateCells(bool redrawAll) {
    // The cell callback may scroll the list and come back here. The nested call must not touch
    // next_ and the other scratch lists while the outer loop is using them.
    if (updating_) return;
    updating_ = true;
    // A callback may also destroy the list, so self is tested before members are used again.
    Ref<RecyclingList> self(this);
    const RectTransform* view = viewRect();
    const float viewSize = view ? view->rect().size()[axis()] : 0.0f;
    const float step = Step();
    const float offset = std::max(Offset(), 0.0f);
    // The range is first up to but not including last. With offset 120, view 200, step 50 and no
    // padding, floor(2.4) = 2 and ceil(6.4) = 7 show rows 2 to 6, partly visible ones included.
    int first = static_cast<int>(std::floor((offset - paddingStart) / step));
    int last = static_cast<int>(std::ceil((offset + viewSize - paddingStart) / step));
    first = std::clamp(first, 0, std::max(totalCount_ - 1, 0));
    last = std::clamp(last, 0, totalCount_);
    if (totalCount_ == 0) first = last = 0;
    // Cells of rows that stay keep them. The cells of rows that left are rebound in place to the rows that
    // came in, still active: a page jump then wakes and puts to sleep nothing. Only a surplus is put away.
    keep_.clear();
    spare_.clear();
    for (const Cell& c : cells_) {
        if (!c.object) continue;
        if (c.index >= first && c.index < last)
            keep_.push_back(c);
        else
            spare_.push_back(c.object);
    }
    next_.clear();
    size_t nextSpare = 0;
    for (int i = first; i < last && self; ++i) {
        auto it = std::find_if(keep_.begin(), keep_.end(), [i](const Cell& c) { return c.index == i; });
        if (it != keep_.end()) {
            next_.push_back(*it);
            // A row that stays visible gets its callback again only on a full redraw; plain
            // scrolling leaves it alone.
            if (redrawAll) Show(next_.back(), i);
            continue;
        }
        Cell c;
        while (nextSpare < spare_.size() && !c.object) c.object = spare_[nextSpare++].get();
        if (!c.object) c.object = TakeCell();
        // No cell can be made without a template or content, so the range is cut short here.
        if (!c.object) break;
        next_.push_back(c);
        Show(next_.back(), i);
    }
    if (!self) return;
    for (; nextSpare < spare_.size(); ++nextSpare)
        if (SceneObject* go = spare_[nextSpare].get()) {
            go->SetActive(false);
            free_.emplace_back(go);
        }
    spare_.clear();
    keep_.clear();
    cells_.swap(next_);
    next_.clear();
    first_ = first;
    updating_ = false;
}

void RecyclingList::RefillCells(int startIndex) {
    targetOffset_ = -1;
    StopMovement();
    SizeContent();
    startIndex = std::clamp(startIndex, 0, std::max(totalCount_ - 1, 0));
    // Row 0 scrolls to 0 rather than past the start padding, which therefore stays visible.
    SetOffset(startIndex > 0 ? paddingStart + Step() * static_cast<float>(startIndex) : 0.0f);
    // SetOffset leaves the cached bounds stale, and CalculateOffset reads them. With 10 rows of 50
    // in a view of 200, starting at row 8 asks for offset 400 and is pulled back to 300.
    UpdateBounds();
    // Clamp to the scrollable range.
    const Vector2 fix = CalculateOffset({});
    if (RectTransform* c = content(); c && fix != Vector2{}) c->set_anchoredPosition(c->anchoredPosition() + fix);
    UpdateCells(true);
}

// Keeps the scroll position, unlike RefillCells.
void RecyclingList::RefreshCells() {
    SizeContent();
    UpdateCells(true);
}

void RecyclingList::ClearCells() {
    for (Cell& c : cells_)
        if (SceneObject* go = c.object.get()) {
            go->SetActive(false);
            free_.emplace_back(go);
        }
    cells_.clear();
    totalCount_ = 0;
    first_ = 0;
    SizeContent();
}

void RecyclingList::ScrollToCell(int index, float speed) {
    if (totalCount_ == 0) return;
    index = std::clamp(index, 0, totalCount_ - 1);
    const RectTransform* view = viewRect();
    const float viewSize = view ? view->rect().size()[axis()] : 0.0f;
    const float total = paddingStart + Step() * static_cast<float>(totalCount_) - spacing + paddingEnd;
    // Limited to the scrollable range, so late rows stop short of the start edge. It is never
    // negative, which leaves -1 free to mean that no scroll is running.
    const float target =
        std::clamp(paddingStart + Step() * static_cast<float>(index) - (index == 0 ? paddingStart : 0.0f), 0.0f,
                   std::max(total - viewSize, 0.0f));
    StopMovement();
    if (!(speed > 0)) {
        targetOffset_ = -1;
        SetOffset(target);
        UpdateCells(false);
        return;
    }
    targetOffset_ = target;
    scrollSpeed_ = speed;
}

// Returns null for a row that has no cell at present.
SceneObject* RecyclingList::GetCell(int index) const {
    for (const Cell& c : cells_)
        if (c.index == index) return c.object.get();
    return nullptr;
}

void RecyclingList::OnContentMoved() { UpdateCells(false); }

void RecyclingList::LateUpdate() {
    if (targetOffset_ >= 0) {
        // A drag by the user cancels the running scroll.
        if (isDragging()) {
            targetOffset_ = -1;
        } else {
            const float now = Offset();
            const float stepSize = scrollSpeed_ * Time::unscaledDeltaTime();
            // The last step lands exactly on the target, which makes the equality test below
            // reliable. At speed 600 and a 0.02 s frame, a step is 12 pixels.
            const float next = std::fabs(targetOffset_ - now) <= stepSize
                                   ? targetOffset_
                                   : now + (targetOffset_ > now ? stepSize : -stepSize);
            SetOffset(next);
            if (next == targetOffset_) targetOffset_ = -1;
            UpdateCells(false);
        }
    }
    // Runs after the move so that the base class sees the new position and reports it in the same
    // frame.
    ScrollRect::LateUpdate();
}

void RecyclingList::OnDestroy() {
    cells_.clear();
    free_.clear();
    keep_.clear();
    next_.clear();
    spare_.clear();
}

}  // namespace engine::ui
