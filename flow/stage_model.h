#pragma once
// What the stages and the quote platform's bridge ask of the runtime model, which lives in the layer
// above: the stores made at each pass through the init stage and at each hub entry, the market lists the
// quote platform asks for, and the forum's tutorial. The model's side defines these (app/flow_links.cpp).

#include <cstdint>
#include <optional>
#include <string>

#include "framework/callback.h"

namespace Korvane::StageModel {

// Every runtime-data store cleared and forgotten, then the tutorial and event stores made anew.
void ResetRuntimeData();
// The stock category, stock group and shop stores made anew; then the rank, simulation and red-point
// services initialised.
void PrepareHubData();

// The quote platform's lists as JSON texts (the empty text for an unknown group or category); nothing
// while the market stores are not there.
std::optional<std::string> StockGroups();
std::optional<std::string> StockCategories(int32_t group);
std::optional<std::string> Stocks(const std::string& category);
std::optional<std::string> NextCategory(const std::string& json);

// Starts the forum's tutorial set; false (nothing kept) when it does not start.
bool StartForumTutorial(const Callback<>& completeCallback);

}  // namespace Korvane::StageModel
