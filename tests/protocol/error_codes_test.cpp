#include "protocol/error_codes.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/text/text_table.h"
#include "protocol/network_handler.h"

using namespace Korvane;

namespace {

TEST(ErrorCodes, EveryBandAtItsBounds) {
    struct Case {
        int32_t code, key;
        bool restart;
    };
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {kMin, 400, true},   {-1, 400, true},     {0, 400, true},      {250, 400, true},    {599, 400, true},
        {600, 600, true},    {1007, 1007, true},  {1008, 1008, false}, {1009, 1009, false}, {1010, 1010, false},
        {1011, 1011, false}, {1012, 1012, false}, {1013, 1010, false}, {1014, 1014, true},  {1023, 1023, true},
        {1024, 1024, false}, {1025, 1025, false}, {1026, 1010, false}, {1027, 1027, false}, {1028, 1028, true},
        {1099, 1099, true},  {1100, 1100, true},  {1899, 1899, true},  {1900, 1900, false}, {1901, 1901, false},
        {1902, 1902, false}, {1903, 1903, true},  {2099, 2099, true},  {2100, 3000, true},  {3999, 3000, true},
        {4000, 4000, false}, {4001, 4001, false}, {4999, 4999, false}, {5000, 5000, true},  {5999, 5999, true},
        {6000, 6000, true},  {6999, 6000, true},  {7000, 7000, true},  {8999, 8999, true},  {9000, 9000, true},
        {9099, 9000, true},  {9100, 9100, false}, {kMax, kMax, false},
    };
    for (const Case& c : cases) {
        const ErrorTextKey key = ErrorTextKeyOf(c.code);
        EXPECT_EQ(key.key, c.key) << c.code;
        EXPECT_EQ(key.restart, c.restart) << c.code;
        EXPECT_EQ(ErrorTextId(c.code), "Ret_" + std::to_string(c.key)) << c.code;
    }
}

TEST(ErrorCodes, TextComesFromTheTextTable) {
    TextTable::AddOverrideString("Ret_1010", "busy");
    bool restart = true;
    EXPECT_EQ(NetworkHandler::GetErrorStringByCode(1013, restart), "busy");
    EXPECT_FALSE(restart);
    // A missing id shows what the lookup gives for it: the id itself.
    EXPECT_EQ(NetworkHandler::GetErrorStringByCode(250, restart), "Ret_400");
    EXPECT_TRUE(restart);
}

}  // namespace
