#pragma once
// A raw client connection to the local server for tests of the connection layer itself: plain TCP or TLS
// (with a chosen protocol version and suites), bytes written as given, and whatever comes back read until
// the server closes or a time limit passes. Every operation of the connections of one `io` runs on the
// calling thread.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

namespace servertest {

struct TlsChoice {
    int maxVersion = 0;       // e.g. TLS1_2_VERSION; 0: the newest
    std::string suites;       // TLS 1.2 cipher list; empty: OpenSSL's default
    bool legacyAllowed = false;  // lets the client offer what current OpenSSL refuses by default
};

// A client TLS context trusting `ca`.
std::unique_ptr<boost::asio::ssl::context> ClientTls(const std::filesystem::path& ca, const TlsChoice& choice = {});

class RawConnection {
public:
    RawConnection(boost::asio::io_context& io, boost::asio::ssl::context& tls);

    bool Connect(int port);
    bool Handshake(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Starts the handshake; `io.run()` finishes it (many at once).
    void StartHandshake(bool* done);
    bool Write(std::string_view bytes, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Writes `bytes` one at a time, `gap` apart, until the server closes (true) or `limit` passes.
    bool TrickleUntilClosed(std::string bytes, std::chrono::milliseconds gap, std::chrono::milliseconds limit);
    // Reads until the server closes (true) or `limit` passes (false); what came is in received().
    bool ReadUntilClosed(std::chrono::milliseconds limit);
    // Reads until `marker` has come, the server closes or `limit` passes; true when the marker came.
    bool ReadUntil(std::string_view marker, std::chrono::milliseconds limit);
    const std::string& received() const { return received_; }
    bool tls() const { return tlsUp_; }

private:
    void Run();
    bool ReadSome(std::chrono::milliseconds limit, bool& closed);

    boost::asio::io_context& io_;
    boost::beast::ssl_stream<boost::beast::tcp_stream> stream_;
    bool tlsUp_ = false;
    std::string received_;
};

}  // namespace servertest
