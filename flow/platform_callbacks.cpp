#include "flow/platform_callbacks.h"

#include <random>

#include "data/settings/utility_config.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/native/device.h"
#include "engine/net/url.h"
#include "engine/text/datetime.h"
#include "engine/web/web_view.h"
#include "engine/text/format.h"
#include "flow/deployment_settings.h"
#include "flow/quenmar_platform.h"
#include "flow/stage_manager.h"
#include "flow/yorvex_platform.h"
#include "framework/debug.h"

namespace Korvane {
namespace {

std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The address when it may be used; empty (logged) when refused. The addresses decide where the session
// token goes, so they are held to the engine's address rule.
std::string Checked(const std::optional<std::string>& address, const char* what) {
    if (!address || address->empty()) return {};
    const std::string reason = engine::net::RefusalReason(*address);
    if (reason.empty()) return *address;
    Debug::LogError(std::string("[PlatformCallbacks] refused ") + what + " address (" + reason + "): " + *address);
    return {};
}

}  // namespace

std::string PlatformCallbacks::VERSION_FILE_URL() {
    return Checked(DeploymentSettings::Current().versionFileUrl, "version file");
}
std::string PlatformCallbacks::DEFAULT_SERVER_URL() {
    return Checked(DeploymentSettings::Current().defaultServerUrl, "default game server");
}

std::string PlatformCallbacks::GameServerPath() {
    if (gameServerPath_.empty()) gameServerPath_ = DEFAULT_SERVER_URL();
    std::string path = gameServerPath_;
    if (isRandomPort_ && !randomPortArray_.empty()) {
        std::uniform_int_distribution<size_t> pick(0, randomPortArray_.size() - 1);
        path = engine::Format(engine::NumberCulture::Invariant(), GAME_SERVER_RAN_PORT_URL_FORMAT, gameServerPath_,
                              randomPortArray_[pick(Random())]);
    }
    Debug::Log("Game Server is: " + path);
    return path;
}

void PlatformCallbacks::set_GameServerPath(std::string path) {
    gameServerPath_ = std::move(path);
    Debug::Log("Game Server is: " + gameServerPath_);
}

std::string PlatformCallbacks::VersionFilePath() const {
    std::string path = engine::Format(engine::NumberCulture::Invariant(), VER_FILE_URL_FORMAT, VERSION_FILE_URL(),
                                      UtilityConfig::GAME_VERSION());
    Debug::Log("Version File Path is: " + path);
    return path;
}

std::string PlatformCallbacks::GetTimeStampPath(const std::string& path) {
    if (path.empty()) return path;
    // Ticks of 100 ns since 0001-01-01 00:00:00 UTC.
    constexpr int64_t kUnixEpochTicks = 621355968000000000;
    const int64_t ticks = engine::DateTime::UtcNow().UnixMicros() * 10 + kUnixEpochTicks;
    return engine::Format(engine::NumberCulture::Invariant(), PATH_ADD_TIME_STAMP_FORMAT, path, ticks);
}

void PlatformCallbacks::SetServerInfo(const XML::ServerInfo* serverInfo) {
    if (!serverInfo) return;
    set_GameServerPath(Checked(serverInfo->GameServer, "game server"));
    announcementPath_ = Checked(serverInfo->WebViewServer, "web view");
    isRandomPort_ = serverInfo->RandomPort > 0;
}

void PlatformCallbacks::SetVersionInfo(const XML::VersionInfo* versionInfo) {
    if (!versionInfo) return;
    showEULA_ = versionInfo->ShowEULA > 0;
    enableSetting_ = versionInfo->EnableSetting > 0;
    enableSettingNotify_ = versionInfo->EnableSettingNotify > 0;
}

void PlatformCallbacks::Init() {
    QuenmarPlatform::Instance()->Init();
    YorvexPlatform::Instance()->Init();
    SendTrackEvent(TrackEventType::APP_LAUNCH, {});
}

bool PlatformCallbacks::IsPlatformInited() const {
    return QuenmarPlatform::CheckHasInstance() && QuenmarPlatform::Instance()->IsInited();
}

void PlatformCallbacks::Login(const Callback<>& cb, const Callback<>&) {
    if (YorvexPlatform* member = YorvexPlatform::Instance()) member->Login(cb);
}

void PlatformCallbacks::SendTrackEvent(TrackEventType type, const std::vector<std::string>&) {
    YorvexPlatform* member = YorvexPlatform::Instance();
    if (!member) return;
    switch (type) {
        case TrackEventType::APP_LAUNCH:
            member->TrackEventAppLaunch();
            break;
        case TrackEventType::LOGIN:
            member->TrackEventLogin();
            break;
        case TrackEventType::CREATE_ROLE:
            member->TrackEventCreateRole();
            break;
        default:
            break;
    }
}

void PlatformCallbacks::ShowFinanceListUI(const std::vector<std::string>* stockIDList) {
    QuenmarPlatform::ShowFinanceListUI(stockIDList);
}

void PlatformCallbacks::ShowDiagramByStockCode(const std::string& code) {
    QuenmarPlatform::ShowDiagramUIByStockCode(code);
}

void PlatformCallbacks::SendSelfSelectedAllGroups() {
    if (QuenmarPlatform* quote = QuenmarPlatform::Instance()) quote->SendSelfSelectedAllGroupsToNative();
}

void PlatformCallbacks::SendSelfSelectedGroupByID(int32_t index) {
    if (QuenmarPlatform* quote = QuenmarPlatform::Instance()) quote->SendSelfSelectedGroupByGroupID(index);
}

void PlatformCallbacks::ShowWeb(const std::string&, const std::string& url, const std::string& postData,
                                const Callback<>& openCB, const Callback<>& closeCB) {
    HideWebView();
    engine::SceneObject* go = engine::SceneObject::Create("PlatformWebView");
    engine::SceneManager::DontDestroyOnLoad(go);
    webViewGO_ = go;
    webCloseCB_ = closeCB;
    auto* view = go->AddComponent<engine::web::WebView>();
    view->SetBackButtonEnabled(false);
    const engine::DeviceInfo& device = engine::Device();
    view->SetFrame({0, 0, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)});
    engine::Ref<engine::web::WebView> ref(view);
    view->OnPageFinished.Set(view, [ref](int status, const std::string& page) {
        if (status == 200) {
            if (auto* v = ref.get()) v->Show();
        } else {
            Debug::LogError("[PlatformCallbacks] WebView Load Fail: " + page);
        }
    });
    view->OnKeyCodeReceived.Set(view, [](int code) {
        if (code == engine::web::kBackKeyCode) PlatformCallbacks::Instance()->HideWebView();
    });
    view->OnShouldClose = [] {
        PlatformCallbacks::Instance()->HideWebView();
        return false;
    };
    if (postData.empty())
        view->Load(url);
    else
        view->LoadPost(url, postData);
    if (openCB.AllLive()) openCB.Invoke();
}

bool PlatformCallbacks::HideWebView() {
    if (engine::SceneObject* go = webViewGO_.get()) {
        if (auto* view = go->GetComponent<engine::web::WebView>()) view->Hide();
        engine::Destroy(go);
        webViewGO_.reset();
        const Callback<> cb = webCloseCB_;
        webCloseCB_ = {};
        if (cb.AllLive()) cb.Invoke();
    }
    return true;
}

void PlatformCallbacks::GotoResetStage() {
    if (StageManager* stages = StageManager::Instance()) stages->ChangeStage(StageType::STAGE_RESET, false, false);
}

std::string PlatformCallbacks::OperatorID() const {
    return YorvexPlatform::CheckHasInstance() ? YorvexPlatform::Instance()->OperatorID() : std::string();
}

std::string PlatformCallbacks::OperatorToken() const {
    return YorvexPlatform::CheckHasInstance() ? YorvexPlatform::Instance()->OperatorToken() : std::string();
}

int32_t PlatformCallbacks::PlatformBindType() const {
    return YorvexPlatform::CheckHasInstance() ? YorvexPlatform::Instance()->LoginBindKind() : 0;
}

void PlatformCallbacks::set_IsLoginGameServer(bool value) {
    isLoginGameServer_ = value;
    if (!value) alreadyShowAnnouncement_ = false;
}

}  // namespace Korvane
