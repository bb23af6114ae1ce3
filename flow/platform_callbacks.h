#pragma once
// The game's front door to the platform around it: the addresses the game talks to (game server, version
// file, announcement page), the feature switches of the version file and the flags of the current login;
// and the start-up of the two native bridges (the quote platform's and the member platform's) with the
// forwarding of the member login, the usage tracking and the quote platform's pages to them. Screens and
// stages reach the bridges through here. A global service kept across resets.
//
// The version file's game-server and web-view addresses, and the deployment's default server and
// version-file addresses, are taken only under the engine's address rule (engine/net/url.h: https, or
// plain http to loopback in a development build); a refused one is logged and treated as absent.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/core/object.h"
#include "framework/callback.h"
#include "framework/singleton.h"
#include "resources/version/server_xml_info.h"

namespace engine {
class SceneObject;
}

namespace Korvane {

enum class TrackEventType : int32_t { APP_LAUNCH = 0, LOGIN = 1, CREATE_ROLE = 2, TUTORIAL_COMPLETE = 3, LOGOUT = 5 };
ENGINE_ENUM(TrackEventType, "TrackEventType", APP_LAUNCH, LOGIN, CREATE_ROLE, TUTORIAL_COMPLETE, LOGOUT)

class PlatformCallbacks : public Singleton<PlatformCallbacks> {
public:
    static constexpr std::string_view kFullTypeName = "PlatformCallbacks";
    static constexpr std::string_view GAME_SERVER_RAN_PORT_URL_FORMAT = "{0}:{1}";
    static constexpr std::string_view VER_FILE_URL_FORMAT = "{0}/{1}/version.xml";
    static constexpr std::string_view PATH_ADD_TIME_STAMP_FORMAT = "{0}?utc={1}";
    static constexpr std::string_view SLASH = "/";
    static constexpr int32_t DEFAULT_COUNTRY_CODE = 158;

    // Deployment settings (DeploymentSettings), not constants of the code; empty (logged) when the
    // address breaks the engine's address rule (engine/net/url.h).
    static std::string VERSION_FILE_URL();
    static std::string DEFAULT_SERVER_URL();

    PlatformCallbacks() {
        set_SingletonType(SingletonType::GlobalInstance);
        killWhenReset = false;
    }

    // The base of every game-server URL: the default server until a server list names one; in
    // random-port mode with one of randomPortArray drawn on every read. Each read logs it.
    std::string GameServerPath();
    void set_GameServerPath(std::string path);
    // "{VERSION_FILE_URL}/{game version}/version.xml"; logged.
    std::string VersionFilePath() const;
    const std::string& AnnouncementPath() const noexcept { return announcementPath_; }
    void set_AnnouncementPath(std::string path) { announcementPath_ = std::move(path); }
    // "{path}?utc={ticks}" with the current UTC time in 100 ns ticks since 0001-01-01; empty stays empty.
    static std::string GetTimeStampPath(const std::string& path);

    // Nothing sets a country code, so this is the default.
    int32_t CountryCode() const noexcept { return m_countryCodeMask_ != 0 ? m_countryCodeMask_ : DEFAULT_COUNTRY_CODE; }
    int32_t PlatformType() const noexcept { return 0; }
    int32_t Market() const noexcept { return 0; }

    // The entries the version file selected; null changes nothing.
    void SetServerInfo(const XML::ServerInfo* serverInfo);
    void SetVersionInfo(const XML::VersionInfo* versionInfo);

    bool IsLoginGameServer() const noexcept { return isLoginGameServer_; }
    // Writing false also clears AlreadyShowAnnouncement.
    void set_IsLoginGameServer(bool value);
    bool AlreadyShowAnnouncement() const noexcept { return alreadyShowAnnouncement_; }
    void set_AlreadyShowAnnouncement(bool value) noexcept { alreadyShowAnnouncement_ = value; }
    bool ShowEULA() const noexcept { return showEULA_; }
    void set_ShowEULA(bool value) noexcept { showEULA_ = value; }
    bool EnableSetting() const noexcept { return enableSetting_; }
    void set_EnableSetting(bool value) noexcept { enableSetting_ = value; }
    bool EnableSettingNotify() const noexcept { return enableSettingNotify_; }
    void set_EnableSettingNotify(bool value) noexcept { enableSettingNotify_ = value; }

    // Starts the quote platform's bridge, then the member platform's, then tracks the launch.
    void Init();
    // The quote platform has reported itself ready.
    bool IsPlatformInited() const;
    // The member login, with cb as its success callback; cancelCallBack is not used.
    void Login(const Callback<>& cb, const Callback<>& cancelCallBack);
    // APP_LAUNCH, LOGIN and CREATE_ROLE reach the member platform; the others do nothing. args is not used.
    void SendTrackEvent(TrackEventType type, const std::vector<std::string>& args);
    void ShowFinanceListUI(const std::vector<std::string>* stockIDList);
    void ShowDiagramByStockCode(const std::string& code);
    void SendSelfSelectedAllGroups();
    void SendSelfSelectedGroupByID(int32_t index);
    // A web page over the whole game screen, shown once it loaded with status 200; the page's close
    // request and the back key hide it. With `postData` ("name=value&...", form-encoded) the page is the
    // answer to a POST of those fields to `url`. `title` is not drawn (nothing calls this with one). A
    // second call replaces the page. openCB runs at once, closeCB when it hides.
    void ShowWeb(const std::string& title, const std::string& url, const std::string& postData,
                 const Callback<>& openCB, const Callback<>& closeCB);
    // Hides and destroys the page, running its closeCB. Always true.
    bool HideWebView();
    void GotoResetStage();
    // The member platform's user id, key and bind kind.
    std::string OperatorID() const;
    std::string OperatorToken() const;
    int32_t PlatformBindType() const;

    // The ports of random-port mode, and whether the server list turned it on.
    const std::vector<std::string>& randomPortArray() const noexcept { return randomPortArray_; }
    bool isRandomPort() const noexcept { return isRandomPort_; }

private:
    std::vector<std::string> randomPortArray_{"3001", "3002", "3003", "3004", "3005", "3006", "3007"};
    bool isRandomPort_ = false;
    int32_t m_countryCodeMask_ = 0;
    bool isLoginGameServer_ = false;
    bool alreadyShowAnnouncement_ = false;
    std::string gameServerPath_;
    std::string announcementPath_;
    bool showEULA_ = false;
    bool enableSetting_ = false;
    bool enableSettingNotify_ = false;
    engine::Ref<engine::SceneObject> webViewGO_;
    Callback<> webCloseCB_;
};

}  // namespace Korvane
