#pragma once
// The quote platform's bridge, as far as the model asks it for quotes: one stock's quote and one stock's
// tick details from the SDK's bridge class. Each kind keeps one pending callback, so a later request
// replaces an earlier one that has not been answered; the answer is parsed and handed to the pending
// callback (when its target is alive), which is then forgotten. With no SDK nothing is asked and the
// callback never runs.

#include <string>
#include <string_view>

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

    // The SDK's answers.
    static void OnQuenmarGetSTKJson(std::string_view json);
    static void OnQuenmarGetSTKDetail(std::string_view json);
};

}  // namespace Korvane
