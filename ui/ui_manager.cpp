#include "ui/ui_manager.h"

#include <algorithm>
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

void UIManager::ShowUI(UIType type) {
    shownUI_.push_back(type);
    if (!IsShowing(type)) showing_.push_back(type);
    if (type != UIType::UI_LOADING) pageHistory_.push_back(type);
}

void UIManager::ShowUIWithUIParams(UIType type, std::shared_ptr<ShowUIParamsBase> showUIParams, float) {
    std::erase_if(params_, [type](const auto& entry) { return entry.first == type; });
    params_.emplace_back(type, std::move(showUIParams));
    ShowUI(type);
}

void UIManager::HideUI(UIType type) { std::erase(showing_, type); }

void UIManager::CleanAllUI(const Action<>& callback) {
    std::erase_if(showing_, [](UIType type) { return type != UIType::UI_LOADING; });
    pageHistory_.clear();
    params_.clear();
    DelegateExtended::SmartInvoke(callback);
}

void UIManager::ReturnToHub(UIType currentUIType) {
    if (!IsShowing(currentUIType)) return;
    pageHistory_.clear();
    HideUI(currentUIType);
    ShowUI(UIType::UI_HUB);
}

bool UIManager::IsShowing(UIType type) const {
    return std::find(showing_.begin(), showing_.end(), type) != showing_.end();
}

std::shared_ptr<ShowUIParamsBase> UIManager::ShownParams(UIType type) const {
    for (const auto& [t, p] : params_)
        if (t == type) return p;
    return nullptr;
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
