#pragma once
// The simulated SDK of the member platform Yorvex, behind the native bridge. The game calls static
// methods of the Java class "com.brenwick.tallyfox.LoginSDKInterface"; the login's answer goes to the
// method "OnYorvexLogin" of the scene object "Yorvex".
//
// The member is one of those the local game server knows: each "login" reads the server's configuration
// file ("members": [{"id", "key"}]) and answers {"YorvexUserID": id, "YorvexBindType": integer,
// "YorvexKey": key} for the configured member (by default the first listed), so a fresh start, whose
// server has just written that file, logs in. When the file cannot be read, is malformed or lacks the
// member, the login is refused with a logged error and no answer. The key is never logged.
//
// The game calls (a call of another name or with other arguments is refused with a log line):
//   login()                                             -> OnYorvexLogin(json)
//   trackEventAppLaunch(String gameVersion)
//   trackEventLogin(String memberId, String gameVersion)
//   trackEventCreateRole(String memberId, int roleIndex)
//   trackEventTutorialComplete(String memberId, int level)
//   trackEventLogout(String memberId, int playTimeSeconds)
// Tracking events are only recorded, in order (a long run keeps the latest several hundred).
//
// Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/native_bridge.h"

namespace host {

struct YorvexOptions {
    // The local server's configuration; default: "config.json" in the app data folder's "server" folder.
    std::filesystem::path configFile;
    // The member to log in as; default: the first the configuration lists.
    std::string memberId;
    // With `memberId`, the member's key: the login answers these two without reading the configuration
    // (a game pointed at a server elsewhere).
    std::string memberKey;
    // "YorvexBindType" of the answer.
    int bindType = 1;
};

class YorvexSdk {
public:
    static constexpr std::string_view kClassName = "com.brenwick.tallyfox.LoginSDKInterface";
    static constexpr std::string_view kObjectName = "Yorvex";
    static constexpr std::string_view kLoginMethod = "OnYorvexLogin";

    struct Event {
        std::string method;
        std::vector<engine::native::NativeArg> args;
    };

    explicit YorvexSdk(YorvexOptions options = {});
    ~YorvexSdk();
    YorvexSdk(const YorvexSdk&) = delete;
    YorvexSdk& operator=(const YorvexSdk&) = delete;

    // Registers under kClassName.
    void Start();
    void Stop();
    bool running() const noexcept { return impl_ != nullptr; }

    const std::vector<Event>& events() const;
    // Logins answered, and refused.
    int logins() const;
    int refusedLogins() const;

private:
    struct Impl;
    YorvexOptions options_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace host
