#include "server/game_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/text/json.h"
#include "server/accounts.h"
#include "server/api.h"
#include "server/database.h"
#include "server/httplib_config.h"
#include "server/market.h"
#include "server/pki.h"
#include "server/secrets.h"
#include "server/static_data.h"
#include "server/trading.h"
#include "server/web_content.h"

namespace server {
namespace {

namespace json = engine::json;
constexpr const char* kJson = "application/json";
constexpr size_t kMaxBody = 1 << 20;

std::int64_t SystemMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WriteEnvelope(httplib::Response& res, const Reply& reply) {
    Json body = Json::object();
    body["status"] = reply.status;
    body["code"] = reply.code;
    body["message"] = reply.message;
    body["data"] = reply.data;
    res.status = reply.httpStatus;
    res.set_content(json::Write(body), kJson);
}

// The whole of a regular file.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

Reply ErrorReply(int httpStatus, int code, const std::string& message) {
    return Reply{httpStatus, "error", code, message, Json(message)};
}

// Answers with a fault instead of the reply; false when the request should go on (a delay).
bool ApplyFault(const Fault& f, httplib::Response& res) {
    switch (f.kind) {
        case Fault::Kind::Delay:
            std::this_thread::sleep_for(std::chrono::milliseconds(f.delayMs));
            return false;
        case Fault::Kind::Status:
            WriteEnvelope(res, ErrorReply(f.httpStatus, f.code, "injected fault"));
            break;
        case Fault::Kind::EmptyBody:
            res.status = f.httpStatus;
            break;
        case Fault::Kind::Malformed:
            res.set_content(R"({"status": "success", "code": 0, "data": {)", kJson);
            break;
        case Fault::Kind::Mistyped:
            res.set_content(R"({"status": 1, "code": "0", "message": [], "data": "mistyped"})", kJson);
            break;
        case Fault::Kind::Drop:
            // Promise a body and close the connection without sending it.
            res.set_content_provider(64, kJson, [](size_t, size_t, httplib::DataSink&) { return false; });
            break;
    }
    return true;
}

}  // namespace

struct GameServer::Impl {
    ServerOptions options;
    ServerSettings settings;
    std::filesystem::path caFile;
    std::optional<StaticData> data;
    std::unique_ptr<Market> market;
    std::unique_ptr<Database> db;
    std::mutex dbMutex;
    std::unique_ptr<httplib::SSLServer> http;
    std::thread thread;
    std::atomic<bool> running{false};
    int port = 0;
    FaultSwitches faults;
    std::vector<Route> routes;

    std::string Authenticate(const httplib::Request& req, std::int64_t now) {
        const std::string header = req.get_header_value("Authorization");
        constexpr std::string_view kBearer = "Bearer ";
        if (header.size() > kBearer.size() && header.compare(0, kBearer.size(), kBearer) == 0) {
            auto player = db->Text("SELECT player_id FROM tokens WHERE digest = ? AND expires_at > ?",
                                   Sha256Hex(std::string_view(header).substr(kBearer.size())), now);
            if (player) return *player;
        }
        throw ApiError(401, codes::kTokenInvalid, "登入資訊已失效，請重新登入");
    }

    void Handle(const Route& route, const httplib::Request& req, httplib::Response& res) {
        if (auto fault = faults.Take(route.api); fault && ApplyFault(*fault, res)) return;
        auto body = json::Parse(req.body);
        if (!body || !body->is_object()) {
            WriteEnvelope(res, ErrorReply(400, codes::kBadRequest, "the body must be a JSON object"));
            return;
        }
        Reply reply;
        {
            std::lock_guard lock(dbMutex);
            const std::int64_t now = options.clock();
            try {
                db->Begin();
                try {
                    const std::string player = route.auth ? Authenticate(req, now) : std::string();
                    RequestContext ctx{*db, *data, *market, settings, now, player, *body};
                    if (route.auth) SettleAccount(ctx, player);
                    reply = route.handler(ctx);
                    db->Commit();
                } catch (const ApiError& e) {
                    if (e.keepChanges)
                        db->Commit();
                    else
                        db->Rollback();
                    reply = ErrorReply(e.httpStatus, e.code, e.what());
                }
            } catch (const std::exception& e) {
                db->Rollback();
                engine::Log::Error(std::string("stockgame-server: ") + route.api + " failed: " + e.what());
                reply = ErrorReply(500, codes::kServerError, "伺服器發生錯誤");
            }
        }
        WriteEnvelope(res, reply);
    }

    void HandleVersionFile(const httplib::Request& req, httplib::Response& res) {
        if (auto fault = faults.Take("version.xml"); fault && ApplyFault(*fault, res)) return;
        res.set_content(VersionXml("https://127.0.0.1:" + std::to_string(port), req.matches[1].str()),
                        "application/xml; charset=utf-8");
    }

    void HandleStatic(const httplib::Request& req, httplib::Response& res) {
        if (auto fault = faults.Take("static"); fault && ApplyFault(*fault, res)) return;
        if (auto page = StaticPage(req.matches[1].str())) {
            res.set_content(*page, "text/html; charset=utf-8");
        } else {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
        }
    }

    // A file of the bundle folder; the pattern admits no "." or ".." part, and links may not lead out.
    void HandleBundle(const httplib::Request& req, httplib::Response& res) {
        const std::string rel = req.matches[1].str();
        std::optional<Fault> fault = faults.Take("bundles/" + rel);
        if (!fault) fault = faults.Take("bundles");
        if (fault && ApplyFault(*fault, res)) return;
        std::string bytes;
        if (auto path = engine::ResolveUnder(options.bundlesDir, rel); path && ReadWholeFile(*path, bytes)) {
            res.set_content(std::move(bytes), "application/octet-stream");
        } else if (rel == "Urls.json") {
            res.set_content(BundleUrls("https://127.0.0.1:" + std::to_string(port)), kJson);
        } else {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
        }
    }

    void RegisterRoutes() {
        AddSessionRoutes(routes);
        AddOrderRoutes(routes);
        AddAccountRoutes(routes);
        AddPlayerDataRoutes(routes);
        AddRankRoutes(routes);
        AddEventRoutes(routes);
        AddMailRoutes(routes);
        for (const Route& route : routes) {
            auto handler = [this, &route](const httplib::Request& req, httplib::Response& res) {
                Handle(route, req, res);
            };
            const std::string pattern = "/" + route.api;
            if (route.method == "PUT")
                http->Put(pattern, handler);
            else
                http->Post(pattern, handler);
        }
        http->Get(R"(/version_file/release/([0-9A-Za-z._-]{1,32})/version\.xml)",
                  [this](const httplib::Request& req, httplib::Response& res) { HandleVersionFile(req, res); });
        http->Get(R"(/static/([a-z]+(?:/[a-z]+)?\.html))",
                  [this](const httplib::Request& req, httplib::Response& res) { HandleStatic(req, res); });
        http->Get(R"(/bundles/((?:[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}/)?[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}))",
                  [this](const httplib::Request& req, httplib::Response& res) { HandleBundle(req, res); });
        auto unknown = [](const httplib::Request&, httplib::Response& res) {
            WriteEnvelope(res, ErrorReply(404, codes::kBadRequest, "no such API"));
        };
        http->Post(".*", unknown);
        http->Put(".*", unknown);
    }
};

namespace {

// Shuts down every connected socket of this process whose local end is the given port: the connections
// the server accepted (the listening socket is closed by then, and a client's end has a port of its own).
void ShutDownAcceptedConnections(int port) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '\0' || fd < 0) continue;
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof(local), peerSize = sizeof(peer);
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        int localPort = -1;
        if (local.ss_family == AF_INET) localPort = ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
        if (local.ss_family == AF_INET6) localPort = ntohs(reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port);
        if (localPort == port) shutdown(static_cast<int>(fd), SHUT_RDWR);
    }
}

}  // namespace

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    if (impl_->options.dataDir.empty()) impl_->options.dataDir = engine::AppDataDir() / "server";
    if (impl_->options.resourcesDir.empty()) impl_->options.resourcesDir = engine::ResourcesDir();
    if (impl_->options.bundlesDir.empty()) impl_->options.bundlesDir = impl_->options.dataDir / "bundles";
    if (!impl_->options.clock) impl_->options.clock = SystemMicros;
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(std::string* error) {
    std::string reason;
    auto fail = [&](const std::string& what) {
        engine::Log::Error("stockgame-server: " + what);
        if (error) *error = what;
        return false;
    };
    if (impl_->running) return true;
    Impl& s = *impl_;
    auto certs = pki::EnsureServerCertificates(s.options.dataDir, &reason);
    if (!certs) return fail(reason);
    s.caFile = certs->caCert;
    if (s.options.settings) {
        s.settings = *s.options.settings;
    } else if (auto loaded = ServerSettings::LoadOrCreate(s.options.dataDir / "config.json", &reason)) {
        s.settings = *loaded;
    } else {
        return fail(reason);
    }
    s.data = StaticData::Load(s.options.resourcesDir, &reason);
    if (!s.data) return fail(reason);
    s.market = std::make_unique<Market>(*s.data, s.options.priceSeed);
    s.db = Database::Open(s.options.inMemory ? std::filesystem::path() : s.options.dataDir / "accounts.db", &reason);
    if (!s.db) return fail(reason);
    try {
        CreateSchema(*s.db);
    } catch (const DatabaseError& e) {
        return fail(e.what());
    }

    s.http = std::make_unique<httplib::SSLServer>(certs->serverCert.c_str(), certs->serverKey.c_str());
    if (!s.http->is_valid()) return fail("the TLS set-up failed");
    s.http->set_payload_max_length(kMaxBody);
    s.http->set_keep_alive_max_count(1000);
    s.http->set_tcp_nodelay(true);  // replies go out in more than one write; never wait for an ACK between them
    s.routes.clear();
    s.RegisterRoutes();
    s.port = s.options.port > 0 ? (s.http->bind_to_port(s.options.host, s.options.port) ? s.options.port : -1)
                                : s.http->bind_to_any_port(s.options.host);
    if (s.port <= 0) return fail("cannot listen on " + s.options.host + ":" + std::to_string(s.options.port));
    s.running = true;
    s.thread = std::thread([&s] { s.http->listen_after_bind(); });
    return true;
}

void GameServer::Stop() {
    Impl& s = *impl_;
    if (!s.running) return;
    s.http->stop();
    // A worker waiting for a kept-alive connection's next request would hold the join for the whole
    // keep-alive time; ending those connections lets it go at once.
    ShutDownAcceptedConnections(s.port);
    if (s.thread.joinable()) s.thread.join();
    s.running = false;
    s.http.reset();
    s.db.reset();
}

bool GameServer::running() const { return impl_->running; }
int GameServer::port() const { return impl_->port; }
std::string GameServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }
std::filesystem::path GameServer::caFile() const { return impl_->caFile; }
const ServerSettings& GameServer::settings() const { return impl_->settings; }
FaultSwitches& GameServer::faults() { return impl_->faults; }

}  // namespace server
