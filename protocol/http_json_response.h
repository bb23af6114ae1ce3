#pragma once
// The base of every server response. Every reply body shares one envelope, an object with "status"
// ("success", "error", or "fail" for the order), "code", "message" and "data"; each response class reads
// the envelope and then the rest as its decode pattern says:
//   A  data taken only on success;        B  data taken whatever the status;
//   C  a text "data" becomes the failure text when not a success (with A or B);
//   D  nothing decoded at all;             E  the envelope only.
//
// A body that is not a JSON object decodes as nothing: Status and Message stay unset and Code 0, so
// IsSuccess is false and the failure path is taken. "status" and "message" are the text of whatever they
// hold (a number its digits) and "code" the integer value of a number or of a text holding one; a
// "code" with no 32-bit integer value is logged and reads 0. A member holding JSON null counts as absent.
//
// Decoded values point into the kept body (contentMap), so they live as long as the response; a response
// is shared by pointer and never copied.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/json.h"

namespace Korvane {

class HttpJsonResponse {
public:
    static constexpr std::string_view KEY_STATUS = "status";
    static constexpr std::string_view KEY_MSG = "message";
    static constexpr std::string_view KEY_CODE = "code";
    static constexpr std::string_view KEY_DATA = "data";
    static constexpr std::string_view KEY_TOKEN = "token";
    static constexpr std::string_view VALUE_STATUS_SUCCESS = "success";
    static constexpr std::string_view VALUE_STATUS_ERROR = "error";
    static constexpr int32_t REQUEST_SUCCESSD = 200;

    HttpJsonResponse() = default;
    virtual ~HttpJsonResponse() = default;
    HttpJsonResponse(const HttpJsonResponse&) = delete;
    HttpJsonResponse& operator=(const HttpJsonResponse&) = delete;

    const std::optional<std::string>& Status() const noexcept { return status_; }
    void set_Status(std::optional<std::string> status) { status_ = std::move(status); }
    int32_t Code() const noexcept { return code_; }
    void set_Code(int32_t code) noexcept { code_ = code; }
    const std::optional<std::string>& Message() const noexcept { return message_; }
    void set_Message(std::optional<std::string> message) { message_ = std::move(message); }

    virtual void Decode(std::string_view content) = 0;

    // Exactly "success"; false while the status is unset.
    bool IsSuccess() const noexcept { return status_ && *status_ == VALUE_STATUS_SUCCESS; }
    // The body's root object once decoded; null otherwise.
    const engine::Json* contentMap() const noexcept { return contentMap_ ? &*contentMap_ : nullptr; }

protected:
    // The envelope read: the root object, or null (nothing set) for a body that does not decode.
    const engine::Json* ReadEnvelope(std::string_view content);
    // The root's "data", or null when the body did not decode or has none.
    const engine::Json* DataMember() const noexcept { return Member(contentMap(), KEY_DATA); }
    // The member of an object holding a value; null for no object, an absent member or a JSON null.
    static const engine::Json* Member(const engine::Json* object, std::string_view key) noexcept;
    // Pattern C: a text "data" replaces the message.
    void TakeTextDataAsMessage();

private:
    std::optional<engine::Json> contentMap_;
    std::optional<std::string> status_;
    int32_t code_ = 0;
    std::optional<std::string> message_;
};

}  // namespace Korvane
