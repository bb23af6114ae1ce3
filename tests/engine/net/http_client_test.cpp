#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "support/pump.h"
#include "support/tls_server.h"

namespace {

using engine::net::HttpClient;
using engine::net::HttpOperationPtr;
using engine::net::HttpRequest;
using testsupport::PumpUntil;
using testsupport::TestPki;
using testsupport::TlsServer;

// Sends and pumps frames until the request completes; fails the test when it does not within the bound.
HttpOperationPtr SendAndWait(HttpClient& client, HttpRequest request, double bound = 15.0) {
    HttpOperationPtr op = client.Send(std::move(request));
    EXPECT_FALSE(op->isDone()) << "completes only in a later frame";
    EXPECT_TRUE(PumpUntil([&] { return op->isDone(); }, bound)) << "request never completed";
    return op;
}

HttpRequest Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

class HttpTls : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server_.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " +
                                req.get_header_value("Authorization") + " " + req.body,
                            "text/plain");
        });
        s.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.body, "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        s.Get("/fail-empty", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/fail-body", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"status":"error","code":4001})", "application/json");
        });
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // promised 1000 bytes, closes after 10
                sink.write("0123456789", 10);
                return true;
            });
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !server_.stopping(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server_.Start());
        ASSERT_TRUE(client_.SetExtraCaFile(TestPki::Get().caCert));
    }

    TlsServer server_;
    HttpClient client_;
};

TEST_F(HttpTls, GetSucceedsWithTheTestCaTrusted) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        auto op = SendAndWait(client_, Get(server_.Url("/hello", host)));
        EXPECT_EQ(op->status(), 200) << host;
        EXPECT_EQ(op->body(), "hi");
        EXPECT_EQ(op->error(), "") << op->error();
        EXPECT_TRUE(op->succeeded());
        EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    }
}

TEST_F(HttpTls, PostAndPutCarryHeadersAndBody) {
    HttpRequest post = Get(server_.Url("/echo"));
    post.method = "POST";
    post.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer abc"}};
    post.body = R"({"a":1})";
    auto op = SendAndWait(client_, post);
    EXPECT_EQ(op->status(), 200);
    EXPECT_EQ(op->body(), R"(POST application/json Bearer abc {"a":1})");

    HttpRequest put = Get(server_.Url("/echo"));
    put.method = "PUT";
    put.body = "order";
    op = SendAndWait(client_, put);
    EXPECT_EQ(op->body(), "PUT order");
}

TEST_F(HttpTls, SeveralRequestsInFlightAllComplete) {
    std::vector<HttpOperationPtr> ops;
    for (int i = 0; i < 6; ++i) ops.push_back(client_.Send(Get(server_.Url(i % 2 ? "/hello" : "/missing"))));
    EXPECT_EQ(client_.InFlight(), 6u);
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& op : ops)
            if (!op->isDone()) return false;
        return true;
    }));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ops[i]->status(), i % 2 ? 200 : 404);
    EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(HttpTls, ErrorStatusesCompleteWithStatusBodyAndErrorText) {
    struct Case {
        const char* path;
        long status;
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"/missing", 404, "no such file", "HTTP/1.1 404 Not Found"},
        {"/fail-empty", 500, "", "HTTP/1.1 500 Internal Server Error"},
        {"/fail-body", 500, R"({"status":"error","code":4001})", "HTTP/1.1 500 Internal Server Error"},
    };
    for (const Case& c : cases) {
        auto op = SendAndWait(client_, Get(server_.Url(c.path)));
        EXPECT_EQ(op->status(), c.status) << c.path;
        EXPECT_EQ(op->body(), c.body) << c.path;
        EXPECT_EQ(op->error(), c.error) << c.path;
        EXPECT_FALSE(op->succeeded());
    }
}

TEST_F(HttpTls, TruncatedBodyIsAFailureNotAShortReply) {
    auto op = SendAndWait(client_, Get(server_.Url("/truncated")));
    EXPECT_EQ(op->status(), 0);
    EXPECT_EQ(op->body(), "");
    EXPECT_NE(op->error().find("transfer closed"), std::string::npos) << op->error();
}

TEST_F(HttpTls, UrlsWithControlCharactersAreRefused) {
    // A NUL would cut the URL short and reach "/hello" instead.
    for (const std::string& tail : {std::string("\0/x", 3), std::string("\t"), std::string("\x01"), std::string("\x7f"),
                                    std::string("\r\nX: 1"), std::string("\n")}) {
        auto op = SendAndWait(client_, Get(server_.Url("/hello") + tail));
        EXPECT_EQ(op->status(), 0) << int(tail[0]);
        EXPECT_EQ(op->body(), "") << int(tail[0]);
        EXPECT_EQ(op->error(), "Malformed URL") << int(tail[0]);
    }
}

TEST_F(HttpTls, SlowServerEndsInATimeOut) {
    HttpRequest r = Get(server_.Url("/slow"));
    r.timeoutSeconds = 0.3;
    auto op = SendAndWait(client_, r);
    EXPECT_EQ(op->status(), 0);
    EXPECT_NE(op->error().find("imeout"), std::string::npos) << op->error();
}

TEST_F(HttpTls, CompletionCallbackMaySendAnotherRequest) {
    HttpOperationPtr second;
    auto first = client_.Send(Get(server_.Url("/hello")));
    first->OnCompleted([&](engine::AsyncOperation&) { second = client_.Send(Get(server_.Url("/missing"))); });
    ASSERT_TRUE(PumpUntil([&] { return second && second->isDone(); }));
    EXPECT_EQ(second->status(), 404);
}

TEST(HttpCertificates, UntrustedOrMismatchedCertificatesAreRefused) {
    struct Case {
        TlsServer::Certificate certificate;
        bool trustTestCa;
        const char* host;
        const char* error;
    };
    const Case cases[] = {
        {TlsServer::Certificate::Trusted, false, "127.0.0.1", "unable to get local issuer certificate"},
        {TlsServer::Certificate::OtherHost, true, "127.0.0.1", "subject name matches target host name '127.0.0.1'"},
        {TlsServer::Certificate::OtherHost, true, "localhost", "subject name matches target host name 'localhost'"},
        {TlsServer::Certificate::SelfSigned, true, "127.0.0.1", "self-signed certificate"},
    };
    for (const Case& c : cases) {
        TlsServer server(c.certificate);
        server.server().Get(
            "/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        ASSERT_TRUE(server.Start());
        HttpClient client;
        if (c.trustTestCa) {
            ASSERT_TRUE(client.SetExtraCaFile(TestPki::Get().caCert));
        }
        auto op = SendAndWait(client, Get(server.Url("/hello", c.host)));
        EXPECT_EQ(op->status(), 0) << c.error;
        EXPECT_EQ(op->body(), "") << c.error;
        EXPECT_NE(op->error().find(c.error), std::string::npos) << op->error();
    }
}

TEST(HttpTransport, FailuresCompleteWithAnErrorText) {
    HttpClient client;
    const std::string refused = "https://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/x";
    struct Case {
        std::string url;
        std::string method;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    const Case cases[] = {
        {refused, "GET", {}},
        {"", "GET", {}},
        {"ftp://127.0.0.1/file", "GET", {}},
        {"https://127.0.0.1:1/", "GET", {{"X-Bad", "a\r\nInjected: 1"}}},
        {"https://127.0.0.1:1/", "GE T", {}},
    };
    for (const Case& c : cases) {
        HttpRequest r = Get(c.url);
        r.method = c.method;
        r.headers = c.headers;
        auto op = SendAndWait(client, r);
        EXPECT_EQ(op->status(), 0) << c.url;
        EXPECT_NE(op->error(), "") << c.url;
    }
}

TEST(HttpBrokenReplies, IncompleteRepliesAreFailures) {
    using Close = testsupport::RawTlsServer::Close;
    struct Case {
        const char* name;
        std::string reply;
        Close close;
        long status;  // 0: a failure
        const char* body;
    };
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    const Case cases[] = {
        {"cut inside the header block", ok + "Content-Le", Close::Notify, 0, ""},
        {"cut inside the header block, abruptly", ok + "Content-Length: 5\r\n", Close::Abrupt, 0, ""},
        {"cut after the status line", "HTTP/1.1 200 OK\r\n", Close::Notify, 0, ""},
        {"shorter than its length", ok + "Content-Length: 100\r\n\r\nabc", Close::Notify, 0, ""},
        {"length beyond any size", ok + "Content-Length: 99999999999999999999999\r\n\r\nabc", Close::Notify, 0, ""},
        {"negative length", ok + "Content-Length: -3\r\n\r\nabc", Close::Notify, 0, ""},
        {"length not a number", ok + "Content-Length: 3x\r\n\r\nabc", Close::Notify, 0, ""},
        {"no length, no close_notify", ok + "Connection: close\r\n\r\nabc", Close::Abrupt, 0, ""},
        {"no length, HTTP/1.0, no close_notify", "HTTP/1.0 200 OK\r\n\r\nabc", Close::Abrupt, 0, ""},
        // Complete replies, for contrast.
        {"no length, ended by close_notify", ok + "Connection: close\r\n\r\nabc", Close::Notify, 200, "abc"},
        {"length met, no close_notify", ok + "Content-Length: 3\r\nConnection: close\r\n\r\nabc", Close::Abrupt, 200,
         "abc"},
        {"chunked, no close_notify",
         ok + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n3\r\nabc\r\n0\r\n\r\n", Close::Abrupt, 200,
         "abc"},
    };
    for (const Case& c : cases) {
        testsupport::RawTlsServer server(c.reply, c.close);
        ASSERT_TRUE(server.Start()) << c.name;
        HttpClient client;
        ASSERT_TRUE(client.SetExtraCaFile(TestPki::Get().caCert));
        auto op = SendAndWait(client, Get(server.Url("/x")));
        EXPECT_EQ(op->status(), c.status) << c.name;
        EXPECT_EQ(op->body(), c.body) << c.name;
        EXPECT_EQ(op->error().empty(), c.status != 0) << c.name << ": " << op->error();
    }
}

TEST(HttpCertificates, UnreadableCaFileIsRefusedAndLogged) {
    engine::CaptureLog log;
    HttpClient client;
    EXPECT_FALSE(client.SetExtraCaFile("/nonexistent/ca.pem"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/ca.pem"));
}

}  // namespace
