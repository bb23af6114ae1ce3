/*
 * Fits the UI root's rect to the screen, with zero offsets on a plain screen and safe-area offsets
 * on a notched one. The rect transform is cached in Awake and shared by the sizing code. The strip
 * behind the notch survives only the notched branch, and can then be attached to the overlay
 * canvas.
 */
#include "ui/ui_root.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/canvas/screen.h"
#include "framework/debug.h"
#include "ui/overlay_canvas.h"

namespace Korvane {

void UIRoot::Awake() { rectTransform_ = engine::ui::RectTransform::Of(gameObject()); }

void UIRoot::SetUIRootRectTransform(UIRootType type) {
    // Covers a call that comes before Awake has filled the cache.
    if (!rectTransform_) rectTransform_ = engine::ui::RectTransform::Ensure(gameObject());
    const engine::Rect safe = engine::ui::Screen::safeArea();
    const int w = engine::ui::Screen::width();
    const int h = engine::ui::Screen::height();
    Debug::Log(fmt::format("safe area: (x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})\n w,h: {}, {}", safe.x, safe.y,
                           safe.width, safe.height, w, h));
    engine::ui::RectTransform* rt = rectTransform_.get();
    // Every type other than IPHONE_X is treated, and recorded, as NORMAL.
    if (type != UIRootType::IPHONE_X) {
        rt->set_offsetMin({0, 0});
        rt->set_offsetMax({0, 0});
        currentUIRootType = UIRootType::NORMAL;
        engine::Destroy(uiIxBgGo);
        return;
    }
    rt->set_offsetMin({safe.x, safe.y});
    // With a screen height of 1125 and a safe height of 1062, the top offset is (1062 - 1125) *
    // 0.5 = -31.5.
    rt->set_offsetMax({safe.width - static_cast<float>(w), (safe.height - static_cast<float>(h)) * 0.5f});
    currentUIRootType = UIRootType::IPHONE_X;
}

void UIRoot::AttachUIiXBgToOverlay() {
    // Outside play mode the strip stays where the scene put it.
    if (!engine::Application::isPlaying()) return;
    engine::SceneObject* strip = uiIxBgGo.get();
    if (!strip) return;
    if (auto* attach = strip->GetComponent<AttachToOverlayCanvas>()) {
        attach->uiType = UIType::UI_IX_SLIDE_BG;
        attach->Attach(true);
    }
}

}  // namespace Korvane
