#include "ui/ui_manager.h"

#include <utility>

#include "data/text/text_table.h"
#include "framework/delegate_extended.h"
#include "model/tutorial/tutorial_popup.h"
#include "protocol/system_message_box.h"

namespace Korvane {

void UIManager::ShowSystemMessage(std::string message, bool isOnlyConfirm, ConfirmDialog::ConfirmCB cb, bool isTimeStop,
                                  ConfirmDialog::CancelCB cancelCB, std::string confirmBtnName,
                                  std::string cancelBtnName, bool showBlackImg, bool showBlurMask,
                                  bool attachToOverlay) {
    SystemMessage box;
    box.title = TextTable::GetText(SYSTEM_TIP_TITLE);
    box.message = std::move(message);
    box.isOnlyConfirm = isOnlyConfirm;
    box.confirmCB = std::move(cb);
    box.isTimeStop = isTimeStop;
    box.cancelCB = std::move(cancelCB);
    box.confirmBtnName = std::move(confirmBtnName);
    box.cancelBtnName = std::move(cancelBtnName);
    box.showBlackImg = showBlackImg;
    box.showBlurMask = showBlurMask;
    box.attachToOverlay = attachToOverlay;
    shown_ = std::move(box);
}

bool UIManager::ConfirmSystemMessage() {
    if (!shown_) return false;
    // Closed first: the callback may show the next box.
    ConfirmDialog::ConfirmCB cb = std::move(shown_->confirmCB);
    shown_.reset();
    DelegateExtended::SmartInvoke(cb);
    return true;
}

bool UIManager::CancelSystemMessage() {
    if (!shown_) return false;
    ConfirmDialog::CancelCB cb = std::move(shown_->cancelCB);
    shown_.reset();
    DelegateExtended::SmartInvoke(cb);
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
