/*
 * Makes random hexadecimal tokens and keeps one per preference key: a stored token is returned as
 * it is, and a missing one is created and saved on the way.
 */
#include "data/login_token.h"

#include <sys/random.h>

#include <cerrno>

#include "data/player_preference.h"
#include "framework/debug.h"

namespace Korvane::login_token {
namespace {

template <class Read, class Write>
std::string Kept(Read read, Write write) {
    std::string token = read();
    if (!token.empty()) return token;
    token = Create();
    // After a failed Create nothing is stored, so the next call tries again.
    if (!token.empty()) write(token);
    return token;
}

}  // namespace

std::string Create() {
    unsigned char bytes[16];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        // The call may fill only part of the request: after 10 bytes, the next round asks for the
        // remaining 6 and puts them behind the first.
        const ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            Debug::LogError("The random source failed; no login token was made");
            return {};
        }
        filled += static_cast<size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    token.reserve(2 * sizeof bytes);
    for (unsigned char b : bytes) {
        // High half first: 0xa7 becomes "a7".
        token += kHex[b >> 4];
        token += kHex[b & 15u];
    }
    return token;
}

std::string Get() {
    return Kept([] { return PlayerPreference::LoginToken(); },
                [](const std::string& t) { PlayerPreference::SetLoginToken(t); });
}

std::string GetForAccount(const std::string& key) {
    return Kept([&] { return PlayerPreference::GetLoginTokenForMulti(key); },
                [&](const std::string& t) { PlayerPreference::SetLoginTokenForMulti(key, t); });
}

}  // namespace Korvane::login_token
