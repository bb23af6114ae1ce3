/*
 * Carries the bar's state into template parts that may be absent. Selection and back state live in
 * the scene objects' own active flags, so without the object they read as false, while the arrow
 * state is a flag stored here.
 */
#include "ui/share_menu.h"

#include "framework/delegate_extended.h"
#include "ui/table_text.h"

namespace Korvane {

bool ShareMenuLabelItem::IsSelected() const {
    const engine::SceneObject* mark = selected.get();
    return mark && mark->activeSelf();
}

void ShareMenuLabelItem::SetIsSelected(bool on) {
    if (engine::SceneObject* mark = selected.get()) mark->SetActive(on);
}

void ShareMenuLabelItem::OnClick() {
    if (DelegateExtended::CheckAllValidity(onClickCallback_)) onClickCallback_.Invoke(this);
}

void ShareMenu::SetTitleText(const std::string& title) {
    if (TableText* t = txTitle.get()) t->SetText(title);
}

bool ShareMenu::IsCanBack() const {
    const engine::SceneObject* back = btnBack.get();
    return back && back->activeSelf();
}

void ShareMenu::SetIsCanBack(bool on) {
    engine::SceneObject* back = btnBack.get();
    if (back && back->activeSelf() != on) back->SetActive(on);
}

void ShareMenu::SetIsShowArrow(bool on) {
    // Stored even when both arrows are absent, so IsShowArrow reports the last request, not what
    // is visible.
    isShowArrow_ = on;
    if (engine::SceneObject* l = arrowL.get()) l->SetActive(on);
    if (engine::SceneObject* r = arrowR.get()) r->SetActive(on);
}

}  // namespace Korvane
