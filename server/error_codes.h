#pragma once
// The server's error codes. The game shows the text "Ret_<code>" (or that of the code's group) and, for
// the codes of the restart groups, returns to its reset stage when the player confirms.

namespace server::codes {

inline constexpr int kOk = 0;
inline constexpr int kTokenInvalid = 600;    // restart: log in again
inline constexpr int kLoginFailed = 1001;    // restart
inline constexpr int kNoSuchAccount = 1002;  // restart
inline constexpr int kBadRequest = 1004;     // restart: the game sent what it never should
inline constexpr int kNameTaken = 1008;
inline constexpr int kNameRefused = 1009;
inline constexpr int kOperationFailed = 1010;
inline constexpr int kNotEnoughCash = 1011;
inline constexpr int kNotEnoughPeek = 1012;
inline constexpr int kEventClosed = 1025;
inline constexpr int kAlreadyVoted = 1027;
inline constexpr int kPhoneFormat = 1900;
inline constexpr int kWrongCode = 1901;
inline constexpr int kCodeExpired = 1902;
inline constexpr int kOrderRefused = 4000;
inline constexpr int kNotInOrderTime = 4001;
inline constexpr int kQuotaShort = 4002;
inline constexpr int kHoldingShort = 4003;
inline constexpr int kOutsideLimits = 4004;
inline constexpr int kOrderClosed = 4005;
inline constexpr int kServerError = 6000;  // restart

}  // namespace server::codes
