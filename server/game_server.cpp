/*
 * Runs an HTTPS server on Boost.Asio and Beast that answers JSON API calls, version files, static
 * pages and bundles. Start prepares certificates, settings, static data, market and database, then
 * Listen builds a Hub whose threads run the event loop, with one Session per connection. A request
 * goes from its Session through Hub::serve to Impl::Serve and, for an API, on to Handle, which
 * tries a pooled reader connection and falls back to the single writer under dbMutex. ReadCache
 * spares repeated token and settlement lookups. Stop joins the threads before it lets the
 * databases go.
 */
#include "server/game_server.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <regex>
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/text/json.h"
#include "server/accounts.h"
#include "server/api.h"
#include "server/database.h"
#include "server/market.h"
#include "server/pki.h"
#include "server/private_file.h"
#include "server/secrets.h"
#include "server/static_data.h"
#include "server/trading.h"
#include "server/web_content.h"

namespace server {
namespace {

namespace json = engine::json;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Request = http::request<http::string_body>;

constexpr const char* kJson = "application/json";
// Going over this limit or the next makes the parser fail with body_limit or header_limit, which
// Refused answers with 413 or 431.
constexpr std::uint64_t kMaxBody = 1 << 20;
constexpr std::uint32_t kMaxHead = 16 * 1024;
constexpr auto kHandshakeTime = std::chrono::seconds(2);
constexpr auto kHeadTime = std::chrono::seconds(2);
constexpr auto kIdleTime = std::chrono::seconds(5);
constexpr auto kCloseTime = std::chrono::seconds(1);
// How late a swept deadline may close its connection.
constexpr auto kSweepPeriod = std::chrono::milliseconds(100);
// A body or a reply must move at least this fast, after a grace of kHeadTime.
constexpr std::uint64_t kMinBytesPerSecond = 128 * 1024;
constexpr int kRandomPortCount = 7;
constexpr int kWriterTurns = 16;
// TLS 1.2 offers only forward-secret AEAD suites; TLS 1.3 has nothing else.
constexpr const char* kTls12Suites =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

// Wall time, for stamps and expiries that are stored and must outlive a restart. Connection
// deadlines use the steady Clock, which a change of the system time doesn't move.
std::int64_t SystemMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Time allowed for moving a body: 0 bytes get 2 s, 128 KiB get 3 s and the largest body, 1 MiB,
// gets 10 s.
std::chrono::milliseconds TimeFor(std::uint64_t bytes) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(kHeadTime) +
           std::chrono::milliseconds(bytes * 1000 / kMinBytesPerSecond);
}

// What a request is answered with.
struct Answer {
    int status = 200;
    std::string body;
    // The view owns nothing, so a temporary string put here would be gone by the time Send reads
    // it.
    std::string_view contentType;  // a literal
    bool close = false;  // close the connection after it
    bool drop = false;   // promise a body, then close without sending it
    int delayMs = 0;     // answer after this delay (the request is handled then)
};

Answer Plain(int status, std::string text) {
    return Answer{status, std::move(text), "text/plain", false, false, 0};
}

// {"status", "code", "message", "data"} in that order, as the JSON writer would put the object, but
// without copying the data into one.
void WriteEnvelope(Answer& out, const Reply& reply) {
    // dataText, when not empty, goes in exactly as it is, so it must already be valid JSON;
    // otherwise the data object is written out here.
    const std::string data = reply.dataText.empty() ? json::Write(reply.data) : reply.dataText;
    out.body.clear();
    out.body.reserve(data.size() + reply.message.size() + 64);
    out.body += R"({"status":)";
    out.body += json::Write(Json(reply.status));
    out.body += R"(,"code":)";
    out.body += std::to_string(reply.code);
    out.body += R"(,"message":)";
    // The message goes through the JSON writer so that quotes and control characters in it are
    // escaped.
    out.body += json::Write(Json(reply.message));
    out.body += R"(,"data":)";
    out.body += data;
    out.body += '}';
    out.status = reply.httpStatus;
    out.contentType = kJson;
}

// The whole of a regular file.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    // The error_code overload makes a missing path or a folder return false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eof but not bad, so only a real read error fails here.
    return !in.bad();
}

// The message is sent twice, as "message" and as "data".
Reply ErrorReply(int httpStatus, int code, const std::string& message) {
    return Reply{httpStatus, "error", code, message, Json(message), {}};
}

// Answers with a fault instead of the reply; false when the request should go on (after a delay).
bool ApplyFault(const Fault& f, Answer& out) {
    switch (f.kind) {
        // A negative delay becomes 0, which Faulted treats as no delay at all, so the request goes
        // on at once.
        case Fault::Kind::Delay:
            out.delayMs = std::max(f.delayMs, 0);
            return false;
        case Fault::Kind::Status:
            WriteEnvelope(out, ErrorReply(f.httpStatus, f.code, "injected fault"));
            break;
        case Fault::Kind::EmptyBody:
            out.status = f.httpStatus;
            break;
        case Fault::Kind::Malformed:
            // Ends inside the "data" object, so a parser fails at the end of the text while the
            // status stays 200.
            out.body = R"({"status": "success", "code": 0, "data": {)";
            out.contentType = kJson;
            break;
        case Fault::Kind::Mistyped:
            // This one parses, but status is a number, code a string and message an array.
            out.body = R"({"status": 1, "code": "0", "message": [], "data": "mistyped"})";
            out.contentType = kJson;
            break;
        case Fault::Kind::Drop:
            out.drop = true;
            out.contentType = kJson;
            break;
    }
    return true;
}

}  // namespace

namespace {

class Session;

// The event loop, the TLS set-up, the listening sockets and the open connections.
struct Hub {
    // Called straight from the event loop's threads, several at once, so it must be thread-safe. A
    // slow call holds one of those threads.
    std::function<Answer(const Request&, bool faultTaken)> serve;
    std::size_t maxConnections = 512;
    std::unique_ptr<asio::io_context> io;
    std::unique_ptr<ssl::context> tls;
    std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
    std::vector<std::unique_ptr<asio::steady_timer>> acceptRetry;
    std::unique_ptr<asio::steady_timer> sweepTimer;
    std::vector<std::thread> threads;

    // Guards the list, the closing count and the closing_ flag of each Session.
    std::mutex mutex;
    // Plain pointers that own nothing. Pending handlers keep a Session alive, and its destructor
    // takes it off this list.
    std::list<Session*> sessions;
    std::size_t closing = 0;  // sessions told to close that are not gone yet

    void Accept(std::size_t i);
    void Admit(tcp::socket socket);
    // Every kSweepPeriod: closes the connections past their swept deadline.
    void Sweep();
};

// One connection: TLS handshake, then requests one after another, each under its deadlines.
class Session : public std::enable_shared_from_this<Session> {
public:
    // Registers itself in the hub and remembers its place. List iterators stay valid while other
    // sessions come and go, so the destructor can erase without a search.
    Session(Hub& hub, tcp::socket socket)
        : hub_(hub), stream_(beast::tcp_stream(std::move(socket)), *hub.tls), timer_(stream_.get_executor()) {
        std::lock_guard lock(hub_.mutex);
        hub_.sessions.push_back(this);
        pos_ = std::prev(hub_.sessions.end());
    }
    // Takes the hub's mutex, which isn't recursive. The last reference to a Session must therefore
    // not be dropped while that mutex is held; Sweep and Admit keep their references outside the
    // lock's scope for this.
    ~Session() {
        std::lock_guard lock(hub_.mutex);
        if (closing_) --hub_.closing;
        hub_.sessions.erase(pos_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Needs an owning shared_ptr, so it is called after make_shared and not from the constructor.
    // Each pending operation's handler holds a reference, and the Session ends when none is left.
    void Run() {
        Lowest().expires_after(kHandshakeTime);
        stream_.async_handshake(ssl::stream_base::server,
                                [self = shared_from_this()](beast::error_code ec) {
                                    if (!ec) self->ReadHead(true);
                                });
    }

    // Under the hub's lock: whether it waits for a request (or its handshake) and since when.
    bool EvictableLocked() const { return idle_.load(std::memory_order_acquire) && !closing_; }
    Clock::rep idleSinceLocked() const { return idleSince_.load(std::memory_order_acquire); }
    // Without a deadline the stored value is the largest possible time, so the comparison is
    // false.
    bool OverdueLocked(Clock::time_point now) const {
        return !closing_ && deadline_.load(std::memory_order_relaxed) < now.time_since_epoch().count();
    }
    // Under the hub's lock: tells it to close; it goes when its pending operations end.
    std::shared_ptr<Session> MarkClosingLocked() {
        // The lock fails when the last reference is already gone and the destructor is waiting for
        // the hub's mutex. Such a Session is still on the list but must not be used or counted as
        // closing.
        auto self = weak_from_this().lock();
        if (!self) return nullptr;
        // The flag and the hub's count change together. Callers have checked that closing_ is
        // false, so a Session is counted once, and the destructor takes the count back.
        closing_ = true;
        ++hub_.closing;
        return self;
    }
    // Closing the socket makes the pending operations end with an error, and their handlers then
    // let go of the Session. Sweep and Admit post this to the connection's strand, because it must
    // not run beside its other handlers.
    void Abort() { Lowest().close(); }
    auto executor() { return stream_.get_executor(); }

private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    // The idle wait and the reply, a kept-alive connection's usual pair, are timed by the hub's sweep:
    // storing a time costs nothing beside arming and cancelling a timer per operation. The rarer phases
    // keep the stream's own timer.
    void SweptDeadline(Clock::duration after) {
        // Switches off a timer left by an earlier phase, which could otherwise cut the connection
        // before the swept deadline.
        Lowest().expires_never();
        deadline_.store((Clock::now() + after).time_since_epoch().count(), std::memory_order_relaxed);
    }
    void NoSweptDeadline() { deadline_.store(kNoDeadline, std::memory_order_relaxed); }

    // Written on the connection's own strand only; the hub reads them (for eviction) without a lock.
    void SetIdle(bool idle) {
        // The time is set only on the change from busy to idle, and before idle_, so a hub that
        // sees the new idle_ also sees its time. A new connection is idle from its construction,
        // so its handshake counts as waiting.
        if (idle && !idle_.load(std::memory_order_acquire))
            idleSince_.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
        idle_.store(idle, std::memory_order_release);
    }

    // The first request must come within the head deadline of the handshake; a kept-alive connection may
    // wait the idle time for its next one, which then has the head deadline from its first byte.
    void ReadHead(bool first) {
        SetIdle(true);
        // A Beast parser reads a single message, so each request gets a new one with the limits
        // set again. buffer_ is kept, as it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(kMaxHead);
        parser_->body_limit(kMaxBody);
        // Bytes left over from the previous read are the start of a request, so the idle wait is
        // skipped and the head deadline applies at once.
        if (first || buffer_.size() > 0) {
            ReadHeadNow();
            return;
        }
        SweptDeadline(kIdleTime);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    self->NoSweptDeadline();
                                    // On an error n may be 0, and committing 0 bytes does nothing.
                                    self->buffer_.commit(n);
                                    if (!ec) self->ReadHeadNow();
                                });
    }

    // A kept-alive client's request usually comes whole in one read: it is parsed from the buffer here,
    // and only a part still missing is read under the deadline. The head alone, or the whole request;
    // the error of a framing fault, if any.
    beast::error_code ParseBuffered(bool whole) {
        beast::error_code ec;
        // Feeds the parser until the wanted part is complete or the buffer is empty. With whole
        // false it stops after the head, so that OnHead can decide on the body before it is
        // parsed.
        while (buffer_.size() > 0 && !(whole ? parser_->is_done() : parser_->is_header_done())) {
            const std::size_t n = parser_->put(buffer_.data(), ec);
            buffer_.consume(n);
            // An incomplete message is no fault: the caller gets no error and reads more from the
            // stream.
            if (ec == http::error::need_more) return {};
            // A step that takes no bytes would repeat forever, so it ends the loop.
            if (ec || n == 0) break;
        }
        return ec;
    }

    void ReadHeadNow() {
        if (buffer_.size() > 0) {
            const beast::error_code ec = ParseBuffered(false);
            // A complete head or a framing fault goes on at once. Only an incomplete head arms the
            // timer and reads from the stream.
            if (ec || parser_->is_header_done()) {
                OnHead(ec);
                return;
            }
        }
        Lowest().expires_after(kHeadTime);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                    self->OnHead(ec);
                                });
    }

    // A framing error gets its status and a closed connection; a closed or timed-out one just ends.
    bool Refused(beast::error_code ec) {
        if (!ec) return false;
        // Comparing categories picks out Beast's own HTTP errors. End of stream and a partial
        // message belong to that category too, but there the client has gone, so no answer is
        // sent.
        if (ec.category() == http::make_error_code(http::error::bad_content_length).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message) {
            if (ec == http::error::body_limit)
                Refuse(413);
            else if (ec == http::error::header_limit)
                Refuse(431);
            else
                Refuse(400);
        }
        // True tells the caller to stop. If no reply was started, no handler holds the Session any
        // more and the connection ends with it.
        return true;
    }

    void OnHead(beast::error_code ec) {
        if (Refused(ec)) return;
        // From here until the reply is written, Admit will not evict this connection.
        SetIdle(false);
        const Request& req = parser_->get();
        const bool needsLength = req.method() == http::verb::post || req.method() == http::verb::put;
        // The length has to be known before the body is read, since ReadBody derives its deadline
        // from it. A chunked request, or a POST or PUT without a length, gets 411.
        if (parser_->chunked() || (needsLength && !parser_->content_length())) {
            Refuse(411);
            return;
        }
        const std::uint64_t length = parser_->content_length().value_or(0);
        // A client that sends this header may hold its body back until the interim reply arrives,
        // so that reply goes out before the body is read.
        if (length > 0 && beast::iequals(req[http::field::expect], "100-continue")) {
            // Kept in a member because the message must live until the asynchronous write ends.
            continue_.emplace(http::status::continue_, req.version());
            Lowest().expires_after(kHeadTime);
            http::async_write(stream_, *continue_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (!ec) self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        // A small body has often arrived with the head; it is then parsed from the buffer with no
        // read and no timer.
        if (!parser_->is_done() && buffer_.size() > 0 && Refused(ParseBuffered(true))) return;
        if (parser_->is_done()) {
            Dispatch(false);
            return;
        }
        // Uses the full announced length, including what has already arrived.
        Lowest().expires_after(TimeFor(parser_->content_length().value_or(0)));
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!self->Refused(ec)) self->Dispatch(false);
        });
    }

    void Dispatch(bool faultTaken) {
        const Request& req = parser_->get();
        Answer answer = hub_.serve(req, faultTaken);
        // A delay fault returns here before the request is handled. The wait runs on a timer and
        // holds no thread; the second pass has faultTaken set, so the fault isn't taken twice and
        // the request is carried out then.
        if (answer.delayMs > 0 && !faultTaken) {
            timer_.expires_after(std::chrono::milliseconds(answer.delayMs));
            timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
                if (!ec) self->Dispatch(true);
            });
            return;
        }
        Send(std::move(answer), req.version(), req.keep_alive());
    }

    void Refuse(int status) {
        Answer answer = Plain(status, std::string(http::obsolete_reason(static_cast<http::status>(status))));
        // After a framing error the start of the next request is unknown, so the connection can't
        // be reused.
        answer.close = true;
        Send(std::move(answer), 11, false);
    }

    void Send(Answer answer, unsigned version, bool keepAlive) {
        const bool keep = keepAlive && !answer.close && !answer.drop;
        // Message and serializer are members because the asynchronous writes read them after this
        // method returns.
        response_.emplace();
        response_->version(version);
        response_->result(static_cast<unsigned>(answer.status));
        if (!answer.contentType.empty())
            response_->set(http::field::content_type,
                           beast::string_view(answer.contentType.data(), answer.contentType.size()));
        response_->keep_alive(keep);
        if (answer.drop) {
            // The promised body never comes.
            response_->content_length(64);
            // Only the head is written: it announces 64 bytes, and the handler closes the socket,
            // so the client sees the body break off.
            serializer_.emplace(*response_);
            Lowest().expires_after(kHeadTime);
            http::async_write_header(stream_, *serializer_,
                                     [self = shared_from_this()](beast::error_code, std::size_t) { self->Abort(); });
            return;
        }
        response_->body() = std::move(answer.body);
        // Sets Content-Length from the body, so it must come after the body is in place.
        response_->prepare_payload();
        SweptDeadline(TimeFor(response_->body().size()));
        http::async_write(stream_, *response_, [self = shared_from_this(), keep](beast::error_code ec, std::size_t) {
            self->NoSweptDeadline();
            if (ec) return;
            // The next request is read only after this reply is out, so replies keep the order of
            // their requests.
            if (keep)
                self->ReadHead(false);
            else
                self->Close();
        });
    }

    void Close() {
        // The TLS shutdown waits for the peer's answer; a client that doesn't send one is cut off
        // after kCloseTime. The socket is closed whatever the result.
        Lowest().expires_after(kCloseTime);
        stream_.async_shutdown([self = shared_from_this()](beast::error_code) { self->Abort(); });
    }

    Hub& hub_;
    beast::ssl_stream<beast::tcp_stream> stream_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::empty_body>> continue_;
    std::optional<http::response<http::string_body>> response_;
    std::optional<http::response_serializer<http::string_body>> serializer_;
    std::list<Session*>::iterator pos_;
    std::atomic<bool> idle_{true};
    std::atomic<Clock::rep> idleSince_{Clock::now().time_since_epoch().count()};
    bool closing_ = false;  // guarded by the hub's mutex
    static constexpr Clock::rep kNoDeadline = std::numeric_limits<Clock::rep>::max();
    std::atomic<Clock::rep> deadline_{kNoDeadline};
};

void Hub::Sweep() {
    sweepTimer->expires_after(kSweepPeriod);
    sweepTimer->async_wait([this](beast::error_code ec) {
        if (ec) return;
        // Declared outside the lock's scope, so that dropping a last reference doesn't run
        // ~Session with the mutex held.
        std::vector<std::shared_ptr<Session>> overdue;
        {
            std::lock_guard lock(mutex);
            const Clock::time_point now = Clock::now();
            for (Session* s : sessions)
                if (s->OverdueLocked(now))
                    if (auto session = s->MarkClosingLocked()) overdue.push_back(std::move(session));
        }
        // Posted to each connection's own strand, because closing the stream here could run beside
        // one of its handlers.
        for (auto& session : overdue) asio::post(session->executor(), [session] { session->Abort(); });
        // Armed again only after the pass is done, so two sweeps don't overlap.
        Sweep();
    });
}

void Hub::Accept(std::size_t i) {
    // Each connection gets its own strand: several threads run the loop, but the handlers of one
    // connection don't run at the same time. That is why Session needs no lock for its stream,
    // parser and buffer.
    acceptors[i]->async_accept(asio::make_strand(*io), [this, i](beast::error_code ec, tcp::socket socket) {
        // The acceptor was closed, so the accept chain ends here.
        if (ec == asio::error::operation_aborted) return;
        if (!ec) {
            Admit(std::move(socket));
            Accept(i);
            return;
        }
        // Out of descriptors, most likely: try again shortly rather than spin.
        engine::Log::Warning("stockgame-server: accept failed: " + ec.message());
        // One timer per acceptor, so trouble on one port doesn't delay the others.
        acceptRetry[i]->expires_after(std::chrono::milliseconds(50));
        acceptRetry[i]->async_wait([this, i](beast::error_code waitError) {
            if (!waitError) Accept(i);
        });
    });
}

// Past the cap the connection idle the longest makes room; when none is idle the new one is refused.
void Hub::Admit(tcp::socket socket) {
    // Lives outside the lock's scope, as ~Session takes the same mutex.
    std::shared_ptr<Session> evicted;
    {
        std::lock_guard lock(mutex);
        // Sessions already told to close don't count. With a cap of 512, 513 listed and 2 of them
        // closing leave 511, so the new connection gets in without another eviction.
        if (sessions.size() - closing >= maxConnections) {
            Session* oldest = nullptr;
            for (Session* s : sessions)
                if (s->EvictableLocked() && (!oldest || s->idleSinceLocked() < oldest->idleSinceLocked())) oldest = s;
            if (oldest) evicted = oldest->MarkClosingLocked();
            // Also reached when the chosen Session is already being destroyed and can't be marked.
            if (!evicted) {
                beast::error_code ignored;
                socket.close(ignored);
                return;
            }
        }
    }
    if (evicted) asio::post(evicted->executor(), [evicted] { evicted->Abort(); });
    // Replies go out in more than one write; never wait for an ACK between them.
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    // Comes after the lock is released, because the Session constructor takes the same mutex.
    std::make_shared<Session>(*this, std::move(socket))->Run();
}

}  // namespace

// What authorised requests read on every call and what rarely changes: which player a token digest
// names (until when), and which players had nothing to settle on a day. Kept exact: an entry is stored
// only from a transaction that began after the last committed change of its tables (the generation
// read before the transaction is still the current one), and a committed change of those tables drops
// every entry.
class ReadCache {
public:
    // The change counts of the cached tables, read before a transaction and handed back with what
    // it found.
    struct Generations {
        std::uint64_t tokens = 0, settlement = 0;
    };
    Generations Current() const {
        return {tokensGeneration_.load(std::memory_order_acquire), settlementGeneration_.load(std::memory_order_acquire)};
    }

    // The expiry is checked here as well, because a token that runs out changes no table and so
    // drops no entry. Nothing is returned then, and the caller asks the database.
    std::optional<std::string> Player(const std::string& digest, std::int64_t now) {
        std::shared_lock lock(mutex_);
        auto it = tokens_.find(digest);
        if (it == tokens_.end() || it->second.expiresAt <= now) return std::nullopt;
        return it->second.player;
    }
    void PutToken(const Generations& seen, std::string digest, std::string player, std::int64_t expiresAt) {
        std::lock_guard lock(mutex_);
        // If the request saw generation 5 and a token change has since made it 6, its answer may
        // be out of date and is not stored. Committed raises the number under this same mutex, so
        // no change slips in between the test and the insert.
        if (seen.tokens != tokensGeneration_.load(std::memory_order_relaxed)) return;
        // A full cache is emptied as a whole; the price is one database read for each token that
        // comes back.
        if (tokens_.size() >= kMaxEntries) tokens_.clear();
        tokens_.insert_or_assign(std::move(digest), Token{std::move(player), expiresAt});
    }

    // One day is kept per player, so yesterday's entry doesn't match today and the account is
    // looked at again.
    bool SettledOn(const std::string& player, DayNumber day) {
        std::shared_lock lock(mutex_);
        auto it = settled_.find(player);
        return it != settled_.end() && it->second == day;
    }
    void PutSettled(const Generations& seen, const std::string& player, DayNumber day) {
        std::lock_guard lock(mutex_);
        if (seen.settlement != settlementGeneration_.load(std::memory_order_relaxed)) return;
        if (settled_.size() >= kMaxEntries) settled_.clear();
        settled_.insert_or_assign(player, day);
    }

    // The database is opened anew: nothing known of it holds.
    void Clear() { Committed({"tokens", "orders"}); }

    // After a commit: the tables it changed.
    void Committed(const std::vector<std::string>& tables) {
        const auto changed = [&](std::string_view t) { return std::find(tables.begin(), tables.end(), t) != tables.end(); };
        const bool tokens = changed("tokens");
        // Either table can give a player something to settle, so a change to one of them drops all
        // settlement entries.
        const bool settlement = changed("orders") || changed("dvp");
        if (!tokens && !settlement) return;
        std::lock_guard lock(mutex_);
        if (tokens) {
            // The count goes up and the entries go away under one exclusive lock. A late put
            // either came before and is wiped here, or comes after and sees the new generation.
            tokensGeneration_.fetch_add(1, std::memory_order_acq_rel);
            tokens_.clear();
        }
        if (settlement) {
            settlementGeneration_.fetch_add(1, std::memory_order_acq_rel);
            settled_.clear();
        }
    }

private:
    static constexpr std::size_t kMaxEntries = 100000;
    struct Token {
        std::string player;
        std::int64_t expiresAt = 0;
    };
    std::shared_mutex mutex_;
    // Changed under the mutex (held exclusively); read before a transaction without it.
    std::atomic<std::uint64_t> tokensGeneration_{0}, settlementGeneration_{0};
    std::unordered_map<std::string, Token> tokens_;
    std::unordered_map<std::string, DayNumber> settled_;
};

struct GameServer::Impl {
    ServerOptions options;
    ServerSettings settings;
    std::filesystem::path caFile;
    std::optional<StaticData> data;
    std::unique_ptr<Market> market;
    std::unique_ptr<Database> db;
    // The one writer connection serves a single request at a time; readers don't take this mutex.
    std::mutex dbMutex;
    ReadCache cache;
    std::mutex readersMutex;
    // Connections not in use. A request takes one out and owns it until it is returned, so two
    // threads don't share a connection.
    std::vector<std::unique_ptr<Database>> readers;
    // Per route: how many of its next requests go straight to the writer, having just needed it.
    std::unique_ptr<std::atomic<int>[]> writerTurnsByRoute;
    std::unique_ptr<Hub> hub;
    bool running = false;
    std::vector<int> ports;
    FaultSwitches faults;
    std::vector<Route> routes;
    // The pointers go into routes, which must not grow or be reordered after they are taken.
    std::map<std::string, const Route*, std::less<>> routeByPath;  // "/" + api
    const std::regex versionPattern{R"(/version_file/release/([0-9A-Za-z._-]{1,32})/version\.xml)"};
    const std::regex staticPattern{R"(/static/([a-z]+(?:/[a-z]+)?\.html))"};
    const std::regex bundlePattern{
        R"(/bundles/((?:[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}/)?[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}))"};

    // The first port when several are open, and 0 before one has been bound.
    int port() const { return ports.empty() ? 0 : ports.front(); }
    std::string Base() const { return "https://" + options.host + ":" + std::to_string(port()); }

    // True when a fault answers instead; a delay is left in `out` for the caller to wait out first.
    bool Faulted(std::string_view api, Answer& out) {
        // Taking the fault also counts it down, so this is asked once per request.
        auto fault = faults.Take(api);
        return fault && (ApplyFault(*fault, out) || out.delayMs > 0);
    }

    // Reads run on a reader connection of their own beside the writer; a request that turns out to write
    // is run again from the start on the writer. A route that wrote recently goes to the writer at once.
    std::unique_ptr<Database> TakeReader() {
        {
            std::lock_guard lock(readersMutex);
            if (!readers.empty()) {
                auto reader = std::move(readers.back());
                readers.pop_back();
                return reader;
            }
        }
        // Opened outside readersMutex, so a slow open doesn't hold up other requests.
        std::string reason;
        auto reader = Database::OpenReader(options.dataDir / "accounts.db", &reason);
        if (!reader) engine::Log::Warning("stockgame-server: no reader connection, reads wait for the writer: " + reason);
        return reader;
    }
    // May be called after a failed request too, since Run has by then rolled its transaction back.
    void ReturnReader(std::unique_ptr<Database> reader) {
        std::lock_guard lock(readersMutex);
        readers.push_back(std::move(reader));
    }

    // The request on `database` in one transaction; the reply, or nothing when a reader met a write.
    std::optional<Reply> Run(Database& database, bool reader, const Route& route, const Request& req, const Json& body) {
        // Read once, so the token check, the settlement and the handler all work with the same
        // time.
        const std::int64_t now = options.clock();
        // Read before the transaction's snapshot, so that nothing it reads is older than these.
        const ReadCache::Generations seen = cache.Current();
        try {
            if (reader) {
                database.BeginRead();
            } else {
                // Empties the list first, so that Commit hands the cache just the tables of this
                // transaction.
                database.TakeChangedTables();
                database.Begin();
            }
            try {
                const std::string player = route.auth ? Authenticate(database, req, now, seen) : std::string();
                RequestContext ctx{database, *data, *market, settings, now, player, body};
                // Comes before the handler, so that the handler sees the account already settled.
                if (route.auth) Settle(ctx, seen);
                Reply reply = route.handler(ctx);
                Commit(database, reader);
                return reply;
            } catch (const ApiError& e) {
                // A refusal is a finished answer, from a reader as well, so it isn't run again on
                // the writer. keepChanges decides whether what was written up to then stays.
                if (e.keepChanges)
                    Commit(database, reader);
                else
                    database.Rollback();
                return ErrorReply(e.httpStatus, e.code, e.what());
            }
        } catch (const std::exception& e) {
            // Also catches a failing begin or commit, and leaves the connection ready for its next
            // request.
            database.Rollback();
            // On a reader any failure is left to the writer, which reports it as its own.
            if (reader) return std::nullopt;
            engine::Log::Error(std::string("stockgame-server: ") + route.api + " failed: " + e.what());
            return ErrorReply(500, codes::kServerError, "伺服器發生錯誤");
        }
    }

    void Commit(Database& database, bool reader) {
        database.Commit();
        // The cache is told after the commit has succeeded; telling it earlier would let another
        // request store the old rows again under the new generation.
        if (!reader) cache.Committed(database.TakeChangedTables());
    }

    void Settle(RequestContext& ctx, const ReadCache::Generations& seen) {
        const DayNumber today = MarketCalendar::DayOf(ctx.now);
        if (cache.SettledOn(ctx.playerId, today)) return;
        // Only a result of nothing to settle is remembered. After a settlement the next request
        // checks once more and can then store the entry.
        if (!SettleAccount(ctx, ctx.playerId)) cache.PutSettled(seen, ctx.playerId, today);
    }

    std::string Authenticate(Database& database, const Request& req, std::int64_t now,
                             const ReadCache::Generations& seen) {
        const auto field = req[http::field::authorization];
        const std::string_view header(field.data(), field.size());
        constexpr std::string_view kBearer = "Bearer ";
        // The prefix must match exactly, and the length test asks for at least one character after
        // it.
        if (header.size() > kBearer.size() && header.substr(0, kBearer.size()) == kBearer) {
            // The table and the cache hold the digest, so the token itself is in neither.
            std::string digest = Sha256Hex(header.substr(kBearer.size()));
            if (auto player = cache.Player(digest, now)) return *player;
            std::optional<std::string> player;
            std::int64_t expiresAt = 0;
            database.Each(
                "SELECT player_id, expires_at FROM tokens WHERE digest = ? AND expires_at > ?",
                [&](const Row& r) {
                    if (player) return;
                    player = r.Text(0);
                    expiresAt = r.Int(1);
                },
                digest, now);
            if (player) {
                cache.PutToken(seen, std::move(digest), *player, expiresAt);
                return *player;
            }
        }
        // Reached for a missing header, another scheme, and an unknown or expired token alike. Run
        // turns it into the 401 reply.
        throw ApiError(401, codes::kTokenInvalid, "登入資訊已失效，請重新登入");
    }

    Answer Handle(const Route& route, const Request& req, bool faultTaken) {
        Answer out;
        // Before the body is parsed, so that a replaced request has no effect.
        if (!faultTaken && Faulted(route.api, out)) return out;
        auto body = json::Parse(req.body());
        if (!body || !body->is_object()) {
            WriteEnvelope(out, ErrorReply(400, codes::kBadRequest, "the body must be a JSON object"));
            return out;
        }
        std::optional<Reply> reply;
        // The index is the distance from the start of the vector, so route has to be an element of
        // routes and not a copy.
        std::atomic<int>& writerTurns = writerTurnsByRoute[&route - routes.data()];
        // An in-memory database has no file for a second connection to open, so it works on the
        // writer alone.
        if (!options.inMemory && writerTurns.load(std::memory_order_relaxed) <= 0) {
            if (auto reader = TakeReader()) {
                reply = Run(*reader, true, route, req, *body);
                ReturnReader(std::move(reader));
                // The reader met a failure, such as a write. This request and the next 16 on the
                // route go straight to the writer, which spares them a wasted first run; after
                // that a reader is tried again.
                if (!reply) writerTurns = kWriterTurns;
            }
        } else if (writerTurns.load(std::memory_order_relaxed) > 0) {
            --writerTurns;
        }
        // Runs when no reader was tried or opened, or when one gave up. Its transaction was rolled
        // back, so starting over does nothing twice.
        if (!reply) {
            std::lock_guard lock(dbMutex);
            reply = Run(*db, false, route, req, *body);
        }
        WriteEnvelope(out, *reply);
        return out;
    }

    Answer HandleVersionFile(const std::string& version, bool faultTaken) {
        Answer out;
        if (!faultTaken && Faulted("version.xml", out)) return out;
        // With random ports the first address carries no port, and the base address with the first
        // open port goes along as an argument of its own.
        out.body = options.randomPorts ? VersionXml("https://" + options.host, version, true, Base())
                                       : VersionXml(Base(), version);
        out.contentType = "application/xml; charset=utf-8";
        return out;
    }

    Answer HandleStatic(const std::string& path, bool faultTaken) {
        Answer out;
        if (!faultTaken && Faulted("static", out)) return out;
        if (auto page = StaticPage(path)) return Answer{200, *page, "text/html; charset=utf-8", false, false, 0};
        return Plain(404, "Not Found");
    }

    // A file of the bundle folder; the pattern admits no "." or ".." part, and links may not lead out.
    Answer HandleBundle(const std::string& rel, bool faultTaken) {
        Answer out;
        // A fault on the exact file is tried first, then one on the whole folder.
        if (!faultTaken && (Faulted("bundles/" + rel, out) || Faulted("bundles", out))) return out;
        std::string bytes;
        if (auto path = engine::ResolveUnder(options.bundlesDir, rel); path && ReadWholeFile(*path, bytes))
            return Answer{200, std::move(bytes), "application/octet-stream", false, false, 0};
        // A file of this name in the bundle folder wins; the generated one is used when there is
        // none.
        if (rel == "Urls.json") return Answer{200, BundleUrls(Base()), kJson, false, false, 0};
        return Plain(404, "Not Found");
    }

    Answer Serve(const Request& req, bool faultTaken) {
        const std::string_view target(req.target().data(), req.target().size());
        // Cuts off the query. Without a "?" find gives npos, and substr then takes the whole
        // target.
        const std::string_view pathView = target.substr(0, target.find('?'));
        const http::verb method = req.method();
        if (method == http::verb::post || method == http::verb::put) {
            auto it = routeByPath.find(pathView);
            // The method must agree in both directions: a PUT to a POST route, or the reverse,
            // gets the same 404 as an unknown path.
            if (it != routeByPath.end() && (it->second->method == "PUT") == (method == http::verb::put))
                return Handle(*it->second, req, faultTaken);
            Answer out;
            WriteEnvelope(out, ErrorReply(404, codes::kBadRequest, "no such API"));
            return out;
        }
        if (method != http::verb::get) return Plain(405, "Method Not Allowed");
        const std::string path(pathView);
        // match refers into path, so path must stay a named variable as long as the groups are
        // read.
        std::smatch match;
        if (std::regex_match(path, match, versionPattern)) return HandleVersionFile(match[1].str(), faultTaken);
        if (std::regex_match(path, match, staticPattern)) return HandleStatic(match[1].str(), faultTaken);
        if (std::regex_match(path, match, bundlePattern)) return HandleBundle(match[1].str(), faultTaken);
        return Plain(404, "Not Found");
    }

    void RegisterRoutes() {
        routes.clear();
        routeByPath.clear();
        AddSessionRoutes(routes);
        AddOrderRoutes(routes);
        AddAccountRoutes(routes);
        AddPlayerDataRoutes(routes);
        AddRankRoutes(routes);
        AddEventRoutes(routes);
        AddMailRoutes(routes);
        // Only after all routes are added: a growing vector moves its elements and would leave the
        // earlier pointers dangling.
        for (const Route& route : routes) routeByPath.emplace("/" + route.api, &route);
        // make_unique zeroes the array, so each route starts out on a reader.
        writerTurnsByRoute = std::make_unique<std::atomic<int>[]>(routes.size());
    }

    bool Listen(std::string* error);
    void Shutdown();
};

bool GameServer::Impl::Listen(std::string* error) {
    hub = std::make_unique<Hub>();
    // At least one, since a cap of 0 or below would refuse every connection.
    hub->maxConnections = static_cast<std::size_t>(std::max(options.maxConnections, 1));
    hub->serve = [this](const Request& req, bool faultTaken) { return Serve(req, faultTaken); };
    hub->io = std::make_unique<asio::io_context>();

    hub->tls = std::make_unique<ssl::context>(ssl::context::tls_server);
    beast::error_code ec;
    hub->tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                          ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    SSL_CTX* native = hub->tls->native_handle();
    if (SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION) != 1 || SSL_CTX_set_cipher_list(native, kTls12Suites) != 1) {
        *error = "the TLS set-up failed";
        return false;
    }
    // The server's certificate and key are expected in the folder of the CA file, so caFile must
    // be set before Listen.
    hub->tls->use_certificate_chain_file(caFile.parent_path() / "server.pem", ec);
    if (!ec) hub->tls->use_private_key_file(caFile.parent_path() / "server.key", ssl::context::pem, ec);
    if (ec) {
        *error = "the TLS set-up failed: " + ec.message();
        return false;
    }

    const asio::ip::address address = asio::ip::make_address(options.host, ec);
    if (ec) {
        *error = "cannot listen on " + options.host + ": " + ec.message();
        return false;
    }
    std::vector<int> wanted;
    // A base of 5000 would give ports 5000 to 5006.
    if (options.randomPorts)
        for (int i = 0; i < kRandomPortCount; ++i) wanted.push_back(options.randomPortBase + i);
    else
        wanted.push_back(options.port);
    ports.clear();
    for (int port : wanted) {
        auto acceptor = std::make_unique<tcp::acceptor>(*hub->io);
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        // SO_REUSEADDR only lets a restart bind past TIME_WAIT; a port another server listens on stays taken.
        acceptor->open(endpoint.protocol(), ec);
        if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor->bind(endpoint, ec);
        if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            *error = "cannot listen on " + options.host + ":" + std::to_string(port) + ": " + ec.message();
            // An acceptor belongs to its io_context, which Shutdown destroys, so it has to go
            // first.
            acceptor.reset();  // before the loop it belongs to
            Shutdown();
            return false;
        }
        // Read back from the socket because a wanted port of 0 lets the system choose one.
        ports.push_back(acceptor->local_endpoint().port());
        hub->acceptors.push_back(std::move(acceptor));
        hub->acceptRetry.push_back(std::make_unique<asio::steady_timer>(*hub->io));
    }
    // Starts once the vectors are full, as the accept chains refer to their entries by index.
    for (std::size_t i = 0; i < hub->acceptors.size(); ++i) hub->Accept(i);
    hub->sweepTimer = std::make_unique<asio::steady_timer>(*hub->io);
    hub->Sweep();
    // Between 2 and 4 threads: 0, meaning unknown, gives 2, and 16 cores give 4. They start last,
    // so nothing else touches the hub during set-up.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    for (unsigned i = 0; i < threads; ++i) hub->threads.emplace_back([io = hub->io.get()] { io->run(); });
    return true;
}

// Prompt whatever the connections are doing: the loop stops after the handlers running now, and the
// connections are dropped with it.
void GameServer::Impl::Shutdown() {
    if (!hub) return;
    // stop lets running handlers finish and starts no new ones. After the joins no thread uses the
    // hub, so the rest needs no lock.
    hub->io->stop();
    for (std::thread& t : hub->threads) t.join();
    hub->threads.clear();
    hub->acceptRetry.clear();
    hub->sweepTimer.reset();
    hub->acceptors.clear();
    // Destroying the loop destroys the pending handlers and with them the last Sessions. Their
    // destructors use the hub's mutex and list, so this must happen while the hub still exists;
    // timers and acceptors belong to the loop and go before it.
    hub->io.reset();
    hub.reset();
}

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    if (impl_->options.dataDir.empty()) impl_->options.dataDir = engine::AppDataDir() / "server";
    if (impl_->options.resourcesDir.empty()) impl_->options.resourcesDir = engine::ResourcesDir();
    // Comes after dataDir has its final value, because it is derived from it.
    if (impl_->options.bundlesDir.empty()) impl_->options.bundlesDir = impl_->options.dataDir / "bundles";
    if (!impl_->options.clock) impl_->options.clock = SystemMicros;
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(std::string* error) {
    std::string reason;
    auto fail = [&](const std::string& what) {
        engine::Log::Error("stockgame-server: " + what);
        if (error) *error = what;
        return false;
    };
    // A second Start on a running server succeeds and changes nothing.
    if (impl_->running) return true;
    Impl& s = *impl_;
    // First, because the certificates, config.json and the database are all kept in this folder.
    if (!MakePrivateFolder(s.options.dataDir, &reason)) return fail(reason);
    auto certs = pki::EnsureServerCertificates(s.options.dataDir, &reason);
    if (!certs) return fail(reason);
    s.caFile = certs->caCert;
    // Settings handed in by the caller take the place of config.json, which is then neither read
    // nor created.
    if (s.options.settings) {
        s.settings = *s.options.settings;
    } else if (auto loaded = ServerSettings::LoadOrCreate(s.options.dataDir / "config.json", &reason)) {
        s.settings = *loaded;
    } else {
        return fail(reason);
    }
    s.data = StaticData::Load(s.options.resourcesDir, &reason);
    if (!s.data) return fail(reason);
    s.market = std::make_unique<Market>(*s.data, s.options.priceSeed);
    const std::filesystem::path dbFile = s.options.inMemory ? std::filesystem::path() : s.options.dataDir / "accounts.db";
    // Done before the database is opened, so that the files have their permissions before data
    // goes into them.
    if (!dbFile.empty() && !MakePrivateDatabaseFiles(dbFile, &reason)) return fail(reason);
    s.db = Database::Open(dbFile, &reason);
    if (!s.db) return fail(reason);
    try {
        CreateSchema(*s.db);
        s.db->TrackChangedTables();
        // Entries from an earlier run may not fit the database just opened.
        s.cache.Clear();
    } catch (const DatabaseError& e) {
        s.db.reset();
        return fail(e.what());
    }
    s.RegisterRoutes();
    // Comes last, since requests can arrive as soon as its threads run and need the routes, the
    // data and the database.
    if (!s.Listen(&reason)) {
        s.db.reset();
        return fail(reason);
    }
    s.running = true;
    return true;
}

void GameServer::Stop() {
    Impl& s = *impl_;
    if (!s.running) return;
    // The threads must have ended before the connections below are closed, because a handler may
    // still be using one.
    s.Shutdown();
    s.running = false;
    s.readers.clear();
    s.db.reset();
}

bool GameServer::running() const { return impl_->running; }
int GameServer::port() const { return impl_->port(); }
std::vector<int> GameServer::ports() const { return impl_->ports; }
std::string GameServer::BaseUrl() const { return impl_->Base(); }
std::filesystem::path GameServer::caFile() const { return impl_->caFile; }
const ServerSettings& GameServer::settings() const { return impl_->settings; }
FaultSwitches& GameServer::faults() { return impl_->faults; }

GameServer::DirectAnswer GameServer::ServeDirect(std::string_view method, std::string_view target,
                                                 std::string_view authorization, std::string body) {
    if (!impl_->running) return {};
    const auto view = [](std::string_view v) { return beast::string_view(v.data(), v.size()); };
    Request req{http::string_to_verb(view(method)), view(target), 11};
    if (!authorization.empty()) req.set(http::field::authorization, view(authorization));
    req.set(http::field::content_type, kJson);
    req.body() = std::move(body);
    req.prepare_payload();
    // Runs on the caller's thread through the same routing, faults and authentication as a network
    // request, but without TLS, deadlines or the connection cap.
    Answer answer = impl_->Serve(req, false);
    return {answer.status, std::move(answer.body)};
}

}  // namespace server
