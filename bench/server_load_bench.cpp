// The local server under 8, 32 and 64 kept-alive HTTPS clients, each asking for its player's profile
// ("profile/getInfo": the token checked, the account settled, the reply built, one transaction), beside a
// bare Beast TLS server on as many threads answering a fixed reply of the same size in the same run.
// Every client is connected and logged in before the clock starts, on both sides. Counters: requests a
// second, p50 and p99 latency, the slowest request (a stall), and the process's CPU time a request.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "server/game_server.h"
#include "bench/bare_beast_server.h"
#include "server/pki.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Measures how latency and CPU time change as more connections ask at once. Each benchmark starts
// a server in this process, then connects its clients one by one and sends at least one request on
// each, so handshakes are over before timing. RunClients then starts a thread per client, holds
// them all at a flag, releases them together and writes the counters. Clients share the TLS
// context, which must outlive them; connections, tokens and latency slots are separate.
constexpr int kRequestsPerClient = 400;

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stockgame-bench-XXXXXX").string();
        // path is set only if mkdtemp succeeds in making the folder, and is otherwise left empty.
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// One kept-alive client connection, blocking.
class Client {
public:
    // Connects and completes the TLS handshake before returning. These calls take no error_code,
    // so a failure throws, unlike Post, which returns nothing.
    Client(ssl::context& tls, int port) : stream_(io_, tls) {
        beast::get_lowest_layer(stream_).connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        // Without this, small writes could be held back until earlier data is acknowledged, and
        // that wait would show up as latency.
        beast::get_lowest_layer(stream_).set_option(tcp::no_delay(true));
        stream_.handshake(ssl::stream_base::client);
    }
    // The reply body, or nothing unless the status was 200.
    std::optional<std::string> Post(const std::string& target, const std::string& body, const std::string& token) {
        // 11 means HTTP/1.1, where a connection stays open by default; that lets one stream carry
        // all of a client's requests.
        http::request<http::string_body> req{http::verb::post, target, 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::content_type, "application/json");
        if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
        req.body() = body;
        // Sets Content-Length from the body, so it must come after the body is assigned.
        req.prepare_payload();
        beast::error_code ec;
        http::write(stream_, req, ec);
        if (ec) return std::nullopt;
        http::response<http::string_body> res;
        http::read(stream_, buffer_, res, ec);
        if (ec || res.result() != http::status::ok) return std::nullopt;
        return std::move(res.body());
    }

private:
    // Must stay above stream_: members are built in declaration order and the stream is built on
    // this context. Nothing runs it, as the calls are all blocking.
    asio::io_context io_;
    beast::ssl_stream<tcp::socket> stream_;
    // Kept between calls because a read may take in bytes beyond the current reply, which belong
    // to the next one.
    beast::flat_buffer buffer_;
};

using bench::BareServer;

// The client is held by pointer because it owns an io_context and cannot be moved, while the
// vector of these moves its elements as it grows.
struct Prepared {
    std::unique_ptr<Client> client;
    std::string token;
};

double ProcessCpuSeconds() {
    // Counts the CPU time of all threads in the process, so the server's threads and the clients'
    // are both in it.
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every client asks kRequestsPerClient times at once; the counters of the whole run.
void RunClients(benchmark::State& state, std::vector<Prepared>& clients) {
    std::vector<std::vector<double>> latencies(clients.size());
    std::atomic<int> failures{0};
    // Holds the threads back until all have been created, so the cost of starting them stays out
    // of the timing.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t c = 0; c < clients.size(); ++c)
        threads.emplace_back([&, c] {
            // Done before waiting on the flag, so the allocation is not timed.
            latencies[c].reserve(kRequestsPerClient);
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kRequestsPerClient; ++i) {
                const auto start = Clock::now();
                if (!clients[c].client->Post("/profile/getInfo", "{}", clients[c].token)) ++failures;
                latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    // Both clocks are read before the flag is raised, so no request can begin ahead of them.
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    go = true;
    for (auto& t : threads) t.join();
    // Taken straight after the joins, before merging and sorting, which are not the server's work.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    state.SetIterationTime(seconds);
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_ms"] = all[all.size() / 2];
    // Samples are already in milliseconds. With 8 clients there are 3,200, so p50 is element 1,600
    // and p99 element 3,168 of the sorted list.
    state.counters["p99_ms"] = all[all.size() * 99 / 100];
    state.counters["max_ms"] = all.back();
    state.counters["failures"] = failures.load();
    // Both sides' CPU time a request (the clients' share is the same on both): steadier than the rate on a
    // busy machine.
    state.counters["cpu_us_per_request"] = cpuSeconds * 1e6 / static_cast<double>(all.size());
}

// Client 5 sends id b5 with key5, so the ids and keys must match the members set up in
// BM_ServerProfileRequests.
std::string LoginBody(int c) {
    return R"({"id":"b)" + std::to_string(c) + R"(","yorvex":"key)" + std::to_string(c) + R"(","password":"1234"})";
}

void BM_ServerProfileRequests(benchmark::State& state) {
    const int clientCount = static_cast<int>(state.range(0));
    TempFolder dir;
    server::ServerOptions options;
    options.dataDir = dir.path;
    const std::int64_t monday =
        engine::DateTime::ParseExact("2025-01-06 10:00:00", "yyyy-MM-dd HH:mm:ss", 480)->UnixMicros();
    // A fixed moment, so the server's clock does not move during the run or differ between runs.
    options.clock = [monday] { return monday; };
    server::ServerSettings settings;
    settings.password = "1234";
    for (int c = 0; c < clientCount; ++c) settings.members.push_back({"b" + std::to_string(c), "key" + std::to_string(c)});
    options.settings = settings;
    server::GameServer gameServer(options);
    std::string error;
    if (!gameServer.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ssl::context tls(ssl::context::tls_client);
    // The CA file is asked for only after Start has succeeded. With verify_peer, a certificate
    // that does not chain to it fails the handshake.
    tls.load_verify_file(gameServer.caFile().string());
    tls.set_verify_mode(ssl::verify_peer);
    for (auto _ : state) {
        std::vector<Prepared> clients;
        for (int c = 0; c < clientCount; ++c) {
            Prepared p{std::make_unique<Client>(tls, gameServer.port()), {}};
            auto reply = p.client->Post("/auth/login", LoginBody(c), "");
            auto parsed = reply ? engine::json::Parse(*reply) : std::nullopt;
            if (!parsed) {
                state.SkipWithError("login failed");
                return;
            }
            p.token = (*parsed)["data"]["token"].get<std::string>();
            // One untimed profile request per client shows the token works and keeps any
            // first-request cost out of the latencies.
            if (!p.client->Post("/profile/getInfo", "{}", p.token)) {
                state.SkipWithError("the first profile request failed");
                return;
            }
            clients.push_back(std::move(p));
        }
        RunClients(state, clients);
    }
    // The clients went out of scope with the loop body, so their connections are closed before the
    // server stops.
    gameServer.Stop();
}

void BM_BareBeastTlsServer(benchmark::State& state) {
    const int clientCount = static_cast<int>(state.range(0));
    TempFolder dir;
    auto certs = server::pki::EnsureServerCertificates(dir.path, nullptr);
    if (!certs) {
        state.SkipWithError("certificates");
        return;
    }
    // About the size of a profile reply.
    const std::string reply = R"({"status":"success","code":0,"message":"","data":{"name":")" + std::string(160, 'x') +
                              R"("}})";
    BareServer bare(*certs, reply, std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    ssl::context tls(ssl::context::tls_client);
    tls.load_verify_file(certs->caCert.string());
    tls.set_verify_mode(ssl::verify_peer);
    for (auto _ : state) {
        std::vector<Prepared> clients;
        for (int c = 0; c < clientCount; ++c) {
            // The token is a fixed text here, sent so that the timed requests carry an
            // authorization header as on the game server.
            Prepared p{std::make_unique<Client>(tls, bare.port()), "0123"};
            // Only a 200 is checked. The request is sent so that each connection has already
            // carried one before the clock starts.
            if (!p.client->Post("/auth/login", LoginBody(c), "")) {
                state.SkipWithError("the first request failed");
                return;
            }
            clients.push_back(std::move(p));
        }
        RunClients(state, clients);
    }
}

// Three client counts with three repetitions make nine runs. Each calls the function afresh, with
// a new folder and server.
BENCHMARK(BM_BareBeastTlsServer)->Arg(8)->Arg(32)->Arg(64)->Iterations(1)->Repetitions(3)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerProfileRequests)->Arg(8)->Arg(32)->Arg(64)->Iterations(1)->Repetitions(3)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
