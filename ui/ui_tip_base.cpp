/*
 * Implements the switching and pointer bindings of panels and the open and close path of tips. A
 * tip's close button, background click and Escape all meet in OnOnlyCloseUI, which asks the UI
 * manager to hide the tip by its uiType. Showing runs the other way: the tip activates itself,
 * lets the derived class fill it, and then enters the page history.
 */
#include "ui/ui_tip_base.h"

#include "ui/event_trigger_listener.h"
#include "ui/ui_manager.h"

namespace Korvane {

// ---- UIPanel --------------------------------------------------------------------------------------------

void UIPanel::ShowPanel() {
    // The state is checked first, so showing a visible panel does not call SetActive again.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void UIPanel::HidePanel() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// This and the bindings below differ only in the listener member they name, which selects the
// event that cb is bound to. The flag m is the header's allowMultiTouch.
void UIPanel::SetClickCB(engine::SceneObject* go, const VoidDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onClick, go, cb, m);
}
void UIPanel::SetDownCB(engine::SceneObject* go, const VoidDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onDown, go, cb, m);
}
void UIPanel::SetUpCB(engine::SceneObject* go, const VoidDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onUp, go, cb, m);
}
void UIPanel::SetPressCB(engine::SceneObject* go, const VoidDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onPress, go, cb, m);
}
void UIPanel::SetDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onDrag, go, cb, m);
}
void UIPanel::SetEndDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onEndDrag, go, cb, m);
}
void UIPanel::SetBeginDragCB(engine::SceneObject* go, const EventDataDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onBeginDrag, go, cb, m);
}
void UIPanel::SetDropCB(engine::SceneObject* go, const EventDataDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onDrop, go, cb, m);
}
void UIPanel::SetEnterCB(engine::SceneObject* go, const VoidDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onEnter, go, cb, m);
}
void UIPanel::SetExitCB(engine::SceneObject* go, const VoidDelegate& cb, bool m) {
    EventTriggerListener::Bind(&EventTriggerListener::onExit, go, cb, m);
}

// ---- UITipBase -------------------------------------------------------------------------------------------

void UITipBase::Init() {
    // Set for every tip, so a derived Init that does not call this one loses both the flag and the
    // close bindings.
    dontUnloadTexture = true;
    // Both controls are optional in the template; one that is missing is simply not bound.
    if (engine::SceneObject* close = closeBtn.get())
        SetClickCB(close, VoidDelegate::Make(
                              this, [this](engine::SceneObject* o) { OnOnlyCloseUI(o); }, 1));
    if (engine::SceneObject* bg = bgGO.get()) SetClickCB(bg, VoidDelegate::Bind(this, &UITipBase::OnClickBg));
}

void UITipBase::OnOnlyCloseUI(engine::SceneObject*) {
    // The argument is not used, which is why Escape and the background click can pass null. Hiding
    // goes through the manager, so uiType must be this tip's own type.
    if (UIManager* ui = UIManager::Instance()) ui->HideUI(uiType);
}

// The order matters: the object is active and drawn last among its siblings before OnShowUI runs,
// so the derived class works on a live object. The history entry follows, once the content is set.
void UITipBase::ShowUI(const ShowUIParamsPtr& params) {
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    OnShowUI(params);
    if (UIManager* ui = UIManager::Instance()) ui->PushPage(uiType);
}

void UITipBase::HideUI(const HideCallback& callback, UIType type) {
    UIBase::HideUI(callback, type);
    // Runs as soon as the base hide returns, without waiting for the callback.
    OnHideUI();
}

void UITipBase::PopSelfFromHistory() {
    if (UIManager* ui = UIManager::Instance()) ui->PopPage(uiType);
}

}  // namespace Korvane
