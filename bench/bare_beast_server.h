/*
 * Runs a small HTTPS server on a loopback port for as long as the object lives. The constructor
 * loads the certificate, listens, queues the first accept and starts the threads, which all run
 * one shared io_context. Each accepted connection does its handshake, then alternates between
 * reading a request and writing the fixed reply until an operation fails. The destructor stops the
 * context and joins the threads.
 */
#pragma once
// The benchmarks' baseline: a bare Beast TLS server answering one fixed reply to every request, kept-alive,
// on `threads` threads (as many as the game server's), so the difference is the server's own work.

#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "server/pki.h"

namespace bench {

class BareServer {
    using tcp = boost::asio::ip::tcp;

public:
    BareServer(const server::pki::ServerCertificates& certs, std::string reply, unsigned threads)
        : tls_(boost::asio::ssl::context::tls_server), acceptor_(io_), reply_(std::move(reply)) {
        tls_.use_certificate_chain_file(certs.serverCert.string());
        tls_.use_private_key_file(certs.serverKey.string(), boost::asio::ssl::context::pem);
        // Port 0 lets the system choose a free port, so the real number can be read back only
        // after the bind.
        const tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(endpoint.protocol());
        acceptor_.bind(endpoint);
        acceptor_.listen();
        port_ = acceptor_.local_endpoint().port();
        // Queued before the threads start, because run() returns at once when the context has no
        // work.
        Accept();
        for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { io_.run(); });
    }
    ~BareServer() {
        io_.stop();
        for (auto& t : threads_) t.join();
    }
    int port() const { return port_; }

private:
    // Kept alive only by the shared pointer its pending handler holds: when a handler returns
    // without starting another operation, the connection is destroyed. `reply` refers to the
    // server's own string.
    struct Conn : std::enable_shared_from_this<Conn> {
        Conn(tcp::socket s, boost::asio::ssl::context& tls, const std::string& reply)
            : stream(std::move(s), tls), reply(reply) {}
        void Read() {
            // Starts from an empty message so nothing of the previous request remains. `buffer` is
            // not cleared, since it may already hold the start of the next request.
            req = {};
            boost::beast::http::async_read(
                stream, buffer, req, [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
                    if (ec) return;
                    self->res = {boost::beast::http::status::ok, self->req.version()};
                    self->res.set(boost::beast::http::field::content_type, "application/json");
                    self->res.keep_alive(self->req.keep_alive());
                    self->res.body() = self->reply;
                    // Sets the length header from the body, so it has to follow the body's
                    // assignment.
                    self->res.prepare_payload();
                    // The write uses `res` until it completes, which is why the response is a
                    // member and the next read waits for this handler.
                    boost::beast::http::async_write(self->stream, self->res,
                                                    [self](boost::beast::error_code writeError, std::size_t) {
                                                        if (!writeError) self->Read();
                                                    });
                });
        }
        boost::beast::ssl_stream<boost::beast::tcp_stream> stream;
        const std::string& reply;
        boost::beast::flat_buffer buffer;
        boost::beast::http::request<boost::beast::http::string_body> req;
        boost::beast::http::response<boost::beast::http::string_body> res;
    };
    void Accept() {
        // Gives each socket its own strand, so one connection's handlers do not overlap though
        // several threads run the context.
        acceptor_.async_accept(boost::asio::make_strand(io_), [this](boost::beast::error_code ec, tcp::socket s) {
            if (ec) return;
            s.set_option(tcp::no_delay(true));
            auto conn = std::make_shared<Conn>(std::move(s), tls_, reply_);
            conn->stream.async_handshake(boost::asio::ssl::stream_base::server,
                                         [conn](boost::beast::error_code handshakeError) {
                                             if (!handshakeError) conn->Read();
                                         });
            // An accept takes one connection, so the next is queued here without waiting for this
            // one's handshake.
            Accept();
        });
    }

    // Declared ahead of the acceptor, which is constructed from it.
    boost::asio::io_context io_;
    boost::asio::ssl::context tls_;
    tcp::acceptor acceptor_;
    std::string reply_;
    int port_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace bench
