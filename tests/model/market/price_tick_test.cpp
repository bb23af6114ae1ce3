/*
 * Tests the tick rules for stock and fund prices: whether a price lies on its grid, and which
 * price is one step up or down. The first tests pin SimulateDataSystem to tables of expected
 * values. The later ones compare the arithmetic forms in price_grid, where a narrow form may
 * decline a price but must match a wider form to the bit when it takes one. Form puts the variants
 * behind one signature and Disagreement compares two of them at one price. The last test checks
 * that the cents and billionths forms also log the same text.
 */
#include "model/market/simulate_data_system.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/io/paths.h"
#include "framework/logger.h"
#include "model/market/price_grid.h"
#include "model/model_fixture.h"
#include "support/temp_dir.h"

namespace {

class PriceTickTest : public model_tests::ModelTest {};

// Two zeros alone are not enough: "00" fails and "000" passes, so at least one more character is
// needed. A final R is accepted, while K, k or | after 0050 rules the number out.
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

// The tick grows with the price: 0.01 below 10, 0.05 from 10, 0.1 from 50, 0.5 from 100, 1 from
// 500 and 5 from 1000. So 999.5 is off the grid because its band moves by 1, and 1002 because its
// band moves by 5. Values such as 99.9f have no exact binary form and must still count as on the
// grid, which a plain remainder on the float would not give. Zero is on the grid, negative prices
// are not.
TEST_F(PriceTickTest, StockGridAtEveryBand) {
    for (const GridCase& c :
         std::vector<GridCase>{{1005, true},    {1002, false},   {1000, true},    {999, true},     {999.5f, false},
                               {500, true},     {500.5f, false}, {100.5f, true},  {100.2f, false}, {100, true},
                               {99.9f, true},   {99.95f, false}, {50, true},      {50.05f, false}, {10.05f, true},
                               {10.01f, false}, {10, true},      {9.99f, true},   {9.995f, false}, {0.01f, true},
                               {0, true},       {-1, false},     {-0.01f, false}, {4995, true},    {4997, false}})
        EXPECT_EQ(SimulateDataSystem::CheckPriceIsCorrect(false, c.price), c.onGrid) << c.price;
}

// Funds have two bands, 0.01 below 50 and 0.05 from there up, so 150.55 is valid here though a
// stock at that level moves by 0.5.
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

// The price before the step, then the results of one step up and one step down.
struct StepCase {
    float price;
    float up, down;
};

// On a band edge the direction picks the tick: a stock at 50 rises by 0.1 to 50.1 but falls by
// 0.05 to 49.95. Off the grid, a step down ends at the snapped price: 1002 gives 1000, not 999. A
// step up adds the tick to the snapped price, so 1002 gives 1005.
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
        // EXPECT_EQ compares floats exactly, so the result must be the very float the literal
        // rounds to, with no tolerance for drift.
        EXPECT_EQ(SimulateDataSystem::FixPriceToCorrect(false, c.price, true), c.up) << c.price << " up";
        EXPECT_EQ(SimulateDataSystem::FixPriceToCorrect(false, c.price, false), c.down) << c.price << " down";
    }
}

// Unlike a stock, a fund at its band edge uses the upper band's tick in both directions. Off the
// grid it snaps like a stock: 50.07 goes down to 50.05, or up from there to 50.1.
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

// For a stock, a price equal to a bound belongs to the upper band going up and to the lower band
// going down: 1000 gives 5 up and 1 down. Scaled(5, 1) is 0.5 and Scaled(5, 2) is 0.05.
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

// Each result is the next input, so a rounding error in one step would carry into the following
// ones and show up in the grid checks or in the two end values.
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

// The narrower forms against the decimal one (and the cents form against the billionths one, which is
// cheap enough to try on every whole cent).
struct Form {
    const char* name;
    // The return value says whether the form takes this price at all; onGrid holds an answer just
    // when it is true.
    bool (*check)(bool isETF, float price, bool& onGrid);
    // Works the same way: a false return means the price is declined, and fixed must not be read.
    bool (*fix)(bool isETF, float price, bool isPlus, float& fixed);
};

// The decimal functions answer directly, so these wrappers return true for any price, which lets
// the decimal form serve as reference for the whole sample.
bool DecimalCheck(bool isETF, float price, bool& onGrid) {
    onGrid = price_grid::CheckDecimal(isETF, price);
    return true;
}
bool DecimalFix(bool isETF, float price, bool isPlus, float& fixed) {
    fixed = price_grid::FixDecimal(isETF, price, isPlus);
    return true;
}

const Form kCents{"cents", price_grid::CheckCents, price_grid::FixCents};
const Form kBillionths{"billionths", price_grid::CheckFixed, price_grid::FixFixed};
const Form kDecimal{"decimal", DecimalCheck, DecimalFix};

// Where `form` serves the price, the reference must too and give the same answers, to the bit: the
// first difference, or "" when there is none. `served` counts the prices the form takes.
std::string Disagreement(const Form& form, const Form& reference, float price, int& served) {
    auto where = [&](const char* what, bool isETF) {
        // Nine significant digits are enough to identify a float, and the bit pattern shows
        // differences that would be hard to see in decimal.
        return fmt::format("{} vs {} at {:.9g} ({:#x}) fund={} {}", form.name, reference.name, price,
                           std::bit_cast<uint32_t>(price), isETF, what);
    };
    bool counted = false;
    // The price is run as stock and as fund, but counted adds it to served at most once, and just
    // when the check is taken; a served step alone does not count.
    for (bool isETF : {false, true}) {
        bool onGrid, expected;
        if (form.check(isETF, price, onGrid)) {
            if (!counted) ++served;
            counted = true;
            // A price that the form takes and the reference declines is reported as a difference,
            // because the form must not reach further than what it is measured against.
            if (!reference.check(isETF, price, expected)) return where("check not served", isETF);
            if (onGrid != expected) return where("check", isETF);
        }
        for (bool up : {true, false}) {
            float fixed, expectedFixed;
            // Check and step are taken or declined separately, so a declined step is skipped while
            // the other direction is still compared.
            if (!form.fix(isETF, price, up, fixed)) continue;
            if (!reference.fix(isETF, price, up, expectedFixed)) return where("step not served", isETF);
            // Comparing bits also tells 0 from -0, which == would treat as equal.
            if (std::bit_cast<uint32_t>(fixed) != std::bit_cast<uint32_t>(expectedFixed))
                return where(up ? "step up" : "step down", isETF);
        }
    }
    return "";
}

TEST_F(PriceTickTest, TheNarrowFormsAgreeWithTheDecimalForm) {
    std::vector<float> prices;
    // Every band edge, the decades where the 7-digit step changes, and the ends of the narrow forms'
    // ranges: each with its float neighbours and the cents around it, on both signs.
    for (float edge : {0.001f,  0.005f, 0.01f, 0.1f,     1.0f,      5.0f, 10.0f, 50.0f, 100.0f, 500.0f, 1000.0f,
                       5000.0f, 1e4f,   5e4f,  65536.0f, 99999.99f, 1e5f, 1e6f,  1e7f,  1e8f,   1e9f,   9e9f}) {
        for (float sign : {1.0f, -1.0f}) {
            float below = sign * edge, above = sign * edge;
            // Pushes the edge itself and its 39 nearest floats on either side, where a form that
            // rounds differently would first put a price in the wrong band.
            for (int k = 0; k < 40; ++k) {
                prices.push_back(below);
                prices.push_back(above);
                below = std::nextafter(below, -INFINITY);
                above = std::nextafter(above, INFINITY);
            }
            // Offsets in cents become prices here: around 10 they give 9.99, 9.995, 10.005, 10.01,
            // 10.015 and 10.02.
            for (float cents : {-1.0f, -0.5f, 0.5f, 1.0f, 1.5f, 2.0f}) prices.push_back(sign * edge + cents / 100);
        }
    }
    // The fixed seed repeats the run on one standard library; the distributions may produce other
    // values on another, so the counts below are lower limits, not exact numbers.
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> cents(-2000, 600000);
    std::uniform_real_distribution<float> anywhere(-50.0f, 6000.0f);
    // Drawing bit patterns evenly gives each power of two about the same weight, so tiny values
    // come up as often as large ones.
    std::uniform_int_distribution<uint32_t> bits(0, 0x4F000000);  // every float from 0 to 2^31
    for (int i = 0; i < 60000; ++i) {
        // Each source supplies 20000 prices: whole cents from -20 to 6000, arbitrary floats from
        // -50 to 6000, and arbitrary bit patterns.
        switch (i % 3) {
            case 0:
                prices.push_back(static_cast<float>(cents(rng)) / 100.0f);
                break;
            case 1:
                prices.push_back(anywhere(rng));
                break;
            default:
                prices.push_back(std::bit_cast<float>(bits(rng)));
                break;
        }
    }
    int centsServed = 0, billionthsServed = 0;
    for (float price : prices) {
        ASSERT_EQ(Disagreement(kCents, kDecimal, price, centsServed), "");
        ASSERT_EQ(Disagreement(kBillionths, kDecimal, price, billionthsServed), "");
    }
    // Without these limits a form that declined every price would pass the loop, since
    // Disagreement compares just what is served.
    EXPECT_GT(centsServed, 20000);       // the whole cents, and the floats within reach of one
    EXPECT_GT(billionthsServed, 45000);  // all but the tiny and the huge
    float unused;
    bool unusedGrid;
    EXPECT_FALSE(price_grid::FixCents(false, 1e5f, true, unused));                // from 10^5, the billionths serve
    EXPECT_FALSE(price_grid::FixCents(false, 0.015f, true, unused));              // not a whole number of cents
    EXPECT_FALSE(price_grid::FixFixed(false, 1e10f, true, unused));               // beyond it, the decimal form serves
    // Floats near 1e10 are 1024 apart, so adding a tick of 5 rounds back to the same value.
    EXPECT_EQ(SimulateDataSystem::FixPriceToCorrect(false, 1e10f, true), 1e10f);  // 5 is below the float's step there
    EXPECT_FALSE(price_grid::CheckFixed(false, 1e-12f, unusedGrid));
    EXPECT_TRUE(SimulateDataSystem::CheckPriceIsCorrect(false, 0));
    // A tiny positive price must not be rounded to zero, which is on the grid.
    EXPECT_FALSE(SimulateDataSystem::CheckPriceIsCorrect(false, 1e-12f));
}

// Every whole cent below 2000 on both signs (every band edge and a whole cycle of every grid), then a
// stride through the rest of the cents form's range.
TEST_F(PriceTickTest, WholeCentsBelowTenToTheFiveTakeTheCentsForm) {
    int served = 0, tried = 0;
    // Runs from -2000.00 up to just below 100000.00, one cent at a time to 2000.00 and then 101
    // cents at a time. As 101 shares no factor with 500, the stride still meets every remainder of
    // the widest tick, 5.00.
    for (int c = -200'000; c < 10'000'000; c += c < 200'000 ? 1 : 101) {
        ++tried;
        // c stays below 2^24, so the conversion to float is exact and the division yields the
        // float nearest to that cent.
        ASSERT_EQ(Disagreement(kCents, kBillionths, static_cast<float>(c) / 100.0f, served), "");
    }
    // Equal counts prove that no whole cent in the range was declined, which Disagreement would
    // pass over in silence.
    EXPECT_EQ(served, tried);
}

// The logger's switches live in the preference store: a private folder for it.
class PriceLogTest : public PriceTickTest {
protected:
    void SetUp() override {
        PriceTickTest::SetUp();
        // Must come before SetEnabled below, so that the switch is stored in the temporary folder
        // and not in the regular one.
        engine::SetAppDataDir(dir_.path());
        engine::Application::set_isDevelopmentBuild(true);
        Korvane::Logger::SetEnabled(Korvane::Logger::LogType::General, true);
    }
    void TearDown() override {
        PriceTickTest::TearDown();
        // Runs before dir_ is destroyed with the fixture, so the data path is reset while the
        // folder still exists.
        engine::SetAppDataDir(std::nullopt);
    }

private:
    testsupport::TempDir dir_;
};

TEST_F(PriceLogTest, TheCentsFormLogsTheBillionthsFormsLine) {
    // The list mixes prices on and off the grid, and the fund flag can turn the result: 60.15 is
    // off the stock tick of 0.1 but on the fund tick of 0.05.
    for (float price : {5.0f, 5.5f, 10.05f, 10.01f, 60.1f, 60.15f, 600.0f, 600.5f, 50.05f}) {
        for (bool isETF : {false, true}) {
            std::string texts[2];
            for (int i = 0; i < 2; ++i) {
                // Cleared before each check so that Dump holds the text of one form alone.
                log.Clear();
                bool onGrid;
                ASSERT_TRUE((i == 0 ? kCents : kBillionths).check(isETF, price, onGrid)) << price;
                texts[i] = log.Dump();
            }
            // Guards the comparison below, which two empty logs would also satisfy.
            EXPECT_NE(texts[1], "") << price;  // each of these bands logs its check
            EXPECT_EQ(texts[0], texts[1]) << price << " fund=" << isETF;
        }
    }
}

}  // namespace
