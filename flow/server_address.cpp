/*
 * Decides whether a URL may be used as a server address by cutting it down to scheme, authority
 * and host. The check runs on a lower-cased copy, so upper case in the scheme or host makes no
 * difference. A well-formed https address passes, while plain http must also name a loopback host
 * in a development build.
 */
#include "flow/server_address.h"

#include <cctype>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/text/number_parse.h"

namespace Korvane {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsLoopbackIPv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    while (true) {
        const size_t dot = host.find('.');
        const std::string_view part = host.substr(0, dot);
        if (part.empty() || part.size() > 3) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        const std::optional<int32_t> value = engine::ParseInt32(part);
        if (!value || *value > 255) return false;
        if (parts == 0) first = *value;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return parts == 4 && first == 127;
}

}  // namespace

bool IsAllowedServerAddress(std::string_view url) {
    const std::string lower = Lower(url);
    bool secure = false;
    std::string_view rest = lower;
    if (rest.starts_with("https://")) {
        secure = true;
        rest.remove_prefix(8);
    } else if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    // Some URL readers take a backslash for a slash and would see another host than the one cut
    // out here.
    for (char c : authority)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '\\') return false;

    std::string_view host = authority;
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        // The brackets stay part of the host: [::1]:8080 is cut to [::1].
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return false;
    if (secure) return true;
    if (!engine::Application::isDevelopmentBuild()) return false;
    return host == "localhost" || host == "[::1]" || IsLoopbackIPv4(host);
}

}  // namespace Korvane
