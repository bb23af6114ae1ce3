#pragma once
// A fresh engine with a 1080 x 1920 screen, and helpers that build UI objects.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/native/device.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine_fixture.h"

namespace testing_support {

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::DeviceInfo d = engine::Device();
        d.screenWidth = 1080;
        d.screenHeight = 1920;
        d.safeArea = {0, 0, 1080, 1920};
        d.dpi = 440;
        engine::SetDevice(d);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::ResetDevice();
    }

    // A screen-filling overlay canvas and an event system.
    static engine::SceneObject* MakeCanvas(const std::string& name = "Canvas") {
        if (!engine::ui::EventSystem::current())
            engine::SceneObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* go = engine::SceneObject::Create(name);
        go->AddComponent<engine::ui::Canvas>();
        return go;
    }

    // A UI object centred on its parent at `pos`, of `size`.
    static engine::SceneObject* MakeUI(const std::string& name, engine::SceneObject* parent, engine::Vector2 pos = {},
                                       engine::Vector2 size = {100, 100}) {
        auto* go = engine::SceneObject::Create(name, parent);
        auto* r = engine::ui::RectTransform::Ensure(go);
        r->set_anchoredPosition(pos);
        r->set_sizeDelta(size);
        return go;
    }

    // The same with an image (a ray-cast target).
    static engine::SceneObject* MakeImage(const std::string& name, engine::SceneObject* parent,
                                          engine::Vector2 pos = {}, engine::Vector2 size = {100, 100}) {
        auto* go = MakeUI(name, parent, pos, size);
        go->AddComponent<engine::ui::Image>();
        return go;
    }

    static engine::ui::RectTransform* Rect(engine::SceneObject* go) { return engine::ui::RectTransform::Of(go); }
};

}  // namespace testing_support
