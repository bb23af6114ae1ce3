/*
 * Checks the hex text that stores tutorial flags and the step sets built from table rows. Bit b
 * sits in the digit b / 4 places from the end with the value 1 << (b % 4), so the text grows at
 * the front and lower bits keep their place. The tests of the text need no tables; the tests of
 * the sets add their rows first and then build or sort.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/excel/excel_tables.h"
#include "model/model_fixture.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "model/tutorial/tutorial_runtime_data.h"

namespace {

class TutorialBitsTest : public model_tests::ModelTest {};

TEST_F(TutorialBitsTest, BitsReadFromTheLastDigitUp) {
    struct Case {
        const char* bits;
        std::vector<int> set;  // the bits 0..15 that read as set
    };
    // In "2021" the last digit 1 gives bit 0, the 2 before it gives bit 4 + 1 = 5, the 0 gives
    // none and the front 2 gives bit 12 + 1 = 13.
    for (const Case& c : std::vector<Case>{
             {"", {}}, {"A", {1, 3}}, {"a", {1, 3}}, {"21", {0, 5}}, {"2021", {0, 5, 13}}, {"F0", {4, 5, 6, 7}}}) {
        std::vector<int> set;
        for (int b = 0; b < 16; ++b)
            if (TutorialRuntimeData::ReadBit(c.bits, b)) set.push_back(b);
        EXPECT_EQ(set, c.set) << c.bits;
    }
    // A negative bit reads as not set, even where all four bits of the digit are.
    EXPECT_FALSE(TutorialRuntimeData::ReadBit("F", -1));
}

TEST_F(TutorialBitsTest, WritingExtendsTheFrontAndTouchesOneDigit) {
    struct Step {
        int bit;
        bool set;
        const char* after;
    };
    std::string bits;
    // The steps share one string, so each starts from the result before it. Bit 15 adds 8 to the
    // front 2 and gives a lower case "a". Bit 20 needs six digits, so even clearing it pads the
    // text with zeros.
    for (const Step& s : std::vector<Step>{{0, true, "1"},
                                           {5, true, "21"},
                                           {13, true, "2021"},
                                           {0, false, "2020"},
                                           {0, false, "2020"},
                                           {15, true, "a020"},
                                           {20, false, "00a020"}}) {
        TutorialRuntimeData::WriteBit(bits, s.bit, s.set);
        EXPECT_EQ(bits, s.after) << s.bit;
    }
    std::string upper = "A";
    TutorialRuntimeData::WriteBit(upper, 9, true);
    EXPECT_EQ(upper, "20A");  // the untouched digit keeps its case
    TutorialRuntimeData::WriteBit(upper, -2, true);
    EXPECT_EQ(upper, "20A");
}

TEST_F(TutorialBitsTest, ANonHexDigitReadsAsZeroAndIsReplacedWhenWritten) {
    EXPECT_FALSE(TutorialRuntimeData::ReadBit("z1", 4));
    EXPECT_TRUE(TutorialRuntimeData::ReadBit("z1", 0));
    // Only the read of bit 4 meets the "z"; bit 0 lies in the "1", hence a single warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    std::string bits = "z1";
    TutorialRuntimeData::WriteBit(bits, 5, true);
    EXPECT_EQ(bits, "21");
    bits = "-";
    // Clearing a bit also replaces the unreadable digit, here with 0.
    TutorialRuntimeData::WriteBit(bits, 1, false);
    EXPECT_EQ(bits, "0");
}

TEST_F(TutorialBitsTest, SetsAreBuiltFromTheStepRowsInTableOrder) {
    auto* steps = Table<Korvane::Excel::TutorialDataTable>();
    steps->Add(101, 1, 2, "a.png", "t1");
    steps->Add(102, 1, 1, "b.png", "t2");
    steps->Add(201, 2, 1, "", "t3");
    steps->Add(103, 1, 3, "", "t4");
    auto* sets = Table<Korvane::Excel::TutorialSetTable>();
    sets->Add(1, 0);
    sets->Add(3, 0);
    auto data = RuntimeDataSystem::RuntimeDataManager::Instance()->Create<TutorialRuntimeData>(true);
    auto one = data->Get<TutorialRuntimeData::TutorialSetRuntimeInfo>(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->NID, 1);
    EXPECT_EQ(one->sets, (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(one->GetStep(0), 101);
    EXPECT_EQ(one->GetStep(3), -1);
    EXPECT_EQ(one->GetStep(-1), -1);
    EXPECT_FALSE(one->IsLastStep(1));
    EXPECT_TRUE(one->IsLastStep(2));
    EXPECT_FALSE(one->IsSetComplete(-1));
    EXPECT_TRUE(one->IsSetComplete(5));
    // Building kept the order of the rows; Sort goes by their third column, where 102 has 1, 101
    // has 2 and 103 has 3.
    one->Sort();
    EXPECT_EQ(one->sets, (std::vector<int32_t>{102, 101, 103}));
    EXPECT_EQ(data->Get<TutorialRuntimeData::TutorialSetRuntimeInfo>(2)->sets, (std::vector<int32_t>{201}));

    EXPECT_TRUE(TutorialRuntimeData::CheckSetValid(3));   // a set without steps
    EXPECT_FALSE(TutorialRuntimeData::CheckSetValid(2));  // steps without a set row

    // "2" is bit 1 alone. Clearing it leaves the digit "0", not an empty text.
    data->UpdateBitString("2");
    EXPECT_TRUE(data->GetBitFlag(1));
    data->SetBitFlag(1, false);
    EXPECT_EQ(data->BitString(), "0");
}

// Steps without a table row go after those with one, each group in its own order: a strict weak order
// for the sort, whatever the mix.
TEST_F(TutorialBitsTest, StepsWithoutARowSortAfterTheOthers) {
    auto* steps = Table<Korvane::Excel::TutorialDataTable>();
    steps->Add(5, 1, 3, "", "");
    steps->Add(6, 1, 1, "", "");
    steps->Add(7, 1, 2, "", "");
    struct Case {
        std::vector<int32_t> steps, sorted;
    };
    // 98 and 99 have no row. The pair {99, 98} stays as given, which shows that such steps are not
    // sorted by number.
    const Case cases[] = {
        {{5, 99, 6}, {6, 5, 99}},
        {{98, 5, 99, 7, 6}, {6, 7, 5, 98, 99}},
        {{99, 98}, {99, 98}},
        {{7, 6, 5}, {6, 7, 5}},
    };
    for (const Case& c : cases) {
        TutorialRuntimeData::TutorialSetRuntimeInfo set(1);
        set.sets = c.steps;
        set.Sort();
        EXPECT_EQ(set.sets, c.sorted) << ::testing::PrintToString(c.steps);
    }
}

}  // namespace
