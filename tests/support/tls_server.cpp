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

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace testsupport {
namespace fs = std::filesystem;
namespace {

struct KeyPair {
    EVP_PKEY* key = nullptr;
    ~KeyPair() { EVP_PKEY_free(key); }
};

EVP_PKEY* NewKey() { return EVP_EC_gen("P-256"); }

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `key`, signed by `issuerKey` (itself when `issuer` is null).
X509* MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca, const char* altNames,
               long serial) {
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    if (ca) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, signer, NID_subject_alt_name, altNames);
    }
    AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (issuer) AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    if (!X509_sign(cert, issuerKey, EVP_sha256())) throw std::runtime_error("certificate signature");
    return cert;
}

void WritePem(const fs::path& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || !PEM_write_X509(f, cert)) throw std::runtime_error("write certificate");
    std::fclose(f);
}

void WritePem(const fs::path& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || !PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr))
        throw std::runtime_error("write key");
    std::fclose(f);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

TestPki MakePki() {
    TestPki pki;
    std::string pattern = (fs::temp_directory_path() / "stockgame-pki-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("temporary folder");
    pki.dir = pattern;
    pki.caCert = pki.dir / "ca.pem";
    pki.serverCert = pki.dir / "server.pem";
    pki.serverKey = pki.dir / "server.key";
    pki.otherHostCert = pki.dir / "other.pem";
    pki.otherHostKey = pki.dir / "other.key";
    pki.selfSignedCert = pki.dir / "self.pem";
    pki.selfSignedKey = pki.dir / "self.key";

    KeyPair caKey{NewKey()}, serverKey{NewKey()}, otherKey{NewKey()}, selfKey{NewKey()};
    const char* loopback = "DNS:localhost,IP:127.0.0.1";
    X509* ca = MakeCert(caKey.key, "stockgame test CA", nullptr, caKey.key, true, nullptr, 1);
    X509* server = MakeCert(serverKey.key, "localhost", ca, caKey.key, false, loopback, 2);
    X509* other = MakeCert(otherKey.key, "other.invalid", ca, caKey.key, false, "DNS:other.invalid", 3);
    X509* self = MakeCert(selfKey.key, "localhost", nullptr, selfKey.key, false, loopback, 4);
    WritePem(pki.caCert, ca);
    WritePem(pki.serverCert, server);
    WritePem(pki.serverKey, serverKey.key);
    WritePem(pki.otherHostCert, other);
    WritePem(pki.otherHostKey, otherKey.key);
    WritePem(pki.selfSignedCert, self);
    WritePem(pki.selfSignedKey, selfKey.key);
    for (X509* c : {ca, server, other, self}) X509_free(c);
    return pki;
}

struct PkiHolder {
    TestPki pki = MakePki();
    ~PkiHolder() {
        std::error_code ec;
        fs::remove_all(pki.dir, ec);
    }
};

}  // namespace

const TestPki& TestPki::Get() {
    static PkiHolder holder;
    return holder.pki;
}

TlsServer::TlsServer(Certificate certificate) {
    const TestPki& pki = TestPki::Get();
    fs::path cert = pki.serverCert, key = pki.serverKey;
    if (certificate == Certificate::OtherHost) cert = pki.otherHostCert, key = pki.otherHostKey;
    if (certificate == Certificate::SelfSigned) cert = pki.selfSignedCert, key = pki.selfSignedKey;
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
}

TlsServer::~TlsServer() { Stop(); }

bool TlsServer::Start() {
    if (!server_->is_valid()) return false;
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the server runs would be lost and leave Stop() waiting for ever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

void TlsServer::Stop() {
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
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return false;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void RawTlsServer::Stop() {
    stopping_ = true;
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
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        // Read the request head; the tests send no bodies.
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        if (!reply_.empty()) SSL_write(ssl, reply_.data(), int(reply_.size()));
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
    if (fd >= 0) ::close(fd);
    return port;
}

}  // namespace testsupport
