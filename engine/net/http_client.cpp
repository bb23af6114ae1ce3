/*
 * Runs HTTP requests on one libcurl multi handle without making the caller wait for them. Send
 * sets up a Transfer and hands back its operation; Poll, called by the frame pump, drives the
 * sockets, turns finished transfers into responses and then completes their operations. The header
 * callback and the TLS hooks record how the reply was framed and ended, and Finish uses that to
 * refuse replies that libcurl accepted though they may be cut short. No client state is locked, so
 * a client must be used from the thread that runs the frame pump.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "engine/core/log.h"

namespace engine::net {
namespace {

// libcurl's global set-up must run before other libcurl calls and only once, however many clients
// are made.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// libcurl takes the URL as a C string, so a NUL would silently cut it short; no control character
// belongs in a URL.
bool HasControlCharacter(const std::string& s) {
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 and count as a
    // control character.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string_view Trimmed(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return v;
}

// A Content-Length value: decimal digits only, within curl_off_t.
std::optional<curl_off_t> ParseLength(std::string_view v) {
    if (v.empty() || v.size() > 18) return std::nullopt;  // 18 digits always fit
    curl_off_t n = 0;
    for (char c : v) {
        // A sign, an inner blank or a list such as "5, 5" gives nothing, which OnHeader treats as
        // a bad length.
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Whether a TLS connection's peer ended it with close_notify. The connection's OpenSSL handle holds one
// reference (dropped when the handle is freed, which may be before or after the transfer ends) and the
// transfer reading from it another.
using TlsCloseFlag = std::shared_ptr<bool>;

// Reserves one slot for the flag in every SSL object. OpenSSL runs the callback when it frees the
// object, which deletes the holder and so drops the connection's reference.
int TlsCloseIndex() {
    static const int index = SSL_get_ex_new_index(
        0, nullptr, nullptr, nullptr,
        [](void*, void* flag, CRYPTO_EX_DATA*, int, long, void*) { delete static_cast<TlsCloseFlag*>(flag); });
    return index;
}

// Finds the connection's flag or makes it, whichever of OnTlsInfo and OnHeader comes first. The
// result refers to a holder the SSL object owns, so whoever needs it longer must copy it, as
// OnHeader does.
const TlsCloseFlag& TlsCloseOf(SSL* ssl) {
    auto* flag = static_cast<TlsCloseFlag*>(SSL_get_ex_data(ssl, TlsCloseIndex()));
    if (!flag) {
        flag = new TlsCloseFlag(std::make_shared<bool>(false));
        SSL_set_ex_data(ssl, TlsCloseIndex(), flag);
    }
    return *flag;
}

void OnTlsInfo(const SSL* ssl, int where, int alert) {
    // The whole mask is compared because alerts sent share a bit with alerts read. The low byte is
    // the alert's description: 0x0100, a warning close_notify, gives 0, while 0x0228 gives 40, a
    // handshake failure.
    if ((where & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT && (alert & 0xff) == SSL_AD_CLOSE_NOTIFY)
        *TlsCloseOf(const_cast<SSL*>(ssl)) = true;
}

// A tiny positive time must not round to 0, which libcurl takes as no limit or as its own default:
// 0.0004 s becomes 1 ms, 2.5 s becomes 2500.
long ToMillis(double seconds) { return seconds <= 0 ? 0 : std::max(1L, long(seconds * 1000.0)); }

int CountCertificates(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    if (!bio) return 0;
    int n = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_free(cert);
        ++n;
    }
    BIO_free(bio);
    return n;
}

// Sets up each TLS connection: watches for the peer's close_notify (libcurl takes a bare end of the
// stream for the end of a reply without a length, though anyone on the path can cut it there), and adds
// the extra CA certificates, if any, to the connection's trust store (the system's CAs stay trusted).
CURLcode PrepareTls(CURL*, void* sslCtx, void* userData) {
    auto* ctx = static_cast<SSL_CTX*>(sslCtx);
    // Set before the check for extra certificates, so close_notify is watched for without them
    // too.
    SSL_CTX_set_info_callback(ctx, &OnTlsInfo);
    const auto* pem = static_cast<const std::string*>(userData);
    if (!pem) return CURLE_OK;
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    BIO* bio = BIO_new_mem_buf(pem->data(), int(pem->size()));
    if (!store || !bio) return CURLE_SSL_CACERT_BADFILE;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);  // a duplicate is ignored
        X509_free(cert);
    }
    BIO_free(bio);
    return CURLE_OK;
}

}  // namespace

// Supplies a phrase when the status line had none, as with HTTP/2. An unknown status gives an
// empty text, and Finish then reports the number alone.
const char* HttpReasonPhrase(long status) noexcept {
    switch (status) {
        case 100:
            return "Continue";
        case 101:
            return "Switching Protocols";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 206:
            return "Partial Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 304:
            return "Not Modified";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 413:
            return "Payload Too Large";
        case 415:
            return "Unsupported Media Type";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

struct HttpClient::Impl {
    // One request in progress. libcurl holds raw pointers to this object, its body and its error
    // buffer, so it lives behind a unique_ptr and does not move when the map grows. It must leave
    // the multi handle before it is destroyed.
    struct Transfer {
        HttpOperationPtr op;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::shared_ptr<const std::string> extraCa;  // kept alive for the connection's set-up
        std::string body;                            // the request body, owned while curl reads it
        // What the last reply's header block said, for the checks libcurl does not make.
        std::string reason;  // reason phrase of the status line
        bool http1 = false;
        bool headersEnded = false;
        bool chunked = false;
        bool badLength = false;
        std::optional<curl_off_t> length;
        TlsCloseFlag tlsClosed;  // null on a plain connection
        bool head = false;       // a HEAD request: no body follows its headers
        char errbuf[CURL_ERROR_SIZE] = {};
        ~Transfer() {
            if (headers) curl_slist_free_all(headers);
            if (easy) curl_easy_cleanup(easy);
        }
    };

    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    // Requests that never joined the multi handle wait here until Poll completes them.
    std::vector<HttpOperationPtr> failedToStart;
    std::shared_ptr<const std::string> extraCa;
    double timeout = 60.0;
    double connectTimeout = 15.0;

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        t->op->response_.body.append(data, size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        if (line.substr(0, 5) == "HTTP/") {
            // "HTTP/1.1 404 Not Found\r\n": a new reply (after a 1xx one); keep what the last one says.
            t->reason.clear();
            t->http1 = line.substr(0, 7) == "HTTP/1.";
            // The framing facts belong to one header block; a length left from an earlier block
            // would be checked against the wrong reply.
            t->headersEnded = t->chunked = t->badLength = false;
            t->length.reset();
            // The SSL handle can be asked for while the transfer is connected, so the flag is
            // copied here for use after the transfer ends, when the handle may be gone.
            curl_tlssessioninfo* tls = nullptr;
            if (curl_easy_getinfo(t->easy, CURLINFO_TLS_SSL_PTR, &tls) == CURLE_OK && tls &&
                tls->backend == CURLSSLBACKEND_OPENSSL && tls->internals)
                t->tlsClosed = TlsCloseOf(static_cast<SSL*>(tls->internals));
            const size_t code = line.find(' ');
            // In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, so the phrase starts at 13.
            // With "HTTP/2 200" nothing follows the code and the phrase stays empty.
            const size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
            if (reason != std::string_view::npos) {
                std::string_view r = line.substr(reason + 1);
                while (!r.empty() && (r.back() == '\r' || r.back() == '\n' || r.back() == ' ')) r.remove_suffix(1);
                t->reason = std::string(r);
            }
        } else if (line == "\r\n" || line == "\n") {
            t->headersEnded = true;
        } else if (StartsWithNoCase(line, "content-length:")) {
            const auto n = ParseLength(Trimmed(line.substr(15)));
            // Repeated lengths must agree: 5 and 5 pass, 5 and 7 do not. badLength is not cleared
            // by a later good value in the same block.
            if (!n || (t->length && *t->length != *n)) t->badLength = true;
            t->length = n;
        } else if (StartsWithNoCase(line, "transfer-encoding:")) {
            std::string v(Trimmed(line.substr(18)));
            std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            t->chunked = v.find("chunked") != std::string::npos;
        }
        return size * count;
    }

    // The failure libcurl did not report for a transfer it completed, or nothing.
    static std::optional<std::string> Incomplete(const Transfer& t, long status) {
        if (!t.headersEnded) return "Reply ended inside its header block (Failure when receiving data from the peer)";
        if (t.badLength) return "Reply with an invalid Content-Length (Weird server reply)";
        // A reply of HTTP/1.x that has a body but no length runs to the connection's end; over TLS
        // that end counts only when the peer said so.
        const bool hasBody = !t.head && status >= 200 && status != 204 && status != 304;
        // With a length or chunks the framing itself shows where the body ends; HTTP/2 marks the
        // end of its streams, and a null flag means there was no TLS.
        if (t.tlsClosed && t.http1 && hasBody && !t.length && !t.chunked && !*t.tlsClosed)
            return "TLS connection closed without close_notify before the end of the reply "
                   "(Failure when receiving data from the peer)";
        return std::nullopt;
    }

    // Returns the reason the request cannot be sent, or an empty text. It runs before the transfer
    // joins the multi handle, so a refused request opens no connection.
    std::string Configure(Transfer& t, const HttpRequest& req) {
        CURL* e = t.easy;
        if (req.url.empty()) return "Empty URL";
        if (HasControlCharacter(req.url)) return "Malformed URL";
        for (const auto& [name, value] : req.headers) {
            if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
                return "Malformed request header";
            // libcurl sends a header without a value only when it is written as "name;"; with
            // "name:" it would drop the header.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            t.headers = curl_slist_append(t.headers, line.c_str());
        }
        // No "Expect: 100-continue" round trip for large bodies.
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &PrepareTls);
        if (t.extraCa) {
            // libcurl can share a cached CA store between connections; without the cache, what
            // PrepareTls adds goes into a store made for this connection alone.
            curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
            curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, const_cast<std::string*>(t.extraCa.get()));
        }
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ToMillis(req.timeoutSeconds > 0 ? req.timeoutSeconds : timeout));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         ToMillis(req.connectTimeoutSeconds > 0 ? req.connectTimeoutSeconds : connectTimeout));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // whatever the build can decode

        std::string method = req.method.empty() ? "GET" : req.method;
        if (HasLineBreak(method) || method.find(' ') != std::string::npos) return "Malformed request method";
        if (method == "GET") {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD") {
            t.head = true;
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else {
            // CURLOPT_POSTFIELDS keeps the pointer and does not copy, so the body lives in the
            // Transfer and not in the caller's request.
            t.body = req.body;
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
            // PUT, DELETE and the like go the way of a POST with body; only the word in the
            // request line is replaced.
            if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return {};
    }

    void Finish(Transfer& t, CURLcode result) {
        HttpResponse& r = t.op->response_;
        long status = 0;
        if (result == CURLE_OK) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        const auto incomplete = result == CURLE_OK ? Incomplete(t, status) : std::nullopt;
        if (result == CURLE_OK && !incomplete) {
            r.status = status;
            // Redirects are not followed, so a 302 ends here as an error too. The body and status
            // stay available: a 404 gives "HTTP/1.1 404 Not Found" whatever protocol version was
            // used.
            if (status < 200 || status > 299) {
                const std::string reason = t.reason.empty() ? HttpReasonPhrase(status) : t.reason;
                r.error =
                    reason.empty() ? fmt::format("HTTP/1.1 {}", status) : fmt::format("HTTP/1.1 {} {}", status, reason);
            }
            return;
        }
        // A transfer that failed part-way is no reply at all: a truncated body must not pass for one.
        r.status = 0;
        r.body.clear();
        if (incomplete)
            r.error = *incomplete;
        else
            r.error = t.errbuf[0] ? fmt::format("{} ({})", t.errbuf, curl_easy_strerror(result))
                                  : std::string(curl_easy_strerror(result));
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
    pump_ = AddFramePump([this] { Poll(); });
}

HttpClient::~HttpClient() {
    // The pump callback holds this pointer, so it goes first. Easy handles must leave the multi
    // handle before they are cleaned up, and the multi handle goes last. Operations still pending
    // are not completed.
    RemoveFramePump(pump_);
    for (auto& [easy, t] : impl_->transfers) curl_multi_remove_handle(impl_->multi, easy);
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpOperationPtr HttpClient::Send(HttpRequest request) {
    auto op = std::make_shared<HttpOperation>();
    auto t = std::make_unique<Impl::Transfer>();
    t->op = op;
    t->extraCa = impl_->extraCa;
    t->easy = curl_easy_init();
    std::string problem = t->easy && impl_->multi ? impl_->Configure(*t, request) : "HTTP client unavailable";
    if (problem.empty() && curl_multi_add_handle(impl_->multi, t->easy) != CURLM_OK) problem = "Cannot start request";
    if (!problem.empty()) {
        op->response_.error = problem;
        // Even an immediate failure is completed later, in Poll, so the caller holds the operation
        // before any callback runs.
        impl_->failedToStart.push_back(op);
        return op;
    }
    CURL* easy = t->easy;
    impl_->transfers.emplace(easy, std::move(t));
    return op;
}

void HttpClient::Poll() {
    std::vector<HttpOperationPtr> done = std::move(impl_->failedToStart);
    impl_->failedToStart.clear();
    if (!impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = impl_->transfers.find(msg->easy_handle);
            if (it == impl_->transfers.end()) continue;
            // The message is no longer valid once its handle is removed, so the result is copied
            // first.
            const CURLcode result = msg->data.result;
            curl_multi_remove_handle(impl_->multi, it->first);
            impl_->Finish(*it->second, result);
            done.push_back(it->second->op);
            impl_->transfers.erase(it);
        }
        for (auto& [easy, t] : impl_->transfers) {
            curl_off_t got = 0, total = -1;
            curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &got);
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            // Stays below 1 while the transfer runs: 500 of 2000 bytes give 0.25, 2000 of 2000
            // give 0.99. An unknown total is -1 and reports nothing.
            if (total > 0) t->op->SetProgress(std::min(0.99f, float(double(got) / double(total))));
        }
    }
    // Callbacks run after the bookkeeping, so they may send new requests.
    for (auto& op : done) op->Complete();
}

size_t HttpClient::InFlight() const noexcept { return impl_->transfers.size() + impl_->failedToStart.size(); }

bool HttpClient::SetExtraCaFile(const std::filesystem::path& pemFile) {
    std::ifstream in(pemFile, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    std::string pem = text.str();
    // On failure the earlier certificates stay in use.
    if (!in || CountCertificates(pem) == 0) {
        Log::Error("HTTP: cannot read CA certificates from " + pemFile.string());
        return false;
    }
    // Replaces the whole set. Transfers under way share ownership of the old text, so it lives
    // until they end.
    impl_->extraCa = std::make_shared<const std::string>(std::move(pem));
    return true;
}

void HttpClient::ClearExtraCa() { impl_->extraCa.reset(); }

void HttpClient::SetDefaultTimeouts(double totalSeconds, double connectSeconds) {
    // Applies to requests sent from now on that bring no positive timeout of their own.
    impl_->timeout = totalSeconds;
    impl_->connectTimeout = connectSeconds;
}

}  // namespace engine::net
