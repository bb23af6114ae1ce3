#pragma once
// Where a web view may go. Every load the view sees (its own pages and every subframe) is asked here first:
// a page message ("app://...") is taken as a message and never loaded; the allowed origin and path load in
// the view; other http(s) links of the top page go to the external browser when the view wants that; the
// rest is refused. A subframe cannot be told apart when it posts a message, so keeping every frame on the
// allowed origin is what makes a page's messages trustworthy.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/web_text.h"

namespace engine::web {

enum class NavigationAction { Allow, Deny, External, Message };

struct NavigationPolicy {
    // Empty host: no origin restriction; https anywhere (http only on loopback) loads in the view.
    std::string scheme = "https";
    std::string host;
    std::vector<int> ports;  // empty: any
    std::string pathPrefix;  // e.g. "/static/forum/"; empty: any path
    bool externalLinks = false;

    // A policy that keeps the view on `base`'s origin (the ports given, else its own) under `pathPrefix`.
    static std::optional<NavigationPolicy> ForOrigin(std::string_view base, std::string pathPrefix,
                                                     std::vector<int> extraPorts = {});
    bool restricted() const noexcept { return !host.empty(); }
    // The address is on the allowed origin and under the path (no dot segments).
    bool Allows(const Url& url) const;
    bool Allows(std::string_view url) const;
};

NavigationAction DecideNavigation(const NavigationPolicy& policy, std::string_view url, bool mainFrame);

// A cookie the game sets in a web view. Always a session cookie (no expiry, never stored).
struct WebCookie {
    std::string name;
    std::string value;
    std::string host;  // host-only: no Domain attribute
    std::string path = "/";
    bool secure = true;
    bool httpOnly = true;
    bool sameSiteStrict = true;
};

// Opens an http(s) address in the desktop's browser: `xdg-open` with the address as its one argument,
// no shell. Anything else is refused and logged. Tests install a stand-in opener.
bool OpenExternal(std::string_view url);
using ExternalOpener = std::function<bool(const std::string& url)>;
void SetExternalOpener(ExternalOpener opener);  // empty: the desktop's

}  // namespace engine::web
