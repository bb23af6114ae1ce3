#include "server/server_fixture.h"

#include "engine/io/paths.h"
#include "engine/text/datetime.h"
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

std::int64_t MarketMicros(std::string_view text) {
    auto t = engine::DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss", engine::kMarketOffsetMinutes);
    EXPECT_TRUE(t.has_value()) << text;
    return t ? t->UnixMicros() : 0;
}

namespace {
bool KindMatches(const Json& v, const std::string& kind) {
    if (kind == "any") return true;
    if (kind == "string") return v.is_string();
    if (kind == "int") return json::GetInt(v).has_value();
    if (kind == "long") return json::GetLong(v).has_value();
    if (kind == "number") return v.is_number();
    if (kind == "bool") return v.is_boolean();
    if (kind == "null") return v.is_null();
    if (kind == "object") return v.is_object();
    if (kind == "array") return v.is_array();
    ADD_FAILURE() << "unknown kind " << kind;
    return false;
}
}  // namespace

void ExpectShape(const Json& value, const Json& shape, const std::string& where) {
    if (shape.is_string()) {
        EXPECT_TRUE(KindMatches(value, shape.get<std::string>()))
            << where << " should be " << shape.get<std::string>() << ", is " << value.dump();
        return;
    }
    if (shape.is_array()) {
        ASSERT_TRUE(value.is_array()) << where << " should be an array, is " << value.dump();
        for (size_t i = 0; i < value.size(); ++i)
            ExpectShape(value[i], shape[0], where + "[" + std::to_string(i) + "]");
        return;
    }
    ASSERT_TRUE(value.is_object()) << where << " should be an object, is " << value.dump();
    std::vector<std::string> keys, expected;
    for (auto it = value.begin(); it != value.end(); ++it) keys.push_back(it.key());
    for (auto it = shape.begin(); it != shape.end(); ++it) expected.push_back(it.key());
    ASSERT_EQ(keys, expected) << where << ": keys or their order differ in " << value.dump();
    for (auto it = shape.begin(); it != shape.end(); ++it)
        ExpectShape(value[it.key()], it.value(), where + "." + it.key());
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
