#pragma once
// The server's error codes: which text a code shows ("Ret_<key>") and whether it ends the session (the
// message's OK then goes through the reset stage). Every integer falls in exactly one band.

#include <cstdint>
#include <string>

namespace Korvane {

struct ErrorTextKey {
    int32_t key = 400;
    bool restart = true;
};

ErrorTextKey ErrorTextKeyOf(int32_t code) noexcept;

// "Ret_<key>" of the code.
std::string ErrorTextId(int32_t code);

}  // namespace Korvane
