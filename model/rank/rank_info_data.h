#pragma once
// One row of a player leaderboard.

#include <cstdint>
#include <string>

struct RankInfoData {
    std::string PlayerID;
    std::string PlayerName;
    int32_t Rank = 0;    // 1-based
    float Rate = 0;      // the profit-rate pages: the score in percent, rounded up to 2 decimals
    int64_t Assets = 0;  // the asset page: the score
};
