#pragma once
// What every API handler of the local server works with: the request context (the account database in
// the request's transaction, the shared tables, the market, the clock's "now" and the authenticated
// player), the reply envelope, and strict readers of the request body that refuse a missing key or a
// value of the wrong JSON type with an error reply (HTTP 400, code 1004) instead of guessing.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"
#include "server/database.h"
#include "server/error_codes.h"

namespace server {

class Market;
struct StaticData;
struct ServerSettings;

using engine::Json;

// An error reply: {"status": "error", "code", "message", "data": message} with a non-200 status. The
// request's changes are rolled back unless `keepChanges` (a refusal that must still count, such as a
// wrong verification code).
struct ApiError : std::runtime_error {
    ApiError(int httpStatus, int code, const std::string& message, bool keepChanges = false)
        : std::runtime_error(message), httpStatus(httpStatus), code(code), keepChanges(keepChanges) {}
    int httpStatus;
    int code;
    bool keepChanges;
};

struct Reply {
    int httpStatus = 200;
    std::string status = "success";
    int code = codes::kOk;
    std::string message;
    Json data;
    std::string dataText;  // when not empty: the data already written as JSON, instead of `data`
};

inline Reply Success(Json data) { return Reply{200, "success", codes::kOk, "", std::move(data), {}}; }
// A refusal the game shows from the reply's text ("fail" at HTTP 200, the text in "data").
inline Reply Refusal(int code, const std::string& text) { return Reply{200, "fail", code, text, Json(text), {}}; }
[[noreturn]] inline void Refuse(int httpStatus, int code, const std::string& text) {
    throw ApiError(httpStatus, code, text);
}

struct RequestContext {
    Database& db;
    const StaticData& data;
    const Market& market;
    const ServerSettings& settings;
    std::int64_t now;      // Unix microseconds of the server's clock
    std::string playerId;  // empty for the unauthorised APIs
    const Json& body;      // always an object
};

using Handler = std::function<Reply(RequestContext&)>;

struct Route {
    std::string method;  // "POST" or "PUT"
    std::string api;     // the path without its leading "/", e.g. "profile/getInfo", "stock/"
    bool auth = true;
    Handler handler;
};

// Body readers: the key must be present with exactly this JSON type.
std::string ReadString(const Json& body, const char* key);
std::int32_t ReadInt(const Json& body, const char* key);
const Json& ReadArray(const Json& body, const char* key);
// A string holding a whole number in [lo, hi].
std::int64_t ReadIntText(const Json& body, const char* key, std::int64_t lo, std::int64_t hi);

// Every API of the game, by family.
void AddSessionRoutes(std::vector<Route>& routes);
void AddOrderRoutes(std::vector<Route>& routes);
void AddAccountRoutes(std::vector<Route>& routes);
void AddPlayerDataRoutes(std::vector<Route>& routes);  // dvp, self-selected groups, phone, tutorial, file
void AddRankRoutes(std::vector<Route>& routes);
void AddEventRoutes(std::vector<Route>& routes);
void AddMailRoutes(std::vector<Route>& routes);
void AddForumRoutes(std::vector<Route>& routes);  // posts, comments, likes, favourites, search

}  // namespace server
