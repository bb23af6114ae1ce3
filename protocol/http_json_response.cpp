#include "protocol/http_json_response.h"

#include <cmath>

#include "engine/text/number_parse.h"
#include "framework/debug.h"

namespace Korvane {
namespace {

// The integer value of "code" whatever its kind: a number, or a text holding one. Nothing for a value
// with no 32-bit integer (a fraction, out of range, a word, a bool, an object).
std::optional<int32_t> IntegerValue(const engine::Json& value) {
    if (auto i = engine::json::GetInt(value)) return i;
    if (value.is_string()) return engine::ParseInt32(value.get_ref<const std::string&>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::trunc(d) == d && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

}  // namespace

const engine::Json* HttpJsonResponse::Member(const engine::Json* object, std::string_view key) noexcept {
    if (!object) return nullptr;
    const engine::Json* m = engine::json::Find(*object, key);
    return m && !m->is_null() ? m : nullptr;
}

const engine::Json* HttpJsonResponse::ReadEnvelope(std::string_view content) {
    std::optional<engine::Json> root = engine::json::Parse(content);
    if (!root || !root->is_object()) {
        Debug::LogError(root ? "[HttpJsonResponse] the reply body is not a JSON object"
                             : "[HttpJsonResponse] the reply body is not JSON");
        return nullptr;
    }
    contentMap_ = std::move(root);
    const engine::Json& map = *contentMap_;
    if (const engine::Json* s = Member(&map, KEY_STATUS)) status_ = engine::json::TextForm(*s);
    if (const engine::Json* c = Member(&map, KEY_CODE)) {
        if (auto code = IntegerValue(*c)) {
            code_ = *code;
        } else {
            Debug::LogError("[HttpJsonResponse] the reply's \"code\" is no 32-bit integer: " + engine::json::Write(*c));
        }
    }
    if (const engine::Json* m = Member(&map, KEY_MSG)) message_ = engine::json::TextForm(*m);
    return &map;
}

void HttpJsonResponse::TakeTextDataAsMessage() {
    const engine::Json* data = DataMember();
    if (data && data->is_string()) message_ = data->get<std::string>();
}

}  // namespace Korvane
