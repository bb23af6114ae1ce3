/*
 * Checks the collector that stores timed log entries and later prints, removes or saves them.
 * Entries are selected by type, time window and the enable flag of their type; printing takes the
 * selected ones out, while saving leaves them in place. Times come from the engine clock, so the
 * tests run a set number of frames to get exact texts. The collector is a global service, and what
 * it remembers about its file has to outlast a single instance.
 */
#include "framework/log_collector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/time.h"
#include "framework_state_fixture.h"

namespace {

using Korvane::LogCollector;
using LT = LogCollector::LogType;

class LogCollectorTest : public framework_tests::FrameworkTest {
protected:
    // The base fixture goes first, because the collector must be created in the fresh engine and
    // with the fresh data folder.
    void SetUp() override {
        FrameworkTest::SetUp();
        lc = LogCollector::Instance();
        ASSERT_NE(lc, nullptr);
    }
    // Opens the file anew each time, so it sees what the latest save wrote. Binary mode keeps line
    // ends as they are stored, and a missing file reads as empty text.
    std::string FileText() const {
        std::ifstream in(lc->LOG_FILE_FULL_PATH(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    LogCollector* lc = nullptr;
};

TEST_F(LogCollectorTest, IsAGlobalServiceOnTheKillListWithItsFileInTheDataFolder) {
    EXPECT_TRUE(LogCollector::IsEnable());
    EXPECT_EQ(lc->gameObject()->name(), "(singleton[0]) LogCollector");
    EXPECT_TRUE(lc->gameObject()->scene()->isPersistent());
    // Being on this list is what gets the collector destroyed at a game reset, although its object
    // lives in the persistent scene and so survives scene loads.
    EXPECT_EQ(Korvane::killWhenResetList().size(), 1u);
    EXPECT_EQ(lc->LOG_FILE_FULL_PATH(), dataDir().string() + "/LogCollector.txt");
}

TEST_F(LogCollectorTest, EntriesAndTheirLines) {
    Frame(30);  // 0.5 s
    lc->AddLog(LT::MEMORY, "m", "STAGE_HUB");
    lc->AddLog("plain", "");
    ASSERT_EQ(lc->Logs().size(), 2u);
    const auto& e = lc->Logs()[0];
    // The brackets belong to the stored title and are added only when there is one. An entry
    // without a title keeps the separating space, hence the leading blank in " plain".
    EXPECT_EQ(e.msgTitle, "[STAGE_HUB]");
    EXPECT_EQ(e.time, engine::Time::realtimeSinceStartup());
    EXPECT_EQ(LogCollector::PlainLine(e), "[STAGE_HUB] m, log at 0.5");
    EXPECT_EQ(LogCollector::ColouredLine(e), "<color=green>[STAGE_HUB] m, log at 0.5</color>");
    EXPECT_EQ(lc->Logs()[1].msgTitle, "");
    EXPECT_EQ(lc->Logs()[1].type, LT::COMMON);
    EXPECT_EQ(LogCollector::PlainLine(lc->Logs()[1]), " plain, log at 0.5");
    // A float's default text: 7 significant digits.
    EXPECT_EQ(LogCollector::PlainLine({0.016666668f, LT::COMMON, "", "x"}), " x, log at 0.01666667");
}

TEST_F(LogCollectorTest, PrintRemovesEchoesAndReturnsTheColouredTrace) {
    lc->AddLog(LT::STAGE, "s", "T");
    lc->AddLog(LT::FILE_SIZE, "f");
    // Clears the captured log so that the count below covers only what Print echoes: the top line,
    // two entries and the bottom line.
    log.Clear();
    const std::string trace = lc->Print();
    const std::string expected = std::string(LogCollector::TRACELOG_TOP_C) + "\n" +
                                 "<color=aqua>[T] s, log at 0</color>\n" + "<color=lime> f, log at 0</color>\n" +
                                 std::string(LogCollector::TRACELOG_BOTTOM_C) + "\n";
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(lc->LastTrace(), expected);
    ASSERT_EQ(log.entries().size(), 4u);
    EXPECT_EQ(log.entries()[0].text, LogCollector::TRACELOG_TOP);
    EXPECT_EQ(log.entries()[1].text, "<color=aqua>[T] s, log at 0</color>");
    EXPECT_EQ(log.entries()[3].text, LogCollector::TRACELOG_BOTTOM);
    EXPECT_EQ(LogCollector::TRACELOG_BOTTOM.size(), 77u);
    EXPECT_TRUE(lc->Logs().empty());
    // The first call took the entries out, so this one has nothing to select: it returns empty
    // text and echoes not even the top and bottom lines.
    EXPECT_EQ(lc->Print(), "");
    EXPECT_EQ(log.entries().size(), 4u);
}

TEST_F(LogCollectorTest, SelectionByTypesTimeAndEnableFlags) {
    lc->AddLog(LT::COMMON, "c0");
    Frame(60);
    lc->AddLog(LT::STAGE, "s1");
    lc->AddLog(LT::MEMORY, "m1");
    Frame(60);
    lc->AddLog(LT::COMMON, "c2");

    // Given only a type list, an empty list selects nothing, so all entries stay. RemoveLog with a
    // time window treats an empty list differently, as shown below.
    EXPECT_EQ(lc->Print(std::span<const LT>()), "");
    const LT memory[] = {LT::MEMORY};
    lc->SetLogTypeEnable(LT::COMMON, false);
    EXPECT_FALSE(lc->GetLogTypeEnable(LT::COMMON));
    // 9 is no defined type: it reads as disabled, and trying to enable it changes nothing.
    EXPECT_FALSE(lc->GetLogTypeEnable(static_cast<LT>(9)));
    lc->SetLogTypeEnable(static_cast<LT>(9), true);
    EXPECT_FALSE(lc->GetLogTypeEnable(static_cast<LT>(9)));

    // Disabled entries are still collected but never selected.
    lc->AddLog(LT::COMMON, "c3");
    EXPECT_EQ(lc->Logs().size(), 5u);
    // With a window, an empty list stands for every enabled type. That removes s1 and m1, while
    // the three COMMON entries stay because their type is off at this point.
    lc->RemoveLog(0.0f, 1000000000.0f, std::span<const LT>());
    ASSERT_EQ(lc->Logs().size(), 3u);
    EXPECT_EQ(lc->Logs()[0].msg, "c0");
    EXPECT_EQ(lc->Logs()[1].msg, "c2");
    EXPECT_EQ(lc->Logs()[2].msg, "c3");

    lc->SetLogTypeEnable(LT::COMMON, true);
    lc->AddLog(LT::MEMORY, "m2");
    const std::string trace = lc->Print(0.5f, 1.5f, std::span<const LT>());
    EXPECT_EQ(trace, "");  // nothing was logged in that window any more
    // c2, c3 and m2 were all logged at 2 s and fall in this window, so the type list alone picks
    // out m2. Printing removes it, which leaves the three COMMON entries.
    const std::string late = lc->Print(1.5f, 3.0f, memory);
    EXPECT_NE(late.find("m2"), std::string::npos);
    EXPECT_EQ(late.find("c2"), std::string::npos);
    EXPECT_EQ(lc->Logs().size(), 3u);
    // COMMON is enabled again by now, so naming all types clears the rest.
    lc->RemoveLog(std::span<const LT>(engine::EnumValues<LT>()));
    EXPECT_TRUE(lc->Logs().empty());
}

TEST_F(LogCollectorTest, SaveTruncatesOnceThenAppendsAndKeepsTheEntries) {
    {
        std::ofstream old(lc->LOG_FILE_FULL_PATH());
        old << "from an earlier run\n";
    }
    lc->Save();  // nothing selected: the old file stays as it is
    EXPECT_EQ(FileText(), "from an earlier run\n");
    lc->AddLog(LT::STAGE, "a", "X");
    lc->Save();
    const std::string one = std::string(LogCollector::TRACELOG_TOP) + "\n[X] a, log at 0\n" +
                            std::string(LogCollector::TRACELOG_BOTTOM) + "\n";
    EXPECT_EQ(FileText(), one);
    // Saving does not remove entries, so the same block is written again. The earlier run's text
    // went with the first save, and this one appends.
    lc->Save();
    EXPECT_EQ(FileText(), one + one);
    EXPECT_EQ(lc->Logs().size(), 1u);
}

TEST_F(LogCollectorTest, OnlyTheFirstSaveOfTheRunTruncatesEvenAcrossAGameReset) {
    {
        std::ofstream old(lc->LOG_FILE_FULL_PATH());
        old << "from an earlier run\n";
    }
    lc->AddLog(LT::STAGE, "a", "X");
    lc->Save();
    const std::string one = std::string(LogCollector::TRACELOG_TOP) + "\n[X] a, log at 0\n" +
                            std::string(LogCollector::TRACELOG_BOTTOM) + "\n";
    ASSERT_EQ(FileText(), one);

    // The reset stage destroys the services on the kill list; the next use makes a new collector.
    for (const auto& go : Korvane::killWhenResetList()) engine::Destroy(go);
    // The list is emptied after its objects are marked for destruction, and a frame then lets them
    // go. Only after that does asking for the instance make a new collector instead of finding the
    // old one.
    Korvane::killWhenResetList().clear();
    Frame();
    ASSERT_FALSE(LogCollector::CheckHasInstance());
    lc = LogCollector::Instance();
    ASSERT_NE(lc, nullptr);
    lc->AddLog(LT::STAGE, "b", "Y");
    lc->Save();
    // One frame of 1/60 s has passed, hence the time. The first block is still in the file, so the
    // note that this run has already truncated it does not live in the destroyed collector.
    const std::string two = std::string(LogCollector::TRACELOG_TOP) + "\n[Y] b, log at 0.01666667\n" +
                            std::string(LogCollector::TRACELOG_BOTTOM) + "\n";
    EXPECT_EQ(FileText(), one + two);
}

TEST_F(LogCollectorTest, AFailedWriteIsLoggedAndTheEntriesStay) {
    // Opening a folder for writing fails, which brings about the write error without touching
    // permissions.
    std::filesystem::create_directories(lc->LOG_FILE_FULL_PATH());  // a folder where the file should be
    lc->AddLog(LT::COMMON, "kept");
    lc->Save();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LogCollector could not write"));
    EXPECT_EQ(lc->Logs().size(), 1u);
}

TEST_F(LogCollectorTest, FrameMarkers) {
    Frame(2);
    const int start = lc->FrameCount();
    lc->StartLogFrame();
    Frame(3);
    lc->StopLogFrame();
    Frame(2);
    ASSERT_EQ(lc->Logs().size(), 4u);
    // Three frames between start and stop give four markers, from the starting frame number to
    // that number plus 3. The two frames after the stop add none.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lc->Logs()[i].msg, "Log Frame - " + std::to_string(start + i));
        EXPECT_EQ(lc->Logs()[i].msgTitle, "[AutoLogFrame]");
        EXPECT_EQ(lc->Logs()[i].type, LT::COMMON);
    }
}

}  // namespace
