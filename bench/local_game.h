#pragma once
// The game's surroundings for a benchmark: a fresh engine over a private data folder, the local server (in
// memory), the two simulated platforms and the game's scenes registered. Send() talks to the server as a
// tool would, running `tick` (one game frame) while its reply is due; MakeReturningPlayer() logs the
// server's member in and gives them a name and a role, so the game's login finds a returning player.
// With it: a frame at the game's pace, a frame drawn into memory, and the process's memory figures.
// Header-only: every .cpp of bench/ is a program of its own.

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "app/game_scenes.h"
#include "bench/temp_folder.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/net/http_client.h"
#include "engine/render/display.h"
#include "engine/text/json.h"
#include "flow/deployment_settings.h"
#include "host/quenmar_sdk.h"
#include "host/yorvex_sdk.h"
#include "server/game_server.h"

namespace bench {

inline constexpr float kStep = 1.0f / 60.0f;

// One frame at the game's pace: the loop waits for the rest of the 1/60 s since the last frame began.
class Pacer {
public:
    void Tick() {
        next_ += std::chrono::microseconds(16667);
        const auto now = std::chrono::steady_clock::now();
        if (next_ > now)
            std::this_thread::sleep_until(next_);
        else
            next_ = now;
        engine::Engine::Tick(kStep);
    }

private:
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// One frame drawn into memory, as the game draws without a display.
inline void DrawnFrame(engine::render::Display& screen) {
    screen.BeginFrame();
    engine::Engine::Tick(kStep);
    screen.EndFrame();
}

// The resident size now, from the kernel's page counts.
inline double RssMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The heap in use now: what the process allocated, without its code and libraries mapped in.
inline double HeapMB() {
    const auto info = mallinfo2();  // the arenas and the blocks mapped on their own
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

inline double PeakRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class LocalGame {
public:
    LocalGame(const std::string& prefix, bool logToConsole, std::function<void()> tick)
        : dir_(prefix), tick_(std::move(tick)) {
        engine::Log::SetConsoleEcho(logToConsole);
        engine::Engine::Reset();
        engine::SetAppDataDir(dir_.path());
        server::ServerOptions options;
        options.dataDir = dir_.path() / "server";
        options.inMemory = true;
        server_.emplace(options);
        ok_ = server_->Start();
        engine::net::HttpClient::Shared().SetExtraCaFile(server_->caFile());
        Korvane::DeploymentSettings::Set(
            {server_->BaseUrl() + "/version_file/release", server_->BaseUrl(), server_->settings().password, {}});
        // Made now: the member platform reads the server's configuration in the data folder set above.
        quotes_.emplace();
        members_.emplace();
        ok_ = ok_ && quotes_->Start();
        members_->Start();
        stockgame::InstallLowerLayerInterfaces();
        stockgame::RegisterGameScenes();
    }
    ~LocalGame() {
        members_->Stop();
        quotes_->Stop();
        server_->Stop();
        engine::Engine::Reset();
        engine::SetAppDataDir(std::nullopt);
        engine::net::HttpClient::Shared().ClearExtraCa();
    }
    LocalGame(const LocalGame&) = delete;
    LocalGame& operator=(const LocalGame&) = delete;

    bool ok() const { return ok_; }
    server::GameServer& server() { return *server_; }

    // One exchange (a POST with the session's token once logged in, else a GET), ticking while it is due.
    std::string Send(const std::string& path, const std::string& body, bool post) {
        engine::net::HttpRequest request;
        request.url = server_->BaseUrl() + path;
        if (post) {
            request.method = "POST";
            request.body = body;
            request.headers.push_back({"Content-Type", "application/json"});
            if (!token_.empty()) request.headers.push_back({"Authorization", "Bearer " + token_});
        }
        auto op = engine::net::HttpClient::Shared().Send(std::move(request));
        while (!op->isDone()) tick_();
        return op->body();
    }
    std::string Post(const std::string& path, const std::string& body) { return Send(path, body, true); }

    // The member the server made on its first start, logged in.
    bool Login() {
        std::ifstream in(engine::AppDataDir() / "server" / "config.json");
        const auto config = engine::json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        if (!config) return false;
        const engine::Json& member = (*config)["members"][0];
        const std::string body = R"({"id": ")" + engine::json::TextForm(member["id"]) + R"(", "yorvex": ")" +
                                 engine::json::TextForm(member["key"]) + R"(", "password": ")" +
                                 server_->settings().password + R"("})";
        const auto login = engine::json::Parse(Post("/auth/login", body));
        token_ = login ? engine::json::TextForm((*login)["data"]["token"]) : std::string();
        return !token_.empty();
    }
    bool MakeReturningPlayer() {
        return Login() && !Post("/profile/changeName", R"({"name": "回鍋玩家"})").empty() &&
               !Post("/profile/changeChar", R"({"character": 1})").empty();
    }

private:
    TempFolder dir_;
    std::function<void()> tick_;
    std::optional<server::GameServer> server_;
    std::optional<host::QuenmarSdk> quotes_;
    std::optional<host::YorvexSdk> members_;
    std::string token_;
    bool ok_ = false;
};

}  // namespace bench
