#pragma once
// The device's login token: 128 bits from the operating system's random source, written as 32 hexadecimal
// digits, kept only in the preference file and never written to the log. Shared by the login stage and
// the UI's device helpers, which sit on either side of the data layer.

#include <string>

namespace Korvane::login_token {

// A new token; empty (with a logged error) only when the random source fails.
std::string Create();
// The preference "LoginToken"; a new token is made and stored first when it is empty.
std::string Get();
// The same under a per-account key.
std::string GetForAccount(const std::string& key);

}  // namespace Korvane::login_token
