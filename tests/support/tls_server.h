#pragma once
// A loopback HTTPS server for tests: cpp-httplib with OpenSSL, on a free port of 127.0.0.1, serving
// handlers the test registers. The certificates are made at test time (nothing secret is committed):
// a test CA, a server certificate it signs for "localhost" and 127.0.0.1, one it signs for another
// host name, and a self-signed one.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "server/httplib_config.h"

namespace testsupport {

// The test CA and server certificates, made once per test program in a private temporary folder.
struct TestPki {
    std::filesystem::path dir;
    std::filesystem::path caCert;                         // trust this to accept the trusted server certificate
    std::filesystem::path serverCert, serverKey;          // signed by the CA for localhost and 127.0.0.1
    std::filesystem::path otherHostCert, otherHostKey;    // signed by the CA for "other.invalid" only
    std::filesystem::path selfSignedCert, selfSignedKey;  // for localhost and 127.0.0.1, signed by itself

    static const TestPki& Get();
};

class TlsServer {
public:
    enum class Certificate { Trusted, OtherHost, SelfSigned };

    explicit TlsServer(Certificate certificate = Certificate::Trusted);
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    // Register handlers before Start().
    httplib::Server& server() { return *server_; }

    // Binds a free port on 127.0.0.1 and serves on a background thread. False when it cannot.
    bool Start();
    void Stop();

    int port() const noexcept { return port_; }
    // "https://127.0.0.1:<port><path>" (or with "localhost").
    std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;

    // Set by Stop(): handlers that wait (a slow server) poll this to end early.
    bool stopping() const noexcept { return stopping_; }

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

// A TLS server on 127.0.0.1 (trusted test certificate) that answers every request with the same bytes
// and then closes the connection, with TLS's close_notify or without it: for the broken replies that
// no well-behaved server library sends. Connections are served one at a time.
class RawTlsServer {
public:
    enum class Close { Notify, Abrupt };

    RawTlsServer(std::string reply, Close close);
    ~RawTlsServer();
    RawTlsServer(const RawTlsServer&) = delete;
    RawTlsServer& operator=(const RawTlsServer&) = delete;

    bool Start();
    void Stop();
    std::string Url(std::string_view path) const;

private:
    void Serve();
    void Answer(int fd);

    std::string reply_;
    Close close_;
    SSL_CTX* ctx_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int UnusedLoopbackPort();

}  // namespace testsupport
