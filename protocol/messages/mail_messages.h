#pragma once
// The mailbox, the three notification lists (forum, deal, official), receiving mails (one or every listed
// one, which claims their rewards) and the four "new" flags behind the red points. The mailbox, receive
// and list replies read their lists whatever the status; the request sender hands the flag reply to the
// red-point system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"
#include "protocol/model_link.h"

namespace Korvane {

struct NotifyMsgKey {
    static constexpr std::string_view NEW_MAIL_INT = "1";
    static constexpr std::string_view NEW_FORUM_INT = "2";
    static constexpr std::string_view NEW_DEAL_INT = "3";
    static constexpr std::string_view NEW_OFFICIAL_INT = "4";
    static constexpr std::string_view NOTIFY_ID = "notify_id";
    static constexpr std::string_view NOTIFY_VALUE = "notify_value";
    static constexpr std::string_view NOTIFY_ID_BATCH = "notify_ids";
};

// B: "data", then its "NOTIFY_MAIL" objects as mails.
class MailGetAllResponse : public HttpJsonResponse {
public:
    MailGetAllResponse();
    ~MailGetAllResponse() override;
    static constexpr std::string_view KEY_MODIFY_TIME = "modify_time";
    static constexpr std::string_view KEY_KEEP_DAY_LIMIT = "expiration_days";
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }
    const std::vector<MailInfoData>& DataList() const noexcept { return dataList_; }

private:
    std::vector<MailInfoData> dataList_;
    const engine::Json* Data_ = nullptr;
};

// B: "data"; its "playerInfo" into the player data, "modifyRes" the rewards granted, "NOTIFY_MAIL" the
// serial numbers received.
class MailReceiveResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }
    const engine::Json* ModifyReward() const noexcept { return ModifyReward_; }
    const std::vector<std::string>& ReceiveIDList() const noexcept { return ReceiveIDList_; }

private:
    const engine::Json* Data_ = nullptr;
    const engine::Json* ModifyReward_ = nullptr;
    std::vector<std::string> ReceiveIDList_;
};

// B: "data", then the objects of the first of "NOTIFY_FORUM", "NOTIFY_DEAL", "NOTIFY_OFFICIAL" it holds.
class NotificationResponse : public HttpJsonResponse {
public:
    NotificationResponse();
    ~NotificationResponse() override;
    static constexpr std::string_view KEY_MODIFY_TIME = "modify_time";
    static constexpr std::string_view KEY_KEEP_DAY_LIMIT = "expiration_days";
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }
    const std::vector<NotifyInfoData>& DataList() const noexcept { return dataList_; }

private:
    std::vector<NotifyInfoData> dataList_;
    const engine::Json* Data_ = nullptr;
};

// B: "data" whatever the status.
class NotifyFlagResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }

private:
    const engine::Json* Data_ = nullptr;
};

class GetNotifyResponse : public NotifyFlagResponse {};
class SetNotifyResponse : public NotifyFlagResponse {};
class SetNotifyBatchResponse : public NotifyFlagResponse {};

class MailGetAllRequest : public JsonRequest<MailGetAllResponse> {
public:
    static constexpr std::string_view TYPE_MAIL = "1";
    MailGetAllRequest() : JsonRequest("receiveMails", URL_API_FORMAT_WITH_SYSMAIL) {}
    void PackMessage() override;
};

class MailReceiveRequest : public JsonRequest<MailReceiveResponse> {
public:
    MailReceiveRequest() : JsonRequest("readMail", URL_API_FORMAT_WITH_SYSMAIL) {}
    void PackMessage() override;
    const std::optional<std::string>& MailSN() const noexcept { return MailSN_; }
    void set_MailSN(std::optional<std::string> value) { MailSN_ = std::move(value); }

private:
    std::optional<std::string> MailSN_;
};

class MailReceiveAllRequest : public JsonRequest<MailReceiveResponse> {
public:
    MailReceiveAllRequest() : JsonRequest("batchReadMail", URL_API_FORMAT_WITH_SYSMAIL) {}
    void PackMessage() override;
    const std::optional<std::vector<std::string>>& MailSNArray() const noexcept { return MailSNArray_; }
    void set_MailSNArray(std::optional<std::vector<std::string>> value) { MailSNArray_ = std::move(value); }

private:
    std::optional<std::vector<std::string>> MailSNArray_;
};

// "type": 2 forum, 3 deal, 4 official (as text).
class NotificationRequest : public JsonRequest<NotificationResponse> {
public:
    NotificationRequest() : JsonRequest("receiveMails", URL_API_FORMAT_WITH_SYSMAIL) {}
    void PackMessage() override;
    int32_t NotifyType() const noexcept { return NotifyType_; }
    void set_NotifyType(int32_t value) noexcept { NotifyType_ = value; }

private:
    int32_t NotifyType_ = 0;
};

class GetNotifyRequest : public JsonRequest<GetNotifyResponse> {
public:
    GetNotifyRequest() : JsonRequest("duraGet", URL_API_FORMAT_WITH_NOTIFY) {}
};

class SetNotifyRequest : public JsonRequest<SetNotifyResponse> {
public:
    SetNotifyRequest() : JsonRequest("duraSet", URL_API_FORMAT_WITH_NOTIFY) {}
    void PackMessage() override;
    // the flag id "1" to "4"
    const std::optional<std::string>& Type() const noexcept { return Type_; }
    void set_Type(std::optional<std::string> value) { Type_ = std::move(value); }
    bool HasRedPoint() const noexcept { return HasRedPoint_; }
    void set_HasRedPoint(bool value) noexcept { HasRedPoint_ = value; }

private:
    std::optional<std::string> Type_;
    bool HasRedPoint_ = false;
};

// Clears several flags at once.
class SetNotifyBatchRequest : public JsonRequest<SetNotifyBatchResponse> {
public:
    SetNotifyBatchRequest() : JsonRequest("duraMSet", URL_API_FORMAT_WITH_NOTIFY) {}
    void PackMessage() override;
    const std::optional<std::vector<std::string>>& BatchList() const noexcept { return BatchList_; }
    void set_BatchList(std::optional<std::vector<std::string>> value) { BatchList_ = std::move(value); }

private:
    std::optional<std::vector<std::string>> BatchList_;
};

}  // namespace Korvane
