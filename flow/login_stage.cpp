/*
 * Takes the player from the platform login to the hub through a chain of server requests, each
 * sent from a callback of the one before. LoginGame starts it, and an accepted login asks for the
 * profile. A player with a character goes on through the self-selected groups, the phone status
 * and the tutorial to the hub; one without is shown the role screen. From there Register keeps the
 * entered data in registerData_ and sends first the name, then the character. The selected
 * character and the groups are read from User, not from the response objects.
 */
#include "flow/login_stage.h"

#include <memory>

#include "data/login_token.h"
#include "data/text/text_table.h"
#include "engine/core/application.h"
#include "flow/deployment_settings.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "flow/stage_ui.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/daily_volume_pay_messages.h"
#include "protocol/messages/phone_tutorial_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol/network_handler.h"
#include "protocol/system_message_box.h"

namespace Korvane {
namespace {

// The status tells only that the HTTP exchange worked; whether the server accepted the request is
// a separate question, answered by the response's IsSuccess.
constexpr int64_t kHttpOk = 200;

// Sets both callbacks and returns the request, so that it can be made, bound and passed to Send in
// one expression. Request is the concrete type; the returned pointer converts to the base type
// that Send takes.
template <class Request>
std::shared_ptr<Request> WithCallbacks(std::shared_ptr<Request> request, HttpJsonRequest::ResponseCallback response,
                                       HttpJsonRequest::FailCallback fail) {
    request->set_ResponseCB(std::move(response));
    request->set_FailCB(std::move(fail));
    return request;
}

void Send(std::shared_ptr<HttpJsonRequest> request) { NetworkHandler::Instance()->SendRequest(std::move(request)); }

void LogCode(std::string_view name, int64_t code) { Debug::Log(std::string(name) + " " + std::to_string(code)); }

}  // namespace

// Reads the settings at every call and returns a copy, so a password given through
// DeploymentSettings::Set before the login is the one sent.
std::string LoginStage::TEMP_PW() { return DeploymentSettings::Current().loginPassword; }

void LoginStage::Init() {
    set_SceneName("LoginStage");
    NetworkHandler::Instance()->Init();
}

void LoginStage::PreEnter() { StageManager::Instance()->SetStageInfo("LoginStage", std::nullopt, std::nullopt, {}); }

std::string LoginStage::GenerateLoginToken() { return login_token::Get(); }

void LoginStage::QuitApplication() { engine::Application::Quit(); }

void LoginStage::ReturnResetStage() { StageManager::Instance()->ChangeStage(StageType::STAGE_RESET, false, false); }

void LoginStage::ShowCreateRoleUI() {
    // On the way to the hub the loading screen stays up until HubStage hides it; here the player
    // has to enter something, so it comes down first.
    StageUI::HideLoading();
    StageUI::ShowCreateRole();
}

void LoginStage::ChangeToHubStage() {
    // Covers the scene change and the hub's event request; HubStage hides it once that request has
    // ended.
    StageUI::ShowLoading();
    StageManager::Instance()->ChangeStage(StageType::STAGE_HUB, false, false);
}

// Shows why the server refused a request. `next` is the step that OK runs: LoginGame after a
// refused login or profile, ShowCreateRoleUI after a refused name or character.
void LoginStage::ShowRefusal(const HttpJsonResponsePtr& response, void (LoginStage::*next)()) {
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the function. With no response it is empty.
    const std::optional<std::string>& message = response ? response->Message() : std::nullopt;
    // An absent or empty server message is replaced by the general connection-failure text.
    const std::string text =
        message && !message->empty() ? *message : TextTable::GetText(std::string(NetworkHandler::CONNECT_FAIL));
    SystemMessageBox::Show({.message = text, .confirmCB = Callback<>::Bind(this, next), .showBlurMask = true});
}

// --- The login sequence ------------------------------------------------------------------------------------------

void LoginStage::LoginGame() {
    PlatformCallbacks::Instance()->Login(Callback<>::Bind(this, &LoginStage::OnPlatformLoginComplete), {});
}

void LoginStage::OnPlatformLoginComplete() {
    Debug::Log("OnPlatformLoginComplete");
    PlatformCallbacks* platform = PlatformCallbacks::Instance();
    // The completion callback carries no arguments, so the account and token are read from
    // PlatformCallbacks here.
    Login(platform->OperatorID(), platform->OperatorToken());
}

void LoginStage::Login(const std::string& account, const std::string& token) {
    auto request = std::make_shared<LoginRequest>();
    request->set_ID(account);
    // An empty token leaves the field unset instead of setting it to an empty string.
    if (!token.empty()) request->set_YorvexToken(token);
    request->set_Password(TEMP_PW());
    Send(WithCallbacks(request, HttpJsonRequest::ResponseCallback::Bind(this, &LoginStage::LoginResponse),
                       HttpJsonRequest::FailCallback::Bind(this, &LoginStage::LoginFail)));
}

void LoginStage::LoginResponse(HttpJsonResponsePtr response, int64_t code) {
    LogCode("LoginResponse", code);
    if (code != kHttpOk) return;
    // A refused login carries no token: the session goes no further, and the player may try again.
    if (!response || !response->IsSuccess()) {
        ShowRefusal(response, &LoginStage::LoginGame);
        return;
    }
    // Set as soon as the login is accepted, before the profile is known; PlayerInfoResponse takes
    // it back if the profile is refused.
    PlatformCallbacks::Instance()->set_IsLoginGameServer(true);
    Send(WithCallbacks(std::make_shared<PlayerInfoRequest>(),
                       HttpJsonRequest::ResponseCallback::Bind(this, &LoginStage::PlayerInfoResponse),
                       HttpJsonRequest::FailCallback::Bind(this, &LoginStage::PlayerInfoFail)));
}

void LoginStage::LoginFail(HttpJsonResponsePtr) { Debug::Log("LoginFail"); }

void LoginStage::PlayerInfoResponse(HttpJsonResponsePtr response, int64_t code) {
    LogCode("PlayerInfoResponse", code);
    if (code != kHttpOk) return;
    PlatformCallbacks* platform = PlatformCallbacks::Instance();
    if (!response || !response->IsSuccess()) {
        // Without the profile the session is not logged in.
        platform->set_IsLoginGameServer(false);
        ShowRefusal(response, &LoginStage::LoginGame);
        return;
    }
    platform->SendTrackEvent(TrackEventType::LOGIN, {});
    // A negative value means that no character has been chosen yet. 0 is a valid character, so the
    // test is >= 0 and not > 0.
    if (User::Instance()->UserData().SelectedCharacter() >= 0) {
        Send(WithCallbacks(std::make_shared<SelfSelectedGetAllRequest>(),
                           HttpJsonRequest::ResponseCallback::Bind(this, &LoginStage::SelfSelectedGetAllResponse),
                           HttpJsonRequest::FailCallback::Bind(this, &LoginStage::SelfSelectedGetAllFail)));
    } else if (platform->ShowEULA()) {
        // The role screen opens from the terms page's callback, so the terms come first.
        StageUI::ShowEULA(Callback<>::Bind(this, &LoginStage::ShowCreateRoleUI));
    } else {
        ShowCreateRoleUI();
    }
}

void LoginStage::PlayerInfoFail(HttpJsonResponsePtr) { Debug::Log("PlayerInfoFail"); }

void LoginStage::SelfSelectedGetAllResponse(HttpJsonResponsePtr, int64_t code) {
    LogCode("SelfSelectedGetAllResponse", code);
    // The groups are only listed in the log. With none the listing is skipped, and the phone
    // status is requested either way.
    if (const UserData::SelfSelectedGroups* groups = User::Instance()->UserData().GetSelfSelectedAllGroups()) {
        for (const auto& [id, codes] : *groups) {
            // A listing, not a failure: information lines.
            Debug::Log("group " + std::to_string(id));
            std::string line;
            // Every code gets a trailing comma: "A1" and "B2" give "A1,B2,", and an empty group
            // gives an empty line.
            for (const std::string& stock : codes) line += stock + ",";
            Debug::Log(line);
        }
    }
    Send(WithCallbacks(std::make_shared<PhoneStatusRequest>(),
                       HttpJsonRequest::ResponseCallback::Bind(this, &LoginStage::OnPhoneStatusResponse),
                       HttpJsonRequest::FailCallback::Bind(this, &LoginStage::OnPhoneStatusFail)));
}

void LoginStage::SelfSelectedGetAllFail(HttpJsonResponsePtr) { Debug::Log("SelfSelectedGetAllFail"); }

void LoginStage::OnPhoneStatusResponse(HttpJsonResponsePtr, int64_t code) {
    LogCode("OnPhoneStatusResponse", code);
    SendTutorialGetRequest();
}

// Goes on just as the response does: the phone status does not decide whether the player gets in.
void LoginStage::OnPhoneStatusFail(HttpJsonResponsePtr) {
    Debug::Log("OnPhoneStatusFail");
    SendTutorialGetRequest();
}

void LoginStage::SendTutorialGetRequest() {
    Send(WithCallbacks(std::make_shared<TutorialGetRequest>(),
                       HttpJsonRequest::ResponseCallback::Bind(this, &LoginStage::GetTutorialResponse),
                       HttpJsonRequest::FailCallback::Bind(this, &LoginStage::GetTutorialFailed)));
}

void LoginStage::GetTutorialResponse(HttpJsonResponsePtr, int64_t code) {
    LogCode("GetTutorialResponse", code);
    ChangeToHubStage();
}

// A failed tutorial request does not keep the player out either; the hub is entered as after a
// reply.
void LoginStage::GetTutorialFailed(HttpJsonResponsePtr) {
    Debug::Log("GetTutorialFailed");
    ChangeToHubStage();
}

// --- The new player ------------------------------------------------------------------------------------------------

void LoginStage::Register(const RegisterData& data) {
    // Kept in the stage because the character is sent only after the name's reply, long after this
    // call has returned.
    registerData_ = data;
    ChangeName();
}

void LoginStage::ChangeName() {
    auto request = std::make_shared<ChangeNameRequest>();
    request->set_Name(registerData_.name);
    Send(WithCallbacks(request, HttpJsonRequest::ResponseCallback::Bind(this, &LoginStage::ChangeNameResponse),
                       HttpJsonRequest::FailCallback::Bind(this, &LoginStage::ChangeNameFail)));
}

void LoginStage::ChangeNameResponse(HttpJsonResponsePtr response, int64_t code) {
    LogCode("ChangeNameResponse", code);
    if (code != kHttpOk) return;
    if (!response || !response->IsSuccess()) {
        ShowRefusal(response, &LoginStage::ShowCreateRoleUI);
        return;
    }
    // The character is sent only once the name is accepted, so a refused name leaves the character
    // unchanged.
    ChangeCharacter();
}

void LoginStage::ChangeNameFail(HttpJsonResponsePtr) { Debug::Log("ChangeNameFail"); }

void LoginStage::ChangeCharacter() {
    // Choosing the character the account already has needs no request: with 2 chosen and 2
    // selected, the hub follows directly. While none is selected the value is negative, so a
    // choice of 0 or above is sent.
    if (registerData_.character == User::Instance()->UserData().SelectedCharacter()) {
        ChangeToHubStage();
        return;
    }
    auto request = std::make_shared<ChangeCharacterRequest>();
    request->set_Character(registerData_.character);
    Send(WithCallbacks(request, HttpJsonRequest::ResponseCallback::Bind(this, &LoginStage::ChangeCharacterResponse),
                       HttpJsonRequest::FailCallback::Bind(this, &LoginStage::ChangeCharacterFail)));
}

void LoginStage::ChangeCharacterResponse(HttpJsonResponsePtr response, int64_t code) {
    LogCode("ChangeCharacterResponse", code);
    if (code != kHttpOk) return;
    if (!response || !response->IsSuccess()) {
        // The name has been accepted by now, but OK returns to the role screen, and the next
        // Register starts again with the name.
        ShowRefusal(response, &LoginStage::ShowCreateRoleUI);
        return;
    }
    // Sent only after both the name and the character were accepted.
    PlatformCallbacks::Instance()->SendTrackEvent(TrackEventType::CREATE_ROLE, {});
    ChangeToHubStage();
}

void LoginStage::ChangeCharacterFail(HttpJsonResponsePtr) { Debug::Log("ChangeCharacterFail"); }

// --- The developers' test --------------------------------------------------------------------------------------------

void LoginStage::Test() {
    NetworkHandler::Instance()->Init();
    auto request = std::make_shared<RegisterRequest>();
    request->set_ID(std::string("00001"));
    // Empty unless the deployment settings give a registration password.
    request->set_Password(DeploymentSettings::Current().registerPassword);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &LoginStage::TestResponse));
    Send(std::move(request));
    Debug::Log("Call QuenmarSDK to show FinanceListUI");
    PlatformCallbacks::Instance()->ShowFinanceListUI(nullptr);
}

// Changes to the hub whatever the reply says, and without the loading screen that ChangeToHubStage
// puts up.
void LoginStage::TestResponse(HttpJsonResponsePtr, int64_t) {
    StageManager::Instance()->ChangeStage(StageType::STAGE_HUB, false, false);
}

}  // namespace Korvane
