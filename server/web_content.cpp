/*
 * Produces the texts served beside the API: the version XML, the bundle address JSON and the
 * static pages. A page request goes through PlainName before the disk is touched, then ReadFile,
 * then Inline, which puts in the shared style and script. Nothing is cached, so an edited page
 * file shows on the next request.
 */
#include "server/web_content.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "source_dir.h"

namespace server {
namespace {

// The pages are files under server/static: the forum's share one style sheet and one script, put into
// each page where it names them, so that a page is one self-contained document.
std::filesystem::path StaticRoot() { return std::filesystem::path(STOCKGAME_SOURCE_DIR) / "server" / "static"; }

// Binary mode keeps the bytes as stored, line ends included. A file that cannot be opened gives
// nothing, while an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first marker only. Without a marker the page stays as it is and the part is not
// read. If the part is missing, the marker stays, which a browser ignores as an HTML comment, and
// the page is still served.
void Inline(std::string& page, std::string_view marker, std::string_view tag, const std::filesystem::path& file) {
    const size_t at = page.find(marker);
    if (at == std::string::npos) return;
    const auto body = ReadFile(file);
    if (!body) {
        engine::Log::Error("stockgame-server: missing page part " + file.string());
        return;
    }
    // The part goes in unchanged, so it must not contain its own closing tag, which would end the
    // element early.
    page.replace(at, marker.size(), "<" + std::string(tag) + ">\n" + *body + "</" + std::string(tag) + ">");
}

bool PlainName(std::string_view path) {
    // "folder/name.html" or "name.html" of lower-case letters only: nothing that could leave the folder.
    size_t slashes = 0;
    for (char c : path) {
        if (c == '/') ++slashes;
        else if (!((c >= 'a' && c <= 'z') || c == '.')) return false;
    }
    // The length test needs a character before ".html" and comes first, so substr and front() are
    // not reached on a short or empty path. "forum/main.html" passes; "a/b/c.html" has too many
    // slashes and "Main.html" fails above on its capital.
    return slashes <= 1 && path.size() > 5 && path.substr(path.size() - 5) == ".html" &&
           path.find("..") == std::string_view::npos && path.front() != '/';
}

}  // namespace

// The arguments are inserted as they are, so they must already be valid as XML text.
std::string VersionXml(std::string_view gameServer, std::string_view gameVersion, bool randomPort,
                       std::string_view webViewServer) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ServerXmlInfo>\n  <ServerInfoList>\n    <ServerInfo>\n"
        "      <GameServer>";
    xml += gameServer;
    xml += "</GameServer>\n      <WebViewServer>";
    xml += webViewServer.empty() ? gameServer : webViewServer;
    xml += kAnnouncementPath;
    xml += "</WebViewServer>\n      <RandomPort>";
    xml += randomPort ? "1" : "0";
    xml +=
        "</RandomPort>\n    </ServerInfo>\n  </ServerInfoList>\n"
        "  <VersionInfoList>\n";
    for (const char* platform : {"Android", "IOS", "PC"}) {
        xml += "    <VersionInfo platform=\"";
        xml += platform;
        xml += "\">\n      <GameVersion>";
        xml += gameVersion;
        xml +=
            "</GameVersion>\n      <DataVersion>1</DataVersion>\n      <ShowLoadingBar>true</ShowLoadingBar>\n"
            "      <ShowEULA>1</ShowEULA>\n      <EnableSetting>1</EnableSetting>\n"
            "      <EnableSettingNotify>1</EnableSettingNotify>\n    </VersionInfo>\n";
    }
    xml += "  </VersionInfoList>\n</ServerXmlInfo>\n";
    return xml;
}

std::optional<std::string> StaticPage(std::string_view path) {
    // Must come before the path is joined: std::filesystem drops the left side when the right side
    // is absolute, so a leading slash would leave StaticRoot.
    if (!PlainName(path)) return std::nullopt;
    // A notice's comment board is the comment page.
    const std::string name = path == "forum/board.html" ? "forum/comment.html" : std::string(path);
    auto page = ReadFile(StaticRoot() / name);
    if (!page) return std::nullopt;
    // Pages that do not name these markers, such as those outside the forum, come back unchanged.
    Inline(*page, "<!--forum.css-->", "style", StaticRoot() / "forum" / "forum.css");
    Inline(*page, "<!--forum.js-->", "script", StaticRoot() / "forum" / "forum.js");
    return page;
}

// `base` is put between JSON quotes unchanged, so it must need no escaping, and it should not end
// in a slash because one is added here.
std::string BundleUrls(std::string_view base) {
    std::string map = "{";
    for (std::string_view platform : {"WebPlayer", "Standalones", "IOS", "Android", "WP8"}) {
        // The map starts as "{" with size 1, so a comma goes before each entry but the first.
        if (map.size() > 1) map.append(", ");
        // "$(Platform)" stays in the text as a placeholder for the reader to fill in; the value is
        // the same for each key.
        map.append("\"").append(platform).append("\": \"").append(base).append("/bundles/$(Platform)\"");
    }
    map.append("}");
    std::string urls = "{\"downloadUrls\": ";
    urls.append(map).append(", \"outputs\": ").append(map).append(", \"bundleTarget\": 1, \"offlineCache\": false}\n");
    return urls;
}

}  // namespace server
