/*
 * Fetches the mailbox, shows it in a recycling list and sends receive requests for one mail or
 * all. Each answer changes dataList_, and UpdateView then redraws the list from it. Rows hold a
 * copy of their mail's serial and report taps back to the screen, which builds the request. Single
 * and collective receives share one sending path, one in-flight flag and one pair of answer
 * handlers.
 */
#include "screens/mail/mail_ui.h"

#include <algorithm>

#include "data/text/text_table.h"
#include "engine/core/log.h"
#include "engine/text/datetime.h"
#include "model/notify/notify_red_point_system.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/network_handler.h"
#include "protocol/system_message_box.h"
#include "screens/mail/mail_texts.h"
#include "ui/event_trigger_listener.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "ui/ui_manager.h"

namespace Korvane {

void MailItem::UpdateItem(int index, const MailInfoData* data, const ReceiveCB& cb) {
    if (auto* bg = imgBg.get()) bg->set_color(index % 2 == 1 ? ColorOdd : ColorEvent);
    if (!data) return;
    // Cells are reused for different mails while scrolling, so the serial must be replaced with
    // the texts; a tap sends whichever serial the row holds at that moment.
    MailSN_ = data->SN;
    ShowPlainText(txInfo.get(), data->Title + "\n" + data->Content);
    // Time left is turned into days: 36 hours is 1.5 days, or 150 hundredths, and (150 + 99) / 100
    // shows 2 days. 18 hours is 75 hundredths, below 100, and takes the hour text.
    ShowText(txExpTime.get(), MailTexts::ExpiryText(*data, engine::DateTime::MarketNow()));
    onClickReceiveCB_ = cb;
}

void MailItem::ExtendedOnEnable() {
    EventTriggerListener::Bind(&EventTriggerListener::onClick, receiveBtn.get(),
                               EventTriggerListener::VoidDelegate::Bind(this, &MailItem::OnClickReceive), false);
}

void MailItem::ExtendedOnDisable() {
    // Removal works by building a delegate equal to the one bound on enable, so target and method
    // must stay the same in both places.
    if (auto* listener = receiveBtn.get() ? receiveBtn->GetComponent<EventTriggerListener>() : nullptr)
        listener->onClick -= EventTriggerListener::VoidDelegate::Bind(this, &MailItem::OnClickReceive);
}

void MailItem::OnClickReceive(engine::SceneObject*) { onClickReceiveCB_.InvokeLive(this); }

void MailUI::Init() {
    uiType = UIType::UI_MALL;
    receiveCB_ = MailItem::ReceiveCB::Bind(this, &MailUI::OnClickReceiveBtn);
    if (auto* list = scrollRect.get()) list->onCellUpdate = engine::ui::CellCallback::Bind(this, &MailUI::OnScrollItem);
    if (auto* menu = shareMenu.get()) {
        menu->SetTitleText(TextTable::GetText(UI_TITLE));
        menu->SetIsCanBack(true);
        menu->SetIsShowArrow(false);
    }
    SetClickCB(receiveAllBtn.get(), VoidDelegate::Bind(this, &MailUI::OnClickReceiveAll));
    backCB = VoidDelegate::Bind(this, &MailUI::OnBack);
}

void MailUI::ShowUI() {
    // The old rows, the receive bar and the no-mail notice are all cleared before the request goes
    // out; until the answer comes it is not known which of them applies.
    dataList_.clear();
    receiving_ = false;
    if (auto* bar = buttomGo.get()) bar->SetActive(false);
    if (auto* none = noMailGo.get()) none->SetActive(false);
    if (auto* list = scrollRect.get()) list->ClearCells();
    UIBase::ShowUI();
    GetAllMails();
}

void MailUI::GetAllMails() {
    auto request = std::make_shared<MailGetAllRequest>();
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &MailUI::OnReceiveGetAllMaill));
    // A failed listing goes straight to OnRequestFail, not OnReceiveFail, because it has no claim
    // on receiving_.
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &MailUI::OnRequestFail));
    if (auto* network = NetworkHandler::Instance()) network->SendRequest(request);
}

void MailUI::OnReceiveGetAllMaill(HttpJsonResponsePtr response, int64_t) {
    dataList_.clear();
    if (auto* list = dynamic_cast<MailGetAllResponse*>(response.get())) dataList_ = list->DataList();
    UpdateView();
}

void MailUI::UpdateView() {
    const int n = static_cast<int>(dataList_.size());
    if (auto* bar = buttomGo.get()) bar->SetActive(n > 0);
    if (auto* none = noMailGo.get()) none->SetActive(n == 0);
    if (auto* list = scrollRect.get()) {
        // The count has to be set before the refill, which asks for cells by index starting from
        // the top.
        list->set_totalCount(n);
        list->RefillCells(0);
    }
    // The red point is put out only for an empty list; while mails remain, its state is left
    // alone.
    if (n == 0)
        if (auto* redPoints = NotifyRedPointSystem::Instance())
            redPoints->SetRedPointState(NotifyRedPointSystem::NEW_MAIL, false);
}

MailItem* MailUI::CellItem(engine::SceneObject* cell) {
    if (!cell) return nullptr;
    for (const auto& [go, item] : cellItems_)
        if (go.get() == cell) return item.get();
    // Reached only for a cell not seen before. Entries whose cell has been destroyed are dropped
    // here, which keeps the list from growing as cells are replaced.
    std::erase_if(cellItems_, [](const auto& entry) { return !entry.first.alive(); });
    auto* item = cell->GetComponent<MailItem>();
    cellItems_.emplace_back(engine::Ref<engine::SceneObject>(cell), engine::Ref<MailItem>(item));
    return item;
}

void MailUI::OnScrollItem(int index, engine::SceneObject* cell) {
    auto* item = CellItem(cell);
    if (!item) return;
    // The pointer into dataList_ is used only during UpdateItem, which copies the serial, so later
    // changes to the vector cannot leave a row with a dangling pointer.
    const MailInfoData* data =
        index >= 0 && index < static_cast<int>(dataList_.size()) ? &dataList_[static_cast<size_t>(index)] : nullptr;
    item->UpdateItem(index, data, receiveCB_);
}

void MailUI::OnClickReceiveBtn(MailItem* item) {
    if (!item || item->MailSN().empty() || receiving_) return;
    engine::Log::Info("[Click Receive] " + item->MailSN());
    auto request = std::make_shared<MailReceiveRequest>();
    request->set_MailSN(item->MailSN());
    SendReceive(request);
}

void MailUI::OnClickReceiveAll(engine::SceneObject*) {
    if (receiving_ || dataList_.empty()) return;
    std::vector<std::string> serials;
    // The request names the mails loaded here, so one that reached the server after the listing is
    // not part of it.
    for (const MailInfoData& mail : dataList_) serials.push_back(mail.SN);
    auto request = std::make_shared<MailReceiveAllRequest>();
    request->set_MailSNArray(std::move(serials));
    SendReceive(request);
}

void MailUI::SendReceive(std::shared_ptr<HttpJsonRequest> request) {
    // Set before sending, so the flag already stands when an answer arrives; both answer handlers
    // clear it.
    receiving_ = true;
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &MailUI::OnReceiveMail));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &MailUI::OnReceiveFail));
    if (auto* network = NetworkHandler::Instance()) network->SendRequest(request);
}

void MailUI::OnReceiveMail(HttpJsonResponsePtr response, int64_t) {
    receiving_ = false;
    if (auto* received = dynamic_cast<MailReceiveResponse*>(response.get())) {
        if (const engine::Json* reward = received->ModifyReward())
            SystemMessageBox::Show(
                {.message = TextTable::GetText(UI_RECEIVE_TITLE) + "\n" + MaillFunc::GetRewardText(reward),
                 .showBlurMask = true});
        const auto& ids = received->ReceiveIDList();
        // Mails leave by the serials the server reports, not by those requested: with A, B and C
        // listed and A and C reported, B stays and can be received later.
        std::erase_if(dataList_, [&](const MailInfoData& mail) {
            return std::find(ids.begin(), ids.end(), mail.SN) != ids.end();
        });
    }
    // An emptied list is fetched again instead of being shown as empty, so mails that arrived
    // meanwhile appear, and the red point goes out only after that new listing is empty too.
    if (dataList_.empty())
        GetAllMails();
    else
        UpdateView();
}

void MailUI::OnReceiveFail(HttpJsonResponsePtr response) {
    // The flag is cleared before the message is shown, and also when there is no response, so the
    // player can try again.
    receiving_ = false;
    OnRequestFail(std::move(response));
}

void MailUI::OnRequestFail(HttpJsonResponsePtr response) {
    if (!response) return;
    SystemMessageBox::Show({.message = response->Message().value_or(""), .showBlurMask = true});
}

}  // namespace Korvane
