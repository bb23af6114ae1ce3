/*
 * Runs tutorials from start to completion against the scripted server and checks the steps handed
 * out, the screen shown, the callback and the bits sent. The fixture adds set 9 with two steps and
 * set 0 with none, and does so before the runtime data is created from the tables. Completing set
 * 9 sets bit 9 in the flag text and posts the whole text to /tutorial/set, where SentBits reads it
 * back.
 */
#include "model/tutorial/tutorial_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/excel/excel_tables.h"
#include "engine/core/scene_object.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "model/server_fixture.h"
#include "support/show_recorder.h"
#include "ui/ui_manager.h"

namespace {

// The target of the completion callback. It counts its calls, and being a component it can be
// destroyed while a callback is still bound to it.
class Opener : public engine::Component {
public:
    void Open() { ++opened; }
    int opened = 0;
};

class TutorialSystemTest : public model_tests::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        auto* steps = Table<Korvane::Excel::TutorialDataTable>();
        steps->Add(11, 9, 1, "a.png", "Tutorial_A");
        steps->Add(12, 9, 2, "b.png", "Tutorial_B");
        auto* sets = Table<Korvane::Excel::TutorialSetTable>();
        sets->Add(9, 0);
        sets->Add(0, 0);  // a set without steps
        data = RuntimeDataSystem::RuntimeDataManager::Instance()->Create<TutorialRuntimeData>(true);
        tutorial = TutorialSystem::Instance();
        tutorial->Init();
        opener = engine::SceneObject::Create("forum button")->AddComponent<Opener>();
    }
    Korvane::Callback<> Open() { return Korvane::Callback<>::Bind(opener, &Opener::Open); }
    std::vector<std::string> SentBits() {
        // Waits first, so that requests still in flight are among those recorded.
        Settle();
        std::vector<std::string> bits;
        for (const auto& r : received())
            if (r.path == "/tutorial/set") bits.push_back(engine::json::TextForm(r.body["bits"]));
        return bits;
    }
    size_t Shown() const { return shows.shown().size(); }

    std::shared_ptr<TutorialRuntimeData> data;
    TutorialSystem* tutorial = nullptr;
    Opener* opener = nullptr;
    testsupport::ShowRecorder shows;
};

TEST_F(TutorialSystemTest, ASetRunsItsStepsAndCompletesOnce) {
    // "A" holds bits 1 and 3. Completing set 9 adds the value 2 in the third digit from the end,
    // which gives the "20A" expected below.
    data->UpdateBitString("A");
    ASSERT_TRUE(tutorial->StartTutorial(9, Open()));
    EXPECT_TRUE(tutorial->IsInTutorial);
    EXPECT_EQ(shows.shown(), (std::vector<Korvane::UIType>{Korvane::UIType::UI_TUTORIAL}));
    // The step starts before the first one, so the first NextTutorial moves to index 0.
    EXPECT_EQ(tutorial->Step, -1);
    EXPECT_EQ(tutorial->NextTutorial().text, "Tutorial_A");
    EXPECT_FALSE(tutorial->IsLastTutorial());
    EXPECT_EQ(tutorial->NextTutorial().text, "Tutorial_B");
    EXPECT_TRUE(tutorial->IsLastTutorial());
    EXPECT_EQ(tutorial->NextTutorial().sn, 0);  // past the end: an empty row
    tutorial->CompleteTutorial();
    tutorial->CompleteTutorial();  // no longer in a tutorial: nothing
    EXPECT_EQ(opener->opened, 1);
    EXPECT_FALSE(tutorial->IsInTutorial);
    EXPECT_FALSE(tutorial->CurTutorialSet);
    EXPECT_EQ(SentBits(), (std::vector<std::string>{"20A"}));  // the untouched digit keeps its case
    EXPECT_TRUE(tutorial->CheckTutorialComplete(9));

    EXPECT_FALSE(tutorial->StartTutorial(9, Open()));  // completed: no pop-up again
    EXPECT_EQ(Shown(), 1u);
    EXPECT_FALSE(tutorial->IsInTutorial);
}

TEST_F(TutorialSystemTest, ASetWithoutStepsEndsWithoutSettingItsBit) {
    // Set 0 has a set row, so it may start, but no step rows, so there is no current set.
    // Completing it runs the callback and sends nothing, which is why it can start again.
    ASSERT_TRUE(tutorial->StartTutorial(0, Open()));
    EXPECT_FALSE(tutorial->CurTutorialSet);
    EXPECT_TRUE(tutorial->IsLastTutorial());
    EXPECT_EQ(tutorial->NextTutorial().sn, 0);
    EXPECT_EQ(tutorial->Step, -1);
    tutorial->CompleteTutorial();
    EXPECT_EQ(opener->opened, 1);
    EXPECT_TRUE(SentBits().empty());
    EXPECT_TRUE(tutorial->StartTutorial(0));  // starts again next time
}

TEST_F(TutorialSystemTest, UnknownSetsNeverStartAndReadAsNotCompleted) {
    data->UpdateBitString("ffff");
    EXPECT_FALSE(tutorial->StartTutorial(5, Open()));
    EXPECT_FALSE(tutorial->CheckTutorialComplete(5));  // its bit is set, but it is no set
    EXPECT_EQ(Shown(), 0u);

    // A start that fails still ends the set that was active, and keeps no callback.
    data->UpdateBitString("");
    ASSERT_TRUE(tutorial->StartTutorial(9, Open()));
    EXPECT_FALSE(tutorial->StartTutorial(5, Open()));
    EXPECT_FALSE(tutorial->IsInTutorial);
    tutorial->CompleteTutorial();
    EXPECT_EQ(opener->opened, 0);

    // Set 9 still has its table rows, but without runtime data it neither starts nor reads as
    // completed.
    RuntimeDataSystem::RuntimeDataManager::Instance()->Clear();
    EXPECT_FALSE(tutorial->StartTutorial(9, Open()));
    EXPECT_FALSE(tutorial->CheckTutorialComplete(9));
}

TEST_F(TutorialSystemTest, ACompletionWhoseScreenIsGoneIsNotRun) {
    ASSERT_TRUE(tutorial->StartTutorial(9, Open()));
    // The callback's target goes with its object, so opener must not be used after this. The bit
    // is still sent: bit 9 in an empty text gives "200".
    engine::DestroyImmediate(opener->gameObject());
    tutorial->CompleteTutorial();
    EXPECT_EQ(SentBits(), (std::vector<std::string>{"200"}));
}

TEST_F(TutorialSystemTest, SendingWritesTheWholeString) {
    // Each call sends the full text as it stands after its change: "1", then "21" with bit 5
    // added, then "0" after the clear.
    data->SendFlag(0, true);
    data->SendFlag(5, true);
    data->DebugClearFlag();
    auto bits = SentBits();
    std::sort(bits.begin(), bits.end());  // separate requests may arrive in any order
    EXPECT_EQ(bits, (std::vector<std::string>{"0", "1", "21"}));
    EXPECT_EQ(data->BitString(), "0");
}

}  // namespace
