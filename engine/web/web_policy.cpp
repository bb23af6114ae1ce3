/*
 * Judges an address by its parsed parts, not its raw text, against a NavigationPolicy.
 * DecideNavigation only names the outcome; its caller carries it out, for an external link through
 * OpenExternal. That function checks the scheme itself, then uses the installed opener or, when
 * there is none, starts xdg-open. The opener is one object shared by the whole process.
 */
#include "engine/web/web_policy.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine::web {

namespace {

bool HasDotSegment(std::string_view path) {
    // Encoded dots and slashes are refused too: the server may decode them after our check.
    std::string lower(path);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower.find("%2e") != std::string::npos || lower.find("%2f") != std::string::npos ||
        lower.find("%5c") != std::string::npos)
        return true;
    // Whole segments are compared: "/a/../b" is caught at "..", while "/a/..b" passes.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string_view seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (seg == "." || seg == "..") return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

ExternalOpener& Opener() {
    static ExternalOpener opener;
    return opener;
}

bool SpawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    // posix_spawnp takes non-const argument strings, so the address is copied into a buffer of our
    // own.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("[WebView] the external browser could not be started");
        return false;
    }
    // Reaped off the main thread: xdg-open may wait on the browser.
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would stay behind as a zombie process.
        waitpid(pid, &status, 0);
    }).detach();
    // True means only that the program was started; its exit status is not looked at.
    return true;
}

}  // namespace

std::optional<NavigationPolicy> NavigationPolicy::ForOrigin(std::string_view base, std::string pathPrefix,
                                                            std::vector<int> extraPorts) {
    const auto url = ParseUrl(base);
    if (!url || url->host.empty() || (url->scheme != "https" && url->scheme != "http")) return std::nullopt;
    NavigationPolicy p;
    p.scheme = url->scheme;
    p.host = url->host;
    p.ports = std::move(extraPorts);
    if (url->port > 0 && std::find(p.ports.begin(), p.ports.end(), url->port) == p.ports.end())
        p.ports.push_back(url->port);
    p.pathPrefix = std::move(pathPrefix);
    return p;
}

bool NavigationPolicy::Allows(const Url& url) const {
    if (!restricted()) {
        if (url.scheme == "https") return !url.host.empty();
        return url.scheme == "http" && IsLoopbackHost(url.host);
    }
    // ParseUrl lower-cases scheme and host, so a policy filled in by hand must hold them in lower
    // case to match.
    if (url.scheme != scheme || url.host != host) return false;
    if (!ports.empty() && std::find(ports.begin(), ports.end(), url.port) == ports.end()) return false;
    if (HasDotSegment(url.path)) return false;
    return pathPrefix.empty() || url.path.rfind(pathPrefix, 0) == 0;
}

bool NavigationPolicy::Allows(std::string_view url) const {
    const auto parsed = ParseUrl(url);
    return parsed && Allows(*parsed);
}

NavigationAction DecideNavigation(const NavigationPolicy& policy, std::string_view url, bool mainFrame) {
    if (ParsePageMessage(url)) return NavigationAction::Message;
    const auto parsed = ParseUrl(url);
    if (!parsed) return NavigationAction::Deny;
    if (policy.Allows(*parsed)) return NavigationAction::Allow;
    const bool web = parsed->scheme == "https" || parsed->scheme == "http";
    // A subframe gets Deny here, so embedded content cannot open the desktop's browser by loading
    // a link.
    if (web && mainFrame && policy.externalLinks) return NavigationAction::External;
    return NavigationAction::Deny;
}

bool OpenExternal(std::string_view url) {
    const auto parsed = ParseUrl(url);
    if (!parsed || (parsed->scheme != "https" && parsed->scheme != "http")) {
        Log::Warning("[WebView] refused to open a non-web address outside the game");
        return false;
    }
    const std::string text(url);
    if (Opener()) return Opener()(text);
    return SpawnXdgOpen(text);
}

void SetExternalOpener(ExternalOpener opener) { Opener() = std::move(opener); }

}  // namespace engine::web
