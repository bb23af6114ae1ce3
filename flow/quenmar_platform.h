#pragma once
// The quote platform's bridge, as far as the model asks it for quotes: one stock's quote and one stock's
// tick details from the SDK's bridge class. Each kind keeps one pending callback, so a later request
// replaces an earlier one that has not been answered; the answer is parsed and handed to the pending
// callback (when its target is alive), which is then forgotten. With no SDK nothing is asked and the
// callback never runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"
#include "framework/callback.h"

namespace Korvane {

class QuenmarPlatform {
public:
    static constexpr std::string_view SDK_CLASS = "com.brenwick.tallyfox.QuenmarSDKInterface";

    // Receives the parsed answer; JSON null when the answer was no JSON.
    using JsonCallback = Callback<const engine::Json&>;

    static void GetSTKJson(const std::string& code, const JsonCallback& cb);
    static void GetSTKDetail(const std::string& code, const JsonCallback& cb);

    // Hands over to one of the quote platform's own pages (the top bar's stock and watch-list buttons).
    // The UI page history's part of the hand-over comes with the game flow.
    static void ShowNativeUI(int menuButtonType);
    // The platform's stock-list page (no list: callers give none) and a stock's chart page.
    static void ShowFinanceListUI(const std::vector<std::string>* stockIDList);
    static void ShowDiagramUIByStockCode(const std::string& code);

    // The SDK's answers.
    static void OnQuenmarGetSTKJson(std::string_view json);
    static void OnQuenmarGetSTKDetail(std::string_view json);
};

}  // namespace Korvane
