#include "ui/message_box_queue.h"

#include "data/text/text_table.h"
#include "ui/confirm_dialog.h"
#include "ui/ui_manager.h"

namespace Korvane {

bool MessageBoxQueue::Fill(ConfirmDialog& dialog) {
    if (!staged_) return false;
    Request r = std::move(*staged_);
    staged_.reset();
    // The box on display ends before the new one is applied. A cancel callback of the old box may open a
    // box of its own, which this one replaces in turn.
    for (int i = 0; i < 4 && dialog.GetIsActived(); ++i) dialog.CloseForReplacement();
    const uint64_t box = dialog.BeginBox();
    const SystemMessage& m = r.box;
    dialog.SetIsOnlyConfirm(m.isOnlyConfirm);
    dialog.SetDisableConfirm(r.disableConfirm);
    dialog.SetDisableCancel(r.disableCancel);
    dialog.SetIsTimeStop(m.isTimeStop);
    dialog.ShowMessage(m.message);
    dialog.AddConfirmCB(m.confirmCB);
    dialog.AddCancelCB(m.cancelCB);
    dialog.SetConfirmText(m.confirmBtnName.empty() ? TextTable::GetText(UIManager::TEXT_OK) : m.confirmBtnName);
    dialog.SetCancelText(m.cancelBtnName.empty() ? TextTable::GetText(UIManager::TEXT_CANCEL) : m.cancelBtnName);
    dialog.SetIsHighOrder(m.sortingOrder == ConfirmDialog::HIGH_ORDER);
    dialog.ShowBlackImg(m.showBlackImg);
    dialog.BlurMaskEnable(m.showBlurMask);
    dialog.SetAttachToOverlay(m.attachToOverlay);
    dialog.SetDialogTitle(m.title);
    dialog.SetIsOnlyFork(r.isOnlyFork);
    shown_ = std::move(r.box);
    shownBox_ = box;
    return true;
}

}  // namespace Korvane
