#pragma once
// The mailbox of system mail: every mail carries a reward and may expire. The player receives one mail or
// all of them; the server grants the rewards, a message says what was granted and the received mails
// leave the list. An empty mailbox marks the new-mail flag as seen.
//
// While a receive request is in flight further receive taps are ignored, so a double tap sends one
// request and an attachment is asked for once.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/recycling_list.h"
#include "framework/callback.h"
#include "model/notify/mail_records.h"
#include "protocol/http_json_request.h"
#include "ui/event_to_scroll.h"
#include "ui/ui_base.h"

namespace Korvane {

class TableText;

class MailItem : public EventToScroll {
public:
    using ReceiveCB = Callback<MailItem*>;
    static constexpr const char* TXID_EXP_DAY = "UI_MailUI_TDayLimit";
    static constexpr const char* TXID_EXP_HOUR = "UI_MailUI_THourLimit";

    // Set in the template.
    engine::Ref<engine::ui::Image> imgBg;
    engine::Ref<TableText> txInfo;
    engine::Ref<TableText> txExpTime;
    engine::Ref<engine::SceneObject> receiveBtn;
    engine::ui::Color ColorOdd;
    engine::ui::Color ColorEvent;

    const std::string& MailSN() const noexcept { return MailSN_; }
    void UpdateItem(int index, const MailInfoData* data, const ReceiveCB& cb);

protected:
    void ExtendedOnEnable() override;
    void ExtendedOnDisable() override;

private:
    void OnClickReceive(engine::SceneObject* button);

    std::string MailSN_;
    ReceiveCB onClickReceiveCB_;
};

class MailUI : public UIBase {
public:
    static constexpr const char* UI_TITLE = "UI_MailUI_Title";
    static constexpr const char* UI_RECEIVE_TITLE = "UI_MailUI_TReceiveTitle";

    // Set in the template.
    engine::Ref<engine::ui::RecyclingList> scrollRect;
    engine::Ref<engine::SceneObject> buttomGo;
    engine::Ref<engine::SceneObject> receiveAllBtn;
    engine::Ref<engine::SceneObject> noMailGo;

    const std::vector<MailInfoData>& dataList() const noexcept { return dataList_; }
    bool receiving() const noexcept { return receiving_; }

    void Init() override;
    void ShowUI() override;
    void OnClickReceiveBtn(MailItem* item);
    void OnClickReceiveAll(engine::SceneObject* button);
    // The mail-list answer.
    void OnReceiveGetAllMaill(HttpJsonResponsePtr response, int64_t);

private:
    void GetAllMails();
    void OnReceiveMail(HttpJsonResponsePtr response, int64_t);
    void OnReceiveFail(HttpJsonResponsePtr response);
    void OnRequestFail(HttpJsonResponsePtr response);
    void SendReceive(std::shared_ptr<HttpJsonRequest> request);
    void UpdateView();
    void OnScrollItem(int index, engine::SceneObject* cell);
    MailItem* CellItem(engine::SceneObject* cell);
    void OnBack(engine::SceneObject*) { OnEscClick(); }

    MailItem::ReceiveCB receiveCB_;  // made once: rows are refilled often
    std::vector<MailInfoData> dataList_;
    bool receiving_ = false;
    // Each list cell's row, looked up once: the list hands the same few cells back on every scroll.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<MailItem>>> cellItems_;
};

}  // namespace Korvane
