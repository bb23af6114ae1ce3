/*
 * Creates the player's data on first need and keeps existing data.
 */
#include "flow/user.h"

namespace Korvane {

void User::Init() {
    if (!userData_) userData_ = std::make_unique<Korvane::UserData>();
}

UserData& User::UserData() {
    Init();
    return *userData_;
}

}  // namespace Korvane
