#pragma once
// The game's side of the member platform's bridge: the member login and the usage-tracking events go to
// static methods of the SDK's bridge class; the login's answer comes back to "OnYorvexLogin" of this
// service's scene object, "Yorvex", as {"YorvexUserID", "YorvexBindType", "YorvexKey"}. The member's id
// and key are kept in memory for the game-server login; the key is never logged. Without the SDK's class
// every call is skipped. A global service kept across resets, so the member stays known after a reset.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/native/native_bridge.h"
#include "framework/callback.h"
#include "framework/singleton.h"

namespace Korvane {

// The member platform's action codes.
struct YorvexActionType {
    static constexpr int32_t LAUNCH = 1;
    static constexpr int32_t LOGIN = 2;
    static constexpr int32_t CREATE_ROLE = 3;
    static constexpr int32_t TUTORIAL_FIN = 4;
    static constexpr int32_t LOGOUT = 7;
};

class YorvexPlatform : public Singleton<YorvexPlatform> {
public:
    static constexpr std::string_view kFullTypeName = "YorvexPlatform";
    static constexpr std::string_view PREFAB_NAME = "Yorvex";
    static constexpr std::string_view API_CLASS_NAME = "com.brenwick.tallyfox.LoginSDKInterface";
    static constexpr std::string_view USER_ID = "YorvexUserID";
    static constexpr std::string_view TOKEN = "YorvexKey";
    static constexpr std::string_view BIND_TYPE = "YorvexBindType";
    static constexpr std::string_view PLATFORM_UID = "UID";

    YorvexPlatform() {
        set_SingletonType(SingletonType::GlobalInstance);
        killWhenReset = false;
    }

    const engine::MethodTable* GetMethodTable() const override;

    // Names the object for the SDK and makes the bridge handle.
    void Init();
    bool HasSdk() const { return loginSDKInterface_ && static_cast<bool>(*loginSDKInterface_); }

    // Holds successCB once however often the login is started, then asks the SDK to log in.
    void Login(const Callback<>& successCB);
    void TrackEventAppLaunch();
    void TrackEventLogin();
    void TrackEventCreateRole();
    void TrackEventTutorialComplete();
    void TrackEventLogout(int32_t playTimeSec);

    // The SDK's answer to the login.
    void OnYorvexLogin(const std::string& json);

    const std::string& OperatorID() const noexcept { return operatorID_; }
    void set_OperatorID(std::string id) { operatorID_ = std::move(id); }
    const std::string& OperatorToken() const noexcept { return operatorToken_; }
    void set_OperatorToken(std::string token) { operatorToken_ = std::move(token); }
    int32_t LoginBindKind() const noexcept { return loginBindKind_; }
    void set_LoginBindKind(int32_t kind) noexcept { loginBindKind_ = kind; }
    const std::string& PlatformUID() const noexcept { return platformUID_; }
    void set_PlatformUID(std::string uid) { platformUID_ = std::move(uid); }

    bool HasLoginCallback() const noexcept { return !loginSuccessCB_.empty(); }

private:
    void Call(std::string_view method, const std::vector<engine::native::NativeArg>& args);

    std::optional<engine::native::NativeClass> loginSDKInterface_;
    Callback<> loginSuccessCB_;
    std::string operatorID_;
    std::string operatorToken_;
    int32_t loginBindKind_ = 0;
    std::string platformUID_;
};

// A device value asked of the platform; nothing calls it.
struct NativeUtility {
    static std::string GetCountryCode() { return {}; }
    // The device's two-letter region code, from the Java locale when a bridge serves it.
    static std::string _getCountryCode();
};

}  // namespace Korvane
