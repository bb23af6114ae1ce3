/*
 * Gives the tests a client that works below HTTP, where they decide when to connect, shake hands,
 * send, wait or hang up. Each blocking call starts an asynchronous operation with a time limit and
 * then runs the io_context until nothing is left to do. Connect comes first; from a successful
 * handshake on, reads and writes go through TLS, and before it over bare TCP. Bytes that arrive
 * gather in one buffer, which the waiting calls search or extend.
 */
#include "server/raw_connection.h"

#include <openssl/ssl.h>

#include <functional>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

namespace servertest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Trusts only the given CA file and insists on a valid server certificate. The choice narrows or
// widens the protocol on top of that; a maxVersion of 0 and an empty suites string leave the
// library's defaults.
std::unique_ptr<ssl::context> ClientTls(const std::filesystem::path& ca, const TlsChoice& choice) {
    auto tls = std::make_unique<ssl::context>(ssl::context::tls_client);
    tls->load_verify_file(ca.string());
    tls->set_verify_mode(ssl::verify_peer);
    SSL_CTX* native = tls->native_handle();
    if (choice.legacyAllowed) {
        // Lowering the minimum version is not enough by itself, because OpenSSL's security level
        // can still refuse old protocols and ciphers.
        SSL_CTX_set_security_level(native, 0);
        SSL_CTX_set_min_proto_version(native, TLS1_VERSION);
    }
    if (choice.maxVersion) SSL_CTX_set_max_proto_version(native, choice.maxVersion);
    // This list governs TLS 1.2 and below. The TLS 1.3 suites are set elsewhere in OpenSSL, so
    // forcing one of these also takes a maxVersion under 1.3.
    if (!choice.suites.empty()) SSL_CTX_set_cipher_list(native, choice.suites.c_str());
    return tls;
}

RawConnection::RawConnection(asio::io_context& io, ssl::context& tls) : io_(io), stream_(io, tls) {}

void RawConnection::Run() {
    // A context that has run out of work stays stopped, and run() would return at once without
    // this.
    io_.restart();
    io_.run();
}

bool RawConnection::Connect(int port) {
    beast::error_code ec;
    beast::get_lowest_layer(stream_).socket().connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    return !ec;
}

// Only starts the handshake; it moves on when the context is run. A done pointer may be null, but
// otherwise must stay valid until the handler has run.
void RawConnection::StartHandshake(bool* done) {
    beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(10));
    stream_.async_handshake(ssl::stream_base::client, [this, done](beast::error_code ec) {
        tlsUp_ = !ec;
        if (done) *done = !ec;
    });
}

bool RawConnection::Handshake(std::chrono::milliseconds limit) {
    bool done = false;
    StartHandshake(&done);
    beast::get_lowest_layer(stream_).expires_after(limit);
    Run();
    return done;
}

bool RawConnection::Write(std::string_view bytes, std::chrono::milliseconds limit) {
    // Holds a failure until the handler replaces it, so an operation that never completed cannot
    // pass for a success.
    beast::error_code result = asio::error::would_block;
    beast::get_lowest_layer(stream_).expires_after(limit);
    auto done = [&](beast::error_code ec, std::size_t) { result = ec; };
    if (tlsUp_)
        asio::async_write(stream_, asio::buffer(bytes.data(), bytes.size()), done);
    else
        asio::async_write(beast::get_lowest_layer(stream_), asio::buffer(bytes.data(), bytes.size()), done);
    Run();
    return !result;
}

// Three outcomes: true when bytes came, false with closed unset when the time ran out, and false
// with closed set on any other error, such as the peer hanging up.
bool RawConnection::ReadSome(std::chrono::milliseconds limit, bool& closed) {
    char chunk[4096];
    beast::error_code result = asio::error::would_block;
    std::size_t got = 0;
    beast::get_lowest_layer(stream_).expires_after(limit);
    auto done = [&](beast::error_code ec, std::size_t n) {
        result = ec;
        got = n;
    };
    if (tlsUp_)
        stream_.async_read_some(asio::buffer(chunk), done);
    else
        beast::get_lowest_layer(stream_).async_read_some(asio::buffer(chunk), done);
    Run();
    received_.append(chunk, got);
    closed = result && result != beast::error::timeout;
    return !result;
}

bool RawConnection::ReadUntilClosed(std::chrono::milliseconds limit) {
    // One deadline for the whole call, so a peer that keeps sending small pieces cannot stretch
    // it. What is left is cut to whole milliseconds: 0.9 ms counts as 0 and ends the wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    bool closed = false;
    while (!closed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (!ReadSome(left, closed) && !closed) return false;
    }
    return true;
}

bool RawConnection::ReadUntil(std::string_view marker, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    bool closed = false;
    // The whole buffer is searched before any read, so a marker that came earlier is found at
    // once, and one that came just before the close still counts.
    while (received_.find(marker) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (closed || left.count() <= 0 || (!ReadSome(left, closed) && !closed)) return false;
    }
    return true;
}

// Sends the bytes one at a time with a pause before each, while a single read waits for the peer.
// The result is true only if that read ended in an error other than the time limit; arriving data
// also ends the call, with false.
bool RawConnection::TrickleUntilClosed(std::string bytes, std::chrono::milliseconds gap,
                                       std::chrono::milliseconds limit) {
    bool closed = false, readDone = false;
    char sink[4096];
    auto& tcpStream = beast::get_lowest_layer(stream_);
    tcpStream.expires_after(limit);
    auto onRead = [&](beast::error_code ec, std::size_t n) {
        readDone = true;
        received_.append(sink, n);
        closed = ec && ec != beast::error::timeout;
    };
    if (tlsUp_)
        stream_.async_read_some(asio::buffer(sink), onRead);
    else
        tcpStream.async_read_some(asio::buffer(sink), onRead);
    // One byte per tick, written on the raw socket's TLS record by record; a closed peer ends it.
    asio::steady_timer timer(io_);
    std::size_t next = 0;
    // Each write starts the next tick only when it has finished, so two writes never overlap on
    // the stream. With "ab" and a gap of 50 ms, a goes out after 50 ms and b about 50 ms later;
    // the third tick finds nothing left and only the read remains.
    std::function<void()> tick = [&] {
        timer.expires_after(gap);
        timer.async_wait([&](beast::error_code ec) {
            if (ec || next >= bytes.size() || !tcpStream.socket().is_open()) return;
            auto sent = [&](beast::error_code writeError, std::size_t) {
                if (!writeError) tick();
            };
            const auto one = asio::buffer(&bytes[next++], 1);
            if (tlsUp_)
                asio::async_write(stream_, one, sent);
            else
                asio::async_write(tcpStream, one, sent);
        });
    };
    tick();
    io_.restart();
    while (!io_.stopped() && io_.run_one()) {
        if (readDone) break;
    }
    // The handlers refer to locals of this function, so the timer is cancelled, the socket closed
    // and the context run dry before they go out of scope.
    timer.cancel();
    tcpStream.socket().close();
    io_.restart();
    io_.run();
    return closed;
}

}  // namespace servertest
