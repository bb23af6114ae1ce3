// The UI manager's message boxes: staging a box, filling the dialog with it and the player's answers.
#include "data/text/text_table.h"
#include "model/tutorial/tutorial_popup.h"
#include "protocol/system_message_box.h"
#include "ui/confirm_dialog.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

struct FillToken {
    int id = 1;
};

}  // namespace

void UIManager::ShowSystemMessage(std::string message, bool isOnlyConfirm, ConfirmCB confirmCB, bool isTimeStop,
                                  CancelCB cancelCB, std::string confirmBtnName, std::string cancelBtnName,
                                  bool showBlackImg, bool showBlurMask, bool attachToOverlay) {
    MessageBoxRequest r;
    r.title = TextTable::GetText(SYSTEM_TIP_TITLE);
    r.message = std::move(message);
    r.isOnlyConfirm = isOnlyConfirm;
    r.confirmCB = std::move(confirmCB);
    r.isTimeStop = isTimeStop;
    r.cancelCB = std::move(cancelCB);
    r.confirmBtnName = std::move(confirmBtnName);
    r.cancelBtnName = std::move(cancelBtnName);
    r.isHighOrder = true;
    r.showBlackImg = showBlackImg;
    r.showBlurMask = showBlurMask;
    r.attachToOverlay = attachToOverlay;
    ShowMessageBox(std::move(r));
}

void UIManager::ShowMessageBox(std::string message, const std::string& titleID, bool isOnlyConfirm, ConfirmCB confirmCB,
                               bool isTimeStop, CancelCB cancelCB, std::string confirmBtnName,
                               std::string cancelBtnName, bool showBlackImg, bool showBlurMask, bool attachToOverlay,
                               bool isOnlyFork) {
    MessageBoxRequest r;
    r.title = TextTable::GetText(titleID);
    r.message = std::move(message);
    r.isOnlyConfirm = isOnlyConfirm;
    r.confirmCB = std::move(confirmCB);
    r.isTimeStop = isTimeStop;
    r.cancelCB = std::move(cancelCB);
    r.confirmBtnName = std::move(confirmBtnName);
    r.cancelBtnName = std::move(cancelBtnName);
    r.showBlackImg = showBlackImg;
    r.showBlurMask = showBlurMask;
    r.attachToOverlay = attachToOverlay;
    r.isOnlyFork = isOnlyFork;
    ShowMessageBox(std::move(r));
}

void UIManager::ShowDisableConfirmMessageBox(std::string message, const std::string& titleID, ConfirmCB confirmCB,
                                             std::string confirmBtnName, bool showBlackImg, bool showBlurMask,
                                             bool attachToOverlay) {
    MessageBoxRequest r;
    r.title = TextTable::GetText(titleID);
    r.message = std::move(message);
    r.isOnlyConfirm = true;
    r.disableConfirm = true;
    r.confirmCB = std::move(confirmCB);
    r.confirmBtnName = std::move(confirmBtnName);
    r.showBlackImg = showBlackImg;
    r.showBlurMask = showBlurMask;
    r.attachToOverlay = attachToOverlay;
    ShowMessageBox(std::move(r));
}

void UIManager::ShowMessageBox(MessageBoxRequest r) {
    r.record = SystemMessage{
        r.title,          r.message,         r.isOnlyConfirm,
        r.confirmCB,      r.isTimeStop,      r.cancelCB,
        r.confirmBtnName, r.cancelBtnName,   r.showBlackImg,
        r.showBlurMask,   r.attachToOverlay, r.isHighOrder ? ConfirmDialog::HIGH_ORDER : ConfirmDialog::NORMAL_ORDER};
    if (r.confirmBtnName.empty()) r.confirmBtnName = TextTable::GetText(TEXT_OK);
    if (r.cancelBtnName.empty()) r.cancelBtnName = TextTable::GetText(TEXT_CANCEL);
    staged_ = std::move(r);
    GetUI(UIType::UI_CONFIREM_DIALOG,
          GetScriptCallback::Make(
              this, [this](UIBase* ui) { FillMessageBox(ui); }, FillToken{}),
          false);
}

void UIManager::FillMessageBox(UIBase* ui) {
    auto* dialog = dynamic_cast<ConfirmDialog*>(ui);
    if (!dialog || !staged_) return;
    MessageBoxRequest r = std::move(*staged_);
    staged_.reset();
    // The box on display ends before the new one is applied. A cancel callback of the old box may open a
    // box of its own, which this one replaces in turn.
    for (int i = 0; i < 4 && dialog->GetIsActived(); ++i) dialog->CloseForReplacement();
    const uint64_t box = dialog->BeginBox();
    dialog->SetIsOnlyConfirm(r.isOnlyConfirm);
    dialog->SetDisableConfirm(r.disableConfirm);
    dialog->SetDisableCancel(r.disableCancel);
    dialog->SetIsTimeStop(r.isTimeStop);
    dialog->ShowMessage(r.message);
    dialog->AddConfirmCB(r.confirmCB);
    dialog->AddCancelCB(r.cancelCB);
    dialog->SetConfirmText(r.confirmBtnName);
    dialog->SetCancelText(r.cancelBtnName);
    dialog->SetIsHighOrder(r.isHighOrder);
    dialog->ShowBlackImg(r.showBlackImg);
    dialog->BlurMaskEnable(r.showBlurMask);
    dialog->SetAttachToOverlay(r.attachToOverlay);
    dialog->SetDialogTitle(r.title);
    dialog->SetIsOnlyFork(r.isOnlyFork);
    shownMessage_ = std::move(r.record);
    shownBox_ = box;
    ShowUI(UIType::UI_CONFIREM_DIALOG);
}

void UIManager::HideMessageBox() {
    if (UIBase* ui = FindUI(UIType::UI_CONFIREM_DIALOG); ui && ui->GetIsActived()) ui->OnEscClick();
}

void UIManager::OnMessageBoxClosed(uint64_t box) {
    if (box == shownBox_) shownMessage_.reset();
}

bool UIManager::ConfirmSystemMessage() {
    auto* dialog = dynamic_cast<ConfirmDialog*>(FindUI(UIType::UI_CONFIREM_DIALOG));
    if (!dialog || !dialog->GetIsActived()) {
        shownMessage_.reset();
        return false;
    }
    dialog->ConfirmPath();
    return true;
}

bool UIManager::CancelSystemMessage() {
    auto* dialog = dynamic_cast<ConfirmDialog*>(FindUI(UIType::UI_CONFIREM_DIALOG));
    if (!dialog || !dialog->GetIsActived()) {
        shownMessage_.reset();
        return false;
    }
    dialog->CancelPath();
    return true;
}

}  // namespace Korvane

namespace Korvane::SystemMessageBox {

void Show(std::string message, bool isOnlyConfirm, Callback<> confirmCB, bool isTimeStop, Callback<> cancelCB,
          std::string confirmBtnName, std::string cancelBtnName, bool showBlackImg, bool showBlurMask,
          bool attachToOverlay) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowSystemMessage(std::move(message), isOnlyConfirm, std::move(confirmCB), isTimeStop, std::move(cancelCB),
                          std::move(confirmBtnName), std::move(cancelBtnName), showBlackImg, showBlurMask,
                          attachToOverlay);
}

}  // namespace Korvane::SystemMessageBox

void TutorialPopup::Show() {
    if (auto* ui = Korvane::UIManager::Instance()) ui->ShowUI(Korvane::UIType::UI_TUTORIAL);
}
