#pragma once
// The checks of the role and binding screens: a new player's name against the length limit (counted in
// UTF-16 code units, as the server counts), the mobile number and the SMS code (whole-string ASCII digit
// patterns), the verification countdown, and whether a role change can be paid for.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvane::role {

// UTF-16 code units of UTF-8 text (2 for a code point from U+10000); none for invalid UTF-8.
std::optional<size_t> Utf16Length(std::string_view utf8);

enum class NameCheck { Empty, TooLong, Ok };
// Invalid UTF-8 counts as too long: it is refused with the same message.
NameCheck CheckRoleName(std::string_view name, int32_t maxNameLimit);

// "09" and eight more ASCII digits, nothing else.
bool IsPhoneNumber(std::string_view text);
// Six ASCII digits, nothing else.
bool IsVerifyCode(std::string_view text);

inline constexpr double kVerifyCodeSeconds = 180;
// Whole seconds left of the code's lifetime after `elapsed` seconds (floored, never below 0).
int CountdownSecondsLeft(double elapsed, double lifetime = kVerifyCodeSeconds);

// A cost of 0 is free; otherwise the balance must reach it.
bool CanPay(int64_t cashCost, int64_t peekCost, int64_t cash, int64_t peek);

}  // namespace Korvane::role
