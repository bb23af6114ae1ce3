#pragma once
// The forum's page types and the texts it drives its pages with: page addresses, the address a page
// message names, the tag record of a tag message, the scripts run in pages, the token cookie, and the
// web view's frame from a UI rectangle. Pages are outside input: every value that goes into an address
// is percent-encoded and a "link" must be a plain "name.html"; every value that goes into a script is a
// escaped string literal, and the unquoted ones must be integers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/web/web_policy.h"
#include "engine/web/web_text.h"
#include "engine/web/web_view.h"

namespace Korvane {

enum class WebViewTag : int32_t {
    NONE = -1,
    FOURM = 0,
    RANK = 1,
    SEARCH = 10,
    COMMENT = 20,
    NOTIFI_COMMENT = 21,
    TAG = 30,
    PERSON = 40,
    PERSON_SELF = 41,
    POST = 50,
    SEARCH_TAG = 51,
    ADD_TAG = 52,
    SUCCESS = 53,
    FOLLOWER = 54,
    FAN = 55,
    SET_ATT = 56,
    CONSTITUTE = 57,
    NEED_TOKEN = 99,
};
ENGINE_ENUM(WebViewTag, "WebViewTag", NONE, FOURM, RANK, SEARCH, COMMENT, NOTIFI_COMMENT, TAG, PERSON, PERSON_SELF,
            POST, SEARCH_TAG, ADD_TAG, SUCCESS, FOLLOWER, FAN, SET_ATT, CONSTITUTE, NEED_TOKEN)

enum class ForumRange { None, Center, Up, Full };

// What a page type looks like: its title text id (empty: none), the rectangle its view is fitted to,
// the top bar's back button and the extra buttons shown while it is on top.
struct WebViewTagInfo {
    std::string_view titleID;
    ForumRange range = ForumRange::None;
    bool back = false;
    bool search = false, info = false, post = false, close = false;
};
const WebViewTagInfo& TagInfo(WebViewTag tag);
// The type named by a message path, letter case ignored.
std::optional<WebViewTag> TagFromPath(std::string_view path);

inline constexpr std::string_view FORUM_URL_PATH = "/static/forum/";

// The page addresses; `base` is the game server's, `id` the player's.
std::string ForumPageUrl(std::string_view base, std::string_view page,
                         const std::vector<std::pair<std::string, std::string>>& args);
std::string ForumMainUrl(std::string_view base, std::string_view id);
std::string ForumSearchUrl(std::string_view base, std::string_view id);
std::string ForumPersonalUrl(std::string_view base, std::string_view id, std::string_view user);
std::string ForumBoardUrl(std::string_view base, std::string_view id, std::string_view sn);

// The address a page message names: base + "/static/forum/" + link, then the other arguments in order
// ("user_id" -1 becomes the player's id). Null (logged by the caller) when the link is missing or not a
// plain "name.html".
std::optional<std::string> GetFullURLByMessage(std::string_view base, const engine::web::PageMessage& msg,
                                               std::string_view id);
bool IsPlainPageName(std::string_view link);

struct WebTagServerData {
    std::string type, tag_type, tag_value, userID, sn;
    friend bool operator==(const WebTagServerData&, const WebTagServerData&) = default;
};
// The record in the second "&" piece of a raw tag message ("a&type=1,tag_type=1,tag_value=2330,...").
WebTagServerData CompiliedTagServerData(std::string_view raw, std::string_view id);

// The scripts. Null for changeType when an unquoted field is not an integer.
std::string TokenScript(std::string_view token);
std::string AddTagScript(std::string_view tag, std::string_view tagName);
std::string SetAttScript(std::string_view sn, std::string_view likeType, std::string_view favType,
                         std::string_view commentNum);
std::optional<std::string> ChangeTypeScript(const WebTagServerData& data);
std::string LoadingScript(bool on);

// The token cookie for the forum's pages: session, host-only, Secure, HttpOnly, SameSite=Strict, on the
// forum path. Null unless the base is https.
std::optional<engine::web::WebCookie> ForumTokenCookie(std::string_view base, std::string_view token);
// The navigation policy of every forum page: the game server's origin under the forum path (the random
// ports too).
std::optional<engine::web::NavigationPolicy> ForumPolicy(std::string_view base, const std::vector<std::string>& ports);

// The web view's frame in screen points from a rectangle's top-left and bottom-right screen points
// (origin bottom left), the resolution scale p and the screen height H in pixels.
engine::web::WebFrame FrameFromScreenCorners(float tlX, float tlY, float brX, float brY, float p, float screenHeight);

}  // namespace Korvane
