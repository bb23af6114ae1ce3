#include "protocol/messages/session_messages.h"

#include "framework/message_name_enum.h"

namespace Korvane {

void LoginResponse::Decode(std::string_view content) {
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    const engine::Json* data = DataMember();
    const engine::Json* token = data && data->is_object() ? Member(data, KEY_TOKEN) : nullptr;
    if (token && token->is_string()) Token = token->get<std::string>();
}

void PlayerInfoResponse::Decode(std::string_view content) {
    Data = ProfileData = DVPData = nullptr;
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    Data = ProfileData = DataMember();
    if (!Data) return;
    if (const engine::Json* profile = Member(Data, MessageKey::DATA_PROFILE)) ProfileData = profile;
    DVPData = Member(Data, MessageKey::DATA_DVP);
}

void LoginRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_ID, TextOrNull(ID));
    if (YorvexToken && !YorvexToken->empty()) Add(KEY_YORVEX_TOKEN, *YorvexToken);
    Add(KEY_PASSWORD, TextOrNull(Password));
}

void RegisterRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_ID, TextOrNull(ID));
    Add(KEY_PASSWORD, TextOrNull(Password));
}

void ChangeNameRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_CNAME, TextOrNull(Name));
}

void ChangeCharacterRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_CHARACTER, Character);
}

}  // namespace Korvane
