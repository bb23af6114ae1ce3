#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/web/web_text.h"

using namespace engine::web;

namespace {

TEST(WebText, UrlsSplitIntoTheirPartsAndMalformedOnesAreRefused) {
    struct Case {
        const char* text;
        bool ok;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* query;
    };
    const std::vector<Case> cases = {
        {"https://127.0.0.1:8443/static/forum/main.html?user_id=42", true, "https", "127.0.0.1", 8443,
         "/static/forum/main.html", "user_id=42"},
        {"HTTPS://Game.Example.COM/x#top", true, "https", "game.example.com", 443, "/x", ""},
        {"http://localhost", true, "http", "localhost", 80, "/", ""},
        {"https://[::1]:9000/a", true, "https", "::1", 9000, "/a", ""},
        // The host is what follows the last "@", not the user part in front of it.
        {"https://127.0.0.1:8443@evil.example/static/forum/", true, "https", "evil.example", 443,
         "/static/forum/", ""},
        {"app://NEED_TOKEN", true, "app", "need_token", -1, "", ""},
        {"https:///nohost", false, "", "", 0, "", ""},
        {"https://host:99999/", false, "", "", 0, "", ""},
        {"https://host:12a/", false, "", "", 0, "", ""},
        {"https://ho st/", false, "", "", 0, "", ""},
        {"https://host\\@evil/", false, "", "", 0, "", ""},
        {"javascript:alert(1)", false, "", "", 0, "", ""},
        {"/static/forum/main.html", false, "", "", 0, "", ""},
        {"", false, "", "", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = ParseUrl(c.text);
        ASSERT_EQ(url.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
        EXPECT_EQ(url->query, c.query);
    }
    EXPECT_EQ(OriginOf(*ParseUrl("https://a.b:443/x")), "https://a.b");
    EXPECT_EQ(OriginOf(*ParseUrl("https://a.b:8443/x")), "https://a.b:8443");
}

TEST(WebText, PercentEncodingKeepsUnreservedCharactersAndEncodesTheRest) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"post.html", "post.html"},
        {"42", "42"},
        {"a&sn=1", "a%26sn%3D1"},
        {"x#y?z", "x%23y%3Fz"},
        {"../../admin", "..%2F..%2Fadmin"},
        {"台積電", "%E5%8F%B0%E7%A9%8D%E9%9B%BB"},
        {"a b+c", "a%20b%2Bc"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(PercentEncode(in), out) << in;
        EXPECT_EQ(PercentDecode(out), in) << out;
    }
    EXPECT_EQ(PercentDecode("100%"), "100%");
    EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(PercentDecode("a+b"), "a+b");
}

TEST(WebText, PageMessagesGiveThePathTheOrderedDecodedArgumentsAndTheRawText) {
    const auto msg = ParsePageMessage("app://COMMENT?link=comment.html&user_id=-1&sn=5");
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->path, "COMMENT");
    EXPECT_EQ(msg->args, (std::vector<std::pair<std::string, std::string>>{
                             {"link", "comment.html"}, {"user_id", "-1"}, {"sn", "5"}}));
    EXPECT_EQ(msg->raw, "app://COMMENT?link=comment.html&user_id=-1&sn=5");
    EXPECT_EQ(msg->Arg("sn"), "5");
    EXPECT_EQ(msg->Arg("missing"), "");

    const auto tag = ParsePageMessage("app://ADD_TAG?tag=2330&tagName=%E5%8F%B0%E7%A9%8D%E9%9B%BB&flag");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Arg("tagName"), "台積電");
    EXPECT_EQ(tag->args.back(), (std::pair<std::string, std::string>{"flag", ""}));

    ASSERT_TRUE(ParsePageMessage("APP://need_token/"));
    EXPECT_EQ(ParsePageMessage("APP://need_token/")->path, "need_token");
    for (const char* bad : {"app://", "app://?x=1", "app://A/B", "app://A B", "https://x/", "NEED_TOKEN", ""})
        EXPECT_FALSE(ParsePageMessage(bad)) << bad;
}

TEST(WebText, ScriptStringsEscapeEverythingThatCouldLeaveTheLiteral) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2330", "2330"},
        {"台積電", "台積電"},
        {"NetWorkToken=tok123", "NetWorkToken=tok123"},
        {"'); alert(1); ('", "\\'); alert(1); (\\'"},
        {"a\\'b", "a\\\\\\'b"},
        {"\"x\"", "\\x22x\\x22"},
        {"</script><b>&amp;", "\\x3C/script\\x3E\\x3Cb\\x3E\\x26amp;"},
        {"line\r\nbreak", "line\\r\\nbreak"},
        {std::string("nul\0bell\x07", 9), "nul\\x00bell\\x07"},
        {"\xE2\x80\xA8\xE2\x80\xA9", "\\u2028\\u2029"},
        {"\xC2\x85", "\\u0085"},
        {"bad\xFFutf8\xC3", "bad\xEF\xBF\xBDutf8\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(EscapeScriptString(in), out) << in;
    EXPECT_EQ(ScriptString("it's"), "'it\\'s'");
}

TEST(WebText, FormBodiesSplitIntoDecodedFieldsInOrder) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    const std::vector<std::pair<std::string, Fields>> cases = {
        {"", {}},
        {"a=1", {{"a", "1"}}},
        {"a=1&b=two+words&a=3", {{"a", "1"}, {"b", "two words"}, {"a", "3"}}},
        {"name=%E5%B0%8F%E6%98%8E&x=%26%3D%2B", {{"name", "小明"}, {"x", "&=+"}}},
        {"flag&&empty=", {{"flag", ""}, {"empty", ""}}},
        {"eq=a=b", {{"eq", "a=b"}}},
        {"bad=%ZZ%4", {{"bad", "%ZZ%4"}}},
    };
    for (const auto& [body, fields] : cases) EXPECT_EQ(ParseFormBody(body), fields) << body;
}

TEST(WebText, APostFormPageCarriesEveryFieldAsTextAndNothingAsMarkup) {
    const std::string page =
        PostFormDocument("https://127.0.0.1:8443/api?a=1&b=\"2\"", "q=%22%3E%3Cscript%3Ex()%3C%2Fscript%3E&n='1'");
    EXPECT_NE(page.find("method=\"post\""), std::string::npos);
    EXPECT_NE(page.find("action=\"https://127.0.0.1:8443/api?a=1&amp;b=&quot;2&quot;\""), std::string::npos);
    EXPECT_NE(page.find("name=\"q\" value=\"&quot;&gt;&lt;script&gt;x()&lt;/script&gt;\""), std::string::npos);
    EXPECT_NE(page.find("name=\"n\" value=\"&#39;1&#39;\""), std::string::npos);
    // The page's own one script, and no other.
    EXPECT_EQ(page.find("<script>"), page.rfind("<script>"));
    EXPECT_EQ(EscapeHtml("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
}

TEST(WebText, OnlyPlainIntegersMayStandUnquotedInAScript) {
    for (const char* ok : {"0", "1", "-1", "12345", "123456789012345678", "-123456789012345678"})
        EXPECT_TRUE(IsScriptInteger(ok)) << ok;
    for (const char* bad : {"", "-", "1.5", "1e3", "0x10", " 1", "1 ", "1);alert(1", "1234567890123456789", "+1",
                            "１"})
        EXPECT_FALSE(IsScriptInteger(bad)) << bad;
}

}  // namespace
