// Starting and stopping the server whenever: each stop ends promptly, whatever its connections are doing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "server/game_server.h"
#include "server/raw_connection.h"
#include "support/temp_dir.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Connections of every kind, one after another: dropped at once, left after the handshake, or a request.
void Hammer(std::atomic<int>& port, const std::filesystem::path& ca, std::atomic<bool>& done) {
    // The context and the TLS settings are made once for the whole run; each round below builds
    // its own connection, which is closed when the round ends.
    boost::asio::io_context io;
    auto tls = ClientTls(ca);
    std::minstd_rand random(7);
    while (!done) {
        // Port 0 means that no server is up, so the thread waits for the next one to be published.
        const int p = port.load();
        if (p == 0) {
            std::this_thread::yield();
            continue;
        }
        RawConnection conn(io, *tls);
        if (!conn.Connect(p)) continue;
        // 0 drops the connection right after connecting, 1 after the handshake, and 2 also sends a
        // request. Failures are ignored, since the server may stop at any point of this.
        const unsigned kind = random() % 3;
        if (kind == 0 || !conn.Handshake(1s)) continue;
        if (kind == 2 && conn.Write("GET /bundles/Urls.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 1s))
            conn.ReadUntil("\r\n\r\n", 1s);
    }
}

TEST(ServerLifecycle, EveryStopEndsPromptlyWheneverItComes) {
    testsupport::TempDir dir;
    server::ServerOptions options;
    options.dataDir = dir.path();
    options.inMemory = true;
    options.settings = server::ServerSettings{"1234", {{"m1", "key-1"}}, false};
    std::atomic<int> port{0};
    std::atomic<bool> done{false};
    std::thread client;
    std::minstd_rand random(42);
    Clock::duration slowest{};
    for (int i = 0; i < 200; ++i) {
        server::GameServer server(options);
        ASSERT_TRUE(server.Start()) << "run " << i;
        // Started once, after the first server has its CA file. The thread keeps its own copy of
        // the path, and since all runs share one data directory that CA stays good for the later
        // servers.
        if (!client.joinable()) client = std::thread(Hammer, std::ref(port), server.caFile(), std::ref(done));
        port = server.port();
        // At once, or after a random moment of up to 30 ms.
        const unsigned wait = random() % 4 == 0 ? 0 : random() % 30'000;
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        // Only Stop() is timed, not the start or the random wait.
        const auto start = Clock::now();
        server.Stop();
        const auto took = Clock::now() - start;
        port = 0;
        slowest = std::max(slowest, took);
        ASSERT_LT(took, 2s) << "run " << i << " stopped after " << wait << " us";
        EXPECT_FALSE(server.running());
    }
    // Must be set before the join, as the client's loop ends on nothing else.
    done = true;
    client.join();
    RecordProperty("slowest_stop_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()));
}

}  // namespace
}  // namespace servertest
