#pragma once
// HTTP(S) client on libcurl's multi interface. Nothing blocks: Send() queues a transfer, and the
// client's frame pump advances every transfer once per frame and completes finished ones on the main
// thread, so callbacks never race the game. Several requests may be in flight; each completes when its
// reply is complete, in whatever order the replies arrive.
//
// Certificates are always verified (chain and host name); there is deliberately no switch to turn that
// off. A private CA (the local server's test CA) is trusted by adding its file with SetExtraCaFile, on
// top of the system's trusted CAs.
//
// A completed request has:
// - status: the HTTP status, 0 when no reply came;
// - body: the reply body as received (also for error statuses);
// - error: empty for a 2xx reply; "HTTP/1.1 <code> <reason>" for other statuses (e.g.
//   "HTTP/1.1 404 Not Found"); otherwise the transport failure's text (refused, time-out, TLS ...).
//
// Only a whole reply counts: one cut inside its header block or short of its Content-Length, one with
// an impossible Content-Length, and one without a length whose TLS connection ends without close_notify
// all complete as failures (status 0, no body). A URL or header holding a line break, and a URL holding
// any other control character, is refused before anything is sent.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/frame_pump.h"

namespace engine::net {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE, ...
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // 0: the client's defaults.
    double timeoutSeconds = 0;
    double connectTimeoutSeconds = 0;
};

struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;
};

// One request in flight. Progress is the share of the body received when its length is known.
class HttpOperation : public AsyncOperation {
public:
    const HttpResponse& response() const noexcept { return response_; }
    long status() const noexcept { return response_.status; }
    const std::string& body() const noexcept { return response_.body; }
    const std::string& error() const noexcept { return response_.error; }
    bool succeeded() const noexcept { return isDone() && response_.error.empty(); }

private:
    friend class HttpClient;
    HttpResponse response_;
};

using HttpOperationPtr = std::shared_ptr<HttpOperation>;

// The standard reason phrase of a status code ("Not Found"), or "" when unknown.
const char* HttpReasonPhrase(long status) noexcept;

class HttpClient {
public:
    HttpClient();
    ~HttpClient();  // abandons transfers still in flight without completing them
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client, made on first use.
    static HttpClient& Shared();

    // Starts the request. It completes inside a later Poll(), never within this call; a request that
    // cannot even start (bad URL, unknown scheme) completes at the next Poll() with its error.
    HttpOperationPtr Send(HttpRequest request);

    // Advances transfers and completes finished ones. The client registers this as a frame pump.
    void Poll();

    size_t InFlight() const noexcept;

    // Trusts the CA certificates (PEM) of this file in addition to the system's. False, with a logged
    // error, when the file cannot be read or holds no certificate; the previous setting is kept then.
    bool SetExtraCaFile(const std::filesystem::path& pemFile);
    void ClearExtraCa();

    // Defaults for requests that set no time-outs: the whole transfer, and the connection phase.
    void SetDefaultTimeouts(double totalSeconds, double connectSeconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FramePumpId pump_ = 0;
};

}  // namespace engine::net
