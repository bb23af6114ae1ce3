#pragma once
// Phone binding (read whether a number is bound; send the number, then the code the server texted) and
// tutorial progress (a string of hexadecimal digits, one bit per completed step). The status and code
// replies carry a player-info block; the tutorial read goes into the tutorial runtime data.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"

namespace Korvane {

struct PhoneVerifyMsgKey {
    static constexpr std::string_view URL_API_FORMAT_WITH_PHONE_VERIFY = "{0}/phone/{1}";
    static constexpr std::string_view API_PHONE_STATUS = "phoneStatus";
    static constexpr std::string_view API_PHONE_VERIFY = "phoneVerify";
    static constexpr std::string_view API_PHONE_SEND_CODE = "sendVerificationCode";
    static constexpr std::string_view EMPTY_PHONE_NUMBER = "False";
    static constexpr std::string_view KEY_PHONE = "phoneNumber";
    static constexpr std::string_view KEY_CODE = "code";
};

struct TutorialSetMsgKey {
    static constexpr std::string_view BIT = "bits";
};

// E.
class EnvelopeOnlyResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override { ReadEnvelope(content); }
};

// A: "data"."playerInfo" into the player data.
class PhoneStatusResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
};

class PhoneSendCodeResponse : public PhoneStatusResponse {};
class PhoneVerifyResponse : public EnvelopeOnlyResponse {};

// A: the text of "data"."bits" replaces the tutorial runtime data's bit string.
class TutorialGetResponse : public HttpJsonResponse {
public:
    static constexpr std::string_view KEY = "bits";
    void Decode(std::string_view content) override;
};

class TutorialSetResponse : public EnvelopeOnlyResponse {};

class PhoneStatusRequest : public JsonRequest<PhoneStatusResponse> {
public:
    PhoneStatusRequest()
        : JsonRequest(std::string(PhoneVerifyMsgKey::API_PHONE_STATUS),
                      PhoneVerifyMsgKey::URL_API_FORMAT_WITH_PHONE_VERIFY) {}
};

// The screen sends only numbers of the form 09 and eight digits.
class PhoneVerifyRequest : public JsonRequest<PhoneVerifyResponse> {
public:
    PhoneVerifyRequest()
        : JsonRequest(std::string(PhoneVerifyMsgKey::API_PHONE_VERIFY),
                      PhoneVerifyMsgKey::URL_API_FORMAT_WITH_PHONE_VERIFY) {}
    void PackMessage() override;
    void set_Phone(std::string phone) { phone_ = std::move(phone); }

private:
    std::optional<std::string> phone_;
};

// The screen sends only six-digit codes.
class PhoneSendCodeRequest : public JsonRequest<PhoneSendCodeResponse> {
public:
    PhoneSendCodeRequest()
        : JsonRequest(std::string(PhoneVerifyMsgKey::API_PHONE_SEND_CODE),
                      PhoneVerifyMsgKey::URL_API_FORMAT_WITH_PHONE_VERIFY) {}
    void PackMessage() override;
    void set_Code(std::string code) { code_ = std::move(code); }

private:
    std::optional<std::string> code_;
};

class TutorialGetRequest : public JsonRequest<TutorialGetResponse> {
public:
    TutorialGetRequest() : JsonRequest("get", URL_API_FORMAT_WITH_TUTORIAL) {}
};

class TutorialSetRequest : public JsonRequest<TutorialSetResponse> {
public:
    TutorialSetRequest() : JsonRequest("set", URL_API_FORMAT_WITH_TUTORIAL) {}
    void PackMessage() override;
    const std::optional<std::string>& BitString() const noexcept { return BitString_; }
    void set_BitString(std::optional<std::string> value) { BitString_ = std::move(value); }

private:
    std::optional<std::string> BitString_;
};

}  // namespace Korvane
