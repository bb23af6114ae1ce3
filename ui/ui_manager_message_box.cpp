// The UI manager's message boxes: the requests it stages in its queue and the player's answers.
#include "data/text/text_table.h"
#include "model/tutorial/tutorial_popup.h"
#include "protocol/system_message_box.h"
#include "ui/confirm_dialog.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

// A token is built afresh for each request, but its id is 1 every time, so it does not tell one
// request from another.
struct FillToken {
    int id = 1;
};

}  // namespace

// The title is not a parameter here: it is looked up under SYSTEM_TIP_TITLE, and the box gets
// HIGH_ORDER where the other two builders use NORMAL_ORDER. Nothing is shown directly; the request
// goes through the same queue as every other box.
void UIManager::ShowSystemMessage(std::string message, bool isOnlyConfirm, ConfirmCB confirmCB, bool isTimeStop,
                                  CancelCB cancelCB, std::string confirmBtnName, std::string cancelBtnName,
                                  bool showBlackImg, bool showBlurMask, bool attachToOverlay) {
    // The box is filled by position, so the arguments must keep the order of its fields. Several
    // neighbours are plain bools, and swapping two of them, such as showBlackImg and showBlurMask,
    // would still compile.
    ShowMessageBox(MessageBoxQueue::Request{
        .box = {TextTable::GetText(SYSTEM_TIP_TITLE), std::move(message), isOnlyConfirm, std::move(confirmCB),
                isTimeStop, std::move(cancelCB), std::move(confirmBtnName), std::move(cancelBtnName), showBlackImg,
                showBlurMask, attachToOverlay, ConfirmDialog::HIGH_ORDER}});
}

// Only the title goes through the text table, and it does so now, when the request is made; the
// message must already be the text to display. isOnlyFork belongs to the request and not to the
// box, so it is set by name outside the positional list.
void UIManager::ShowMessageBox(std::string message, const std::string& titleID, bool isOnlyConfirm, ConfirmCB confirmCB,
                               bool isTimeStop, CancelCB cancelCB, std::string confirmBtnName,
                               std::string cancelBtnName, bool showBlackImg, bool showBlurMask, bool attachToOverlay,
                               bool isOnlyFork) {
    ShowMessageBox(MessageBoxQueue::Request{
        .box = {TextTable::GetText(titleID), std::move(message), isOnlyConfirm, std::move(confirmCB), isTimeStop,
                std::move(cancelCB), std::move(confirmBtnName), std::move(cancelBtnName), showBlackImg, showBlurMask,
                attachToOverlay, ConfirmDialog::NORMAL_ORDER},
        .isOnlyFork = isOnlyFork});
}

// Fixes what the other overloads leave open: confirm is the only choice (true), time is not
// stopped (false), and the cancel callback and cancel label are empty. disableConfirm then marks
// the request for the queue.
void UIManager::ShowDisableConfirmMessageBox(std::string message, const std::string& titleID, ConfirmCB confirmCB,
                                             std::string confirmBtnName, bool showBlackImg, bool showBlurMask,
                                             bool attachToOverlay) {
    ShowMessageBox(MessageBoxQueue::Request{.box = {TextTable::GetText(titleID),
                                                    std::move(message),
                                                    true,
                                                    std::move(confirmCB),
                                                    false,
                                                    {},
                                                    std::move(confirmBtnName),
                                                    {},
                                                    showBlackImg,
                                                    showBlurMask,
                                                    attachToOverlay,
                                                    ConfirmDialog::NORMAL_ORDER},
                                            .disableConfirm = true});
}

void UIManager::ShowMessageBox(MessageBoxQueue::Request r) {
    // Staging comes before GetUI so that the request is already in the queue whenever the callback
    // runs, even if that happens inside the call. The callback does not carry the request; it
    // takes what the queue hands out.
    boxes_.Stage(std::move(r));
    GetUI(UIType::UI_CONFIREM_DIALOG,
          GetScriptCallback::Make(
              this, [this](UIBase* ui) { FillMessageBox(ui); }, FillToken{}),
          false);
}

void UIManager::FillMessageBox(UIBase* ui) {
    // The cast gives null both for a missing screen and for one of another type, and then the
    // queue is not touched. The dialog is shown only when Fill reports true.
    auto* dialog = dynamic_cast<ConfirmDialog*>(ui);
    if (dialog && boxes_.Fill(*dialog)) ShowUI(UIType::UI_CONFIREM_DIALOG);
}

void UIManager::HideMessageBox() {
    // Closes by way of the dialog's own Escape handling instead of hiding the screen directly. A
    // dialog that is absent or inactive is left alone.
    if (UIBase* ui = FindUI(UIType::UI_CONFIREM_DIALOG); ui && ui->GetIsActived()) ui->OnEscClick();
}

void UIManager::OnMessageBoxClosed(uint64_t box) { boxes_.Closed(box); }

// Answers whichever box the dialog is showing, whichever overload asked for it. True means an
// active dialog was found and its confirm path was run.
bool UIManager::ConfirmSystemMessage() {
    auto* dialog = dynamic_cast<ConfirmDialog*>(FindUI(UIType::UI_CONFIREM_DIALOG));
    if (!dialog || !dialog->GetIsActived()) {
        // With no active dialog there is no box to answer, so the queue is told to drop its record
        // of a shown one before false is returned.
        boxes_.ForgetShown();
        return false;
    }
    dialog->ConfirmPath();
    return true;
}

// The counterpart of ConfirmSystemMessage, with the same checks and the same result, but taking
// the dialog's cancel path.
bool UIManager::CancelSystemMessage() {
    auto* dialog = dynamic_cast<ConfirmDialog*>(FindUI(UIType::UI_CONFIREM_DIALOG));
    if (!dialog || !dialog->GetIsActived()) {
        boxes_.ForgetShown();
        return false;
    }
    dialog->CancelPath();
    return true;
}

}  // namespace Korvane

namespace Korvane::SystemMessageBox {

void Show(Message m) {
    UIManager* ui = UIManager::Instance();
    // Without a UI manager the message is dropped and neither of its callbacks is run.
    if (!ui) return;
    ui->ShowSystemMessage(std::move(m.message), m.isOnlyConfirm, std::move(m.confirmCB), m.isTimeStop,
                          std::move(m.cancelCB), std::move(m.confirmBtnName), std::move(m.cancelBtnName),
                          m.showBlackImg, m.showBlurMask, m.attachToOverlay);
}

}  // namespace Korvane::SystemMessageBox

void TutorialPopup::Show() {
    if (auto* ui = Korvane::UIManager::Instance()) ui->ShowUI(Korvane::UIType::UI_TUTORIAL);
}
