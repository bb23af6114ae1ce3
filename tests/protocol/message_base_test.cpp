#include <gtest/gtest.h>

#include "flow/deployment_settings.h"
#include "flow/platform_callbacks.h"
#include "framework/framework_state_fixture.h"
#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/file_messages.h"
#include "protocol/messages/session_messages.h"

using namespace Korvane;

namespace {

// Envelope only.
class EnvelopeResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override { ReadEnvelope(content); }
};

class BareRequest : public JsonRequest<EnvelopeResponse> {
public:
    BareRequest(std::string api, std::string_view format) : JsonRequest(std::move(api), format) {}
};

class Requests : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        DeploymentSettings::Set({"", "https://game.example.tw:3001", ""});
    }
};

TEST_F(Requests, UrlIsTheFormatFilledOnceAndKept) {
    BareRequest noFormat("login", "");
    EXPECT_EQ(noFormat.URL(), "https://game.example.tw:3001/auth/login");
    BareRequest forum("forum/tagrank", HttpJsonRequest::URL_API_FORMAT);
    EXPECT_EQ(forum.URL(), "https://game.example.tw:3001/forum/tagrank");

    XML::ServerInfo info;
    info.GameServer = "https://game.example.tw";
    info.RandomPort = 1;
    PlatformCallbacks::Instance()->SetServerInfo(&info);
    BareRequest random("getInfo", HttpJsonRequest::URL_API_FORMAT_WITH_PROFILE);
    const std::string first = random.URL();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.URL(), first);  // the port is drawn once per request
    EXPECT_EQ(first.rfind("https://game.example.tw:300", 0), 0u);
}

TEST_F(Requests, BodiesPackOnceInKeyOrderWithUnsetTextsAsNull) {
    BareRequest empty("getInfo", HttpJsonRequest::URL_API_FORMAT_WITH_PROFILE);
    EXPECT_EQ(empty.ToJson(), "{}");
    EXPECT_EQ(empty.Method(), "POST");
    EXPECT_TRUE(empty.IsAuth());

    LoginRequest login;
    login.set_ID("member-1");
    login.set_Password("pw");
    EXPECT_EQ(login.ToJson(), R"({"id":"member-1","password":"pw"})");  // no member key: no "yorvex"
    login.set_YorvexToken("key");
    EXPECT_EQ(login.ToJson(), R"({"id":"member-1","password":"pw"})");  // packed once, then kept
    LoginRequest withKey;
    withKey.set_YorvexToken("key");
    EXPECT_EQ(withKey.ToJson(), R"({"id":null,"yorvex":"key","password":null})");
    EXPECT_FALSE(withKey.IsAuth());
    EXPECT_EQ(withKey.URL(), "https://game.example.tw:3001/auth/login");

    FileRequest file;
    EXPECT_EQ(file.ToJson(), R"({"filename":null})");
    EXPECT_EQ(file.URL(), "https://game.example.tw:3001/file");
}

TEST(Envelope, ReadsTheTextOfStatusAndMessageAndTheIntegerValueOfCode) {
    struct Case {
        const char* body;
        const char* status;  // null: unset
        int32_t code;
        const char* message;
        bool decoded;
    };
    const Case cases[] = {
        {R"({"status": "success", "code": 0, "message": "ok", "data": 1})", "success", 0, "ok", true},
        {R"({"status": "error", "code": 1200})", "error", 1200, nullptr, true},
        {R"({"status": "fail", "code": -3, "message": ""})", "fail", -3, "", true},
        {R"({"code": 7})", nullptr, 7, nullptr, true},
        {R"({"status": null, "code": null, "message": null})", nullptr, 0, nullptr, true},
        {"{}", nullptr, 0, nullptr, true},
        // Whatever their kind: the text of "status" and "message", the integer value of "code".
        {R"({"status": 1, "code": 0})", "1", 0, nullptr, true},
        {R"({"status": "error", "code": "4001"})", "error", 4001, nullptr, true},
        {R"({"status": "success", "code": 4001.0})", "success", 4001, nullptr, true},
        {R"({"status": "success", "message": 5})", "success", 0, "5", true},
        {R"({"status": "success", "message": {"a": 1}})", "success", 0, "JsonData object", true},
        // A code with no 32-bit integer value reads 0; the rest of the envelope stands.
        {R"({"status": "success", "code": 4294967296})", "success", 0, nullptr, true},
        {R"({"status": "error", "code": "abc", "message": "m"})", "error", 0, "m", true},
        {R"({"status": "error", "code": 12.5})", "error", 0, nullptr, true},
        // Not an object or not JSON: nothing decoded.
        {"[]", nullptr, 0, nullptr, false},
        {"\"success\"", nullptr, 0, nullptr, false},
        {"", nullptr, 0, nullptr, false},
        {"<html>500</html>", nullptr, 0, nullptr, false},
        {R"({"status": "success", "code": 1)", nullptr, 0, nullptr, false},
    };
    engine::CaptureLog log;
    for (const Case& c : cases) {
        EnvelopeResponse r;
        r.Decode(c.body);
        EXPECT_EQ(r.Status().has_value(), c.status != nullptr) << c.body;
        if (c.status && r.Status()) {
            EXPECT_EQ(*r.Status(), c.status) << c.body;
        }
        EXPECT_EQ(r.Code(), c.code) << c.body;
        EXPECT_EQ(r.Message().has_value(), c.message != nullptr) << c.body;
        if (c.message && r.Message()) {
            EXPECT_EQ(*r.Message(), c.message) << c.body;
        }
        EXPECT_EQ(r.contentMap() != nullptr, c.decoded) << c.body;
        EXPECT_EQ(r.IsSuccess(), c.status && std::string(c.status) == "success") << c.body;
    }
}

TEST(Envelope, SuccessIsExactlyTheLowerCaseText) {
    for (const char* status : {"Success", "SUCCESS", "fail", "error", " success"}) {
        EnvelopeResponse r;
        r.Decode(std::string(R"({"status": ")") + status + "\"}");
        EXPECT_FALSE(r.IsSuccess()) << status;
    }
}

TEST(FileMessage, ReplyIsLoggedWholeAndNeverDecoded) {
    engine::CaptureLog log;
    for (const char* body : {R"({"status": "success", "code": 5})", "plain text"}) {
        FileResponse r;
        r.Decode(body);
        EXPECT_FALSE(r.IsSuccess());
        EXPECT_EQ(r.Code(), 0);
        EXPECT_EQ(r.contentMap(), nullptr);
        EXPECT_TRUE(log.Contains(std::string("[FileResponse] ") + body));
    }
}

}  // namespace
