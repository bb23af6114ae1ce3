/*
 * Holds the red-point flags by type name and passes changes to the server. Flag is the single
 * mapping from name to member, used for both reading and updating. Server data writes the flags;
 * SetRedPointState only sends a request and leaves the local flag as it is.
 */
#include "model/notify/notify_red_point_system.h"

#include "engine/text/number_parse.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/network_handler.h"
#include "protocol/system_message_box.h"

namespace {

// Accepts an integer or its text, so 1 and "1" count the same.
std::optional<int64_t> IntegerOf(const engine::Json& value) {
    if (auto n = engine::json::GetLong(value)) return n;
    if (value.is_string()) return engine::ParseInt64(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace

bool* NotifyRedPointSystem::Flag(std::string_view typeStr) {
    if (typeStr == NEW_MAIL) return &HasNewMail;
    if (typeStr == NEW_FORUM) return &HasNewForum;
    if (typeStr == NEW_DEAL) return &HasNewDeal;
    if (typeStr == NEW_OFFICIAL) return &HasNewOfficial;
    return nullptr;
}

void NotifyRedPointSystem::UpdateDataByServer(const engine::Json* data) {
    if (!data) return;
    for (std::string_view id : {NEW_MAIL, NEW_FORUM, NEW_DEAL, NEW_OFFICIAL}) {
        const engine::Json* value = engine::json::Find(*data, id);
        if (!value) continue;
        // Exactly 1 turns a flag on and any other integer turns it off; an unreadable value
        // changes nothing. Flag cannot return null here, since the loop uses only names it knows.
        if (auto n = IntegerOf(*value)) *Flag(id) = *n == 1;
    }
}

bool NotifyRedPointSystem::GetRedPointStateIsOn(std::string_view typeStr) const {
    // The cast only lets this const method reuse Flag; nothing is written through the pointer.
    bool* flag = const_cast<NotifyRedPointSystem*>(this)->Flag(typeStr);
    return flag && *flag;
}

void NotifyRedPointSystem::SetRedPointState(std::string_view typeStr, bool isOn) {
    // Nothing is sent for an unknown type or a flag that is off, whatever isOn says.
    if (!GetRedPointStateIsOn(typeStr)) return;
    auto request = std::make_shared<Korvane::SetNotifyRequest>();
    request->set_Type(std::string(typeStr));
    request->set_HasRedPoint(isOn);
    request->set_FailCB(Korvane::HttpJsonRequest::FailCallback::Bind(this, &NotifyRedPointSystem::OnSetFailed));
    if (auto* network = Korvane::NetworkHandler::Instance()) network->SendRequest(request);
}

void NotifyRedPointSystem::OnSetFailed(Korvane::HttpJsonResponsePtr response) {
    if (!response || !response->contentMap()) return;
    Korvane::SystemMessageBox::Show({.message = response->Message().value_or("")});
}
