#pragma once
// The session's messages: the game-server login and registration (which yield the session token), the
// player-info query and the two profile changes made at role creation and role change. The request
// sender feeds the player-info replies (and those of the two changes) into the player data.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"

namespace Korvane {

// A: the text "data"."token" when the reply succeeded; a token of another kind is no token.
class LoginResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const std::optional<std::string>& Token() const noexcept { return Token_; }

private:
    std::optional<std::string> Token_;
};

class RegisterResponse : public LoginResponse {};

// A: "data" on success; the profile block is "data"."profile_data" when present, else "data" itself;
// the daily-volume-pay block is "data"."dvp_data".
class PlayerInfoResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }
    const engine::Json* ProfileData() const noexcept { return ProfileData_; }
    const engine::Json* DVPData() const noexcept { return DVPData_; }

private:
    const engine::Json* Data_ = nullptr;
    const engine::Json* ProfileData_ = nullptr;
    const engine::Json* DVPData_ = nullptr;
};

class ChangeNameResponse : public PlayerInfoResponse {};
class ChangeCharacterResponse : public PlayerInfoResponse {};

// auth/login, without the session token. "yorvex" is sent only with a member key.
class LoginRequest : public JsonRequest<LoginResponse> {
public:
    static constexpr std::string_view KEY_ID = "id";
    static constexpr std::string_view KEY_YORVEX_TOKEN = "yorvex";
    static constexpr std::string_view KEY_PASSWORD = "password";

    LoginRequest() : JsonRequest("login", URL_API_FORMAT_WITH_AUTH) {}
    bool IsAuth() const override { return false; }
    void PackMessage() override;

    // the member platform's user id
    const std::optional<std::string>& ID() const noexcept { return ID_; }
    void set_ID(std::optional<std::string> value) { ID_ = std::move(value); }
    // the member platform's key
    const std::optional<std::string>& YorvexToken() const noexcept { return YorvexToken_; }
    void set_YorvexToken(std::optional<std::string> value) { YorvexToken_ = std::move(value); }
    // the login password setting
    const std::optional<std::string>& Password() const noexcept { return Password_; }
    void set_Password(std::optional<std::string> value) { Password_ = std::move(value); }

private:
    std::optional<std::string> ID_;
    std::optional<std::string> YorvexToken_;
    std::optional<std::string> Password_;
};

// auth/register, without the session token (a developer's test account).
class RegisterRequest : public JsonRequest<RegisterResponse> {
public:
    static constexpr std::string_view KEY_ID = "id";
    static constexpr std::string_view KEY_NAME = "name";
    static constexpr std::string_view KEY_PASSWORD = "password";

    RegisterRequest() : JsonRequest("register", URL_API_FORMAT_WITH_AUTH) {}
    bool IsAuth() const override { return false; }
    void PackMessage() override;

    const std::optional<std::string>& ID() const noexcept { return ID_; }
    void set_ID(std::optional<std::string> value) { ID_ = std::move(value); }
    const std::optional<std::string>& Password() const noexcept { return Password_; }
    void set_Password(std::optional<std::string> value) { Password_ = std::move(value); }
    const std::optional<std::string>& name() const noexcept { return name_; }  // never sent

private:
    std::optional<std::string> name_;
    std::optional<std::string> ID_;
    std::optional<std::string> Password_;
};

// profile/getInfo, body "{}".
class PlayerInfoRequest : public JsonRequest<PlayerInfoResponse> {
public:
    PlayerInfoRequest() : JsonRequest("getInfo", URL_API_FORMAT_WITH_PROFILE) {}
};

class ChangeNameRequest : public JsonRequest<ChangeNameResponse> {
public:
    static constexpr std::string_view KEY_CNAME = "name";
    ChangeNameRequest() : JsonRequest("changeName", URL_API_FORMAT_WITH_PROFILE) {}
    void PackMessage() override;
    const std::optional<std::string>& Name() const noexcept { return Name_; }
    void set_Name(std::optional<std::string> value) { Name_ = std::move(value); }

private:
    std::optional<std::string> Name_;
};

// "character" is a JSON integer.
class ChangeCharacterRequest : public JsonRequest<ChangeCharacterResponse> {
public:
    static constexpr std::string_view KEY_CHARACTER = "character";
    ChangeCharacterRequest() : JsonRequest("changeChar", URL_API_FORMAT_WITH_PROFILE) {}
    void PackMessage() override;
    int32_t Character() const noexcept { return Character_; }
    void set_Character(int32_t value) noexcept { Character_ = value; }

private:
    int32_t Character_ = 0;
};

}  // namespace Korvane
