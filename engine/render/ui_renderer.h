#pragma once
// The UI's draw pass: the graphics of every canvas in draw order (canvases by sorting order, then the
// hierarchy; see ui/draw_order.h) onto the bound target of a context. Each item is drawn at its screen
// corners (so rotation and scale come for free), in its colour times its tint, at its canvas groups'
// alpha, clipped to the masks above it. Images are drawn simple, sliced, tiled or filled; labels through
// the text engine, their textures kept per label until the text, its settings, fonts, box or scale
// change; the focused input field's selection, pre-edit underline and caret are drawn with its text.
//
// A frame of the screen is every enabled camera that draws to the screen, by depth, each clearing as its
// flags say and drawing its canvases, then the overlay canvases on top. A camera with a target texture
// draws there only when rendered on purpose (Camera::Render). Screen coordinates (the UI's, from the
// bottom left) are stretched onto the target, so a screen image of another size gets the same picture.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/render_context.h"
#include "engine/ui/canvas/draw_order.h"

namespace engine::ui {
class Camera;
class Image;
class InputField;
class Label;
}  // namespace engine::ui

namespace engine::render {

struct TextLayout;

struct DrawStats {
    size_t items = 0;
    size_t images = 0;
    size_t labels = 0;
    size_t labelsRasterised = 0;
    size_t drawCalls = 0;
    size_t clears = 0;  // of the screen
};

class UiRenderer {
public:
    // Installs itself as the cameras' renderer and the UI's text measurer while it lives.
    explicit UiRenderer(RenderContext& context);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The whole screen into the screen target, cleared to `background` when no camera clears it.
    void DrawFrame(Rgba background = {0, 0, 0, 1});
    // The same, but when it would draw what the last frame drew (the same calls on the same textures, on
    // an untouched screen), the last frame stays on the screen undrawn. True when it drew. When nothing
    // that is drawn changed since the last frame (DrawRevision, the fonts, the screen's size, the cameras)
    // and no field is being edited, it does not even walk the draw list (stats() counts no items then).
    bool DrawFrameIfChanged(Rgba background = {0, 0, 0, 1});
    // Something else drew on the screen: the next frame is drawn in full.
    void Invalidate() noexcept { lastValid_ = false; }
    // What the camera shows into its target texture (the screen when it has none), cleared as its flags say.
    void RenderCamera(const ui::Camera& camera);
    // Frees what belongs to objects and assets that are gone; DrawFrame does it itself.
    void EndFrame();

    const DrawStats& stats() const noexcept { return stats_; }
    // The focused input field's caret at the last frame, in screen target pixels (the input method
    // places its candidate window there); none when no field is being edited.
    std::optional<RectF> caret() const noexcept { return caret_; }
    // Whether an input field was being edited at the last frame (the platform's text input is on then).
    bool editing() const noexcept { return editing_; }
    RenderContext& context() noexcept { return context_; }

private:
    struct Mapping;
    // What the last frame was drawn onto.
    struct Screen {
        int width = 0, height = 0;
        uint64_t generation = 0, decodes = 0;
        friend bool operator==(const Screen&, const Screen&) = default;
    };
    // What the last frame's draw list was made from, beside the screen.
    struct Inputs {
        uint64_t revision = 0, fonts = 0;
        int screenWidth = 0, screenHeight = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    // A camera's settings, which are plain fields that no revision counts.
    struct CameraState {
        const ui::Camera* camera = nullptr;
        int cullingMask = 0;
        float depth = 0;
        int clearFlags = 0;
        float background[4] = {};
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0, nearClip = 0, farClip = 0;
        friend bool operator==(const CameraState&, const CameraState&) = default;
    };
    static CameraState StateOf(const ui::Camera& camera);
    Inputs CurrentInputs() const;
    bool SameAsLastFrame(const Inputs& now) const;
    bool DrawScreen(Rgba background, bool keepUnchanged);
    void DrawCameraItems(const ui::Camera* camera, bool overlay, const Mapping& map);
    void DrawItem(const ui::DrawItem& item, const Mapping& map);
    void DrawImage(const ui::Image& image, const ui::DrawItem& item, const Quad& quad, Rgba color, float scale);
    void DrawLabel(const ui::Label& label, const ui::DrawItem& item, const Quad& quad, float scale);
    void DrawFieldOverlay(const ui::InputField& field, const ui::Label& label, const TextLayout& layout,
                          const Quad& quad, float scale, bool before);
    void Clear(const ui::Camera& camera);

    RenderContext& context_;
    Painter* painter_ = nullptr;  // while a pass draws
    std::vector<ui::DrawItem> items_;
    std::vector<ui::Camera*> cameras_;
    PaintList lastList_;
    Screen last_;
    Inputs lastInputs_;
    std::vector<CameraState> lastCameras_;  // every enabled camera of the last frame
    bool lastValid_ = false;
    static constexpr uint64_t kIdleBatch = 16;
    uint64_t idleFrames_ = 0;  // undrawn since the last batch
    const ui::InputField* focused_ = nullptr;
    bool screenPass_ = false;
    bool editing_ = false;
    std::optional<RectF> caret_;
    DrawStats stats_;
};

}  // namespace engine::render
