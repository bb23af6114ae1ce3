#include "server/web_content.h"

#include <array>
#include <utility>

namespace server {
namespace {

std::string Page(std::string_view title, std::string_view body) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"zh-Hant-TW\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += title;
    page += "</title>\n</head>\n<body>\n<h1>";
    page += title;
    page += "</h1>\n";
    page += body;
    page += "\n</body>\n</html>\n";
    return page;
}

constexpr std::array<std::pair<std::string_view, std::pair<std::string_view, std::string_view>>, 7> kPages = {{
    {"announcement/index.html",
     {"最新公告", "<p>歡迎來到模擬股市！每週一、二投票支持你看好的隊伍，週三到週五看他們操盤。</p>"}},
    {"terms/index.html",
     {"使用者條款",
      "<p>本遊戲為股票模擬交易，所有交易皆為虛擬，不涉及真實金錢，亦不構成任何投資建議。</p>"
      "<p>請勿冒用他人帳號，請勿使用不當名稱。</p>"}},
    {"forum/main.html", {"股市論壇", "<p>討論區目前沒有文章。</p>"}},
    {"forum/search.html", {"搜尋文章", "<p>沒有符合的文章。</p>"}},
    {"forum/personal.html", {"個人頁面", "<p>這位玩家還沒有發表文章。</p>"}},
    {"forum/board.html", {"留言板", "<p>目前沒有留言。</p>"}},
    {"forum/post.html", {"發表文章", "<p>發文功能尚未開放。</p>"}},
}};

}  // namespace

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
    for (const auto& [name, page] : kPages)
        if (name == path) return Page(page.first, page.second);
    return std::nullopt;
}

std::string BundleUrls(std::string_view base) {
    std::string map = "{";
    for (std::string_view platform : {"WebPlayer", "Standalones", "IOS", "Android", "WP8"}) {
        if (map.size() > 1) map.append(", ");
        map.append("\"").append(platform).append("\": \"").append(base).append("/bundles/$(Platform)\"");
    }
    map.append("}");
    std::string urls = "{\"downloadUrls\": ";
    urls.append(map).append(", \"outputs\": ").append(map).append(", \"bundleTarget\": 1, \"offlineCache\": false}\n");
    return urls;
}

}  // namespace server
