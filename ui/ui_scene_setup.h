#pragma once
// The objects the UI needs in the scene, from their templates: "Canvas" (a camera canvas with its scaler
// and the UI root, under which every screen is placed), "UICamera" (the camera that shows it) and the
// overlay canvas above every screen. They are kept across scene loads, as the UI manager is. The entry
// scene builds them before the UI manager is first used.

namespace engine {
class SceneObject;
}

namespace Korvane {

struct UISceneObjects {
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* uiCamera = nullptr;
    engine::SceneObject* overlayCanvas = nullptr;
};

class UISceneSetup {
public:
    static constexpr const char* CANVAS_TEMPLATE = "Prefabs/UI/System/Canvas";
    static constexpr const char* CAMERA_TEMPLATE = "Prefabs/UI/System/UICamera";
    static constexpr const char* OVERLAY_TEMPLATE = "Prefabs/UI/System/OverlayCanvas";

    // Instantiates the three (the ones already in the scene are kept) and links the canvases to the camera.
    static UISceneObjects CreatePersistentObjects();
};

}  // namespace Korvane
