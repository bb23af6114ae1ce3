#pragma once
// A recycling list: a scroll view over `totalCount` rows of which only the visible ones exist, as copies
// of a cell template that are reused as the list scrolls. Each time a cell shows a row, the cell callback
// gets the row's index and the cell. Rows are laid out top-down (vertical) or left to right (horizontal)
// at the template's size along the axis, with spacing and padding; the content is sized to all rows.

#include <vector>

#include "engine/core/delegate.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace engine::ui {

struct RecyclingCellTag;
using CellCallback = BasicDelegate<RecyclingCellTag, int, SceneObject*>;

class RecyclingList : public ScrollRect {
public:
    enum class Direction { Vertical, Horizontal };

    RecyclingList() { horizontal = false; }

    Direction direction() const noexcept { return direction_; }
    void set_direction(Direction d);
    // The object each cell is copied from (kept inactive; often an inactive child of the list).
    SceneObject* cellTemplate() const noexcept { return cellTemplate_.get(); }
    void set_cellTemplate(SceneObject* t) { cellTemplate_ = t; }
    float spacing = 0;
    float paddingStart = 0;  // top, or left
    float paddingEnd = 0;    // bottom, or right
    // The row size along the axis; 0 takes the template's size.
    float cellSize = 0;

    int totalCount() const noexcept { return totalCount_; }
    void set_totalCount(int n);
    CellCallback onCellUpdate;

    // Shows the list from row `startIndex` (at the top or left edge), every visible cell redrawn.
    void RefillCells(int startIndex = 0);
    // Calls the callback again for the visible cells.
    void RefreshCells();
    // Returns every cell and sets the count to 0.
    void ClearCells();
    // Brings row `index` to the start edge: at once, or moving at `speed` pixels a second.
    void ScrollToCell(int index, float speed = 0);

    // The visible rows' cells, by row.
    SceneObject* GetCell(int index) const;
    int firstVisibleIndex() const noexcept { return first_; }
    int visibleCount() const noexcept { return static_cast<int>(cells_.size()); }

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void OnContentMoved() override;

private:
    struct Cell {
        int index = -1;
        Ref<SceneObject> object;
    };
    int axis() const { return direction_ == Direction::Vertical ? 1 : 0; }
    float Step() const;
    float Offset() const;  // scroll distance from the start edge
    void SetOffset(float offset);
    void SizeContent();
    void UpdateCells(bool redrawAll);
    SceneObject* TakeCell();
    void Show(Cell& c, int index);

    Direction direction_ = Direction::Vertical;
    Ref<SceneObject> cellTemplate_;
    int totalCount_ = 0;
    std::vector<Cell> cells_;  // visible, in row order
    std::vector<Ref<SceneObject>> free_;
    // Scratch of UpdateCells, kept to spare an allocation per scroll step.
    std::vector<Cell> keep_, next_;
    std::vector<Ref<SceneObject>> spare_;
    int first_ = 0;
    bool updating_ = false;
    float targetOffset_ = -1, scrollSpeed_ = 0;
};
ENGINE_ENUM(RecyclingList::Direction, "RecyclingList.Direction", Vertical, Horizontal)

}  // namespace engine::ui
