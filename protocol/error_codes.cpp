#include "protocol/error_codes.h"

namespace Korvane {

ErrorTextKey ErrorTextKeyOf(int32_t code) noexcept {
    struct Band {
        int32_t last;  // inclusive upper bound; each band starts after the previous one
        int32_t key;   // 0: the code itself
        bool restart;
    };
    // The single codes between 1008 and 1027 are bands of one.
    static constexpr Band kBands[] = {
        {599, 400, true},    {1007, 0, true},    {1009, 0, false}, {1010, 1010, false}, {1012, 0, false},
        {1013, 1010, false}, {1023, 0, true},    {1025, 0, false}, {1026, 1010, false}, {1027, 0, false},
        {1899, 0, true},     {1902, 0, false},   {2099, 0, true},  {3999, 3000, true},  {4999, 0, false},
        {5999, 0, true},     {6999, 6000, true}, {8999, 0, true},  {9099, 9000, true},
    };
    for (const Band& band : kBands) {
        if (code <= band.last) return {band.key != 0 ? band.key : code, band.restart};
    }
    return {code, false};
}

std::string ErrorTextId(int32_t code) { return "Ret_" + std::to_string(ErrorTextKeyOf(code).key); }

}  // namespace Korvane
