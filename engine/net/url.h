#pragma once
// An absolute http(s) address and the one rule for which addresses the game may talk to.
//
// Parse takes "scheme://host[:port][/path][?query][#fragment]": the scheme compared without case (http or
// https), no user information ("user@host"), a non-empty host (a name, a dotted IPv4 address or an IPv6
// address in brackets), a decimal port 1..65535 when one is given, and no spaces, backslashes or control
// characters anywhere. Anything else is no address.
//
// The rule (IsAllowed): https to any host; plain http only to a loopback host (127.0.0.0/8, ::1 or
// "localhost") and only where the build allows it (a development build: a server under test).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

class Url {
public:
    static std::optional<Url> Parse(std::string_view text);

    // The address as given.
    const std::string& text() const noexcept { return text_; }
    // Lower-case.
    const std::string& scheme() const noexcept { return scheme_; }
    // Lower-case; an IPv6 address keeps its brackets.
    const std::string& host() const noexcept { return host_; }
    std::optional<uint16_t> port() const noexcept { return port_; }
    // "scheme://authority" as given, without a path.
    std::string_view origin() const noexcept { return std::string_view(text_).substr(0, pathStart_); }
    // The path, query and fragment as given ("" or starting with '/', '?' or '#').
    std::string_view rest() const noexcept { return std::string_view(text_).substr(pathStart_); }

    bool isSecure() const noexcept { return scheme_ == "https"; }
    bool isLoopback() const;

private:
    std::string text_;
    std::string scheme_;
    std::string host_;
    std::optional<uint16_t> port_;
    size_t pathStart_ = 0;
};

// Whether plain http is allowed at all in this build (to loopback hosts only).
bool PlainHttpAllowed() noexcept;

// The rule: an address that parses, and is https or (where the build allows it) http to loopback.
bool IsAllowed(const Url& url);
bool IsAllowed(std::string_view text);
// Why an address is refused, for the log: empty when it is allowed.
std::string RefusalReason(std::string_view text);

}  // namespace engine::net
