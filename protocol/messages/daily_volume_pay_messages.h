#pragma once
// The settlement query, and the self-selected stock groups: read all groups, read one, write one. The
// settlement figures themselves come in the player-info reply; this reply only gives an empty settlement
// sheet, which computes its rows from the player data. The group replies write straight into the
// player data: all groups replace the player's, one group only that group.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/dvp_msg_key.h"
#include "protocol/model_link.h"

namespace Korvane {

// B+C: "data"; on success an empty settlement sheet (DailyVolumePayData); otherwise a text "data" replaces Message.
class DailyVolumePayResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }
    const std::shared_ptr<AcctUIDataBase>& AcctAllData() const noexcept { return AcctAllData_; }

private:
    const engine::Json* Data_ = nullptr;
    std::shared_ptr<AcctUIDataBase> AcctAllData_;
};

class DailyVolumePayRequest : public JsonRequest<DailyVolumePayResponse> {
public:
    DailyVolumePayRequest() : JsonRequest("getInfo", URL_API_FORMAT_WITH_DVP) {}
};

struct SelfSelectedMsgKey {
    static constexpr std::string_view KEY_SELF_SELECTED = "self_selected";
    static constexpr std::string_view KEY_GROUP_ID = "group_id";
    static constexpr std::string_view KEY_SELECTED_DATA = "selected_data";
};

// A: "data"."self_selected" into the player's groups; isInit replaces them all.
class SelfSelectedResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;

protected:
    explicit SelfSelectedResponse(bool isInit) : isInit_(isInit) {}

private:
    bool isInit_;
};

class SelfSelectedGetAllReponse : public SelfSelectedResponse {
public:
    SelfSelectedGetAllReponse() : SelfSelectedResponse(true) {}
};
class SelfSelectedGetResponse : public SelfSelectedResponse {
public:
    SelfSelectedGetResponse() : SelfSelectedResponse(false) {}
};
class SelfSelectedSetResponse : public SelfSelectedResponse {
public:
    SelfSelectedSetResponse() : SelfSelectedResponse(false) {}
};

class SelfSelectedGetAllRequest : public JsonRequest<SelfSelectedGetAllReponse> {
public:
    SelfSelectedGetAllRequest() : JsonRequest("getAll", URL_API_FORMAT_WITH_SELF_SELECTED) {}
};

class SelfSelectedGetRequest : public JsonRequest<SelfSelectedGetResponse> {
public:
    SelfSelectedGetRequest() : JsonRequest("get", URL_API_FORMAT_WITH_SELF_SELECTED) {}
    void PackMessage() override;
    void set_GroupID(int32_t id) noexcept { groupID_ = id; }

private:
    int32_t groupID_ = 0;
};

// Writes one group's list: {"0": code, "1": code, ...} in list order, "{}" when empty.
class SelfSelectedSetRequest : public JsonRequest<SelfSelectedSetResponse> {
public:
    SelfSelectedSetRequest() : JsonRequest("set", URL_API_FORMAT_WITH_SELF_SELECTED) {}
    void PackMessage() override;
    void set_GroupID(int32_t id) noexcept { groupID_ = id; }

    // Adds or removes one code in the player's group at once (a group the player does not have yet is
    // only sent, not added) and prepares the list. False, with nothing prepared, for an empty code, a code
    // already there on insert, a code or group not there on removal.
    bool ChangeStockCodeList(int32_t groupID, const std::string& stockCode, bool isInsert);
    // Replaces the group's codes by the texts of the array's elements. False for anything but an array.
    bool RefreshAll(int32_t groupID, const engine::Json* array);

    const std::optional<std::string>& selectedData() const noexcept { return selectedData_; }

private:
    void Prepare(const std::vector<std::string>& codes);

    int32_t groupID_ = 0;
    std::optional<std::string> selectedData_;
};

}  // namespace Korvane
