#pragma once
// The GUI's process-wide state, shared by the controls, the layout and the pass runner. Internal.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/gui/gui_event.h"
#include "engine/ui/gui/gui_renderer.h"
#include "engine/ui/gui/gui_style.h"
#include "engine/ui/gui/layout_tree.h"

namespace engine::gui::detail {

// One callback's layout: the tree of its last Layout pass, and where the passes after it have got to.
struct LayoutState {
    struct Cursor {
        LayoutNode* group;
        size_t next;
    };

    LayoutNode root;  // a vertical group over the screen
    std::vector<std::unique_ptr<LayoutNode>> areas;
    std::vector<Rect> areaRects;

    std::vector<LayoutNode*> building;  // Layout pass: the groups being recorded into
    std::vector<Cursor> cursors;        // other passes: the groups being walked
    size_t nextArea = 0;
    LayoutNode dummy;  // handed out for groups past a difference between the passes
};

struct ClipFrame {
    Rect clip;       // screen coordinates
    Vector2 origin;  // screen position of the local (0, 0)
    bool scrollView = false;
};

struct GuiState {
    Event event;
    bool inPass = false;
    int nextControlId = 1;
    int hotControl = 0;
    int keyboardControl = 0;
    float dragGrab = 0;  // where the held thumb was grabbed, along its axis
    Skin defaultSkin = Skin::MakeDefault();
    Skin* skin = nullptr;
    Color color, backgroundColor, contentColor;
    bool changed = false;
    std::vector<ClipFrame> clips;
    LayoutState* layout = nullptr;  // the running callback's
    Renderer* renderer = nullptr;
    Vector2 screen;
    Vector2 pointer;
    bool pointerHeld = false;
    bool reportedMismatch = false;  // one error per pass is enough
};

GuiState& State();
Vector2 Measure(std::string_view text, int fontSize, float wrapWidth);
// Whether the current event's pointer is over `rect` (local) and inside the clip.
bool MouseOver(const Rect& rect);
void ReportMismatch(std::string_view what);

}  // namespace engine::gui::detail
