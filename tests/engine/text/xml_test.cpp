/*
 * Maps XML onto plain structs through ParseXml and XmlRecord, using a small server list as the
 * model. Read parses the text, wraps the root element in a record, lets the record fill two lists
 * through callbacks, and gives a result only if no step failed. The tests check the values and
 * defaults that arrive, the documents that must be refused with a telling error, and the handling
 * of entities.
 */
#include <gtest/gtest.h>

#include "engine/text/xml.h"

namespace {

using engine::ParseXml;
using engine::XmlRecord;

// A field missing from the XML leaves the member as initialised here. The optional string also
// separates an absent element from an empty one.
struct Server {
    std::optional<std::string> gameServer;
    int32_t randomPort = 0;
};
// The defaults are deliberately not zero or false, so a reader that cleared missing fields would
// be noticed.
struct Version {
    std::optional<std::string> platform;
    bool showLoadingBar = true;
    int32_t showEula = 1;
};
struct Info {
    std::optional<std::vector<Server>> servers;
    std::optional<std::vector<Version>> versions;
};

// Returns nothing on failure and leaves the reason in error, which must not be null because it is
// written when the root is missing.
std::optional<Info> Read(std::string_view text, std::string* error) {
    auto doc = ParseXml(text, error);
    if (!doc) return std::nullopt;
    XmlRecord root(doc->child("ServerXmlInfo"), error);
    if (!root.present()) {
        *error = "no ServerXmlInfo";
        return std::nullopt;
    }
    Info info;
    root.List("ServerInfoList", "ServerInfo", info.servers, [](XmlRecord& r, Server& s) {
        r.Field("GameServer", s.gameServer);
        r.Field("RandomPort", s.randomPort);
    });
    root.List("VersionInfoList", "VersionInfo", info.versions, [](XmlRecord& r, Version& v) {
        r.Attribute("platform", v.platform);
        r.Field("ShowLoadingBar", v.showLoadingBar);
        r.Field("ShowEULA", v.showEula);
    });
    // Asked once, after both lists, because the results of the single reads are not looked at. One
    // bad field therefore discards the whole Info, including records that were read correctly.
    if (!root.ok()) return std::nullopt;
    return info;
}

TEST(Xml, MapsRecordsListsAndDefaults) {
    std::string error;
    auto info = Read(R"(<?xml version="1.0" encoding="utf-8"?>
<ServerXmlInfo xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <ServerInfoList>
    <ServerInfo><GameServer>https://127.0.0.1</GameServer><RandomPort>1</RandomPort><Extra>x</Extra></ServerInfo>
    <ServerInfo><GameServer /></ServerInfo>
  </ServerInfoList>
  <VersionInfoList>
    <VersionInfo platform="PC"><ShowLoadingBar>false</ShowLoadingBar><ShowEULA> -2 </ShowEULA></VersionInfo>
    <VersionInfo platform="Android"/>
  </VersionInfoList>
</ServerXmlInfo>)",
                     &error);
    ASSERT_TRUE(info) << error;
    ASSERT_EQ(info->servers->size(), 2u);
    EXPECT_EQ((*info->servers)[0].gameServer, "https://127.0.0.1");
    EXPECT_EQ((*info->servers)[0].randomPort, 1);
    EXPECT_EQ((*info->servers)[1].gameServer, "");  // empty element: empty text, not absent
    EXPECT_EQ((*info->servers)[1].randomPort, 0);
    ASSERT_EQ(info->versions->size(), 2u);
    EXPECT_EQ((*info->versions)[0].platform, "PC");
    EXPECT_FALSE((*info->versions)[0].showLoadingBar);
    EXPECT_EQ((*info->versions)[0].showEula, -2);
    EXPECT_TRUE((*info->versions)[1].showLoadingBar);
    EXPECT_EQ((*info->versions)[1].showEula, 1);

    // A bare root is valid: the lists stay absent instead of becoming empty vectors.
    info = Read("<ServerXmlInfo/>", &error);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->servers);
    EXPECT_FALSE(info->versions);
}

// Each row pairs a document with a fragment its error must contain. Any document type is refused
// outright, so entities declared in it are neither loaded from a file nor expanded. The size row
// holds 2 << 20, that is 2097152, spaces. The last two rows show strict field text: 3a is no
// integer and True with a capital is no boolean.
TEST(Xml, RefusesWhatIsNotAPlainDocument) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><ServerXmlInfo>&x;</ServerXmlInfo>)",
         "document type"},
        {R"(<!DOCTYPE r [<!ENTITY a "aaaa"><!ENTITY b "&a;&a;&a;">]><ServerXmlInfo>&b;</ServerXmlInfo>)",
         "document type"},
        {"<ServerXmlInfo><ServerInfoList>", "XML error"},
        {"", "XML error"},
        {"<ServerXmlInfo>" + std::string(2 << 20, ' ') + "</ServerXmlInfo>", "exceeds the limit"},
        {"<ServerXmlInfo><ServerInfoList><ServerInfo><RandomPort>3a</RandomPort></ServerInfo></ServerInfoList>"
         "</ServerXmlInfo>",
         "RandomPort"},
        {"<ServerXmlInfo><VersionInfoList><VersionInfo><ShowLoadingBar>True</ShowLoadingBar></VersionInfo>"
         "</VersionInfoList></ServerXmlInfo>",
         "ShowLoadingBar"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Prints 80 characters at most, as one row is over two million long.
        EXPECT_FALSE(Read(c.text, &error)) << c.text.substr(0, 80);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The predefined entities and numeric references are decoded, so &#x41; becomes A, while an
// unknown name stays in the text as written without failing the parse.
TEST(Xml, UndeclaredEntitiesAreNotExpanded) {
    std::string error;
    auto doc = ParseXml("<a>&amp;&lt;&#x41;&unknown;</a>", &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_STREQ(doc->child("a").text().get(), "&<A&unknown;");
}

}  // namespace
