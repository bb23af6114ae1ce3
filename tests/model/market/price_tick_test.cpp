#include "model/market/simulate_data_system.h"

#include <gtest/gtest.h>

#include <vector>

#include <bit>
#include <cstdint>
#include <random>

#include "model/market/price_grid.h"
#include "model/model_fixture.h"

namespace {

class PriceTickTest : public model_tests::ModelTest {};

TEST_F(PriceTickTest, FundsAreNumbersStartingWithTwoZeros) {
    struct Case {
        const char* number;
        bool fund;
    };
    for (const Case& c : std::vector<Case>{{"0050", true},
                                           {"00632R", true},
                                           {"006208", true},
                                           {"00", false},
                                           {"000", true},
                                           {"2330", false},
                                           {"0050K", false},
                                           {"0050k", false},
                                           {"0050|", false},
                                           {"050", false},
                                           {"", false}})
        EXPECT_EQ(SimulateDataSystem::CheckIsETF(c.number), c.fund) << c.number;
}

struct GridCase {
    float price;
    bool onGrid;
};

TEST_F(PriceTickTest, StockGridAtEveryBand) {
    for (const GridCase& c :
         std::vector<GridCase>{{1005, true},    {1002, false},   {1000, true},    {999, true},     {999.5f, false},
                               {500, true},     {500.5f, false}, {100.5f, true},  {100.2f, false}, {100, true},
                               {99.9f, true},   {99.95f, false}, {50, true},      {50.05f, false}, {10.05f, true},
                               {10.01f, false}, {10, true},      {9.99f, true},   {9.995f, false}, {0.01f, true},
                               {0, true},       {-1, false},     {-0.01f, false}, {4995, true},    {4997, false}})
        EXPECT_EQ(SimulateDataSystem::CheckPriceIsCorrect(false, c.price), c.onGrid) << c.price;
}

TEST_F(PriceTickTest, FundGridAtEveryBand) {
    for (const GridCase& c : std::vector<GridCase>{{49.99f, true},
                                                   {50.05f, true},
                                                   {50.01f, false},
                                                   {50, true},
                                                   {150.55f, true},
                                                   {150.5f, true},
                                                   {10.01f, true},
                                                   {0.001f, false},
                                                   {-1, false}})
        EXPECT_EQ(SimulateDataSystem::CheckPriceIsCorrect(true, c.price), c.onGrid) << c.price;
}

struct StepCase {
    float price;
    float up, down;
};

TEST_F(PriceTickTest, StockStepsUpAndDownAcrossBandEdges) {
    for (const StepCase& c : std::vector<StepCase>{
             // The exchange's tick table at each band edge.
             {9.99f, 10, 9.98f},
             {10, 10.05f, 9.99f},
             {10.05f, 10.1f, 10},
             {49.95f, 50, 49.9f},
             {50, 50.1f, 49.95f},
             {50.1f, 50.2f, 50},
             {99.9f, 100, 99.8f},
             {100, 100.5f, 99.9f},
             {100.5f, 101, 100},
             {499.5f, 500, 499},
             {500, 501, 499.5f},
             {501, 502, 500},
             {999, 1000, 998},
             {1000, 1005, 999},
             {1005, 1010, 1000},
             // Off the grid: snap down, then step up from there.
             {999.5f, 1000, 999},
             {100.2f, 100.5f, 100},
             {49.97f, 50, 49.95f},
             {10.03f, 10.05f, 10},
             {1002, 1005, 1000},
             {99.95f, 100, 99.9f},
             {0.015f, 0.02f, 0.01f},
             // Negative prices are on no grid and move by 0.01.
             {-1, -0.99f, -1.01f},
         }) {
        EXPECT_EQ(SimulateDataSystem::FixPriceToCorrect(false, c.price, true), c.up) << c.price << " up";
        EXPECT_EQ(SimulateDataSystem::FixPriceToCorrect(false, c.price, false), c.down) << c.price << " down";
    }
}

TEST_F(PriceTickTest, FundStepsUpAndDown) {
    for (const StepCase& c : std::vector<StepCase>{{49.99f, 50, 49.98f},
                                                   {50, 50.05f, 49.95f},  // down by its own 0.05, not to 49.99
                                                   {50.05f, 50.1f, 50},
                                                   {50.07f, 50.1f, 50.05f},
                                                   {10, 10.01f, 9.99f},
                                                   {-1, -0.99f, -1.01f}}) {
        EXPECT_EQ(SimulateDataSystem::FixPriceToCorrect(true, c.price, true), c.up) << c.price << " up";
        EXPECT_EQ(SimulateDataSystem::FixPriceToCorrect(true, c.price, false), c.down) << c.price << " down";
    }
}

TEST_F(PriceTickTest, StepSizesCompareTheFloatPriceWithTheBounds) {
    using engine::Decimal;
    struct Case {
        bool isETF;
        float price;
        bool isPlus;
        Decimal step;
    };
    for (const Case& c : std::vector<Case>{{false, 1000, true, 5},
                                           {false, 1000, false, 1},
                                           {false, 500, false, Decimal::Scaled(5, 1)},
                                           {false, 100, false, Decimal::Scaled(1, 1)},
                                           {false, 50, false, Decimal::Scaled(5, 2)},
                                           {false, 10, false, Decimal::Scaled(1, 2)},
                                           {false, 10, true, Decimal::Scaled(5, 2)},
                                           {true, 50, false, Decimal::Scaled(5, 2)},
                                           {true, 49.99f, true, Decimal::Scaled(1, 2)}})
        EXPECT_EQ(SimulateDataSystem::GetStepPrice(c.isETF, c.price, c.isPlus), c.step)
            << c.isETF << " " << c.price << " " << c.isPlus;
}

TEST_F(PriceTickTest, EveryStepOfAWalkLandsOnTheGrid) {
    float up = 9.5f, down = 1100;
    for (int i = 0; i < 400; ++i) {
        up = SimulateDataSystem::FixPriceToCorrect(false, up, true);
        down = SimulateDataSystem::FixPriceToCorrect(false, down, false);
        ASSERT_TRUE(SimulateDataSystem::CheckPriceIsCorrect(false, up)) << up;
        ASSERT_TRUE(SimulateDataSystem::CheckPriceIsCorrect(false, down)) << down;
    }
    EXPECT_EQ(up, 27.5f);  // 50 ticks of 0.01 to 10, then 350 of 0.05
    EXPECT_EQ(down, 620);  // 20 ticks of 5 to 1000, then 380 of 1
}

TEST_F(PriceTickTest, TheFixedPointFormAgreesWithTheDecimalForm) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> cents(-2000, 600000);
    std::uniform_real_distribution<float> anywhere(-50.0f, 6000.0f);
    std::uniform_int_distribution<uint32_t> bits(0, 0x4F000000);  // every float from 0 to 2^31
    int fixedCount = 0;
    for (int i = 0; i < 60000; ++i) {
        float price;
        switch (i % 3) {
            case 0:
                price = static_cast<float>(cents(rng)) / 100.0f;
                break;
            case 1:
                price = anywhere(rng);
                break;
            default:
                price = std::bit_cast<float>(bits(rng));
                break;
        }
        for (bool isETF : {false, true}) {
            bool onGrid;
            if (price_grid::CheckFixed(isETF, price, onGrid)) {
                ++fixedCount;
                ASSERT_EQ(onGrid, price_grid::CheckDecimal(isETF, price)) << price << " " << isETF;
            }
            for (bool up : {true, false}) {
                float fixed;
                if (price_grid::FixFixed(isETF, price, up, fixed)) {
                    ASSERT_EQ(fixed, price_grid::FixDecimal(isETF, price, up)) << price << " " << isETF << up;
                }
            }
        }
    }
    EXPECT_GT(fixedCount, 60000);  // most prices take the fixed-point form
    float unused;
    bool unusedGrid;
    EXPECT_FALSE(price_grid::FixFixed(false, 1e10f, true, unused));               // beyond it, the decimal form serves
    EXPECT_EQ(SimulateDataSystem::FixPriceToCorrect(false, 1e10f, true), 1e10f);  // 5 is below the float's step there
    EXPECT_FALSE(price_grid::CheckFixed(false, 1e-12f, unusedGrid));
    EXPECT_TRUE(SimulateDataSystem::CheckPriceIsCorrect(false, 0));
    EXPECT_FALSE(SimulateDataSystem::CheckPriceIsCorrect(false, 1e-12f));
}

}  // namespace
