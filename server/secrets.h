#pragma once
// Secrets of the local server: random values from the operating system's random source, the digest under
// which a session token is stored (the token itself is never kept or logged), and a comparison whose time
// does not depend on where two secrets differ.

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// `bytes` random bytes as lowercase hex. Aborts the process if the OS cannot supply randomness, since
// no secret may come from anywhere else.
std::string RandomHex(size_t bytes);
// A uniform number in [0, bound).
std::uint32_t RandomBelow(std::uint32_t bound);
// "0123" style: `digits` random decimal digits.
std::string RandomDigits(int digits);
// SHA-256 of the text, as lowercase hex.
std::string Sha256Hex(std::string_view text);
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace server
