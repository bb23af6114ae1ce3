#pragma once
// One holding of a boss-vote candidate team, shown after a peek.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/json.h"

struct VoteProfitUIData {
    std::string stockID;
    std::string stockName;
    int32_t amount = 0;  // shares held
    float avgPrice = 0;  // average cost price

    // One row per array value: [stock id, stock name, amount, average price] fills it, an array of
    // another length gives an empty row, a value that is no array gives none.
    static std::optional<VoteProfitUIData> FromJson(const engine::Json& value);
};
