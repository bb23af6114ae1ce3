/*
 * Turns player ids, page messages and server data into the strings and settings that drive the
 * forum's web pages. Addresses all end in ForumPageUrl, which joins base, forum path, page name
 * and encoded arguments; a page's own request reaches it through GetFullURLByMessage, which checks
 * the page name first. Script builders pass text through ScriptString, and the cookie and
 * navigation policy are both refused unless the base is https. The functions keep no state beyond
 * constant tables, so they can be called in any order.
 */
#include "screens/web/forum_web_text.h"

#include <cstdlib>

namespace Korvane {

namespace {

using engine::web::PercentEncode;
using engine::web::ScriptString;

// FORUM_URL_PATH starts with a slash, so a base that kept its own trailing slash would give a
// double slash in the joined address. An empty base stays empty.
std::string Trimmed(std::string_view base) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base);
}

// An unquoted script value: the integer itself, or, when it is none, a quoted string (never bare text).
std::string ScriptNumber(std::string_view value) {
    return engine::web::IsScriptInteger(value) ? std::string(value) : ScriptString(value);
}

}  // namespace

// The entries are static, so the returned reference stays valid for the whole run. Their values
// are positional: title, range, back, search, info, post, close. The post entry, for example, ends
// in false, false, false, true, true: no back, search or info button, but post and close.
// Inserting a field in the middle of WebViewTagInfo would shift these flags without a compile
// error.
const WebViewTagInfo& TagInfo(WebViewTag tag) {
    static const WebViewTagInfo none{};
    static const WebViewTagInfo fourm{"UI_Title_Forum", ForumRange::Center, false, true, true, false, false};
    static const WebViewTagInfo rank{"UI_Title_Rank", ForumRange::None, false, true, true, false, false};
    static const WebViewTagInfo search{"UI_Title_Search", ForumRange::Up, true};
    static const WebViewTagInfo comment{"UI_Title_Comment", ForumRange::Full, true};
    static const WebViewTagInfo tagPage{"", ForumRange::Full, true};
    static const WebViewTagInfo person{"UI_Title_Personal", ForumRange::Full, true};
    static const WebViewTagInfo personSelf{"UI_Title_Personal", ForumRange::Up, true};
    static const WebViewTagInfo post{"UI_Title_Post", ForumRange::Full, false, false, false, true, true};
    static const WebViewTagInfo searchTag{"UI_Title_SearchTag", ForumRange::Full, false, false, false, false, true};
    static const WebViewTagInfo follower{"UI_Title_Follower", ForumRange::Full, true};
    static const WebViewTagInfo fan{"UI_Title_Fan", ForumRange::Full, true};
    static const WebViewTagInfo constitute{"UI_Title_Constitute", ForumRange::Full, true};
    switch (tag) {
        case WebViewTag::FOURM: return fourm;
        case WebViewTag::RANK: return rank;
        case WebViewTag::SEARCH: return search;
        case WebViewTag::COMMENT:
        case WebViewTag::NOTIFI_COMMENT: return comment;
        case WebViewTag::TAG: return tagPage;
        case WebViewTag::PERSON: return person;
        case WebViewTag::PERSON_SELF: return personSelf;
        case WebViewTag::POST: return post;
        case WebViewTag::SEARCH_TAG: return searchTag;
        case WebViewTag::FOLLOWER: return follower;
        case WebViewTag::FAN: return fan;
        case WebViewTag::CONSTITUTE: return constitute;
        // Types with no look of their own, such as ADD_TAG, SET_ATT and NEED_TOKEN, get the empty
        // entry: no title, no range and no buttons.
        default: return none;
    }
}

// The path has to match a whole enumerator name, so "search_tag" gives SEARCH_TAG; callers must
// handle a path that names no type.
std::optional<WebViewTag> TagFromPath(std::string_view path) {
    return engine::EnumFromName<WebViewTag>(path, engine::EnumCase::Insensitive);
}

// With page "board.html" and arguments user_id=7 and sn=12 the result ends in
// "/static/forum/board.html?user_id=7&sn=12". The page name is appended as it is, without
// encoding, so it must be a literal or have passed IsPlainPageName.
std::string ForumPageUrl(std::string_view base, std::string_view page,
                         const std::vector<std::pair<std::string, std::string>>& args) {
    std::string url = Trimmed(base) + std::string(FORUM_URL_PATH) + std::string(page);
    // The first argument is joined with a question mark and later ones with an ampersand; with no
    // arguments neither is written.
    char sep = '?';
    for (const auto& [name, value] : args) {
        url += sep;
        url += PercentEncode(name) + "=" + PercentEncode(value);
        sep = '&';
    }
    return url;
}

std::string ForumMainUrl(std::string_view base, std::string_view id) {
    return ForumPageUrl(base, "main.html", {{"user_id", std::string(id)}});
}
std::string ForumSearchUrl(std::string_view base, std::string_view id) {
    return ForumPageUrl(base, "search.html", {{"user_id", std::string(id)}});
}
std::string ForumPersonalUrl(std::string_view base, std::string_view id, std::string_view user) {
    return ForumPageUrl(base, "personal.html", {{"user_id", std::string(id)}, {"user", std::string(user)}});
}
std::string ForumBoardUrl(std::string_view base, std::string_view id, std::string_view sn) {
    return ForumPageUrl(base, "board.html", {{"user_id", std::string(id)}, {"sn", std::string(sn)}});
}

// Letters, digits, underscore and hyphen are the only characters allowed before the extension.
// Slashes, dots, percent signs and question marks are refused, so "../a.html" cannot climb out of
// the forum path and "a.html?x=1" cannot bring its own query. The extension must be lower case.
bool IsPlainPageName(std::string_view link) {
    constexpr std::string_view ext = ".html";
    // The size test comes first so that the subtraction cannot wrap below zero; using <= also
    // refuses a bare ".html".
    if (link.size() <= ext.size() || link.substr(link.size() - ext.size()) != ext) return false;
    for (char c : link.substr(0, link.size() - ext.size())) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> GetFullURLByMessage(std::string_view base, const engine::web::PageMessage& msg,
                                               std::string_view id) {
    std::string link;
    std::vector<std::pair<std::string, std::string>> args;
    for (const auto& [name, value] : msg.args) {
        if (name == "link") {
            // A second link is refused rather than overwriting the first, so one message can name
            // just one page.
            if (!link.empty() || !IsPlainPageName(value)) return std::nullopt;
            link = value;
        } else {
            // The player's id replaces -1 before encoding, and for user_id alone; other arguments
            // keep their value, order and any duplicates.
            args.emplace_back(name, name == "user_id" && value == "-1" ? std::string(id) : value);
        }
    }
    if (link.empty()) return std::nullopt;
    return ForumPageUrl(base, link, args);
}

// For "a&type=1,tag_type=1,tag_value=2330" the text after the first ampersand is split at commas,
// then each part at its first equals sign, giving type 1, tag_type 1 and tag_value 2330. Without
// an ampersand all fields stay empty. Unknown names and parts with no equals sign are skipped, and
// a repeated name keeps its last value.
WebTagServerData CompiliedTagServerData(std::string_view raw, std::string_view id) {
    WebTagServerData data;
    const size_t first = raw.find('&');
    if (first == std::string_view::npos) return data;
    std::string_view piece = raw.substr(first + 1);
    if (const size_t second = piece.find('&'); second != std::string_view::npos) piece = piece.substr(0, second);
    while (true) {
        const size_t comma = piece.find(',');
        // On the last part comma is npos, and substr then takes everything that is left.
        const std::string_view part = piece.substr(0, comma);
        const size_t eq = part.find('=');
        if (eq != std::string_view::npos) {
            const std::string name(part.substr(0, eq));
            // The page encodes the values it sends.
            const std::string value = engine::web::PercentDecode(part.substr(eq + 1));
            if (name == "type") data.type = value;
            else if (name == "tag_type") data.tag_type = value;
            else if (name == "tag_value") data.tag_value = value;
            else if (name == "user_id") data.userID = value == "-1" ? std::string(id) : value;
            else if (name == "sn") data.sn = value;
        }
        if (comma == std::string_view::npos) break;
        piece = piece.substr(comma + 1);
    }
    return data;
}

// The result carries the session token itself, so run it only in a page that is at the forum's
// origin and path, and keep it out of logs.
std::string TokenScript(std::string_view token) {
    return "setToken(" + ScriptString("NetWorkToken=" + std::string(token)) + ")";
}

std::string AddTagScript(std::string_view tag, std::string_view tagName) {
    return "addTag(" + ScriptString(tag) + "," + ScriptString(tagName) + ")";
}

std::string SetAttScript(std::string_view sn, std::string_view likeType, std::string_view favType,
                         std::string_view commentNum) {
    return "setAtt(" + ScriptString(sn) + "," + ScriptString(likeType) + "," + ScriptString(favType) + "," +
           ScriptString(commentNum) + ")";
}

// tag_value is quoted even when it is all digits, so the page receives 2330 as a string while
// integer fields arrive as numbers.
std::optional<std::string> ChangeTypeScript(const WebTagServerData& d) {
    return "changeType(" + ScriptNumber(d.type) + ", " + ScriptNumber(d.tag_type) + ", " + ScriptString(d.tag_value) +
           ", " + ScriptNumber(d.userID) + ", " + ScriptNumber(d.sn) + ")";
}

std::string LoadingScript(bool on) { return on ? "loading(1)" : "loading(0)"; }

// The host comes from the parsed base and the path from FORUM_URL_PATH, so the cookie follows the
// same path that ForumPageUrl builds on.
std::optional<engine::web::WebCookie> ForumTokenCookie(std::string_view base, std::string_view token) {
    const auto url = engine::web::ParseUrl(base);
    if (!url || url->scheme != "https" || url->host.empty()) return std::nullopt;
    engine::web::WebCookie c;
    c.name = "NetWorkToken";
    c.value = std::string(token);
    c.host = url->host;
    c.path = std::string(FORUM_URL_PATH);
    c.secure = true;
    c.httpOnly = true;
    c.sameSiteStrict = true;
    return c;
}

std::optional<engine::web::NavigationPolicy> ForumPolicy(std::string_view base, const std::vector<std::string>& ports) {
    std::vector<int> extra;
    for (const auto& p : ports) {
        char* end = nullptr;
        const long n = std::strtol(p.c_str(), &end, 10);
        // The whole text must be a number from 1 to 65535. An empty string parses as 0 and an
        // overflowing one as the largest long, so the range test drops both; a bad entry is
        // skipped without failing the policy.
        if (end && *end == '\0' && n > 0 && n <= 65535) extra.push_back(static_cast<int>(n));
    }
    auto policy = engine::web::NavigationPolicy::ForOrigin(Trimmed(base), std::string(FORUM_URL_PATH), extra);
    if (policy && policy->scheme != "https") return std::nullopt;
    return policy;
}

// Screen y grows upwards while the frame's y is measured from the top, hence the subtraction from
// the height. With corners (100, 1800) and (1100, 200), scale 2 and height 2000 the frame is x 50,
// y 100, width 500, height 800.
engine::web::WebFrame FrameFromScreenCorners(float tlX, float tlY, float brX, float brY, float p, float screenHeight) {
    // A zero or negative scale counts as 1, which avoids dividing by zero or flipping the frame.
    if (p <= 0) p = 1;
    return {tlX / p, (screenHeight - tlY) / p, (brX - tlX) / p, (tlY - brY) / p};
}

}  // namespace Korvane
