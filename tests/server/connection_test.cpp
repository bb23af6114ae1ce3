// The server's connection layer against idle, slow and malformed clients: deadlines, framing, the
// connection cap, the TLS versions and suites, and the modes of its files.
#include <openssl/ssl.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "server/raw_connection.h"
#include "server/server_fixture.h"
#include "support/tls_server.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace json = engine::json;

const std::string kLoginBody = R"({"id":"m1","yorvex":"key-1","password":"1234"})";

// Content-Length is taken from the body itself, so these requests are always framed correctly. The
// tests of bad framing write their heads by hand.
std::string Post(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The mask keeps the permission bits and drops the file type. If stat fails, the zeroed struct
// gives 0, which matches none of the expected modes. EXPECT is used because ASSERT needs a
// function returning void.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

class ServerConnections : public ServerTest {
protected:
    // Connects to the current server's port, so it can be used again after a restart. With
    // `handshake` false it stops at bare TCP. Failures are recorded but do not end the test, as
    // ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<RawConnection> Open(bool handshake = true) {
        auto c = std::make_unique<RawConnection>(io, *tls);
        EXPECT_TRUE(c->Connect(server->port()));
        if (handshake) {
            EXPECT_TRUE(c->Handshake());
        }
        return c;
    }
    // The base goes first: it starts the server, whose CA file the client context is then built
    // from.
    void SetUp() override {
        ServerTest::SetUp();
        tls = ClientTls(server->caFile());
    }

    // Must outlive every connection made on it. The tests keep theirs in local variables, which
    // are gone before the fixture's members are destroyed.
    boost::asio::io_context io;
    std::unique_ptr<boost::asio::ssl::context> tls;
};

TEST_F(ServerConnections, AnOrdinaryClientIsServedWhileIdleAndSlowConnectionsAreHeld) {
    std::vector<std::unique_ptr<RawConnection>> held;
    // 100 bare TCP connections and 100 TLS ones that never send a request.
    for (int i = 0; i < 200; ++i) {
        held.push_back(std::make_unique<RawConnection>(io, *tls));
        ASSERT_TRUE(held.back()->Connect(server->port()));
    }
    // One flag per handshake: 0 to 99 for the first half of `held`, 100 to 163 for `slow`. It
    // holds char because vector<bool> packs its elements into bits and has no address to give for
    // one. It must not be resized while handshakes are pending.
    std::vector<char> done(164, 0);
    std::vector<std::unique_ptr<RawConnection>> slow;
    // Only starts the handshakes; they all proceed together in io.run() below. held[100] to
    // held[199] stay bare TCP.
    for (int i = 0; i < 100; ++i) held[i]->StartHandshake(reinterpret_cast<bool*>(&done[i]));
    // 64 that send half a request head and stop there.
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawConnection>(io, *tls));
        ASSERT_TRUE(slow.back()->Connect(server->port()));
        slow.back()->StartHandshake(reinterpret_cast<bool*>(&done[100 + i]));
    }
    // An io_context that has run out of work returns from run() at once until it is restarted.
    io.restart();
    io.run();
    for (char d : done) ASSERT_TRUE(d) << "every handshake completes";
    // The text breaks off inside a header name, so the server cannot take the head as complete.
    for (auto& c : slow) ASSERT_TRUE(c->Write("POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-"));

    const auto start = Clock::now();
    const Result r = Call("auth/login", json::Parse(kLoginBody).value(), "");
    const auto took = Clock::now() - start;
    EXPECT_EQ(r.status, 200) << r.body;
    // One second is below the 2 s deadline of the held connections, so a server that first waited
    // for them to time out would be likely to fail here.
    EXPECT_LT(took, 1s) << "served while 200 idle connections and 64 slow heads are held";
}

// Each silent or slow connection is closed by the server at its deadline (2 s), without a reply.
TEST_F(ServerConnections, DeadlinesCloseSilentAndSlowConnections) {
    // The branches below are chosen by words in `name`: "kept alive" and "body". Renaming a case
    // can therefore change what it tests. The body case leaves `trickle` empty because its branch
    // writes its own bytes.
    struct Case {
        const char* name;
        bool handshake;
        std::string trickle;  // sent a byte at a time; empty: nothing
    };
    const Case cases[] = {
        {"TCP without a handshake", false, ""},
        {"TLS without a request", true, ""},
        {"a request head a byte at a time", true, Post("/auth/login", kLoginBody)},
        {"a body a byte at a time after the head", true, ""},
        {"kept alive and idle after a reply (5 s)", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conn = Open(c.handshake);
        if (std::string_view(c.name).find("kept alive") != std::string_view::npos) {
            ASSERT_TRUE(conn->Write(Post("/auth/login", kLoginBody)));
            ASSERT_TRUE(conn->ReadUntil("\"status\":\"success\"", 5s)) << conn->received();
            // Idle time after a reply is 5 s, not 2 s: still open after 3 s, then closed within
            // the next 5 s.
            EXPECT_FALSE(conn->ReadUntilClosed(3s)) << "not before the idle time";
            EXPECT_TRUE(conn->ReadUntilClosed(5s));
            // This case did get a 200, so it must skip the check at the end of the loop.
            continue;
        }
        if (std::string_view(c.name).find("body") != std::string_view::npos) {
            // The head promises 64 kB; the body must come at its minimum rate.
            ASSERT_TRUE(conn->Write("POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 65536\r\n\r\n"));
            // At 50 ms a byte, 65536 bytes would take about 55 minutes, so a close within 8 s can
            // only come from the server's limit.
            EXPECT_TRUE(conn->TrickleUntilClosed(std::string(65536, ' '), 50ms, 8s));
        } else if (!c.trickle.empty()) {
            // The head is 98 bytes, nearly 10 s at 100 ms each. The server must give up before it
            // is complete, as steady progress does not extend the deadline.
            EXPECT_TRUE(conn->TrickleUntilClosed(c.trickle, 100ms, 8s));
        } else {
            EXPECT_TRUE(conn->ReadUntilClosed(8s));
        }
        // A 200 would mean that the server answered a request which never fully arrived.
        EXPECT_EQ(conn->received().find("HTTP/1.1 200"), std::string::npos) << conn->received();
    }
}

TEST_F(ServerConnections, AKeptAliveConnectionServesTheNextRequest) {
    auto conn = Open();
    // Several rounds on one connection show that each request's body is consumed exactly, so that
    // the next head starts at the right byte.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(conn->Write(Post("/auth/login", kLoginBody)));
        ASSERT_TRUE(conn->ReadUntil("\"status\":\"success\"", 5s)) << conn->received();
        EXPECT_EQ(conn->received().rfind("HTTP/1.1 200 OK", 0), 0u) << conn->received();
    }
}

// A client that waits for "100 Continue" before its body (curl does for larger bodies) gets it.
TEST_F(ServerConnections, AnExpectedContinueIsSentBeforeTheBody) {
    auto conn = Open();
    ASSERT_TRUE(conn->Write("POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nContent-Length: " +
                            std::to_string(kLoginBody.size()) + "\r\n\r\n"));
    // No body byte has been sent yet, so what arrives here can only be the interim reply. Its
    // blank line ends it, and the limit is shorter than the 2 s deadline.
    ASSERT_TRUE(conn->ReadUntil("\r\n\r\n", 1500ms));
    EXPECT_EQ(conn->received().rfind("HTTP/1.1 100 Continue\r\n", 0), 0u) << conn->received();
    ASSERT_TRUE(conn->Write(kLoginBody));
    EXPECT_TRUE(conn->ReadUntil("\"status\":\"success\"", 5s)) << conn->received();
}

// Bad framing is answered at once, before any deadline (the read gives up sooner than the head
// deadline), and the connection is closed; a sound request leaves it open.
TEST_F(ServerConnections, FramingIsRefusedAtOnceWithItsStatus) {
    const std::string head = "POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    struct Case {
        const char* name;
        std::string request;
        const char* status;
        bool closes;
    };
    // Refusals rest on the head alone where they can: the 413 case announces 1048577 bytes, one
    // more than 1 MiB, and sends none. The length past 64 bits is 2 to the power of 70, which must
    // not wrap to a small number. Equal lengths given twice are not a framing error: that 400
    // leaves the connection open, unlike the others.
    const Case cases[] = {
        {"conflicting lengths", head + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", "HTTP/1.1 400", true},
        {"a list of conflicting lengths", head + "Content-Length: 2, 3\r\n\r\n{}", "HTTP/1.1 400", true},
        {"a negative length", head + "Content-Length: -1\r\n\r\n", "HTTP/1.1 400", true},
        {"a length past 64 bits", head + "Content-Length: 1180591620717411303424\r\n\r\n", "HTTP/1.1 400", true},
        {"a length that is no number", head + "Content-Length: abc\r\n\r\n", "HTTP/1.1 400", true},
        {"a POST without a length", head + "\r\n", "HTTP/1.1 411", true},
        {"a PUT without a length", "PUT /profile/changeName HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 411", true},
        {"a chunked POST", head + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", "HTTP/1.1 411", true},
        {"a body over 1 MiB", head + "Content-Length: 1048577\r\n\r\n", "HTTP/1.1 413", true},
        {"a head over 16 kB", head + "X-Pad: " + std::string(20000, 'a') + "\r\n\r\n", "HTTP/1.1 431", true},
        {"not HTTP", "HELLO\r\n\r\n", "HTTP/1.1 400", true},
        {"a sound request", Post("/auth/login", kLoginBody), "HTTP/1.1 200", false},
        {"equal lengths twice", head + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", "HTTP/1.1 400 Bad", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conn = Open();
        ASSERT_TRUE(conn->Write(c.request));
        ASSERT_TRUE(conn->ReadUntil("\r\n\r\n", 1500ms)) << "answered before the head deadline";
        // rfind with position 0 matches only at the start, so the status has to be that of the
        // first reply.
        EXPECT_EQ(conn->received().rfind(c.status, 0), 0u) << conn->received();
        // Both outcomes are checked, as a refused connection left open could have leftover bytes
        // read as the next request.
        if (c.closes)
            EXPECT_TRUE(conn->ReadUntilClosed(1500ms));
        else
            EXPECT_FALSE(conn->ReadUntilClosed(300ms)) << "kept alive";
    }
}

TEST_F(ServerConnections, PastTheCapTheConnectionIdleTheLongestMakesRoom) {
    // The cap is an option read at start, so the server is stopped, the options are adjusted and
    // it is started again.
    StopServer();
    adjustOptions = [](server::ServerOptions& o) { o.maxConnections = 4; };
    StartServer();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 4; ++i) idle.push_back(Open());
    // With four connections idle this login is the fifth. It must be served by closing one of
    // them, not refused.
    const Result r = Call("auth/login", json::Parse(kLoginBody).value(), "");
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_TRUE(idle[0]->ReadUntilClosed(2s)) << "the oldest idle connection is closed";
    EXPECT_FALSE(idle[3]->ReadUntilClosed(200ms)) << "the newest stays";
}

TEST_F(ServerConnections, TlsTwelveWithAeadSuitesOnlyAndTlsThirteen) {
    struct Case {
        const char* name;
        TlsChoice choice;
        bool accepted;
    };
    // The CBC suites use the same ECDHE-ECDSA key exchange and signature as the accepted ones, so
    // only the cipher mode can explain their refusal. For TLS 1.0 and 1.1 the client's OpenSSL
    // security level is lowered to 0; otherwise the client itself could refuse, and the server
    // would not be tested.
    const Case cases[] = {
        {"TLS 1.3", {0, "", false}, true},
        {"TLS 1.2 AES-GCM", {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256", false}, true},
        {"TLS 1.2 AES-256-GCM", {TLS1_2_VERSION, "ECDHE-ECDSA-AES256-GCM-SHA384", false}, true},
        {"TLS 1.2 ChaCha20", {TLS1_2_VERSION, "ECDHE-ECDSA-CHACHA20-POLY1305", false}, true},
        {"TLS 1.2 CBC SHA", {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA:ECDHE-ECDSA-AES256-SHA", false}, false},
        {"TLS 1.2 CBC SHA-2", {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA256:ECDHE-ECDSA-AES256-SHA384", false}, false},
        {"TLS 1.1", {TLS1_1_VERSION, "DEFAULT:@SECLEVEL=0", true}, false},
        {"TLS 1.0", {TLS1_VERSION, "DEFAULT:@SECLEVEL=0", true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clientTls = ClientTls(server->caFile(), c.choice);
        RawConnection conn(io, *clientTls);
        ASSERT_TRUE(conn.Connect(server->port()));
        EXPECT_EQ(conn.Handshake(), c.accepted);
    }
}

class ServerFiles : public ServerTest {
protected:
    // `persistent` must be set before the base SetUp, which starts the server.
    void SetUp() override {
        persistent = true;
        ServerTest::SetUp();
    }
};

TEST_F(ServerFiles, TheDataFolderAndTheDatabaseAreOwnerOnly) {
    Login();  // a write, so the WAL exists
    EXPECT_EQ(ModeOf(dir.path()), 0700u);
    EXPECT_EQ(ModeOf(dir / "accounts.db"), 0600u);
    EXPECT_EQ(ModeOf(dir / "accounts.db-wal"), 0600u);

    // Made wider by hand while stopped: the next start narrows them again.
    StopServer();
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(dir / "accounts.db", std::filesystem::perms(0644));
    StartServer();
    // Another write, so that a WAL exists again: SQLite removes it when the last connection closes
    // cleanly, and creates a new one with the mode of the database file.
    Login();
    EXPECT_EQ(ModeOf(dir.path()), 0700u);
    EXPECT_EQ(ModeOf(dir / "accounts.db"), 0600u);
    EXPECT_EQ(ModeOf(dir / "accounts.db-wal"), 0600u);
}

TEST_F(ServerFiles, AnUnusableCaIsReplacedWithAWarningNamingIt) {
    const Result before = Get("/bundles/Urls.json");
    EXPECT_EQ(before.status, 200);
    StopServer();
    // The PEM header is right but the content does not decode, so the file exists and can be read,
    // and fails only when it is parsed.
    std::ofstream(dir / "ca.pem", std::ios::trunc) << "-----BEGIN CERTIFICATE-----\nnot base64\n";
    // Must exist before StartServer, as the warning is logged during the start.
    engine::CaptureLog log;
    StartServer();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, (dir / "ca.pem").string())) << log.Dump();
    EXPECT_EQ(Get("/bundles/Urls.json").status, 200) << "the fixture's client trusts the new CA";
}

TEST_F(ServerTest, APortInUseIsAnErrorAtStart) {
    server::ServerOptions options;
    // A data folder of its own leaves the port as the only thing the two servers compete for.
    options.dataDir = dir / "second";
    options.inMemory = true;
    options.port = server->port();
    options.settings = server::ServerSettings{"1234", {}, false};
    server::GameServer second(options);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    // The message has to name the port, so that the user can tell which one is taken.
    EXPECT_NE(error.find(std::to_string(server->port())), std::string::npos) << error;
    EXPECT_EQ(Get("/bundles/Urls.json").status, 200) << "the first server still answers";
}

TEST_F(ServerTest, RandomPortModeListensOnEveryPortOfTheSet) {
    StopServer();
    // Seven free ports in a row, not the game's own 3001-3007 that a running server may hold.
    bool started = false;
    // Only one free port is looked up, and its six neighbours may be in use, so a failed start is
    // tried again with another base, up to 20 times.
    for (int attempt = 0; attempt < 20 && !started; ++attempt) {
        server::ServerOptions options;
        options.dataDir = dir.path();
        options.inMemory = true;
        options.settings = server::ServerSettings{"1234", {}, false};
        options.randomPorts = true;
        // Keeps the base between 20000 and 49999, so base + 6 stays a valid port. For example,
        // 45123 gives 15123 as remainder and 35123 as base.
        options.randomPortBase = 20000 + (testsupport::UnusedLoopbackPort() % 30000);
        server = std::make_unique<server::GameServer>(options);
        started = server->Start();
    }
    ASSERT_TRUE(started);
    const std::vector<int> ports = server->ports();
    ASSERT_EQ(ports.size(), 7u);
    boost::asio::io_context io;
    // Built from the new server's CA file, as the server was replaced above.
    auto tls = ClientTls(server->caFile());
    for (size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(ports[i], ports[0] + static_cast<int>(i));
        RawConnection conn(io, *tls);
        ASSERT_TRUE(conn.Connect(ports[i]));
        ASSERT_TRUE(conn.Handshake());
        ASSERT_TRUE(conn.Write("GET /version_file/release/1.0.0/version.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        EXPECT_TRUE(conn.ReadUntil("</ServerXmlInfo>", 5s)) << conn.received();
        // The closing tag directly after the host shows that the address carries no port in this
        // mode.
        EXPECT_NE(conn.received().find("<GameServer>https://127.0.0.1</GameServer>"), std::string::npos);
        EXPECT_NE(conn.received().find("<RandomPort>1</RandomPort>"), std::string::npos);
    }
}

}  // namespace
}  // namespace servertest
