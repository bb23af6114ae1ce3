#pragma once
// Canvases: the roots of drawn UI. A root canvas (one with no canvas above it) sizes and places its rect
// from the screen, or from its camera in ScreenSpaceCamera mode, with the scale its CanvasScaler computes:
// in ScreenSpaceOverlay mode (and ScreenSpaceCamera without a camera) its world space is the screen's
// pixels. Canvases draw by (overlay above camera canvases; camera depth; sorting layer; sorting order);
// a nested canvas sorts on its own only with overrideSorting, else it draws in its parent's hierarchy order.
// A disabled canvas hides its subtree. CanvasGroup fades, disables and lets clicks through whole subtrees.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_traits.h"
#include "engine/core/math.h"
#include "engine/ui/canvas/camera.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM(RenderMode, "RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class CanvasScaler;

class Canvas : public Component {
public:
    RenderMode renderMode() const noexcept { return renderMode_; }
    void set_renderMode(RenderMode m);
    Camera* worldCamera() const noexcept { return worldCamera_.get(); }
    void set_worldCamera(Camera* c);
    float planeDistance() const noexcept { return planeDistance_; }
    void set_planeDistance(float d);
    // Sorts only a root or an overriding canvas; others draw with their sorting canvas.
    int sortingOrder() const noexcept { return sortingOrder_; }
    void set_sortingOrder(int order);
    bool overrideSorting() const noexcept { return overrideSorting_; }
    void set_overrideSorting(bool on);
    const std::string& sortingLayerName() const noexcept { return sortingLayerName_; }
    void set_sortingLayerName(std::string name);
    // The layer's place in the sorting-layer list (unknown names count as "Default").
    int sortingLayerValue() const;
    // Used when no CanvasScaler sits on the canvas.
    float scaleFactor() const noexcept;
    void set_scaleFactor(float s);
    // A sprite pixel covers this over the sprite's pixelsPerUnit UI units (sliced borders and tiles).
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void set_referencePixelsPerUnit(float v);
    bool pixelPerfect = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The nearest enabled canvas above this one; null for a root.
    Canvas* parentCanvas() const;
    // The canvas that sorts this one: itself when root or overriding, else its parent's sorting canvas.
    const Canvas* sortingCanvas() const;
    // The camera events on this canvas are seen through; null for an overlay canvas.
    Camera* eventCamera() const;

    // The nearest enabled canvas on the object or above it.
    static Canvas* Of(const SceneObject* go);
    // Places every root canvas and runs the layout rebuild now (as the frame's UI pass does).
    static void ForceUpdateCanvases();
    // Every enabled root canvas placed for the screen (each frame's first pass).
    static void PlaceAll();
    // Enabled canvases, in the order they were enabled.
    static std::vector<Canvas*> allCanvases();
    // The sorting layers by name, back to front; "Default" is always there (first unless listed).
    static void SetSortingLayers(std::vector<std::string> names);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sizes and places a root canvas's rect from the screen (no-op for nested and world-space canvases).
    void UpdatePlacement();

private:
    void Place(Vector2 screen);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    // Both asked every frame: kept while nothing drawn changes (DrawRevision).
    mutable uint64_t rootKnownAt_ = ~uint64_t{0};
    mutable bool root_ = false;
    struct Placement {
        Vector2 screen;
        float scale = 0;
        const Camera* camera = nullptr;
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0, planeDistance = 0;
        bool operator==(const Placement&) const = default;
    };
    uint64_t placedAt_ = ~uint64_t{0};
    Placement placed_;
    const CanvasScaler* placedScaler_ = nullptr;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: match the width, 1: the height
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;
    float referencePixelsPerUnit = 100;

    // The scale the canvas gets for the current screen, or for a screen of that size.
    float ComputeScaleFactor() const;
    float ComputeScaleFactor(Vector2 screen) const;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Memo {
        float kx = -1, ky = -1, match = -1, scale = 1;
    };
    mutable Memo memo_;
};
ENGINE_ENUM(CanvasScaler::ScaleMode, "CanvasScaler.ScaleMode", ConstantPixelSize, ScaleWithScreenSize,
            ConstantPhysicalSize)
ENGINE_ENUM(CanvasScaler::ScreenMatchMode, "CanvasScaler.ScreenMatchMode", MatchWidthOrHeight, Expand, Shrink)
ENGINE_ENUM(CanvasScaler::Unit, "CanvasScaler.Unit", Centimeters, Millimeters, Inches, Points, Picas)

class CanvasGroup : public Component {
public:
    float alpha() const noexcept { return alpha_; }
    void set_alpha(float a);
    // The groups above this one count no more (for alpha, interaction and ray casts).
    bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool on);
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the enabled groups' alphas from the object up (to the first that ignores its parents).
    static float EffectiveAlpha(const SceneObject* go);
    // False when an enabled group from the object up (to the first that ignores its parents) says so.
    static bool AllowsInteraction(const SceneObject* go);
    static bool BlocksRaycasts(const SceneObject* go);

private:
    float alpha_ = 1;
    bool ignoreParentGroups_ = false;
};

// Marks a canvas as taking pointer events; a disabled one keeps its canvas out of ray casts. Canvases
// without one take part as well.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
