/*
 * Parses version XML into a ServerXmlInfo record, from a sample file and from inline text, then
 * fetches such XML through XmlDownloader from a TLS server started inside the test. The parser
 * tests stand alone, while the download tests share a fixture that registers the test CA on the
 * shared HTTP client and takes it off again. A download test sets its routes, starts the server,
 * calls Start, and runs engine frames in WaitOutcome until a callback has written to `out`.
 * XmlDownloader is driven through static calls, so a hook such as changeToResetStage outlives a
 * test unless it is cleared.
 */
#include <gtest/gtest.h>
#include "source_dir.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/net/http_client.h"
#include "resources/version/server_xml_info.h"
#include "resources/version/xml_downloader.h"
#include "support/engine_fixture.h"
#include "support/tls_server.h"

using namespace Korvane;
using XML::ServerXmlInfo;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, which the parser refuses, so a missing fixture shows up as a failed read.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(STOCKGAME_SOURCE_DIR) + "/tests/resources/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(VersionFile, ReadsTheSampleFile) {
    ServerXmlInfo info;
    std::string error;
    ASSERT_TRUE(ServerXmlInfo::FromXml(ReadFixture("version.xml"), info, error)) << error;
    // The count is asserted before the entries are used, since index 1 is dereferenced below
    // without a null check of its own.
    ASSERT_EQ(info.GetServerInfoListLength(), 2);
    const XML::ServerInfo* first = info.GetServerInfoByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GameServer.value_or(""), "https://localhost:3001");
    EXPECT_EQ(first->WebViewServer.value_or(""), "https://localhost:3001/static/announcement/index.html");
    const XML::ServerInfo* second = info.GetServerInfoByIndex(1);
    EXPECT_FALSE(second->WebViewServer.has_value());
    EXPECT_EQ(second->RandomPort, 2);
    // Both sides of the range are tried: 2 is one past the last entry, and -1 lies before the
    // first. Each answers null.
    EXPECT_EQ(info.GetServerInfoByIndex(2), nullptr);
    EXPECT_EQ(info.GetServerInfoByIndex(-1), nullptr);

    const XML::VersionInfo* pc = info.GetVersionInfoByPlatform(XML::kVersionPlatform);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->GameVersion.value_or(""), "1.0.0");
    EXPECT_EQ(pc->DataVersion, 3);
    // These three values differ from the ones the Android record ends up with (true, 0 and 0), so
    // they can't be mistaken for defaults.
    EXPECT_FALSE(pc->ShowLoadingBar);
    EXPECT_EQ(pc->ShowEULA, -1);
    EXPECT_EQ(pc->EnableSettingNotify, 1);
    // A record element without some children keeps the defaults.
    const XML::VersionInfo* android = info.GetVersionInfoByPlatform("Android");
    ASSERT_NE(android, nullptr);
    EXPECT_EQ(android->ShowEULA, 0);
    EXPECT_EQ(android->EnableSetting, 1);
    EXPECT_EQ(android->EnableSettingNotify, 0);
    EXPECT_TRUE(android->ShowLoadingBar);
    EXPECT_EQ(info.GetVersionInfoByPlatform("pc"), nullptr);  // exact match only
}

// A missing list and an empty one both have length 0. They are told apart by whether the optional
// ServerInfoList holds a value.
TEST(VersionFile, AbsentListsAreAbsent) {
    ServerXmlInfo info;
    std::string error;
    ASSERT_TRUE(ServerXmlInfo::FromXml("<ServerXmlInfo/>", info, error)) << error;
    EXPECT_EQ(info.GetServerInfoListLength(), 0);
    EXPECT_EQ(info.GetServerInfoByIndex(0), nullptr);
    EXPECT_EQ(info.GetVersionInfoByPlatform("PC"), nullptr);
    ASSERT_TRUE(ServerXmlInfo::FromXml("<ServerXmlInfo><ServerInfoList/></ServerXmlInfo>", info, error));
    EXPECT_TRUE(info.ServerInfoList.has_value());
    EXPECT_EQ(info.GetServerInfoListLength(), 0);
}

// The inputs fail at different stages: text that isn't complete XML, a wrong root name, a root in
// a namespace (default or prefixed), a DOCTYPE, and then values that don't convert. 99999999999 is
// made of digits but lies beyond the 32-bit maximum of 2147483647.
TEST(VersionFile, BrokenFilesFailWithAMessage) {
    const char* broken[] = {
        "",
        "<ServerXmlInfo>",
        "<Other/>",
        "<ServerXmlInfo xmlns=\"urn:x\"/>",
        "<x:ServerXmlInfo xmlns:x=\"urn:x\"/>",
        "<!DOCTYPE ServerXmlInfo [<!ENTITY a \"b\">]><ServerXmlInfo/>",
        "<ServerXmlInfo><ServerInfoList><ServerInfo><RandomPort>x1</RandomPort></ServerInfo></ServerInfoList></"
        "ServerXmlInfo>",
        "<ServerXmlInfo><VersionInfoList><VersionInfo platform=\"PC\"><ShowLoadingBar>yes</ShowLoadingBar>"
        "</VersionInfo></VersionInfoList></ServerXmlInfo>",
        "<ServerXmlInfo><VersionInfoList><VersionInfo><ShowEULA>99999999999</ShowEULA></VersionInfo></VersionInfoList>"
        "</ServerXmlInfo>",
    };
    for (const char* text : broken) {
        ServerXmlInfo info;
        // An empty list is put in as a marker. If the parser cleared or filled the caller's record
        // before it knew the read had succeeded, the marker would be gone.
        info.ServerInfoList.emplace();
        std::string error;
        EXPECT_FALSE(ServerXmlInfo::FromXml(text, info, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_TRUE(info.ServerInfoList.has_value()) << "a failed read leaves the record as it was";
    }
}

// --- Download over HTTPS against the loopback TLS server

struct Outcome {
    // A 404 raises both notFound and failed, so the two counts are not exclusive.
    int complete = 0, notFound = 0, failed = 0;
    std::string error;
    std::string gameServer;
};

class VersionDownload : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The client is shared, so the CA stays registered until TearDown removes it. Without it,
        // the certificate of the loopback server would not be accepted.
        ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(testsupport::TestPki::Get().caCert));
    }
    void TearDown() override {
        engine::net::HttpClient::Shared().ClearExtraCa();
        EngineTest::TearDown();
    }

    // The callbacks have a null target, so they aren't tied to the life of a scene object. They
    // capture the fixture and write to `out`, which a test resets before it starts another
    // download.
    void Start(const std::string& url) {
        using D = XmlDownloader<ServerXmlInfo>;
        D::DownloadXml(url,
                       D::CompleteCallback::Make(
                           nullptr,
                           [this](const ServerXmlInfo& x) {
                               ++out.complete;
                               // With an empty server list the lookup gives null and gameServer
                               // stays empty, while the completion is still counted.
                               if (auto* s = x.GetServerInfoByIndex(0)) out.gameServer = s->GameServer.value_or("");
                           },
                           1),
                       D::FileNotFoundCallback::Make(
                           nullptr, [this] { ++out.notFound; }, 2),
                       D::FailureCallback::Make(
                           nullptr,
                           [this](const std::string& e) {
                               ++out.failed;
                               out.error = e;
                           },
                           3));
    }

    // Frames until an outcome arrives, bounded by wall time.
    bool WaitOutcome() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            engine::Engine::RunFrames(1);
            // notFound is left out because a missing file also reports a failure. Returning on
            // notFound alone could end the wait before the error text is there.
            if (out.complete + out.failed > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    Outcome out;
};

TEST_F(VersionDownload, SuccessNotFoundAndServerErrors) {
    testsupport::TlsServer server;
    server.server().set_keep_alive_max_count(1);  // one request per connection: Stop need not wait
    const std::string body = ReadFixture("version.xml");
    server.server().Get("/version.xml", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/xml");
    });
    server.server().Get("/broken.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<ServerXmlInfo>", "application/xml");
    });
    server.server().Get("/boom.xml", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // The routes are registered before the server starts.
    ASSERT_TRUE(server.Start());

    Start(server.Url("/version.xml", "localhost"));
    ASSERT_TRUE(WaitOutcome());
    EXPECT_EQ(out.complete, 1);
    EXPECT_EQ(out.failed, 0);
    EXPECT_EQ(out.gameServer, "https://localhost:3001");
    // Success clears the stored address. After a failure it stays, which is what the retry test
    // relies on.
    EXPECT_TRUE(XmlDownloader<ServerXmlInfo>::currentUrl().empty());

    struct Case {
        const char* path;
        int notFound;
        const char* errorPart;
    };
    for (const Case& c :
         {Case{"/missing.xml", 1, "404 Not Found"}, Case{"/boom.xml", 0, "500"}, Case{"/broken.xml", 0, ""}}) {
        // Without the reset, the count left by the download before would make WaitOutcome return
        // at once. The log is cleared as well, so the check after the loop sees just the entries
        // of the last case, the broken file.
        out = {};
        log.Clear();
        Start(server.Url(c.path, "localhost"));
        ASSERT_TRUE(WaitOutcome()) << c.path;
        EXPECT_EQ(out.complete, 0) << c.path;
        EXPECT_EQ(out.failed, 1) << c.path;
        EXPECT_EQ(out.notFound, c.notFound) << c.path;
        EXPECT_NE(out.error.find(c.errorPart), std::string::npos) << out.error;
    }
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);  // the parse failure is logged
}

TEST_F(VersionDownload, UntrustedCertificateAndPlainHttpFail) {
    // This certificate is self-signed, so the CA registered in SetUp does not vouch for it and the
    // download has to end as a failure.
    testsupport::TlsServer server(testsupport::TlsServer::Certificate::SelfSigned);
    server.server().Get("/version.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<ServerXmlInfo/>", "application/xml");
    });
    ASSERT_TRUE(server.Start());
    Start(server.Url("/version.xml", "localhost"));
    ASSERT_TRUE(WaitOutcome());
    EXPECT_EQ(out.complete, 0);
    EXPECT_EQ(out.failed, 1);

    out = {};
    // The scheme alone decides this case: the error has to mention https, and no server of the
    // test is involved.
    Start("http://files.example.tw/version.xml");
    ASSERT_TRUE(WaitOutcome());
    EXPECT_EQ(out.failed, 1);
    EXPECT_NE(out.error.find("https"), std::string::npos);
}

TEST_F(VersionDownload, DeadTargetIsNotCalled) {
    testsupport::TlsServer server;
    server.server().set_keep_alive_max_count(1);  // one request per connection: Stop need not wait
    server.server().Get("/version.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<ServerXmlInfo/>", "application/xml");
    });
    ASSERT_TRUE(server.Start());
    auto* stage = engine::SceneObject::Create("Stage");
    int calls = 0;
    using D = XmlDownloader<ServerXmlInfo>;
    D::DownloadXml(server.Url("/version.xml", "localhost"),
                   D::CompleteCallback::Make(
                       stage, [&](const ServerXmlInfo&) { ++calls; }, 1),
                   {});
    // The target is destroyed before a single frame has run, so no callback can have been
    // delivered to it yet.
    engine::Destroy(stage);
    Start(server.Url("/version.xml", "localhost"));  // a second download replaces the callbacks
    ASSERT_TRUE(WaitOutcome());
    // The second download also gives the wait something to end on. When it completes, the callback
    // bound to the destroyed stage must not have run.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(out.complete, 1);
}

TEST_F(VersionDownload, RetryRequestsTheResetStagePastTheLimit) {
    using D = XmlDownloader<ServerXmlInfo>;
    int resets = 0;
    // The hook is static and its lambda holds a reference to the local `resets`, so it has to be
    // emptied before the test returns.
    D::changeToResetStage = Action<>::Make(
        nullptr, [&] { ++resets; }, 1);
    Start("http://files.example.tw/never.xml");  // refused at once; the address stays for retries
    // Eleven clicks, i from 0 to 10, still count as retries. The twelfth asks for the reset stage.
    for (int i = 0; i < 11; ++i) D::OnRetryMessageClick();
    EXPECT_EQ(resets, 0);
    D::OnRetryMessageClick();
    EXPECT_EQ(resets, 1);
    D::changeToResetStage = {};
}

}  // namespace
