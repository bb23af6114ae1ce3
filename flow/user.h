#pragma once
// The session-wide holder of the logged-in player's data. Destroyed by a reset, so every pass through
// the login starts with fresh data.

#include <memory>
#include <string_view>

#include "flow/user_data.h"
#include "framework/singleton.h"

namespace Korvane {

class User : public Singleton<User> {
public:
    static constexpr std::string_view kFullTypeName = "User";

    // Makes the data when there is none.
    void Init();
    // The player's data, made empty on first read.
    Korvane::UserData& UserData();
    void set_UserData(std::unique_ptr<Korvane::UserData> data) { userData_ = std::move(data); }

private:
    std::unique_ptr<Korvane::UserData> userData_;
};

}  // namespace Korvane
