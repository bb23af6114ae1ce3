/*
 * Runs a game server inside the test process and talks to it through an HTTP client that trusts
 * its CA. The server starts first, because the client needs the CA file it provides. Requests go
 * through CallRaw, which waits for the reply and parses it into a Result; Login and NewPlayer
 * build on that. The clock is an atomic the server reads through a callback, so a test moves the
 * server's time by setting it.
 */
#include "server/server_fixture.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/io/paths.h"
#include "support/pump.h"

namespace servertest {

namespace json = engine::json;

namespace {

// With STOCKGAME_FUZZ_SEEDS=DIR (scripts/fuzz_seeds) every exchange is kept as fuzzing seeds: the request
// as "METHOD /path" and its body on the next lines in DIR/requests, the reply body in DIR/replies, a few
// of each path.
void KeepSeed(const std::string& method, const std::string& path, const std::string& body, const std::string& reply) {
    const char* dir = std::getenv("STOCKGAME_FUZZ_SEEDS");
    if (!dir || !*dir || path.rfind("/static", 0) == 0) return;
    // The counter lasts for the whole process, across tests, so at most four exchanges per method
    // and path are kept. The process id in the name keeps parallel test processes apart: the first
    // login becomes POST_auth_login_, the pid, then _0.
    static std::map<std::string, int> kept;
    std::string slug = method + path;
    for (char& c : slug)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const int n = kept[slug]++;
    if (n >= 4) return;
    const std::filesystem::path root(dir);
    std::filesystem::create_directories(root / "requests");
    std::filesystem::create_directories(root / "replies");
    const std::string name = slug + "_" + std::to_string(getpid()) + "_" + std::to_string(n);
    std::ofstream(root / "requests" / (name + ".txt"), std::ios::binary) << method << " " << path << "\n" << body;
    std::ofstream(root / "replies" / (name + ".json"), std::ios::binary) << reply;
}

}  // namespace

// The reference points into this Result, or to a shared null value when the body is no JSON or has
// no data. On a temporary, as in Call(...).data(), it must be used or copied within the same
// statement.
const Json& Result::data() const {
    static const Json kNull;
    const Json* d = json ? json::Find(*json, "data") : nullptr;
    return d ? *d : kNull;
}

std::string Result::status_text() const {
    const Json* s = json ? json::Find(*json, "status") : nullptr;
    return s ? json::GetString(*s).value_or("") : "";
}

// -1 stands for a missing or unusable code, so it cannot pass for 0, the code of a success.
int Result::code() const {
    const Json* c = json ? json::Find(*json, "code") : nullptr;
    return c ? json::GetInt(*c).value_or(-1) : -1;
}

void ServerTest::SetUp() {
    SetTime("2025-01-06 10:00:00");  // a Monday, in the session
    StartServer();
}

void ServerTest::TearDown() { StopServer(); }

// The folder and the clock belong to the fixture and outlast a restart. The clock lambda captures
// this, so the server must be stopped before the fixture goes. adjustOptions runs last and can
// override the values set above it.
void ServerTest::StartServer() {
    server::ServerOptions options;
    options.dataDir = dir.path();
    options.inMemory = !persistent;
    options.clock = [this] { return now_.load(); };
    server::ServerSettings settings;
    settings.password = "1234";
    settings.members = {{"m1", "key-1"}, {"m2", "key-2"}, {"m3", "key-3"}};
    options.settings = settings;
    if (adjustOptions) adjustOptions(options);
    server = std::make_unique<server::GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
    client_ = std::make_unique<engine::net::HttpClient>();
    ASSERT_TRUE(client_->SetExtraCaFile(server->caFile()));
}

// The client goes before the server it talks to. A second call finds both pointers null and does
// nothing more.
void ServerTest::StopServer() {
    client_.reset();
    if (server) server->Stop();
    server.reset();
}

Result ServerTest::CallRaw(const std::string& method, const std::string& path, const std::string& body,
                           const std::vector<std::pair<std::string, std::string>>& headers) {
    engine::net::HttpRequest request;
    request.method = method;
    request.url = server->BaseUrl() + path;
    request.body = body;
    request.headers = headers;
    auto op = client_->Send(std::move(request));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return op->isDone(); }, 20.0)) << path << " never completed";
    Result r;
    r.status = op->status();
    r.body = op->body();
    r.json = json::Parse(r.body);
    KeepSeed(method, path, body, r.body);
    return r;
}

Result ServerTest::Call(const std::string& api, const Json& body, const std::string& token, const std::string& method) {
    std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}};
    if (!token.empty()) headers.push_back({"Authorization", "Bearer " + token});
    return CallRaw(method, "/" + api, json::Write(body), headers);
}

Result ServerTest::Get(const std::string& path) { return CallRaw("GET", path, "", {}); }

// The password is the one StartServer sets. A new login replaces the member's earlier session, so
// a token from before stops working.
std::string ServerTest::Login(const std::string& member, const std::string& key) {
    Result r = Call("auth/login", Json{{"id", member}, {"yorvex", key}, {"password", "1234"}}, "");
    EXPECT_EQ(r.status, 200) << r.body;
    const Json* token = json::Find(r.data(), "token");
    EXPECT_TRUE(token && token->is_string()) << r.body;
    return token && token->is_string() ? token->get<std::string>() : std::string();
}

std::string ServerTest::NewPlayer(const std::string& member, const std::string& key) {
    const std::string token = Login(member, key);
    EXPECT_EQ(Call("profile/changeName", Json{{"name", "玩家" + member}}, token).status, 200);
    EXPECT_EQ(Call("profile/changeChar", Json{{"character", 0}}, token).status, 200);
    return token;
}

// Built on first use with the default price seed, so expected prices match the server's as long as
// adjustOptions leaves the seed alone. data_ is declared before market_, so it is destroyed after
// the market built from it.
const server::Market& ServerTest::market() {
    if (!market_) {
        data_ = server::StaticData::Load(engine::ResourcesDir(), nullptr);
        EXPECT_TRUE(data_.has_value());
        market_ = std::make_unique<server::Market>(*data_, server::ServerOptions{}.priceSeed);
    }
    return *market_;
}

}  // namespace servertest
