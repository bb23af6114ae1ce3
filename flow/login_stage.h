#pragma once
// The login stage turns a started game into a logged-in session: the member logs in through the member
// platform, the game logs in to the game server with the member's id and key and fetches the profile;
// a player with a role then loads the self-selected groups, the phone status and the tutorial progress
// and goes to the hub, while a new player is led through the terms (when the version file asks for them)
// and role creation (Register) before going to the hub.
//
// Progress is carried by the chain of request callbacks. A step whose reply is not HTTP 200 stops the
// chain after the sender's dialog (the phone-status and tutorial steps go on). A login or profile reply
// that is HTTP 200 but not a success stops it too: the reply's message is shown and its OK starts the
// login again; a name or role reply of that kind shows its message and opens role creation again.

#include <cstdint>
#include <string>
#include <string_view>

#include "flow/basic_stage.h"
#include "protocol/http_json_request.h"

namespace Korvane {

struct RegisterData {
    std::string name;
    int32_t character = 0;
};

class LoginStage : public BasicStage {
public:
    // The password of every game-server login: a deployment setting, never logged.
    static std::string TEMP_PW();

    void Init() override;
    void PreEnter() override;
    void Enter() override { LoginGame(); }
    void Exit() override {}
    void Update(float) override {}
    std::string_view TypeName() const override { return "LoginStage"; }
    virtual std::string GenerateLoginToken();

    // Starts the login sequence; also the login screen's button.
    void LoginGame();
    // The role-creation screen's confirmation of a valid name and role.
    void Register(const RegisterData& data);
    void ShowCreateRoleUI();
    void ChangeToHubStage();
    void ChangeToNextStage() { ChangeToHubStage(); }
    void OnGetDataMsgSequenceComplete() { ChangeToHubStage(); }
    void QuitApplication();
    void ReturnResetStage();

    // The chain, in order.
    void OnPlatformLoginComplete();
    void Login(const std::string& account, const std::string& token);
    void LoginResponse(HttpJsonResponsePtr response, int64_t code);
    void LoginFail(HttpJsonResponsePtr response);
    void PlayerInfoResponse(HttpJsonResponsePtr response, int64_t code);
    void PlayerInfoFail(HttpJsonResponsePtr response);
    void SelfSelectedGetAllResponse(HttpJsonResponsePtr response, int64_t code);
    void SelfSelectedGetAllFail(HttpJsonResponsePtr response);
    void OnPhoneStatusResponse(HttpJsonResponsePtr response, int64_t code);
    void OnPhoneStatusFail(HttpJsonResponsePtr response);
    void SendTutorialGetRequest();
    void GetTutorialResponse(HttpJsonResponsePtr response, int64_t code);
    void GetTutorialFailed(HttpJsonResponsePtr response);

    // The new player's steps.
    void ChangeName();
    void ChangeNameResponse(HttpJsonResponsePtr response, int64_t code);
    void ChangeNameFail(HttpJsonResponsePtr response);
    void ChangeCharacter();
    void ChangeCharacterResponse(HttpJsonResponsePtr response, int64_t code);
    void ChangeCharacterFail(HttpJsonResponsePtr response);

    // The developers' test registration; nothing calls it.
    void Test();
    void TestResponse(HttpJsonResponsePtr response, int64_t code);

    const RegisterData& registerData() const noexcept { return registerData_; }

private:
    // An HTTP 200 reply that is not a success: its message (or the connection-failure text) with an OK
    // that runs `next`.
    void ShowRefusal(const HttpJsonResponsePtr& response, void (LoginStage::*next)());

    RegisterData registerData_;
};

}  // namespace Korvane
