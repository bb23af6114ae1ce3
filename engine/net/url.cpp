/*
 * Turns text into a Url and decides from the result whether the address may be used. Url::Parse
 * rejects forbidden characters first, then cuts the text into scheme, authority and rest, and
 * hands out a Url only when the parts it checks pass. IsAllowed on text goes through
 * RefusalReason, which parses and then asks IsAllowed on the Url, so both forms share one rule.
 */
#include "engine/net/url.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "engine/core/application.h"

namespace engine::net {
namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 name pass through
// untouched.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

// Characters no address of ours holds: a client may read them differently from the check.
bool HasForbidden(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '\\') return true;
    }
    return false;
}

// At most five digits keep value at 99999 or less, so it cannot overflow before the range check.
// Leading zeros count: "00080" gives 80, "000080" is refused.
std::optional<uint16_t> ParsePort(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

// Knows lower-case letters only, so the caller lowers the host first. Bytes from 0x80 up let UTF-8
// names through.
bool IsHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    if (text.empty() || HasForbidden(text)) return std::nullopt;
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    Url url;
    url.scheme_ = Lower(text.substr(0, colon));
    if (url.scheme_ != "http" && url.scheme_ != "https") return std::nullopt;
    if (text.compare(colon + 1, 2, "//") != 0) return std::nullopt;
    const size_t authorityStart = colon + 3;
    // Without a '/', '?' or '#' the search gives npos, and the minimum ends the authority at the
    // end of the text; rest() is then empty.
    const size_t authorityEnd = std::min(text.find_first_of("/?#", authorityStart), text.size());
    const std::string_view authority = text.substr(authorityStart, authorityEnd - authorityStart);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host = authority;
    std::string_view port;
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view after = host.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
            // Further down an empty port means that none was given, so "[::1]:" has to be refused
            // here.
            if (port.empty()) return std::nullopt;
        }
        host = host.substr(0, close + 1);
        in6_addr address{};
        if (inet_pton(AF_INET6, std::string(host.substr(1, host.size() - 2)).c_str(), &address) != 1)
            return std::nullopt;
    } else {
        // Cuts at the first colon, so an IPv6 address without brackets fails: "::1" leaves an
        // empty host.
        if (const size_t c = host.find(':'); c != std::string_view::npos) {
            port = host.substr(c + 1);
            host = host.substr(0, c);
            if (port.empty()) return std::nullopt;
        }
        if (host.empty()) return std::nullopt;
        for (char c : Lower(host))
            if (!IsHostNameChar(c)) return std::nullopt;
    }
    if (!port.empty()) {
        url.port_ = ParsePort(port);
        if (!url.port_) return std::nullopt;
    }
    url.host_ = Lower(host);
    url.text_ = std::string(text);
    url.pathStart_ = authorityEnd;
    return url;
}

bool Url::isLoopback() const {
    if (host_ == "localhost") return true;
    if (!host_.empty() && host_.front() == '[') {
        in6_addr address{};
        const std::string inner = host_.substr(1, host_.size() - 2);
        // Compares the parsed bytes, so a longer spelling such as [0:0:0:0:0:0:0:1] is loopback
        // too.
        return inet_pton(AF_INET6, inner.c_str(), &address) == 1 &&
               std::memcmp(&address, &in6addr_loopback, sizeof address) == 0;
    }
    // Strict dotted decimal only: "127.1" or "0x7f.0.0.1" are names to a resolver, not this address.
    in_addr address{};
    if (inet_pton(AF_INET, host_.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

bool PlainHttpAllowed() noexcept { return engine::Application::isDevelopmentBuild(); }

bool IsAllowed(const Url& url) { return url.isSecure() || (PlainHttpAllowed() && url.isLoopback()); }

bool IsAllowed(std::string_view text) { return RefusalReason(text).empty(); }

// IsAllowed(text) takes an empty result as permission, so each refusal must return some text.
std::string RefusalReason(std::string_view text) {
    const std::optional<Url> url = Url::Parse(text);
    if (!url) return "not an http(s) address";
    if (IsAllowed(*url)) return {};
    if (!url->isLoopback()) return "not https";
    return "plain http to loopback is for development builds only";
}

}  // namespace engine::net
