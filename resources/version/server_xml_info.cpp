/*
 * Turns the server and version list from XML text into a record of optional lists and answers
 * lookups on it. FromXml fills a local record and hands it over only once no error has been set,
 * so a failed read leaves the caller's record as it was. The lookups return pointers into the
 * record's own vectors, or null when nothing fits.
 */
#include "resources/version/server_xml_info.h"

#include "engine/text/xml.h"

namespace XML {

const ServerInfo* ServerXmlInfo::GetServerInfoByIndex(int idx) const {
    if (!ServerInfoList || idx < 0 || static_cast<size_t>(idx) >= ServerInfoList->size()) return nullptr;
    return &(*ServerInfoList)[static_cast<size_t>(idx)];
}

int ServerXmlInfo::GetServerInfoListLength() const {
    return ServerInfoList ? static_cast<int>(ServerInfoList->size()) : 0;
}

const VersionInfo* ServerXmlInfo::GetVersionInfoByPlatform(std::string_view platform) const {
    if (!VersionInfoList) return nullptr;
    // An entry whose platform is unset is skipped before the comparison, so even an empty search
    // text does not match it.
    for (const VersionInfo& v : *VersionInfoList)
        if (v.platform && *v.platform == platform) return &v;
    return nullptr;
}

bool ServerXmlInfo::FromXml(std::string_view text, ServerXmlInfo& out, std::string& error) {
    error.clear();
    auto doc = engine::ParseXml(text, &error);
    if (!doc) return false;
    pugi::xml_node root = doc->document_element();
    if (std::string_view(root.name()) != "ServerXmlInfo") {
        error = std::string("The root element is not ServerXmlInfo: <") + root.name() + ">";
        return false;
    }
    if (root.attribute("xmlns")) {
        error = "The root element ServerXmlInfo must not carry a namespace";
        return false;
    }
    ServerXmlInfo info;
    engine::XmlRecord rec(root, &error);
    rec.List<ServerInfo>("ServerInfoList", "ServerInfo", info.ServerInfoList, [](engine::XmlRecord& r, ServerInfo& s) {
        r.Field("GameServer", s.GameServer);
        r.Field("WebViewServer", s.WebViewServer);
        r.Field("RandomPort", s.RandomPort);
    });
    rec.List<VersionInfo>("VersionInfoList", "VersionInfo", info.VersionInfoList,
                          [](engine::XmlRecord& r, VersionInfo& v) {
                              r.Attribute("platform", v.platform);
                              r.Field("GameVersion", v.GameVersion);
                              r.Field("DataVersion", v.DataVersion);
                              r.Field("ShowLoadingBar", v.ShowLoadingBar);
                              r.Field("ShowEULA", v.ShowEULA);
                              r.Field("EnableSetting", v.EnableSetting);
                              r.Field("EnableSettingNotify", v.EnableSettingNotify);
                          });
    // The field readers' results are not looked at above; a bad value shows only as text in
    // `error`. That is why it is cleared at the start, as old text would refuse a good file here.
    if (!error.empty()) return false;
    out = std::move(info);
    return true;
}

}  // namespace XML
