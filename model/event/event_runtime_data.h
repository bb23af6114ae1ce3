#pragma once
// The events the game server announces, one item per event id. The only kind is the boss-vote event,
// held under "vote" from the init stage on and filled by the event list the hub stage asks for. All
// times are market times (UTC+8).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "model/runtime_data/runtime_data.h"

class EventRuntimeData : public RuntimeDataSystem::RuntimeData {
public:
    static constexpr std::string_view EVENT_TYPE_BOSS = "vote";

    class EventRuntimeInfo : public RuntimeDataSystem::RuntimeInfo<EventRuntimeInfo> {
    public:
        static constexpr std::string_view KEY_START_TIME = "start_date";
        static constexpr std::string_view KEY_END_TIME = "end_date";
        static constexpr std::string_view KEY_EVENT_SN = "event_id";

        // A window of two market times; an end without value keeps it closed.
        class TimeDurationInfo {
        public:
            TimeDurationInfo() = default;
            // Each text's own clock (to the second) taken at UTC+8, whatever offset it names; a text
            // that does not parse leaves its end without value.
            TimeDurationInfo(std::string_view start, std::string_view end);

            std::optional<engine::DateTime> StartTime;
            std::optional<engine::DateTime> EndTime;
            // Start <= now < end.
            bool IsOpen() const;
        };

        using RuntimeInfo::RuntimeInfo;

        int32_t EventSN = 0;
        TimeDurationInfo EventTime;

        // The window when both of its keys are present, the id when it is an integer.
        virtual void UpdateByServerData(const engine::Json& data);

    protected:
        // A new window from two keys, when both are present.
        static std::optional<TimeDurationInfo> WindowOf(const engine::Json& data, std::string_view startKey,
                                                        std::string_view endKey);
    };

    // The current moment at market time: every "now" of the events.
    static engine::DateTime GetCurrentTime();

    void Create() override;
    void OnClear() override;

    // Each member of the event list updates the item stored under its key; other members are ignored.
    void UpdateByServerData(const engine::Json* data);
};
