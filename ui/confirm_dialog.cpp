/*
 * Runs a confirm box whose buttons act at the end of the frame, not inside the click. A click or
 * Escape goes through Defer, which waits and then takes the confirm, cancel or close path. The
 * callbacks sit in two pairs, A and B; running one half of a pair discards the other, and B is
 * tried only when the wanted half of A is not live. ShowUI applies the box's flags and HideUI
 * reverses them. box_ ties a pending click to the box it was made on.
 */
#include "ui/confirm_dialog.h"

#include "engine/core/method_table.h"
#include "engine/ui/widgets/animator.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/tweens/tween_animation.h"
#include "framework/delegate_extended.h"
#include "framework/time_manager.h"
#include "ui/common_func_device.h"
#include "ui/overlay_canvas.h"
#include "ui/table_text.h"

namespace Korvane {
namespace {

struct EmptyHandlerToken {
    int id = 1;
};

// Decides whether a slot counts as filled when a path looks for a callback to run.
bool Live(const Callback<>& cb) { return DelegateExtended::CheckAllValidity(cb); }

// Runs the callback when it is live, its pair emptied first: the callback may open the next box.
bool RunSlot(Callback<>& run, Callback<>& partner) {
    // False leaves both slots untouched and tells the caller to try the next pair.
    if (!Live(run)) return false;
    const Callback<> cb = std::move(run);
    run = {};
    partner = {};
    cb.Invoke();
    return true;
}

void Unpause() {
    if (TimeManager::CheckHasInstance()) TimeManager::Instance()->Unpause(ConfirmDialog::TIME_FLAG);
}

}  // namespace

const engine::MethodTable* ConfirmDialog::GetMethodTable() const {
    using M = engine::MethodTable;
    // Built once and chained to the base class's table, so names not listed here can still be
    // found there.
    static const M table(UIBase::GetMethodTable(), {M::Member("OnClickConfirm", &ConfirmDialog::OnClickConfirm),
                                                    M::Member("OnClickCancel", &ConfirmDialog::OnClickCancel),
                                                    M::Member("OnClickClose", &ConfirmDialog::OnClickClose)});
    return &table;
}

void ConfirmDialog::Init() {
    uiType = UIType::UI_CONFIREM_DIALOG;
    uiMode = UIMode::ALAWAYS_KEEP | UIMode::KEEP_RESOURCE_AFTER_HIDING | UIMode::EXCLUDE_FROM_SHARE_TITLE;
    SetClickCB(ConfirmBtn.get(), VoidDelegate::Bind(this, &ConfirmDialog::OnClickConfirm));
    SetClickCB(CancelBtn.get(), VoidDelegate::Bind(this, &ConfirmDialog::OnClickCancel));
    SetClickCB(closeBtn.get(), VoidDelegate::Bind(this, &ConfirmDialog::OnClickClose));
    // Looked up here, so SetIsHighOrder has no effect before Init has run.
    orderCanvas_ = GetComponent<engine::ui::Canvas>();
}

// ---- Contents ------------------------------------------------------------------------------------------

void ConfirmDialog::SetConfirmText(const std::string& text) {
    if (TableText* t = ConfirmTxt.get()) t->SetText(text);
}
void ConfirmDialog::SetCancelText(const std::string& text) {
    if (TableText* t = CancelTxt.get()) t->SetText(text);
}
void ConfirmDialog::SetDialogTitle(const std::string& text) {
    if (TableText* t = TxTittle.get()) t->SetText(text);
}
void ConfirmDialog::ShowMessage(const std::string& msg) {
    if (TableText* t = TxMessage.get()) t->SetText(msg);
}

void ConfirmDialog::SetIsHighOrder(bool high) {
    if (engine::ui::Canvas* c = orderCanvas_.get()) c->set_sortingOrder(high ? HIGH_ORDER : NORMAL_ORDER);
}

// True paints the background black and switches its tween manager off, so the tweens do not work
// against the fixed colour. False only switches the manager on again and leaves the colour alone.
void ConfirmDialog::ShowBlackImg(bool value) {
    if (value)
        if (engine::ui::Image* bk = imgBK.get()) bk->set_color(engine::ui::Color::black());
    if (engine::ui::TweenVisualManager* t = tweenManagerBK.get()) t->set_enabled(!value);
}

// The first callback added goes to slot A, the next to B, and a further one replaces B. An empty
// callback is stored as a handler that hides the box, so its slot still counts as taken and the
// confirm and cancel halves stay lined up. AddCancelCB follows the same rule.
void ConfirmDialog::AddConfirmCB(const ConfirmCB& cb) {
    const ConfirmCB added = cb ? cb
                               : ConfirmCB::Make(
                                     this, [this] { EmptyHandler(); }, EmptyHandlerToken{});
    (confirmCallbackA_ ? confirmCallbackB_ : confirmCallbackA_) = added;
}

void ConfirmDialog::AddCancelCB(const CancelCB& cb) {
    const CancelCB added = cb ? cb
                              : CancelCB::Make(
                                    this, [this] { EmptyHandler(); }, EmptyHandlerToken{});
    (cancelCallbackA_ ? cancelCallbackB_ : cancelCallbackA_) = added;
}

void ConfirmDialog::EmptyHandler() {
    if (UIManager::CheckHasInstance()) UIManager::Instance()->HideMessageBox();
}

void ConfirmDialog::EnableButton(engine::SceneObject* button, bool enable) {
    if (!button) return;
    auto* b = button->GetComponent<engine::ui::Button>();
    if (!b) return;
    // The interactable flag and the animator trigger are set together, so the button's look
    // follows its state.
    b->set_interactable(enable);
    if (engine::ui::Animator* animator = b->animator())
        animator->SetTrigger(enable ? b->animationTriggers.normalTrigger : b->animationTriggers.disabledTrigger);
}

// ---- Show and hide -----------------------------------------------------------------------------------------

void ConfirmDialog::ShowUI() {
    // The flag-controlled changes below are reversed in HideUI by testing the same flags again, so
    // a flag must not change while the box is up.
    if (isOnlyConfirm_)
        if (engine::SceneObject* cancel = CancelBtn.get()) cancel->SetActive(false);
    if (disableConfirm_) EnableButton(ConfirmBtn.get(), false);
    if (disableCancel_) EnableButton(CancelBtn.get(), false);
    if (isTimeStop_)
        if (TimeManager* tm = TimeManager::Instance()) tm->Pause(TIME_FLAG);
    if (attachToOverlay_) CommonFunc::AttachToOverlayCanvas(gameObject(), UIType::UI_CONFIREM_DIALOG);
    // Puts the message back at its anchor, so an offset left from an earlier showing does not
    // carry over.
    if (TableText* msg = TxMessage.get())
        if (auto* rt = engine::ui::RectTransform::Of(msg->gameObject())) rt->set_anchoredPosition3D({0, 0, 0});
    UIBase::ShowUI();
}

void ConfirmDialog::HideUI(const HideCallback& callback, UIType type) {
    if (isOnlyConfirm_)
        if (engine::SceneObject* cancel = CancelBtn.get()) cancel->SetActive(true);
    if (disableConfirm_) EnableButton(ConfirmBtn.get(), true);
    if (disableCancel_) EnableButton(CancelBtn.get(), true);
    if (isTimeStop_) Unpause();
    // The parts go back to the dialog before the base class hides it.
    if (attachToOverlay_ && OverlayCanvas::CheckHasInstance())
        OverlayCanvas::Instance()->ReturnChildToUI(UIType::UI_CONFIREM_DIALOG);
    UIBase::HideUI(callback, type);
    if (UIManager* ui = UIManager::CheckHasInstance() ? UIManager::Instance() : nullptr) {
        ui->RemoveUIFromHistory(UIType::UI_CONFIREM_DIALOG);
        // Reported last, after the base class has hidden the box and it has left the history; the
        // id tells the manager which box closed.
        ui->OnMessageBoxClosed(box_);
    }
}

// ---- The three paths ---------------------------------------------------------------------------------------

void ConfirmDialog::RunConfirmSlot() {
    // The "||" stops at the first slot that runs, so one click runs at most one callback.
    RunSlot(confirmCallbackA_, cancelCallbackA_) || RunSlot(confirmCallbackB_, cancelCallbackB_);
}

void ConfirmDialog::RunCancelSlot() {
    RunSlot(cancelCallbackA_, confirmCallbackA_) || RunSlot(cancelCallbackB_, confirmCallbackB_);
}

void ConfirmDialog::ConfirmPath() {
    // Hidden before the callback runs, so a box opened by the callback is not closed by this call.
    if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIType::UI_CONFIREM_DIALOG);
    RunConfirmSlot();
    Unpause();
}

void ConfirmDialog::CancelPath() {
    // The base version is named explicitly: this class's own OnOnlyCloseUI calls CancelPath and
    // would recurse.
    UIBase::OnOnlyCloseUI(nullptr, 0);
    RunCancelSlot();
}

void ConfirmDialog::ClosePath() {
    // A box with only a confirm button ignores the close button and Escape; it has to be
    // confirmed.
    if (isOnlyConfirm_) return;
    // No callback runs in this branch. Pair A is dropped if its cancel half is live, otherwise B,
    // so two closes in a row can use up both pairs.
    if (isOnlyFork_) {
        // Such a box forgets its current pair and stays up.
        if (Live(cancelCallbackA_)) {
            cancelCallbackA_ = confirmCallbackA_ = {};
        } else {
            cancelCallbackB_ = confirmCallbackB_ = {};
        }
        return;
    }
    CancelPath();
}

void ConfirmDialog::CloseForReplacement() {
    // Unlike ClosePath, this does close such boxes, but their callbacks are removed first and do
    // not run. Any other box being replaced counts as cancelled, so its cancel callback runs.
    if (isOnlyConfirm_ || isOnlyFork_) {
        RemoveConfirmCB();
        RemoveCancelCB();
        UIBase::OnOnlyCloseUI(nullptr, 0);
        return;
    }
    CancelPath();
}

void ConfirmDialog::OnOnlyCloseUI(engine::SceneObject*) { CancelPath(); }

void ConfirmDialog::OnEscClick() { Defer(Path::Close); }

void ConfirmDialog::OnClickConfirm(engine::SceneObject*) {
    // A confirm button that is not interactable does not act.
    if (engine::SceneObject* go = ConfirmBtn.get())
        if (auto* b = go->GetComponent<engine::ui::Button>(); b && !b->IsInteractable()) return;
    Defer(Path::Confirm);
}
void ConfirmDialog::OnClickCancel(engine::SceneObject*) { Defer(Path::Cancel); }
void ConfirmDialog::OnClickClose(engine::SceneObject*) { Defer(Path::Close); }

void ConfirmDialog::Defer(Path path) {
    if (!gameObject()->activeInHierarchy()) return;
    // box_ is copied at the moment of the click, to be compared with the current value once the
    // frame ends.
    StartCoroutine(AtEndOfFrame(engine::Ref<ConfirmDialog>(this), box_, path));
}

// The parameters are taken by value so that they live in the coroutine's frame across the wait;
// the dialog is fetched from its Ref again afterwards because it may have been destroyed
// meanwhile. If box 7 is clicked and box 8 is up by the end of the frame, the ids differ and the
// click is dropped.
engine::Routine ConfirmDialog::AtEndOfFrame(engine::Ref<ConfirmDialog> dialog, uint64_t box, Path path) {
    co_yield engine::WaitEndOfFrame;
    ConfirmDialog* d = dialog.get();
    // The box that was clicked is gone: a click never acts for the box that replaced it.
    if (!d || d->box_ != box) co_return;
    switch (path) {
        case Path::Confirm:
            d->ConfirmPath();
            break;
        case Path::Cancel:
            d->CancelPath();
            break;
        case Path::Close:
            d->ClosePath();
            break;
    }
}

// ---- SystemMessageDialog ------------------------------------------------------------------------------------

void SystemMessageDialog::ShowMessage(const std::string& msg) {
    // The object is made active before its text is set, and it is shown even when there is no text
    // component.
    gameObject()->SetActive(true);
    if (TableText* t = txMessage.get()) t->SetText(msg);
}

void SystemMessageDialog::HideMessage() { gameObject()->SetActive(false); }

engine::Routine SystemMessageDialog::LaterShow() { co_yield engine::WaitOneFrame; }

}  // namespace Korvane
