#include "protocol/http_json_response.h"

#include "framework/debug.h"

namespace Korvane {
namespace {

// The member holds a value of another kind than `wanted`.
bool WrongKind(const engine::Json& root, std::string_view key, engine::JsonKind wanted) {
    const engine::Json* m = engine::json::Find(root, key);
    return m && !m->is_null() && engine::json::KindOf(*m) != wanted;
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
    // An envelope of the wrong kinds is as unreadable as no envelope.
    for (auto [key, kind] :
         {std::pair{KEY_STATUS, engine::JsonKind::String}, std::pair{KEY_CODE, engine::JsonKind::Int},
          std::pair{KEY_MSG, engine::JsonKind::String}}) {
        if (WrongKind(*root, key, kind)) {
            Debug::LogError("[HttpJsonResponse] the reply envelope's \"" + std::string(key) +
                            "\" is of the wrong kind");
            return nullptr;
        }
    }
    contentMap_ = std::move(root);
    const engine::Json& map = *contentMap_;
    if (const engine::Json* s = Member(&map, KEY_STATUS)) status_ = s->get<std::string>();
    if (const engine::Json* c = Member(&map, KEY_CODE)) code_ = *engine::json::GetInt(*c);
    if (const engine::Json* m = Member(&map, KEY_MSG)) message_ = m->get<std::string>();
    return &map;
}

void HttpJsonResponse::TakeTextDataAsMessage() {
    const engine::Json* data = DataMember();
    if (data && data->is_string()) message_ = data->get<std::string>();
}

}  // namespace Korvane
