#include "model/notify/notify_red_point_system.h"

#include "engine/text/number_parse.h"

namespace {

std::optional<int64_t> IntegerOf(const engine::Json& value) {
    if (auto n = engine::json::GetLong(value)) return n;
    if (value.is_string()) return engine::ParseInt64(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace

bool* NotifyRedPointSystem::Flag(std::string_view typeStr) {
    if (typeStr == NEW_MAIL) return &HasNewMail;
    if (typeStr == NEW_FORUM) return &HasNewForum;
    if (typeStr == NEW_DEAL) return &HasNewDeal;
    if (typeStr == NEW_OFFICIAL) return &HasNewOfficial;
    return nullptr;
}

void NotifyRedPointSystem::UpdateDataByServer(const engine::Json* data) {
    if (!data) return;
    for (std::string_view id : {NEW_MAIL, NEW_FORUM, NEW_DEAL, NEW_OFFICIAL}) {
        const engine::Json* value = engine::json::Find(*data, id);
        if (!value) continue;
        if (auto n = IntegerOf(*value)) *Flag(id) = *n == 1;
    }
}

bool NotifyRedPointSystem::GetRedPointStateIsOn(std::string_view typeStr) const {
    bool* flag = const_cast<NotifyRedPointSystem*>(this)->Flag(typeStr);
    return flag && *flag;
}
