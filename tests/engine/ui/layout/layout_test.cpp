// Layout: rows and columns, grids, layout elements, fitters, and when the frame rebuilds.
#include <gtest/gtest.h>

#include "engine/ui/layout/layout_group.h"
#include "engine/ui/widgets/label.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;

class LayoutTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // The child's rect in its parent's space: (left, top, width, height) with y growing down from the top.
    static engine::Rect Box(SceneObject* child) {
        auto* r = Rect(child);
        auto* p = r->parentRect();
        engine::Vector3 c[4];
        r->GetLocalCorners(c);
        const engine::Vector3 tl = r->localPosition() + c[1];
        const engine::Rect pr = p->rect();
        return {tl.x - pr.xMin(), pr.yMax() - tl.y, r->rect().width, r->rect().height};
    }
    SceneObject* canvas = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    auto* list = MakeUI("List", canvas, {0, 0}, {300, 500});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->set_padding({10, 10, 20, 0});
    group->set_spacing(5);
    group->set_childForceExpandHeight(false);
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = MakeUI(std::string("Row") + std::to_string(i), list);
        auto* le = row->AddComponent<LayoutElement>();
        le->set_preferredHeight(50 + 10 * static_cast<float>(i));
        rows.push_back(row);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list));
    EXPECT_EQ(Box(rows[0]), (engine::Rect{10, 20, 280, 50}));
    EXPECT_EQ(Box(rows[1]), (engine::Rect{10, 75, 280, 60}));
    EXPECT_EQ(Box(rows[2]), (engine::Rect{10, 140, 280, 70}));
    EXPECT_FLOAT_EQ(group->preferredHeight(), 20 + 50 + 5 + 60 + 5 + 70);

    // An inactive child or one that ignores layout takes no place.
    rows[1]->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list));
    EXPECT_EQ(Box(rows[2]).y, 75);
    rows[1]->SetActive(true);
    rows[0]->GetComponent<LayoutElement>()->set_ignoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list));
    EXPECT_EQ(Box(rows[1]).y, 20);
}

TEST_F(LayoutTest, HorizontalGroupShareFlexibleSpaceAndAligns) {
    auto* bar = MakeUI("Bar", canvas, {0, 0}, {600, 100});
    auto* group = bar->AddComponent<HorizontalLayoutGroup>();
    group->set_childForceExpandWidth(false);
    group->set_childForceExpandHeight(false);
    group->set_childControlHeight(false);
    group->set_childAlignment(TextAnchor::MiddleCenter);
    auto* fixedGo = MakeUI("Fixed", bar, {0, 0}, {100, 40});
    fixedGo->AddComponent<LayoutElement>()->set_preferredWidth(100);
    auto* flexGo = MakeUI("Flex", bar, {0, 0}, {100, 40});
    auto* flex = flexGo->AddComponent<LayoutElement>();
    flex->set_preferredWidth(100);
    flex->set_flexibleWidth(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(bar));
    EXPECT_EQ(Box(fixedGo), (engine::Rect{0, 30, 100, 40}));
    EXPECT_EQ(Box(flexGo), (engine::Rect{100, 30, 500, 40}));  // the surplus goes to the flexible one

    flex->set_flexibleWidth(-1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(bar));
    EXPECT_EQ(Box(fixedGo).x, 200);  // no flexible space: the pair is centred
    EXPECT_EQ(Box(flexGo).x, 300);
}

TEST_F(LayoutTest, GridFillsRowsAndColumns) {
    auto* grid = MakeUI("Grid", canvas, {0, 0}, {330, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->set_cellSize({100, 50});
    g->set_spacing({10, 10});
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeUI(std::string(1, static_cast<char>('a' + i)), grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(grid));
    EXPECT_EQ(Box(cells[0]), (engine::Rect{0, 0, 100, 50}));
    EXPECT_EQ(Box(cells[2]), (engine::Rect{220, 0, 100, 50}));
    EXPECT_EQ(Box(cells[3]), (engine::Rect{0, 60, 100, 50}));
    g->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->set_constraintCount(2);
    g->set_startCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(grid));
    EXPECT_EQ(Box(cells[0]).x, 110);  // two columns placed from the right
    EXPECT_EQ(Box(cells[1]).x, 0);
    EXPECT_EQ(Box(cells[4]).y, 120);
    EXPECT_FLOAT_EQ(g->preferredHeight(), 50 * 3 + 20);
}

TEST_F(LayoutTest, ElementPriorityDecidesAndFittersSizeTheirRect) {
    auto* go = MakeUI("Label", canvas, {0, 0}, {100, 100});
    auto* label = go->AddComponent<Label>();
    label->set_fontSize(20);
    label->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    label->set_text("abcd");  // 4 x 10 wide, one line of 24
    auto* fitter = go->AddComponent<ContentSizeFitter>();
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(go));
    EXPECT_FLOAT_EQ(Rect(go)->rect().width, 40);
    EXPECT_FLOAT_EQ(Rect(go)->rect().height, 24);

    // A layout element outranks the label.
    auto* le = go->AddComponent<LayoutElement>();
    le->set_preferredWidth(70);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(go));
    EXPECT_FLOAT_EQ(Rect(go)->rect().width, 70);
    le->set_layoutPriority(-1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(go));
    EXPECT_FLOAT_EQ(Rect(go)->rect().width, 40);
}

TEST_F(LayoutTest, TheFramesPassRebuildsOnlyWhenSomethingChanged) {
    auto* list = MakeUI("List", canvas, {0, 0}, {200, 400});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->set_childForceExpandHeight(false);
    auto* a = MakeUI("A", list);
    auto* labelA = a->AddComponent<Label>();
    labelA->set_fontSize(10);
    labelA->set_text("x");
    auto* b = MakeUI("B", list);
    b->AddComponent<LayoutElement>()->set_preferredHeight(30);
    Frame();
    EXPECT_FLOAT_EQ(Box(b).y, 12);

    // A text that wraps to two lines (eight words fit in 200) pushes the next row down at the next frame.
    labelA->set_text("aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa");
    EXPECT_FLOAT_EQ(Box(b).y, 12);
    Frame();
    EXPECT_FLOAT_EQ(Rect(a)->rect().width, 200);
    EXPECT_FLOAT_EQ(Box(b).y, 24);

    // A row moved by hand is put back only when something feeding layout changes.
    Rect(b)->set_anchoredPosition({0, 0});
    Frame();
    EXPECT_FLOAT_EQ(Rect(b)->anchoredPosition().y, 0);
    group->set_spacing(4);
    Frame();
    EXPECT_FLOAT_EQ(Box(b).y, 28);
}

TEST_F(LayoutTest, AChildThatGainsOrLosesAGroupIsLaidOutByTheNextRebuild) {
    auto* list = MakeUI("List", canvas, {0, 0}, {300, 500});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->set_childForceExpandHeight(false);
    column->set_childControlHeight(true);
    auto* row = MakeUI("Row", list);
    auto* cell = MakeUI("Cell", row, {}, {40, 30});
    auto* le = cell->AddComponent<LayoutElement>();
    le->set_preferredWidth(40);
    le->set_preferredHeight(30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list));
    EXPECT_FLOAT_EQ(Box(row).height, 0);  // a row without a group reports no height
    // The row becomes a group after the column made its lists: its cell is placed and its height counts.
    auto* across = row->AddComponent<HorizontalLayoutGroup>();
    across->set_padding({5, 0, 0, 0});
    across->set_childForceExpandWidth(false);
    across->set_childForceExpandHeight(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list));
    EXPECT_FLOAT_EQ(Box(row).height, 30);
    EXPECT_EQ(Box(cell).x, 5);
    // A placed child that gains a fitter is sized by it too.
    auto* badge = MakeUI("Badge", list, {}, {40, 10});
    badge->AddComponent<LayoutElement>()->set_preferredHeight(45);
    column->set_childControlHeight(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list));
    EXPECT_FLOAT_EQ(Box(badge).height, 10);
    badge->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list));
    EXPECT_FLOAT_EQ(Box(badge).height, 45);
    column->set_childControlHeight(true);
    // And once the row's group is gone the row is no longer sized by it.
    across->set_enabled(false);
    le->set_preferredHeight(80);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list));
    EXPECT_FLOAT_EQ(Box(row).height, 0);
}

}  // namespace
