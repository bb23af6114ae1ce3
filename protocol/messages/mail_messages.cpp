/*
 * Decodes the mailbox, receive, notification and flag replies, and packs their requests. Lists are
 * rebuilt row by row from "data", skipping rows that are not objects, and a receive reply also
 * updates the player data. Mailbox and notification lists are replaced only when a new array has
 * arrived, so an unreadable reply keeps the earlier rows although Data_ is null.
 */
#include "protocol/messages/mail_messages.h"

#include "flow/user.h"
#include "framework/message_name_enum.h"

namespace Korvane {
namespace {

// An unset list becomes JSON null and an empty one becomes [], so the two stay distinct in the
// message; a list of 7 and 9 gives ["7","9"].
engine::Json TextList(const std::optional<std::vector<std::string>>& list) {
    if (!list) return nullptr;
    engine::Json array = engine::Json::array();
    for (const std::string& s : *list) array.push_back(s);
    return array;
}

}  // namespace

void MailGetAllResponse::Decode(std::string_view content) {
    Data_ = nullptr;
    if (!ReadEnvelope(content)) return;
    Data_ = DataMember();
    const engine::Json* mails = Data_ && Data_->is_object() ? Member(Data_, MessageKey::NOTIFY_MAIL) : nullptr;
    if (!mails || !mails->is_array()) return;
    ModelLink::Clear(dataList_);
    for (const engine::Json& row : *mails) {
        if (row.is_object()) ModelLink::Append(dataList_, row);
    }
}

void MailReceiveResponse::Decode(std::string_view content) {
    Data_ = ModifyReward_ = nullptr;
    if (!ReadEnvelope(content)) return;
    Data_ = DataMember();
    // Cleared as soon as the envelope is read, so a reply without a serial list reports none
    // instead of the previous ones.
    ReceiveIDList_.clear();
    if (!Data_ || !Data_->is_object()) return;
    if (const engine::Json* info = Member(Data_, MessageKey::PLAYER_INFO)) {
        if (User* user = User::Instance()) user->UserData().UpdatePlayerInfo(info);
    }
    ModifyReward_ = Member(Data_, MessageKey::MODIFY_RES);
    if (const engine::Json* ids = Member(Data_, MessageKey::NOTIFY_MAIL); ids && ids->is_array()) {
        // Taken as text whatever the element's JSON type, so numeric and string serials end up in
        // one list.
        for (const engine::Json& id : *ids) ReceiveIDList_.push_back(engine::json::TextForm(id));
    }
}

void NotificationResponse::Decode(std::string_view content) {
    Data_ = nullptr;
    if (!ReadEnvelope(content)) return;
    Data_ = DataMember();
    if (!Data_ || !Data_->is_object()) return;
    const engine::Json* list = nullptr;
    for (std::string_view key : {MessageKey::NOTIFY_FORUM, MessageKey::NOTIFY_DEAL, MessageKey::NOTIFY_OFFICIAL}) {
        // The first key present decides, even if its value is no array. With both "NOTIFY_DEAL"
        // and "NOTIFY_OFFICIAL" in the reply, only the deal rows are read.
        if (engine::json::Find(*Data_, key)) {
            list = Member(Data_, key);
            break;
        }
    }
    if (!list || !list->is_array()) return;
    ModelLink::Clear(dataList_);
    for (const engine::Json& row : *list) {
        if (row.is_object()) ModelLink::Append(dataList_, row);
    }
}

void NotifyFlagResponse::Decode(std::string_view content) {
    Data_ = nullptr;
    if (ReadEnvelope(content)) Data_ = DataMember();
}

void MailGetAllRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    // NotificationRequest uses the same "receiveMails" action, so this "1" is what asks for the
    // mailbox and not a notification list.
    Add(MessageKey::TYPE, TYPE_MAIL);
}

void MailReceiveRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(MessageKey::SN, TextOrNull(MailSN_));
}

void MailReceiveAllRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(MessageKey::SN_ARRAY, TextList(MailSNArray_));
}

void NotificationRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    // Sent as text like the mailbox type, so 3 goes out as "3".
    Add(MessageKey::TYPE, std::to_string(NotifyType_));
}

void SetNotifyRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(NotifyMsgKey::NOTIFY_ID, TextOrNull(Type_));
    Add(NotifyMsgKey::NOTIFY_VALUE, HasRedPoint_ ? "1" : "0");
}

void SetNotifyBatchRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(NotifyMsgKey::NOTIFY_ID_BATCH, TextList(BatchList_));
    // The value is fixed, so a batch can only clear flags; raising one takes SetNotifyRequest with
    // HasRedPoint_ true.
    Add(NotifyMsgKey::NOTIFY_VALUE, "0");
}

}  // namespace Korvane
