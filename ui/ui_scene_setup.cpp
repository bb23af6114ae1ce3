/*
 * Builds or finds the UI's lasting scene objects and points their camera-mode canvases at the UI
 * camera. Component types are registered first, then the overlay, the camera and the main canvas
 * are obtained, and the linking comes last because it needs them all. A part that could not be
 * made stays null in the result, so callers must check each pointer.
 */
#include "ui/ui_scene_setup.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/template.h"
#include "ui/overlay_canvas.h"
#include "ui/ui_component_types.h"

namespace Korvane {
namespace {

// The new object is renamed to the name that was searched for, which is what lets a later call
// find it instead of making a second one.
engine::SceneObject* Ensure(const char* name, const char* path) {
    if (engine::SceneObject* existing = engine::FindSceneObject(name)) return existing;
    engine::SceneObject* go = engine::ui::InstantiateTemplate(path);
    if (!go) return nullptr;
    go->set_name(name);
    engine::SceneManager::DontDestroyOnLoad(go);
    return go;
}

void ShowWith(engine::SceneObject* canvasObject, engine::ui::Camera* camera) {
    if (!canvasObject || !camera) return;
    // A canvas in another render mode keeps its own settings.
    if (auto* canvas = canvasObject->GetComponent<engine::ui::Canvas>();
        canvas && canvas->renderMode() == engine::ui::RenderMode::ScreenSpaceCamera)
        canvas->set_worldCamera(camera);
}

}  // namespace

UISceneObjects UISceneSetup::CreatePersistentObjects() {
    // The types have to be in the registry before the templates below are instantiated.
    RegisterUIComponentTypes();
    UISceneObjects objects;
    // The overlay first: the canvas's notch strip takes the overlay canvas when it wakes.
    if (OverlayCanvas::CheckHasInstance(true)) {
        // The lookup is dereferenced without a check, so it relies on CheckHasInstance having just
        // confirmed an instance.
        objects.overlayCanvas = engine::FindObjectOfType<OverlayCanvas>(true)->gameObject();
    } else if (engine::SceneObject* overlay = engine::ui::InstantiateTemplate(OVERLAY_TEMPLATE)) {
        overlay->set_name("OverlayCanvas");
        engine::SceneManager::DontDestroyOnLoad(overlay);
        objects.overlayCanvas = overlay;
    }
    objects.uiCamera = Ensure("UICamera", CAMERA_TEMPLATE);
    objects.canvas = Ensure("Canvas", CANVAS_TEMPLATE);
    engine::ui::Camera* camera = objects.uiCamera ? objects.uiCamera->GetComponent<engine::ui::Camera>() : nullptr;
    ShowWith(objects.canvas, camera);
    ShowWith(objects.overlayCanvas, camera);
    return objects;
}

}  // namespace Korvane
