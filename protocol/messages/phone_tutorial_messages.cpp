/*
 * Packs the phone and tutorial requests and passes what successful replies carry straight on to
 * the player data or the tutorial store, keeping no copy in the response.
 */
#include "protocol/messages/phone_tutorial_messages.h"

#include "flow/user.h"
#include "framework/message_name_enum.h"
#include "protocol/model_link.h"

namespace Korvane {

void PhoneStatusResponse::Decode(std::string_view content) {
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    const engine::Json* info = Member(DataMember(), MessageKey::PLAYER_INFO);
    if (!info) return;
    // Without a User the block is dropped and the reply still counts as decoded.
    if (User* user = User::Instance()) user->UserData().UpdatePlayerInfo(info);
}

void TutorialGetResponse::Decode(std::string_view content) {
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    const engine::Json* bits = Member(DataMember(), KEY);
    // TextForm lets the bits arrive as a text or a number.
    if (bits) ModelLink::UpdateTutorialBits(engine::json::TextForm(*bits));
}

void PhoneVerifyRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(PhoneVerifyMsgKey::KEY_PHONE, TextOrNull(phone_));
}

void PhoneSendCodeRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(PhoneVerifyMsgKey::KEY_CODE, TextOrNull(code_));
}

void TutorialSetRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(TutorialSetMsgKey::BIT, TextOrNull(BitString_));
}

}  // namespace Korvane
