#include "server/server_fixture.h"

#include "engine/io/paths.h"
#include "support/pump.h"

namespace servertest {

namespace json = engine::json;

const Json& Result::data() const {
    static const Json kNull;
    const Json* d = json ? json::Find(*json, "data") : nullptr;
    return d ? *d : kNull;
}

std::string Result::status_text() const {
    const Json* s = json ? json::Find(*json, "status") : nullptr;
    return s ? json::GetString(*s).value_or("") : "";
}

int Result::code() const {
    const Json* c = json ? json::Find(*json, "code") : nullptr;
    return c ? json::GetInt(*c).value_or(-1) : -1;
}

void ServerTest::SetUp() {
    SetTime("2025-01-06 10:00:00");  // a Monday, in the session
    StartServer();
}

void ServerTest::TearDown() { StopServer(); }

void ServerTest::StartServer() {
    server::ServerOptions options;
    options.dataDir = dir.path();
    options.inMemory = !persistent;
    options.clock = [this] { return now_.load(); };
    server::ServerSettings settings;
    settings.password = "1234";
    settings.members = {{"m1", "key-1"}, {"m2", "key-2"}, {"m3", "key-3"}};
    settings.sampleData = sampleData;
    options.settings = settings;
    server = std::make_unique<server::GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
    client_ = std::make_unique<engine::net::HttpClient>();
    ASSERT_TRUE(client_->SetExtraCaFile(server->caFile()));
}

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
    return r;
}

Result ServerTest::Call(const std::string& api, const Json& body, const std::string& token, const std::string& method) {
    std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}};
    if (!token.empty()) headers.push_back({"Authorization", "Bearer " + token});
    return CallRaw(method, "/" + api, json::Write(body), headers);
}

Result ServerTest::Get(const std::string& path) { return CallRaw("GET", path, "", {}); }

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

const server::Market& ServerTest::market() {
    if (!market_) {
        data_ = server::StaticData::Load(engine::ResourcesDir(), nullptr);
        EXPECT_TRUE(data_.has_value());
        market_ = std::make_unique<server::Market>(*data_, server::ServerOptions{}.priceSeed);
    }
    return *market_;
}

}  // namespace servertest
