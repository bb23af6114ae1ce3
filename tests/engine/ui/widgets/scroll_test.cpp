// Scroll views (drag, inertia, elastic and clamped ends, the wheel, normalised position, drags handed to an
// outer view) and the recycling list.
#include <gtest/gtest.h>

#include "engine/ui/templates/component_registry.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/recycling_list.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/testing/test_kit.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;

class ScrollTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // A 400 x 400 vertical scroll view over content 400 x 1600 hanging from its top.
    ScrollRect* MakeList(SceneObject* parent, const std::string& name = "Scroll") {
        auto* go = MakeImage(name, parent, {0, 0}, {400, 400});
        auto* content = MakeUI("Content", go);
        auto* r = Rect(content);
        r->set_anchorMin({0, 1});
        r->set_anchorMax({1, 1});
        r->set_pivot({0.5f, 1});
        r->set_sizeDelta({0, 1600});
        r->set_anchoredPosition({0, 0});
        auto* scroll = go->AddComponent<ScrollRect>();
        scroll->set_content(r);
        scroll->horizontal = false;
        return scroll;
    }
    SceneObject* canvas = nullptr;
    PointerDriver driver;
};

TEST_F(ScrollTest, DragMovesTheContentAndInertiaCarriesItOn) {
    ScrollRect* scroll = MakeList(canvas);
    scroll->inertia = false;
    const Vector2 c = PointerDriver::CenterOf(scroll->gameObject());
    // The drag begins once the pointer is past the threshold (the first step of 20): the content follows
    // from there.
    driver.Drag(c, c + Vector2{50, 200}, 10);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 180, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().x, 0);  // not horizontal
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 180.0f / 1200, 1e-4f);

    scroll->inertia = true;
    driver.Drag(c, c + Vector2{0, 200}, 5);
    const float released = scroll->content()->anchoredPosition().y;
    driver.Frames(10);
    const float later = scroll->content()->anchoredPosition().y;
    EXPECT_GT(later, released + 10);  // still moving after the release
    driver.Frames(600);
    EXPECT_EQ(scroll->velocity(), (Vector2{}));  // and stopped by deceleration
}

TEST_F(ScrollTest, ElasticEndsSpringBackAndClampedEndsHold) {
    ScrollRect* scroll = MakeList(canvas);
    const Vector2 c = PointerDriver::CenterOf(scroll->gameObject());
    // Dragging past the top: the content follows with rubber resistance, then springs back.
    driver.Down(c);
    for (int i = 1; i <= 5; ++i) driver.Move(c - Vector2{0, 40.0f * static_cast<float>(i)});
    const float stretched = scroll->content()->anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);
    driver.Up(c - Vector2{0, 200});
    driver.Frames(120);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    driver.Drag(c, c - Vector2{0, 200}, 5);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollTest, WheelAndNormalisedPositionScroll) {
    ScrollRect* scroll = MakeList(canvas);
    scroll->scrollSensitivity = 10;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    driver.Scroll(scroll->gameObject(), {0, -3});
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 30);
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 1200);
    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    std::vector<Vector2> changes;
    scroll->onValueChanged.AddListener(nullptr, [&](Vector2 v) { changes.push_back(v); });
    scroll->set_verticalNormalizedPosition(0.5f);
    driver.Frames();
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.5f, 1e-4f);
}

TEST_F(ScrollTest, CrossAxisDragGoesToTheOuterScrollView) {
    ScrollRect* outer = MakeList(canvas, "Outer");
    auto* strip = MakeImage("Strip", outer->content()->gameObject(), {0, -100}, {400, 100});
    auto* stripContent = MakeUI("StripContent", strip, {0, 0}, {1200, 100});
    auto* inner = strip->AddComponent<ScrollRect>();
    inner->set_content(Rect(stripContent));
    inner->vertical = false;
    inner->inertia = false;
    outer->inertia = false;
    Vector2 c = PointerDriver::CenterOf(strip);
    driver.Drag(c, c + Vector2{0, 150}, 5);  // vertical: the strip cannot, the outer list does
    EXPECT_NEAR(outer->content()->anchoredPosition().y, 120, 1e-3f);
    EXPECT_FLOAT_EQ(Rect(stripContent)->anchoredPosition().x, 0);
    c = PointerDriver::CenterOf(strip);
    driver.Drag(c, c + Vector2{-150, 0}, 5);  // horizontal: the strip scrolls itself
    EXPECT_NEAR(Rect(stripContent)->anchoredPosition().x, -120, 1e-3f);
    EXPECT_NEAR(outer->content()->anchoredPosition().y, 120, 1e-3f);
}

// Counts its object's wake-ups and sleeps (copied with the cell: a registered type).
struct WakeCounter : engine::Component {
    static inline int enabled = 0, disabled = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

class RecyclingListTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        auto* go = MakeImage("List", canvas, {0, 0}, {400, 400});
        auto* content = MakeUI("Content", go);
        Rect(content)->set_anchorMin({0, 1});
        Rect(content)->set_anchorMax({1, 1});
        Rect(content)->set_sizeDelta({0, 0});
        auto* cell = MakeUI("Cell", go, {0, 0}, {0, 100});
        Rect(cell)->set_anchorMin({0, 1});
        Rect(cell)->set_anchorMax({1, 1});
        cell->AddComponent<Label>();
        cell->SetActive(false);
        list = go->AddComponent<RecyclingList>();
        list->set_content(Rect(content));
        list->set_cellTemplate(cell);
        list->inertia = false;
        list->onCellUpdate = CellCallback::Make(
            nullptr,
            [this](int index, SceneObject* c) {
                shown.push_back(index);
                c->GetComponent<Label>()->set_text(std::string("row ") + std::to_string(index));
            },
            1);
    }
    std::vector<std::string> VisibleTexts() {
        std::vector<std::string> out;
        for (int i = list->firstVisibleIndex(); i < list->firstVisibleIndex() + list->visibleCount(); ++i)
            out.push_back(list->GetCell(i)->GetComponent<Label>()->text());
        return out;
    }
    RecyclingList* list = nullptr;
    std::vector<int> shown;
};

TEST_F(RecyclingListTest, OnlyVisibleRowsHaveCellsAndCellsAreReused) {
    list->set_totalCount(100);
    list->RefillCells();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"row 0", "row 1", "row 2", "row 3"}));
    EXPECT_FLOAT_EQ(list->content()->rect().height, 10000);
    const size_t made = list->content()->gameObject()->childCount();

    // A drag of 250 (200 once it has begun) shows rows 2 to 5, reusing the cells of rows 0 and 1.
    shown.clear();
    const Vector2 c = PointerDriver::CenterOf(list->gameObject());
    driver.Drag(c, c + Vector2{0, 250}, 5);
    EXPECT_EQ(list->firstVisibleIndex(), 2);
    EXPECT_EQ(VisibleTexts().front(), "row 2");
    EXPECT_EQ(VisibleTexts().back(), "row 5");
    EXPECT_EQ(shown, (std::vector<int>{4, 5}));
    EXPECT_LE(list->content()->gameObject()->childCount(), made + 1);
    // A cell sits where its row is.
    EXPECT_FLOAT_EQ(Rect(list->GetCell(3))->anchoredPosition().y, -300);
}

TEST_F(RecyclingListTest, RefillRefreshClearAndScrollToCell) {
    list->set_totalCount(50);
    list->RefillCells(10);
    EXPECT_EQ(list->firstVisibleIndex(), 10);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 1000);

    shown.clear();
    list->RefreshCells();
    EXPECT_EQ(shown, (std::vector<int>{10, 11, 12, 13}));

    list->ScrollToCell(48);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 5000 - 400);  // the end cannot pass the bottom
    EXPECT_EQ(VisibleTexts().back(), "row 49");

    list->ScrollToCell(0, 2000);  // moving: 2000 pixels a second
    driver.Frames(30);
    EXPECT_GT(list->content()->anchoredPosition().y, 0);
    driver.Frames(120);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 0);

    list->set_totalCount(3);
    list->RefillCells();
    EXPECT_EQ(list->visibleCount(), 3);
    list->ClearCells();
    EXPECT_EQ(list->totalCount(), 0);
    EXPECT_EQ(list->visibleCount(), 0);
}

TEST_F(RecyclingListTest, APageJumpRebindsTheShownCellsAwakeAndPutsAwayOnlyASurplus) {
    static const bool registered = [] {
        ComponentRegistry::Register<WakeCounter>("WakeCounter");
        return true;
    }();
    (void)registered;
    list->cellTemplate()->AddComponent<WakeCounter>();
    list->set_totalCount(100);
    list->RefillCells();
    std::vector<SceneObject*> before;
    for (int i = 0; i < 4; ++i) before.push_back(list->GetCell(i));

    WakeCounter::enabled = WakeCounter::disabled = 0;
    shown.clear();
    list->RefillCells(50);
    EXPECT_EQ(shown, (std::vector<int>{50, 51, 52, 53}));
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"row 50", "row 51", "row 52", "row 53"}));
    EXPECT_EQ(WakeCounter::enabled, 0);
    EXPECT_EQ(WakeCounter::disabled, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(std::find(before.begin(), before.end(), list->GetCell(50 + i)), before.end()) << i;
        EXPECT_FLOAT_EQ(Rect(list->GetCell(50 + i))->anchoredPosition().y, -100.0f * static_cast<float>(50 + i));
    }

    // Fewer rows than cells: the surplus sleeps, the rest stay awake.
    list->set_totalCount(2);
    list->RefillCells();
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"row 0", "row 1"}));
    EXPECT_EQ(WakeCounter::disabled, 2);
    int awake = 0;
    for (SceneObject* c : before) awake += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(awake, 2);

    // More rows again: the put-away cells wake, no new ones are made.
    const size_t made = list->content()->gameObject()->childCount();
    list->set_totalCount(100);
    list->RefillCells(96);
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"row 96", "row 97", "row 98", "row 99"}));
    EXPECT_EQ(WakeCounter::enabled, 2);
    EXPECT_EQ(list->content()->gameObject()->childCount(), made);
}

}  // namespace
