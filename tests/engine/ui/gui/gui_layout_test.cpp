/*
 * Checks the automatic layout on top of the GUI passes by the rectangles that end up drawn. The
 * Layout pass collects the groups and controls a callback declares, and later passes hand the
 * resulting rectangles out again, so a callback has to declare the same things in both. Tests put
 * the calls in draw, run Frame and read back the recorded draw commands, picked out by style name.
 * The rest covers input landing on placed controls, scroll views, and callbacks that break the
 * pairing or leave a group open.
 */
#include "engine/ui/gui/gui_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/gui/gui_pass.h"
#include "support/gui_fixture.h"

namespace {

namespace gui = engine::gui;
namespace layout = engine::gui::layout;
using gui::Rect;

class GuiLayoutTest : public testing_support::GuiTest {
protected:
    // The rectangles drawn for backgrounds of the named style, in drawing order.
    std::vector<Rect> Rects(const std::string& style) const {
        std::vector<Rect> out;
        for (const auto& c : driver->renderer.commands())
            if (c.kind == gui::DrawCommand::Kind::Rect && c.style == style) out.push_back(c.rect);
        return out;
    }
    // Unlike Rects it takes commands of any kind and returns them whole, so that the clip
    // rectangle can be checked as well.
    std::vector<gui::DrawCommand> Commands(const std::string& style) const {
        std::vector<gui::DrawCommand> out;
        for (const auto& c : driver->renderer.commands())
            if (c.style == style) out.push_back(c);
        return out;
    }
};

// A flat cell without margins or padding, stretching in width unless told otherwise.
gui::Style Cell(const char* name = "cell", gui::RectOffset margin = {}) {
    // The name is what Rects and Commands search for, so a cell that should be found has to keep
    // the name the test asks for.
    gui::Style s;
    s.name = name;
    s.normal.background = {1, 0, 0, 1};
    s.margin = margin;
    s.stretchWidth = true;
    return s;
}

TEST_F(GuiLayoutTest, GroupsPlaceTheirChildren) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<Rect> cells;
    };
    const gui::Style cell = Cell();
    const Case cases[] = {
        {"a row shares what is left between the stretching cells",
         [&] {
             // The fixed cell takes 50 of the 300 pixels, and the remaining 250 are split into 125
             // for each of the other two.
             layout::BeginArea({0, 0, 300, 100});
             layout::BeginHorizontal();
             layout::Box("", cell, {layout::Width(50), layout::Height(20)});
             layout::Box("", cell, {layout::Height(20)});
             layout::Box("", cell, {layout::Height(20)});
             layout::EndHorizontal();
             layout::EndArea();
         },
         {{0, 0, 50, 20}, {50, 0, 125, 20}, {175, 0, 125, 20}}},
        {"a maximum width caps a stretching cell; the other takes the rest",
         [&] {
             // An even split would be 150 each. The first cell stops at 60, and what it gives up
             // goes to the second: 300 - 60 = 240.
             layout::BeginArea({0, 0, 300, 100});
             layout::BeginHorizontal();
             layout::Box("", cell, {layout::MaxWidth(60), layout::Height(20)});
             layout::Box("", cell, {layout::Height(20)});
             layout::EndHorizontal();
             layout::EndArea();
         },
         {{0, 0, 60, 20}, {60, 0, 240, 20}}},
        {"facing margins collapse to the larger",
         [&] {
             // The first cell starts at its top margin of 5 and ends at 25. Its bottom margin of 5
             // meets a top margin of 10; the larger one counts, not the sum, so the second starts
             // at 35. Side margins of 4 and 6 leave 290 of the width.
             const gui::Style a = Cell("cell", {0, 0, 5, 5});
             const gui::Style b = Cell("cell", {4, 6, 10, 0});
             layout::BeginArea({0, 0, 300, 100});
             layout::Box("", a, {layout::Height(20)});
             layout::Box("", b, {layout::Height(20)});
             layout::EndArea();
         },
         {{0, 5, 300, 20}, {4, 35, 290, 20}}},
        {"a flexible space pushes what follows to the end",
         [&] {
             // The two cells use 40 of the 200 pixels and the space takes the other 160, so the
             // second cell starts at 180.
             layout::BeginArea({0, 0, 100, 200});
             layout::Box("", cell, {layout::Height(20)});
             layout::FlexibleSpace();
             layout::Box("", cell, {layout::Height(20)});
             layout::EndArea();
         },
         {{0, 0, 100, 20}, {0, 180, 100, 20}}},
        {"a fixed space in a row",
         [&] {
             layout::BeginArea({0, 0, 300, 100});
             layout::BeginHorizontal();
             layout::Box("", cell, {layout::Width(30), layout::Height(10)});
             layout::Space(15);
             layout::Box("", cell, {layout::Width(30), layout::Height(10)});
             layout::EndHorizontal();
             layout::EndArea();
         },
         {{0, 0, 30, 10}, {45, 0, 30, 10}}},
        {"an area's padding and position apply to what is inside",
         [&] {
             // The inside starts at 50 + 10 and 40 + 10, and the padding on both sides leaves 200
             // - 20 = 180 for the width.
             gui::Style padded;
             padded.padding = {10, 10, 10, 10};
             layout::BeginArea({50, 40, 200, 100}, padded);
             layout::Box("", cell, {layout::Height(20)});
             layout::EndArea();
         },
         {{60, 50, 180, 20}}},
        {"a cell that does not stretch keeps the size of its text",
         [&] {
             // Cell stretches by default, so that has to be turned off for the size of the text to
             // show: four characters at size 10 measure 20 by 12.5.
             gui::Style tight = Cell();
             tight.stretchWidth = false;
             tight.fontSize = 10;
             layout::BeginArea({0, 0, 300, 100});
             layout::Box("abcd", tight);
             layout::EndArea();
         },
         {{0, 0, 20, 12.5f}}},
        {"a wrapping cell grows in height at a narrow width",
         [&] {
             // At 5 pixels a character the whole text needs 70. The first two words with their
             // space take 45 and fit in 50, the third wraps, and two lines of 12.5 make 25. The
             // plain cell below shows that the extra height pushes on what follows.
             gui::Style wrap = Cell();
             wrap.fontSize = 10;
             wrap.wordWrap = true;
             layout::BeginArea({0, 0, 50, 100});
             layout::Box("aaaa bbbb cccc", wrap);
             layout::Box("", cell, {layout::Height(5)});
             layout::EndArea();
         },
         {{0, 0, 50, 25}, {0, 25, 50, 5}}},
        {"without an area controls stack over the screen",
         [&] {
             // The first cell is given its width and the second is not, yet it comes out just as
             // wide.
             layout::Box("", cell, {layout::Width(400), layout::Height(30)});
             layout::Box("", cell, {layout::Height(30)});
         },
         {{0, 0, 400, 30}, {0, 30, 400, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame lays everything out from the start, so replacing the callback is enough to keep
        // the cases apart.
        draw = c.draw;
        Frame();
        EXPECT_EQ(Rects("cell"), c.cells);
    }
}

TEST_F(GuiLayoutTest, AButtonInALayoutClicksWhereItWasPlaced) {
    int clicks = 0;
    draw = [&] {
        layout::BeginArea({100, 100, 200, 100});
        layout::Space(40);
        if (layout::Button("Go", {layout::Height(30)})) ++clicks;
        layout::EndArea();
    };
    // The area starts at y 100 and the space takes 40, so the button covers 140 to 170. A click at
    // 120 falls into the space and one at 160 on the button.
    driver->Click(150, 120);  // above it
    Frame();
    EXPECT_EQ(clicks, 0);
    driver->Click(150, 160);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiLayoutTest, AScrollViewClipsAndScrollsItsContent) {
    const gui::Style cell = Cell();
    gui::Vector2 scroll;
    draw = [&] {
        layout::BeginArea({0, 0, 200, 100});
        // The caller keeps the scroll position: it is passed in and the result is stored back in
        // every pass. Without the assignment the view would return to the start each time.
        scroll = layout::BeginScrollView(scroll, {layout::Width(200), layout::Height(100)});
        for (int i = 0; i < 10; ++i) layout::Box("", cell, {layout::Height(30)});
        layout::EndScrollView();
        layout::EndArea();
    };
    // 300 pixels of content in a 100 pixel view: a vertical bar takes 14 of the width.
    Frame();
    const Rect view{0, 0, 186, 100};
    std::vector<gui::DrawCommand> cells = Commands("cell");
    // Cells start every 30 pixels, so those at 0, 30, 60 and 90 reach into the view, while the
    // fifth would start at 120.
    ASSERT_EQ(cells.size(), 4u);  // the rest lie wholly outside the view and are not drawn
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].rect, (Rect{0, 30.0f * static_cast<float>(i), 186, 30}));
        // The fourth cell runs from 90 to 120 and sticks out of the view. Its rectangle stays
        // whole, and the clip does the cutting.
        EXPECT_EQ(cells[i].clip, view);
    }
    EXPECT_EQ(Rects("verticalScrollbar"), (std::vector<Rect>{{186, 0, 14, 100}}));
    EXPECT_TRUE(Rects("horizontalScrollbar").empty());

    struct Step {
        const char* name;
        std::function<void()> input;
        float scrollY;
        float firstCellY;
    };
    // The steps build on each other's scroll position. The first drawn cell follows from it: at 45
    // the cell at 0 has left the view and the next shows at 30 - 45 = -15; at 200, which is 300 of
    // content less 100 of view, the cell at 180 shows at -20.
    const Step steps[] = {
        {"the wheel over the view scrolls it", [&] { driver->Wheel(50, 50, 0, 45); }, 45, -15},
        {"the wheel elsewhere does not", [&] { driver->Wheel(300, 50, 0, 45); }, 45, -15},
        {"scrolling stops at the end of the content", [&] { driver->Wheel(50, 50, 0, 1000); }, 200, -20},
        {"and at the start", [&] { driver->Wheel(50, 50, 0, -1000); }, 0, 0},
        // The thumb is a third of the bar (33.3 of 100) and travels 66.7 pixels over 200 of scrolling.
        {"dragging the thumb",
         [&] {
             driver->Down(193, 10);
             // A third of 100 pixels is half of the thumb's travel, so it scrolls half of the 200.
             driver->Move(193, 10 + 100.0f / 3);
         },
         100, -10},
        {"a press on the bar beside the thumb pages by one view",
         [&] {
             // Ends the drag held over from the step before. The thumb then covers about 33 to 67
             // of the bar, so the press at 95 is below it and moves the view from 100 by its
             // height of 100, to the end.
             driver->Up(193, 40);
             driver->Down(193, 95);
             driver->Up(193, 95);
         },
         200, -20},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.input();
        Frame();
        // Compared with a tolerance because dragging the thumb works in thirds, which floats
        // cannot hold exactly.
        EXPECT_NEAR(scroll.y, s.scrollY, 1e-3);
        cells = Commands("cell");
        ASSERT_FALSE(cells.empty());
        EXPECT_NEAR(cells.front().rect.y, s.firstCellY, 1e-3);
        for (const auto& c : cells) EXPECT_TRUE(c.rect.Overlaps(view));
    }
}

TEST_F(GuiLayoutTest, ContentWiderThanTheViewGetsAHorizontalBar) {
    const gui::Style cell = Cell();
    gui::Vector2 scroll;
    draw = [&] {
        layout::BeginArea({0, 0, 200, 100});
        scroll = layout::BeginScrollView(scroll, {layout::Width(200), layout::Height(100)});
        // 300 pixels in a 200 wide view leave 100 to scroll, which is where the wheel's 500 stops.
        // The 30 pixel height fits even in the 86 left above the bar, so no vertical bar follows.
        layout::Box("", cell, {layout::Width(300), layout::Height(30)});
        layout::EndScrollView();
        layout::EndArea();
    };
    Frame();
    EXPECT_EQ(Rects("horizontalScrollbar"), (std::vector<Rect>{{0, 86, 200, 14}}));
    EXPECT_TRUE(Rects("verticalScrollbar").empty());
    driver->Wheel(50, 50, 500, 0);
    Frame();
    EXPECT_FLOAT_EQ(scroll.x, 100);
    EXPECT_EQ(Commands("cell").front().rect, (Rect{-100, 0, 300, 30}));
}

TEST_F(GuiLayoutTest, ControlsThatDifferBetweenPassesGetNoRectangle) {
    bool shown = false;
    int extraClicks = 0;
    draw = [&] {
        if (layout::Button("Show", {layout::Height(30)})) shown = true;
        // shown turns true inside the pass that handles the release, so this line then asks for a
        // button its Layout pass never saw. The Repaint has a Layout of its own, which includes
        // Extra, and so the button is drawn in the same frame.
        if (shown && layout::Button("Extra", {layout::Height(30)})) ++extraClicks;
    };
    // The click shows a control the click's Layout pass did not have: no rectangle, no error.
    driver->Click(100, 15);
    Frame();
    EXPECT_TRUE(shown);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_NE(driver->renderer.FindText("Extra"), nullptr);
    // Show is 30 high, so y 50 is past it and lands on Extra.
    driver->Click(100, 50);
    Frame();
    EXPECT_EQ(extraClicks, 1);

    // Repaint drawing other controls than its Layout pass is a mistake of the caller's, reported once.
    draw = [] {
        layout::Button("a");
        // The Layout pass sees only "a". Both "b" and "c" are then unmatched in the Repaint, and
        // still a single error is logged.
        if (gui::Event::current().type == gui::EventType::Repaint) {
            layout::Button("b");
            layout::Button("c");
        }
    };
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("differs between the Layout pass and the Repaint pass"));
}

TEST_F(GuiLayoutTest, AnUnbalancedCallbackIsReportedAndTheNextFrameStartsClean) {
    const gui::Style cell = Cell();
    bool broken = true;
    draw = [&] {
        layout::BeginArea({0, 0, 100, 100});
        layout::Box("", cell, {layout::Height(10)});
        // While broken is set, the area stays open when the callback returns.
        if (!broken) layout::EndArea();
    };
    Frame();
    EXPECT_TRUE(log.Contains("left a group, area or scroll view open"));
    broken = false;
    // Cleared so that the count below speaks for the second frame alone.
    log.Clear();
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The cell sits at the corner of its area and has the full width, so nothing of the area left
    // open has carried over into this frame.
    EXPECT_EQ(Rects("cell"), (std::vector<Rect>{{0, 0, 100, 10}}));
}

}  // namespace
