#pragma once
// What the server serves besides the API: the version and server-list file the game downloads at
// start-up, and the static pages it opens (the announcement, the terms, the forum's pages).

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The version file naming this server as the game server and its announcement page as the web-view
// server, with one entry per device platform. In random-port mode `gameServer` has no port (the game adds
// one of 3001-3007 to it) and the announcement page is at `webViewServer`.
std::string VersionXml(std::string_view gameServer, std::string_view gameVersion, bool randomPort = false,
                       std::string_view webViewServer = {});

inline constexpr std::string_view kAnnouncementPath = "/static/announcement/index.html";
inline constexpr std::string_view kTermsPath = "/static/terms/index.html";

// The "Urls" resource of a game whose bundle server is this one: every platform's bundles at
// `base` + "/bundles/" + the platform's name.
std::string BundleUrls(std::string_view base);

// The page at `path` below "/static/" ("forum/main.html"), or nothing.
std::optional<std::string> StaticPage(std::string_view path);

}  // namespace server
