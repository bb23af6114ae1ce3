/*
 * Keeps the stored event items current from the server's event list and judges their windows
 * against one market clock. Create has to put an item in storage before an update can reach it,
 * because updating looks items up by key and adds none. The item then reads its own window and id,
 * and absent keys leave the earlier values in place.
 */
#include "model/event/event_runtime_data.h"

#include <memory>

#include "framework/json_data_extended.h"
#include "model/event/boss_event_runtime_info.h"

namespace {

// Parses, then rebuilds the moment from the clock fields, so a named offset shifts nothing: 09:00
// written with +00:00 becomes 09:00 at UTC+8, not 17:00.
std::optional<engine::DateTime> MarketClockOf(std::string_view text) {
    auto t = engine::DateTime::Parse(text, engine::kMarketOffsetMinutes);
    if (!t) return std::nullopt;
    return engine::DateTime::FromCivil(t->year(), t->month(), t->day(), t->hour(), t->minute(), t->second(),
                                       engine::kMarketOffsetMinutes);
}

}  // namespace

using EventRuntimeInfo = EventRuntimeData::EventRuntimeInfo;

EventRuntimeInfo::TimeDurationInfo::TimeDurationInfo(std::string_view start, std::string_view end)
    : StartTime(MarketClockOf(start)), EndTime(MarketClockOf(end)) {}

bool EventRuntimeInfo::TimeDurationInfo::IsOpen() const {
    if (!StartTime || !EndTime) return false;
    const engine::DateTime now = GetCurrentTime();
    return *StartTime <= now && now < *EndTime;
}

std::optional<EventRuntimeInfo::TimeDurationInfo> EventRuntimeInfo::WindowOf(const engine::Json& data,
                                                                             std::string_view startKey,
                                                                             std::string_view endKey) {
    const engine::Json* start = engine::json::Find(data, startKey);
    const engine::Json* end = engine::json::Find(data, endKey);
    if (!start || !end) return std::nullopt;
    // A text that does not parse still yields a window, which replaces the old one and reads as
    // closed; a missing key returned above and leaves the old one standing.
    return TimeDurationInfo(engine::json::TextForm(*start), engine::json::TextForm(*end));
}

void EventRuntimeInfo::UpdateByServerData(const engine::Json& data) {
    if (auto window = WindowOf(data, KEY_START_TIME, KEY_END_TIME)) EventTime = *window;
    int32_t sn = 0;
    if (Korvane::JsonDataExtended::TryGetInt(&data, KEY_EVENT_SN, sn)) EventSN = sn;
}

engine::DateTime EventRuntimeData::GetCurrentTime() { return engine::DateTime::MarketNow(); }

void EventRuntimeData::Create() {
    Add<std::string>(std::string(EVENT_TYPE_BOSS),
                     std::make_shared<BossEventRuntimeInfo>(std::string(EVENT_TYPE_BOSS)));
}

void EventRuntimeData::OnClear() {
    if (auto* dict = storage.Get<std::string>()) dict->Clear();
}

void EventRuntimeData::UpdateByServerData(const engine::Json* data) {
    if (!data || !data->is_object()) return;
    // The call is virtual, so the item under "vote" runs the boss event's own override.
    for (const auto& [key, value] : data->items())
        if (auto item = Get<EventRuntimeInfo>(key)) item->UpdateByServerData(value);
}
