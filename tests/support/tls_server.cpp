/*
 * Creates throwaway certificates and runs two kinds of HTTPS server with them, each on a loopback
 * port the system picks. The first call of TestPki::Get() writes the certificate files, which both
 * servers then load by path. TlsServer runs an httplib server on a thread, while RawTlsServer
 * drives OpenSSL itself in a poll, accept and answer loop. For both, Url() carries a real port
 * only after Start() succeeds, and the destructor calls Stop(), which joins the thread.
 */
#include "support/tls_server.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include "server/pki.h"

namespace testsupport {
namespace fs = std::filesystem;
namespace {

namespace pki = server::pki;

// Throws on the first failure. The null check comes first, so a certificate that could not be made
// leaves neither file behind.
void Write(const fs::path& cert, const fs::path& key, const pki::Cert& c, const pki::Key& k) {
    std::string error;
    if (!c || !pki::WriteCertificate(cert, c.get(), &error) || !pki::WritePrivateKey(key, k.get(), &error))
        throw std::runtime_error("test certificates: " + error);
}

TestPki MakePki() {
    TestPki out;
    // mkdtemp overwrites the six X in place, so it needs a writable buffer, and afterwards pattern
    // holds the real path. The folder is open to its owner only, which matters for the keys.
    std::string pattern = (fs::temp_directory_path() / "stockgame-pki-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("temporary folder");
    out.dir = pattern;
    out.caCert = out.dir / "ca.pem";
    out.serverCert = out.dir / "server.pem";
    out.serverKey = out.dir / "server.key";
    out.otherHostCert = out.dir / "other.pem";
    out.otherHostKey = out.dir / "other.key";
    out.selfSignedCert = out.dir / "self.pem";
    out.selfSignedKey = out.dir / "self.key";

    const char* loopback = "DNS:localhost,IP:127.0.0.1";
    pki::Key caKey = pki::NewKey(), serverKey = pki::NewKey(), otherKey = pki::NewKey(), selfKey = pki::NewKey();
    // The CA key stays in memory: it signs the two certificates below and is gone when this
    // function returns.
    pki::Cert ca = pki::MakeCertificate(caKey.get(), "stockgame test CA", nullptr, caKey.get(), true, nullptr, 7);
    if (!ca || !pki::WriteCertificate(out.caCert, ca.get(), nullptr)) throw std::runtime_error("test CA");
    Write(out.serverCert, out.serverKey,
          pki::MakeCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), false, loopback, 7), serverKey);
    // Same CA as the trusted certificate, so a client that trusts the CA can object only to the
    // host name.
    Write(out.otherHostCert, out.otherHostKey,
          pki::MakeCertificate(otherKey.get(), "other.invalid", ca.get(), caKey.get(), false, "DNS:other.invalid", 7),
          otherKey);
    // The reverse case: the names match, but no CA vouches for it.
    Write(out.selfSignedCert, out.selfSignedKey,
          pki::MakeCertificate(selfKey.get(), "localhost", nullptr, selfKey.get(), false, loopback, 7), selfKey);
    return out;
}

// Ties the folder's life to the object's. The error_code overload keeps a failed removal from
// throwing out of the destructor, which would end the program.
struct PkiHolder {
    TestPki pki = MakePki();
    ~PkiHolder() {
        std::error_code ec;
        fs::remove_all(pki.dir, ec);
    }
};

}  // namespace

const TestPki& TestPki::Get() {
    // Built on the first call, even with several threads calling, and destroyed at normal exit. If
    // MakePki() throws, the next call tries again.
    static PkiHolder holder;
    return holder.pki;
}

TlsServer::TlsServer(Certificate certificate) {
    const TestPki& pki = TestPki::Get();
    fs::path cert = pki.serverCert, key = pki.serverKey;
    if (certificate == Certificate::OtherHost) cert = pki.otherHostCert, key = pki.otherHostKey;
    if (certificate == Certificate::SelfSigned) cert = pki.selfSignedCert, key = pki.selfSignedKey;
    // A certificate or key that fails to load does not throw here; Start() finds out through
    // is_valid().
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
}

TlsServer::~TlsServer() { Stop(); }

bool TlsServer::Start() {
    if (!server_->is_valid()) return false;
    // Binding happens on the caller's thread, so port_ is settled before the server thread exists.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the server runs would be lost and leave Stop() waiting for ever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait ends after 5000 naps of 1 ms, so a server that never runs gives false after some
    // five seconds.
    return server_->is_running();
}

void TlsServer::Stop() {
    // Set before the join, which waits for running handlers: those that poll stopping() can then
    // finish.
    stopping_ = true;
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string TlsServer::Url(std::string_view path, std::string_view host) const {
    return "https://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

RawTlsServer::RawTlsServer(std::string reply, Close close) : reply_(std::move(reply)), close_(close) {}

// The thread uses ctx_ for each connection, so it must be joined before the context is freed.
RawTlsServer::~RawTlsServer() {
    Stop();
    if (ctx_) SSL_CTX_free(ctx_);
}

bool RawTlsServer::Start() {
    const TestPki& pki = TestPki::Get();
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_ || SSL_CTX_use_certificate_file(ctx_, pki.serverCert.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx_, pki.serverKey.c_str(), SSL_FILETYPE_PEM) != 1)
        return false;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still zero, which asks the system for a free one; getsockname then
    // writes the chosen port back into addr.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return false;
    port_ = ntohs(addr.sin_port);
    // Started last, once the context and the listening socket that Serve() uses are ready.
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void RawTlsServer::Stop() {
    stopping_ = true;
    // Join before closing, or the loop could poll a descriptor number that is closed or already
    // reused.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

std::string RawTlsServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void RawTlsServer::Serve() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit lets an idle loop notice stopping_ without being woken. A timeout (0)
        // and an error (-1) both go round again.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        Answer(fd);
        ::close(fd);
    }
}

void RawTlsServer::Answer(int fd) {
    timeval limit{5, 0};  // a client that stalls cannot hold the server past the test
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(ctx_);
    if (!ssl) return;
    // SSL_set_fd leaves the descriptor with the caller: SSL_free does not close it, Serve() does.
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        // Read the request head; the tests send no bodies.
        std::string request;
        char buf[4096];
        // Searches all the text so far, as the blank line may be split between reads. The size is
        // checked before a read, so request can reach 65535 + 4096 = 69631 bytes.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        if (!reply_.empty()) SSL_write(ssl, reply_.data(), int(reply_.size()));
        // A single call sends close_notify and does not wait for the client's.
        if (close_ == Close::Notify) SSL_shutdown(ssl);
    }
    SSL_free(ssl);  // without SSL_shutdown the socket just closes: no close_notify
}

int UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    // Never put into listening, and released here. The result stays 0 if a step failed.
    if (fd >= 0) ::close(fd);
    return port;
}

}  // namespace testsupport
