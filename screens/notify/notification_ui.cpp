/*
 * Fills a tabbed list of notices from the server and keeps the tabs' red points in step with what
 * the player has opened. A tab change or a showing of the screen sends a request for curPage_; the
 * answer replaces curDataList_, and the recycling list then pulls rows from it through
 * OnScrollItem. Each row gets the shared clickCB_, which leads a tap back to
 * OnClickNotificationItem. Since both the request and the tap handling read curPage_, it has to be
 * set before either runs.
 */
#include "screens/notify/notification_ui.h"

#include "data/text/text_table.h"
#include "engine/core/log.h"
#include "engine/text/datetime.h"
#include "model/notify/notify_red_point_system.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/network_handler.h"
#include "protocol/system_message_box.h"
#include "screens/notify/notify_texts.h"
#include "screens/social/forum_link.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "ui/ui_label.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

// The forum is the top bar's fifth area.
constexpr int kForumMenuIndex = 4;

// A free function, so the callback given to OpenForum needs no live screen; -1 replaces the saved
// menu index.
void ResetMenuIndex() {
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(-1);
}

}  // namespace

// Rows are recycled, so this runs again on the same object with other data. With null data only
// the background and hasData_ change; HasData() is then false, which makes the screen ignore a tap
// on the row.
void NotificationItem::UpdateItem(int index, const NotifyInfoData* data, const ClickCB& cb) {
    if (auto* bg = imgBg.get()) bg->set_color(index % 2 == 1 ? ColorOdd : ColorEvent);
    hasData_ = data != nullptr;
    if (!data) return;
    ForumSN_ = data->ForumParam;
    ShowPlainText(txInfo.get(), data->Content);
    ShowText(txTime.get(), NotifyTexts::ElapsedText(data->ModifyTime, engine::DateTime::MarketNow()));
    if (auto* mark = goIsNew.get()) mark->SetActive(data->IsNew);
    onClickCB_ = cb;
}

void NotificationItem::OnClick() { onClickCB_.InvokeLive(this); }

void NotificationUI::Init() {
    uiType = UIType::UI_NOTIFICATION;
    clickCB_ = NotificationItem::ClickCB::Bind(this, &NotificationUI::OnClickNotificationItem);
    if (auto* menu = shareMenu.get()) {
        menu->SetTitleText(TextTable::GetText(UI_TITLE));
        menu->SetIsCanBack(true);
        menu->SetIsShowArrow(false);
    }
    if (auto* tabs = labelMgr.get()) {
        for (int i = 0; i < LABEL_MAX; ++i)
            tabs->AddLabel(uiType, i, TextTable::GetText(std::string(FMT_LABEL_ID) + std::to_string(i)), nullptr,
                           nullptr);
        // Added before the default tab is chosen, so that a change reported by SetDefaultLabel
        // already reaches OnChangePage.
        tabs->AddOnPageChangeCB(UILabelManager::PageChangeCB::Bind(this, &NotificationUI::OnChangePage));
        tabs->SetDefaultLabel(0);
    }
    if (auto* list = scrollRect.get())
        list->onCellUpdate = engine::ui::CellCallback::Bind(this, &NotificationUI::OnScrollItem);
    backCB = VoidDelegate::Bind(this, &NotificationUI::OnBack);
}

void NotificationUI::OnBack(engine::SceneObject*) {
    engine::Log::Info("==> NotificationUI Back!!!");
    OnEscClick();
}

void NotificationUI::ShowUI() {
    // HideUI has put curPage_ back to 0, so a screen that was closed opens on the forum tab again.
    if (auto* tabs = labelMgr.get()) tabs->SetDefaultLabel(curPage_);
    UIBase::ShowUI();
    GetNotifications();
    UpdateLabelRedpoint();
}

void NotificationUI::HideUI(const HideCallback& callback, UIType type) {
    curPage_ = 0;
    UIBase::HideUI(callback, type);
}

void NotificationUI::GetNotifications() {
    auto request = std::make_shared<NotificationRequest>();
    request->set_NotifyType(curPage_ + 2);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &NotificationUI::OnReceiveResponse));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &NotificationUI::OnRequestFail));
    if (auto* network = NetworkHandler::Instance()) network->SendRequest(request);
}

// An answer of another type leaves the present rows alone. Otherwise curDataList_ must be replaced
// before RefillCells, because the refill reads its rows from there.
void NotificationUI::OnReceiveResponse(HttpJsonResponsePtr response, int64_t) {
    auto* notices = dynamic_cast<NotificationResponse*>(response.get());
    if (!notices) return;
    curDataList_ = notices->DataList();
    if (auto* list = scrollRect.get()) {
        list->set_totalCount(static_cast<int>(curDataList_.size()));
        list->RefillCells(0);
    }
    if (auto* none = noNotificationGo.get()) none->SetActive(curDataList_.empty());
}

void NotificationUI::OnRequestFail(HttpJsonResponsePtr response) {
    // Without a response there is no message to show, so no box opens.
    if (!response) return;
    SystemMessageBox::Show({.message = response->Message().value_or(""), .showBlurMask = true});
}

void NotificationUI::UpdateLabelRedpoint() {
    auto* redPoints = NotifyRedPointSystem::Instance();
    if (!redPoints) return;
    // The forum tab is the one the screen opens on, so its news counts as seen at once. The other
    // two keep their points until OnChangePage opens their tab.
    redPoints->SetRedPointState(NotifyRedPointSystem::NEW_FORUM, false);
    UILabelManager* tabs = labelMgr.get();
    if (!tabs) return;
    if (auto* tab = tabs->GetLabelItem(2)) tab->SetIsRedPoint(redPoints->HasNewOfficial);
    if (auto* tab = tabs->GetLabelItem(1)) tab->SetIsRedPoint(redPoints->HasNewDeal);
    if (auto* tab = tabs->GetLabelItem(0)) tab->SetIsRedPoint(false);
}

void NotificationUI::OnChangePage(int index) {
    // Set first, because GetNotifications takes the notice type from curPage_: index 2 asks for
    // type 4.
    curPage_ = index;
    GetNotifications();
    if (auto* redPoints = NotifyRedPointSystem::Instance()) {
        if (index == 2) redPoints->SetRedPointState(NotifyRedPointSystem::NEW_OFFICIAL, false);
        if (index == 1) redPoints->SetRedPointState(NotifyRedPointSystem::NEW_DEAL, false);
    }
    if (auto* tabs = labelMgr.get())
        if (auto* tab = tabs->GetLabelItem(index)) tab->SetIsRedPoint(false);
}

void NotificationUI::OnScrollItem(int index, engine::SceneObject* cell) {
    auto* item = cell ? cell->GetComponent<NotificationItem>() : nullptr;
    if (!item) return;
    // An index outside the list gives null, which UpdateItem takes as a row without data. The
    // pointer is used only during this call, as the next answer replaces the vector.
    const NotifyInfoData* data = index >= 0 && index < static_cast<int>(curDataList_.size())
                                     ? &curDataList_[static_cast<size_t>(index)]
                                     : nullptr;
    item->UpdateItem(index, data, clickCB_);
}

void NotificationUI::OnClickNotificationItem(NotificationItem* item) {
    // Only forum notices lead anywhere; taps on deal and official notices do nothing.
    if (curPage_ != 0 || !item || !item->HasData()) return;
    engine::Log::Info("[Click Item] SN: " + item->ForumSN());
    OpenForum(ForumTarget::NOTIFI_COMMENT, item->ForumSN(), Callback<>::Static(&ResetMenuIndex));
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(kForumMenuIndex);
}

}  // namespace Korvane
