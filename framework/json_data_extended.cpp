#include "framework/json_data_extended.h"

#include "engine/text/culture.h"
#include "engine/text/number_parse.h"

namespace Korvane::JsonDataExtended {
namespace {

// The member, when there is one holding a value.
const engine::Json* Member(const engine::Json* data, std::string_view key) {
    if (!data || key.empty()) return nullptr;
    const engine::Json* m = engine::json::Find(*data, key);
    return m && !m->is_null() ? m : nullptr;
}

}  // namespace

bool TryGetString(const engine::Json* data, std::string_view key, std::string& value) {
    value.clear();
    const engine::Json* m = Member(data, key);
    if (!m) return false;
    value = engine::json::TextForm(*m);
    return true;
}

bool TryGetInt(const engine::Json* data, std::string_view key, int32_t& value) {
    value = 0;
    const engine::Json* m = Member(data, key);
    if (!m) return false;
    std::optional<int32_t> v;
    if (m->is_string()) {
        v = engine::ParseInt32(m->get_ref<const std::string&>());
    } else {
        v = engine::json::GetInt(*m);
    }
    if (!v) return false;
    value = *v;
    return true;
}

bool TryGetLong(const engine::Json* data, std::string_view key, int64_t& value) {
    value = 0;
    const engine::Json* m = Member(data, key);
    if (!m) return false;
    const auto v = engine::json::GetLong(*m);
    if (!v) return false;
    value = *v;
    return true;
}

bool TryGetDouble(const engine::Json* data, std::string_view key, double& value) {
    value = 0;
    const engine::Json* m = Member(data, key);
    if (!m || !m->is_string()) return false;
    const auto v = engine::ParseDouble(m->get_ref<const std::string&>(), engine::NumberCulture::Current());
    if (!v) return false;
    value = *v;
    return true;
}

bool TryGetBool(const engine::Json* data, std::string_view key, bool& value) {
    value = false;
    const engine::Json* m = Member(data, key);
    if (!m) return false;
    const auto v = engine::json::GetBool(*m);
    if (!v) return false;
    value = *v;
    return true;
}

bool TryGetJsonData(const engine::Json* data, std::string_view key, const engine::Json*& value) {
    value = nullptr;
    if (!data || key.empty()) return false;
    const engine::Json* m = engine::json::Find(*data, key);
    if (!m) return false;
    if (!m->is_null()) value = m;
    return true;
}

}  // namespace Korvane::JsonDataExtended
