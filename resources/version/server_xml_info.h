#pragma once
// The version and server-list file: the game servers and, per device platform, the switches the server
// side can flip without a new build. Element names are the field names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace XML {

struct ServerInfo {
    std::optional<std::string> GameServer;
    std::optional<std::string> WebViewServer;
    int32_t RandomPort = 0;
};

struct VersionInfo {
    std::optional<std::string> platform;  // attribute: "Android", "IOS" or "PC"
    std::optional<std::string> GameVersion;
    int32_t DataVersion = 0;
    bool ShowLoadingBar = true;
    int32_t ShowEULA = 1;
    int32_t EnableSetting = 1;
    int32_t EnableSettingNotify = 0;
};

struct ServerXmlInfo {
    std::optional<std::vector<ServerInfo>> ServerInfoList;
    std::optional<std::vector<VersionInfo>> VersionInfoList;

    // Null for a negative or too large index or an absent list. Valid while the record is unchanged.
    const ServerInfo* GetServerInfoByIndex(int idx) const;
    int GetServerInfoListLength() const;
    // The first entry whose platform equals `platform` exactly.
    const VersionInfo* GetVersionInfoByPlatform(std::string_view platform) const;

    // Reads the file. False with `error` set for malformed XML, a document type declaration, a wrong or
    // namespaced root, or a malformed number or boolean in a known element.
    static bool FromXml(std::string_view text, ServerXmlInfo& out, std::string& error);
};

// The version entry this build reads.
inline constexpr std::string_view kVersionPlatform = "PC";

}  // namespace XML
