/*
 * Packs the login, registration and profile requests and picks the token or the profile blocks out
 * of their replies.
 */
#include "protocol/messages/session_messages.h"

#include "framework/message_name_enum.h"

namespace Korvane {

void LoginResponse::Decode(std::string_view content) {
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    const engine::Json* data = DataMember();
    // The object test comes first, so a "data" that is a text or an array gives no token.
    const engine::Json* token = data && data->is_object() ? Member(data, KEY_TOKEN) : nullptr;
    // The text of whatever it holds: a number is its digits.
    if (token) Token_ = engine::json::TextForm(*token);
}

void PlayerInfoResponse::Decode(std::string_view content) {
    Data_ = ProfileData_ = DVPData_ = nullptr;
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    // The whole of "data" stands in as the profile until a nested block replaces it below.
    Data_ = ProfileData_ = DataMember();
    if (!Data_) return;
    if (const engine::Json* profile = Member(Data_, MessageKey::DATA_PROFILE)) ProfileData_ = profile;
    DVPData_ = Member(Data_, MessageKey::DATA_DVP);
}

void LoginRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_ID, TextOrNull(ID_));
    // An unset or empty key leaves the field out altogether, while id and password are added even
    // when unset.
    if (YorvexToken_ && !YorvexToken_->empty()) Add(KEY_YORVEX_TOKEN, *YorvexToken_);
    Add(KEY_PASSWORD, TextOrNull(Password_));
}

void RegisterRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_ID, TextOrNull(ID_));
    Add(KEY_PASSWORD, TextOrNull(Password_));
}

void ChangeNameRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_CNAME, TextOrNull(Name_));
}

void ChangeCharacterRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_CHARACTER, Character_);
}

}  // namespace Korvane
