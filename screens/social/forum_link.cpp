/*
 * Holds one opener for the whole process and passes each forum request to it, returning false when
 * there is none to take it.
 */
#include "screens/social/forum_link.h"

#include "engine/core/log.h"

namespace Korvane {
namespace {

ForumOpener& Opener() {
    // Built on first use, so an installer running during static initialisation finds it ready.
    static ForumOpener opener;
    return opener;
}

}  // namespace

void SetForumOpener(ForumOpener opener) { Opener() = std::move(opener); }

bool OpenForum(int32_t target, const std::string& paramStr, const Callback<>& closeCB) {
    if (!Opener()) {
        engine::Log::Warning("[Forum] the forum screen is not available; page " + std::to_string(target) +
                             " not opened");
        return false;
    }
    Opener()(target, paramStr, closeCB);
    return true;
}

}  // namespace Korvane
