#pragma once
// How the rank and notification screens open the forum screen on a page of their choosing. The forum
// screen installs its opener (it knows its own parameter class); until one is installed, an opening is
// logged and nothing happens, so these screens never depend on the forum being built.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/callback.h"

namespace Korvane {

// The forum page types these screens open.
struct ForumTarget {
    static constexpr int32_t NOTIFI_COMMENT = 21;  // a post's comment board, by post serial number
    static constexpr int32_t PERSON = 40;          // a player's personal page, by player id
};

using ForumOpener = std::function<void(int32_t target, const std::string& paramStr, const Callback<>& closeCB)>;

// Installed by the forum screen; an empty opener removes it.
void SetForumOpener(ForumOpener opener);
// False (and a log line) when no opener is installed.
bool OpenForum(int32_t target, const std::string& paramStr, const Callback<>& closeCB);

}  // namespace Korvane
