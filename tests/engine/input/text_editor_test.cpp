// The text editor behind input fields: caret, selection, edits by code point, limit and validation,
// and the input method's composition.
#include "engine/input/text_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/text/utf8.h"

namespace {

using engine::EncodeUtf8;
using engine::input::TextEditor;
using Motion = TextEditor::Motion;

// One scenario: the steps run on the start text, then text, caret and anchor are compared. Both
// positions count code points, so an emoji is one step. They are equal when nothing is selected.
struct Case {
    const char* name;
    std::string start;  // the caret starts at its end
    std::function<void(TextEditor&)> steps;
    std::string text;
    size_t caret, anchor;
};

TEST(TextEditorTest, EditsWorkByCodePointAtTheCaret) {
    // A validator returns the character to insert, or 0 to refuse it. In the calls below a limit
    // of 0 means no limit, and a null validator accepts everything.
    const auto digitsOnly = [](const std::u32string&, size_t, char32_t c) { return c >= '0' && c <= '9' ? c : 0; };
    const std::vector<Case> cases = {
        {"typing appends at the end", "台", [](TextEditor& e) { e.Insert(U"積電", 0, nullptr); }, "台積電", 3, 3},
        {"typing in the middle", "台電",
         [](TextEditor& e) {
             e.Move(Motion::Left, false);
             e.Insert(U"積", 0, nullptr);
         },
         "台積電", 2, 2},
        {"backspace removes one code point, an emoji too", "a😀b",
         [](TextEditor& e) {
             // Puts the caret between the emoji and b, so one deletion has to remove all four
             // UTF-8 bytes of the emoji.
             e.Move(Motion::Left, false);
             e.DeleteBackward();
         },
         "ab", 1, 1},
        {"delete removes the code point after the caret", "漲跌",
         [](TextEditor& e) {
             e.Move(Motion::Home, false);
             e.DeleteForward();
         },
         "跌", 0, 0},
        {"backspace at the start and delete at the end do nothing", "ab",
         [](TextEditor& e) {
             e.DeleteForward();
             e.Move(Motion::Home, false);
             e.DeleteBackward();
         },
         "ab", 0, 0},
        {"shift+left selects, typing replaces the selection", "價格100",
         [](TextEditor& e) {
             // The caret walks from 5 to 2 while the anchor stays at 5. Typing then replaces those
             // three code points and leaves the caret at 2 + 3 = 5.
             e.Move(Motion::Left, true);
             e.Move(Motion::Left, true);
             e.Move(Motion::Left, true);
             e.Insert(U"200", 0, nullptr);
         },
         "價格200", 5, 5},
        {"backspace removes a selection only", "abcdef",
         [](TextEditor& e) {
             // Selects b, c and d. The deletion stops there and does not take the a before the
             // selection as well.
             e.Select(1, 4);
             e.DeleteBackward();
         },
         "aef", 1, 1},
        {"left collapses a selection to its start, right to its end", "abcdef",
         [](TextEditor& e) {
             // A selection made backwards still has 2 as its start and 4 as its end. Right goes to
             // 4 and not one step further.
             e.Select(4, 2);
             e.Move(Motion::Right, false);
         },
         "abcdef", 4, 4},
        {"select all then type", "舊文字",
         [](TextEditor& e) {
             e.SelectAll();
             e.Insert(U"新", 0, nullptr);
         },
         "新", 1, 1},
        {"the limit counts code points and stops typing", "台積", [](TextEditor& e) { e.Insert(U"電ab", 3, nullptr); },
         "台積電", 3, 3},
        {"replacing a selection frees room under the limit", "abc",
         [](TextEditor& e) {
             // With all three code points selected the room left is counted as 3, not 0, so xyz
             // goes in and w is dropped.
             e.Select(0, 3);
             e.Insert(U"xyzw", 3, nullptr);
         },
         "xyz", 3, 3},
        {"the validator refuses characters and the rest still go in", "1",
         [&](TextEditor& e) { e.Insert(U"2a3", 0, digitsOnly); }, "123", 3, 3},
        {"positions are clamped", "ab", [](TextEditor& e) { e.Select(9, 7); }, "ab", 2, 2},
    };
    for (const Case& c : cases) {
        // A new editor for each case, so no selection or composition carries over from the one
        // before.
        TextEditor e;
        e.SetText(c.start);
        c.steps(e);
        EXPECT_EQ(e.Utf8(), c.text) << c.name;
        EXPECT_EQ(e.caret(), c.caret) << c.name;
        EXPECT_EQ(e.anchor(), c.anchor) << c.name;
    }
}

TEST(TextEditorTest, TheCompositionShowsInPlaceOfTheSelectionUntilCommitted) {
    TextEditor e;
    e.SetText("搜尋股票");
    // Selects the last two code points, the part that the composition covers on screen.
    e.Select(2, 4);
    e.SetComposition(U"台積", 1);
    EXPECT_EQ(EncodeUtf8(e.Displayed()), "搜尋台積");
    // The composition begins at 2 and its own caret is 1 inside it, so the shown caret is 3.
    EXPECT_EQ(e.displayedCaret(), 3u);
    EXPECT_EQ(e.compositionStart(), 2u);
    EXPECT_EQ(e.Utf8(), "搜尋股票");  // not part of the text until committed
    e.ClearComposition();
    // Clearing the composition brought the selection back into play, so this insert replaces it:
    // the caret ends at 2 + 3 = 5.
    e.Insert(U"台積電", 0, nullptr);
    EXPECT_EQ(e.Utf8(), "搜尋台積電");
    EXPECT_EQ(e.displayedCaret(), 5u);
}

}  // namespace
