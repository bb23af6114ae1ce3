// The local server answering 10,000 order requests (an order placed, then deleted) from 8 loopback
// clients over HTTPS, beside the same clients against a bare Beast TLS server on as many threads answering
// a fixed reply: the difference is the server's own work (parsing, the token, the market, the transaction
// in SQLite).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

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

#include <curl/curl.h>

namespace {

// Times order requests against a GameServer running in this process, and the same client code
// against a server with a fixed reply. Each benchmark sets up its server once, then makes eight
// clients an iteration and passes them to RunClients, which gives each client its own thread and
// returns the merged latencies for Report to turn into counters. On the game server a client logs
// in before the clock starts, since its token goes with its later requests. The failure counter is
// the one value all threads write; latencies, tokens and order ids have a slot per client.
constexpr int kClients = 8;
constexpr int kRequests = 10000;
// 10,000 / 8 = 1,250 requests a client. Being even, it pairs each order placed at an even index
// with a delete at the next odd one, 625 pairs a client. The division drops any remainder, so a
// kRequests that is not a multiple of kClients would send fewer requests than it says.
constexpr int kPerClient = kRequests / kClients;

using Clock = std::chrono::steady_clock;

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable string;
        // path stays empty when it fails.
        std::string pattern = (std::filesystem::temp_directory_path() / "stockgame-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

using bench::BareServer;

// One client: a libcurl handle that keeps its connection, trusting the server's CA.
class Client {
public:
    Client(int port, const std::filesystem::path& ca) : base_("https://127.0.0.1:" + std::to_string(port)) {
        curl_ = curl_easy_init();
        curl_easy_setopt(curl_, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Client::Write);
        // The handle keeps the address of body_, so the object must stay where it was built; this
        // is why copying is deleted.
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body_);
        // Keeps libcurl from using signals, which do not suit handles driven from several threads
        // at once.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    }
    ~Client() { curl_easy_cleanup(curl_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The reply body, or nothing when the request failed or the status was not 200.
    std::optional<std::string> Send(const char* method, const std::string& path, const std::string& body,
                                    const std::string& token) {
        // Write appends, so the previous reply has to go first.
        body_.clear();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        if (!token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
        const std::string url = base_ + path;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        // Replaces only the method name; POSTFIELDS is what makes libcurl send a body, so a PUT
        // carries its JSON the same way a POST does.
        curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, method);
        // libcurl does not copy these bytes. They belong to the caller's string, which outlives
        // the perform call below.
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
        const CURLcode rc = curl_easy_perform(curl_);
        long status = 0;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        // The list may be freed only once the transfer is over; the next Send sets a new one
        // before it performs.
        curl_slist_free_all(headers);
        // status is still 0 when no reply came.
        if (rc != CURLE_OK || status != 200) return std::nullopt;
        return body_;
    }

private:
    static size_t Write(char* data, size_t size, size_t n, void* out) {
        // Called once per chunk, so a reply may arrive over several calls. Returning any count
        // other than size * n would make libcurl abort the transfer.
        static_cast<std::string*>(out)->append(data, size * n);
        return size * n;
    }
    std::string base_;
    std::string body_;
    CURL* curl_ = nullptr;
};

// Runs `perClient` requests on each of the clients at once; every latency in microseconds.
template <typename Request>
std::vector<double> RunClients(std::vector<std::unique_ptr<Client>>& clients, Request request,
                               std::atomic<int>& failures) {
    // Sized before the threads start and never resized, so each thread can fill its own inner
    // vector without a lock.
    std::vector<std::vector<double>> latencies(clients.size());
    std::vector<std::thread> threads;
    for (size_t c = 0; c < clients.size(); ++c)
        threads.emplace_back([&, c] {
            // Room for all samples up front, so no reallocation falls between requests.
            latencies[c].reserve(kPerClient);
            for (int i = 0; i < kPerClient; ++i) {
                const auto start = Clock::now();
                // A failed request is counted here and its latency still recorded, so percentiles
                // and rate include failures.
                if (!request(static_cast<int>(c), i)) ++failures;
                latencies[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        });
    for (auto& t : threads) t.join();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    return all;
}

void Report(benchmark::State& state, std::vector<double> latencies, double seconds, int failures) {
    // The percentiles are read by position, so the values must be sorted and there must be at
    // least one. With 10,000 samples p50 is element 5,000 and p99 element 9,900; dividing by 1,000
    // turns microseconds into milliseconds.
    std::sort(latencies.begin(), latencies.end());
    state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p50_ms"] = latencies[latencies.size() / 2] / 1000.0;
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100] / 1000.0;
    state.counters["failures"] = failures;
    state.SetIterationTime(seconds);
}

void BM_ServerOrderRequests(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Declared before the server, so it is destroyed after it and the data folder outlives its
    // user.
    TempFolder dir;
    server::ServerOptions options;
    options.dataDir = dir.path;
    const std::int64_t monday =
        engine::DateTime::ParseExact("2025-01-06 10:00:00", "yyyy-MM-dd HH:mm:ss", 480)->UnixMicros();
    // The clock given to the server stands still at this moment, whatever the day and hour of the
    // run.
    options.clock = [monday] { return monday; };
    server::ServerSettings settings;
    settings.password = "1234";
    // Members b0/key0 to b7/key7; the login bodies below are built from the same numbers and must
    // match.
    for (int c = 0; c < kClients; ++c) settings.members.push_back({"b" + std::to_string(c), "key" + std::to_string(c)});
    options.settings = settings;
    server::GameServer gameServer(options);
    std::string error;
    if (!gameServer.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<std::unique_ptr<Client>> clients;
        std::vector<std::string> tokens;
        for (int c = 0; c < kClients; ++c) {
            clients.push_back(std::make_unique<Client>(gameServer.port(), gameServer.caFile()));
            const std::string body = R"({"id":"b)" + std::to_string(c) + R"(","yorvex":"key)" + std::to_string(c) +
                                     R"(","password":"1234"})";
            auto res = clients.back()->Send("POST", "/auth/login", body, "");
            auto parsed = res ? engine::json::Parse(*res) : std::nullopt;
            if (!parsed) {
                state.SkipWithError("login failed");
                return;
            }
            tokens.push_back((*parsed)["data"]["token"].get<std::string>());
        }
        // Slot c is written and read only by client c's thread, so no lock is needed.
        std::vector<std::string> lastOrder(kClients);
        std::atomic<int> failures{0};
        const auto start = Clock::now();
        auto latencies = RunClients(
            clients,
            [&](int c, int i) {
                Client& client = *clients[static_cast<size_t>(c)];
                const std::string& token = tokens[static_cast<size_t>(c)];
                // Even requests place an order and odd ones delete it. A client's requests run one
                // after another, so the id is stored before the delete needs it.
                if (i % 2 == 0) {
                    auto res = client.Send("PUT", "/stock/",
                                           R"({"stock_id":"2330","bs":"B","market":"1","order_type":"1","count":"1",)"
                                           R"("price_type":"2","price":"0","orcn":"R"})",
                                           token);
                    auto parsed = res ? engine::json::Parse(*res) : std::nullopt;
                    // A 200 reply without a data object counts as a failure too. lastOrder then
                    // keeps its old value, which the next delete sends.
                    if (!parsed || !(*parsed)["data"].is_object()) return false;
                    lastOrder[static_cast<size_t>(c)] = (*parsed)["data"]["order_id"].get<std::string>();
                    return true;
                }
                return client
                    .Send("POST", "/stock/delOrder", R"({"order_id":")" + lastOrder[static_cast<size_t>(c)] + R"("})",
                          token)
                    .has_value();
            },
            failures);
        Report(state, std::move(latencies), std::chrono::duration<double>(Clock::now() - start).count(), failures);
    }
    gameServer.Stop();
}

void BM_BareTlsServerBaseline(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    TempFolder dir;
    auto certs = server::pki::EnsureServerCertificates(dir.path, nullptr);
    if (!certs) {
        state.SkipWithError("certificates");
        return;
    }
    const std::string reply = R"({"status":"success","code":0,"message":"","data":{"order_id":"1"}})";
    // Two to four threads: an unknown core count, reported as 0, gives 2, and 16 cores give 4.
    BareServer bare(*certs, reply, std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    const int port = bare.port();
    for (auto _ : state) {
        std::vector<std::unique_ptr<Client>> clients;
        for (int c = 0; c < kClients; ++c) clients.push_back(std::make_unique<Client>(port, certs->caCert));
        std::atomic<int> failures{0};
        const auto start = Clock::now();
        auto latencies = RunClients(
            clients,
            [&](int c, int i) {
                Client& client = *clients[static_cast<size_t>(c)];
                // The same alternation of methods and paths as the order benchmark, but nothing is
                // parsed: a 200 is enough.
                return (i % 2 == 0 ? client.Send("PUT", "/stock/", R"({"stock_id":"2330"})", "0123")
                                   : client.Send("POST", "/stock/delOrder", R"({"order_id":"1"})", "0123"))
                    .has_value();
            },
            failures);
        Report(state, std::move(latencies), std::chrono::duration<double>(Clock::now() - start).count(), failures);
    }
}

// One iteration is already the full batch of requests. UseManualTime makes the library take the
// seconds Report sets, leaving logins and client setup out.
BENCHMARK(BM_BareTlsServerBaseline)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerOrderRequests)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
