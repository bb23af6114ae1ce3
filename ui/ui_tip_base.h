#pragma once
// Panels and tips. A UIPanel is a sub-panel inside a screen, switched on and off by that screen; the UI
// manager does not know it. A UITipBase is the base of tip screens: small screens that show a text,
// optionally beside another control, and close on their close button, a click on their background or
// Escape. Tips push themselves on the page history when shown and pop themselves when hidden.

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/widgets/image.h"
#include "framework/auto_unload_behaviour.h"
#include "ui/ui_base.h"
#include "ui/ui_delegates.h"

namespace engine::ui {
class RectTransform;
}

namespace Korvane {

class UIPanel : public AutoUnloadBehaviour {
public:
    using VoidDelegate = ui_delegates::VoidDelegate;
    using EventDataDelegate = ui_delegates::EventDataDelegate;

    virtual void ShowPanel();
    virtual void HidePanel();

    // The screen base class's pointer bindings, for the panel's controls.
    virtual void SetClickCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch = false);
    virtual void SetDownCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch = false);
    virtual void SetUpCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch = false);
    virtual void SetPressCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch = false);
    virtual void SetDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool allowMultiTouch = false);
    virtual void SetEndDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool allowMultiTouch = false);
    virtual void SetBeginDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool allowMultiTouch = false);
    virtual void SetDropCB(engine::SceneObject* go, const EventDataDelegate& cb, bool allowMultiTouch = false);
    virtual void SetEnterCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch = false);
    virtual void SetExitCB(engine::SceneObject* go, const VoidDelegate& cb, bool allowMultiTouch = false);
};

class UITipBase : public UIBase {
public:
    // Set in the template; each part is optional.
    engine::Ref<engine::ui::Image> bgMask;
    engine::Ref<engine::SceneObject> bgGO;
    engine::Ref<engine::SceneObject> closeBtn;
    std::string kindID;

    // The manager's tip show calls this before the show.
    void UpdateUIPosition(engine::ui::RectTransform* anchor) { OnUpdateUIPosition(anchor); }

    void Init() override;
    void OnEscClick() override { OnOnlyCloseUI(nullptr); }
    // Drawn on top, OnShowUI, then on the page history unless already on top; no top bar, no mode check.
    void ShowUI(const ShowUIParamsPtr& params) override;
    // The base hide, then OnHideUI at once.
    void HideUI(const HideCallback& callback, UIType type) override;
    using UIBase::ShowUI;

protected:
    void OnOnlyCloseUI(engine::SceneObject* object) override;
    virtual void OnUpdateUIPosition(engine::ui::RectTransform* /*anchor*/) {}
    virtual void OnShowUI(const ShowUIParamsPtr& /*params*/) {}
    virtual void OnHideUI() = 0;

    // Pops the page history when its top is this tip.
    void PopSelfFromHistory();

private:
    void OnClickBg(engine::SceneObject*) { OnOnlyCloseUI(nullptr); }
};

}  // namespace Korvane
