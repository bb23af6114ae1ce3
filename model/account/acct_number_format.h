#pragma once
// The number shapes of the account sheets, in the device's culture: whole numbers "{0:#,0}", prices
// "{0:#,0.00}", rates "+{0:#,0.00}%" from zero up and "{0:#,0.00}%" below. They are the shapes every
// figure the player sees takes, formatted here with the engine's formatter because the sheets sit below
// the UI layer that holds the shared helpers.

#include <cstdint>
#include <string>

namespace acct_format {

std::string NumberFormat(int32_t value);
std::string NumberFormat(int64_t value);
std::string NumberFormat(float value);
std::string NumberRateFormat(float value);

}  // namespace acct_format
