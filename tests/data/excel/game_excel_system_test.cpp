/*
 * Drives the table loader from its list of entries to the bound accessors. Init starts a routine
 * that sends requests in batches spread over frames, and LoadOneFileDone takes the answers,
 * registers the tables and counts them until the total is reached. Most tests replace the request
 * function, so they decide when and with what object a request is answered. The last one runs the
 * real path through the resource centre. The state is shared by the process, so the fixture resets
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <thread>

#include "data/excel/excel_asset.h"
#include "data/excel/excel_tables.h"
#include "data/excel/game_excel_system.h"
#include "data/settings/builtin_json.h"
#include "data/settings/path_config.h"
#include "data/typed_data_assets.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/routine/scheduler.h"
#include "resources/center/resource_center.h"

using namespace Korvane;

namespace {

class TableLoader : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // The accessor's binding is held by the class and not by the registry, so it is dropped
        // here by name.
        Excel::HolidayTable::Destroy();
        loader = GameExcelSystem::Instance();
        // Requests are noted with the current frame instead of being loaded. That makes the pacing
        // visible and leaves the answers to the test.
        loader->SetRequestFn([this](const std::string& resource, const std::string& entry) {
            requests.push_back({resource, entry, frame});
        });
    }
    void TearDown() override {
        SetBuiltInJsonLoader(nullptr);
        Excel::HolidayTable::Destroy();
        engine::Engine::Reset();
    }

    // The config is copied into the reader, so the pointer it returns stays valid for as long as
    // the reader is installed. Any name but "PathConfig" gets null.
    void List(std::vector<std::string> entries) {
        engine::Json config{{"$type", "Korvane.PathConfig"}, {"excelList", entries}};
        SetBuiltInJsonLoader([config](const std::string& name) -> const engine::Json* {
            return name == "PathConfig" ? &config : nullptr;
        });
    }
    // Runs frames until the loading routine has ended.
    void RunRoutine() {
        // Requests sent inside init carry frame 0. The counter goes up before a frame runs, so the
        // first frame after init is 1. The bound of 10 keeps a routine that does not end from
        // hanging the test.
        for (int i = 0; i < 10 && engine::Scheduler::Global().RunningCount() > 0; ++i) {
            ++frame;
            engine::Engine::RunFrames(1);
        }
    }
    // Answers every request with a fresh table of its class, in request order.
    void CompleteAll() {
        for (auto& r : requests) Complete(r.entry);
    }
    void Complete(const std::string& entry) {
        auto table = Excel::CreateTable("Korvane.Excel." + entry);
        Done(table.get(), entry);
        // The registry just refers to the table, so the fixture keeps it alive. The members go
        // after TearDown, so the tables are still there when the engine is reset.
        owned.push_back(std::move(table));
    }

    // The entry name travels twice: in the resource path, which shows up in the error text, and as
    // user data, as it would come back with a request.
    void Done(engine::Object* obj, const std::string& entry) {
        loader->LoadOneFileDone(obj, "StaticData/" + entry, nullptr, {std::any(entry)});
    }

    struct Request {
        std::string resource, entry;
        int frame;
    };
    GameExcelSystem* loader = nullptr;
    std::vector<Request> requests;
    std::vector<std::unique_ptr<Excel::BaseExcel<>>> owned;
    int frame = 0;
    engine::CaptureLog log;
};

// Starts over at the front when the names run out: with 21 names, index 21 is the first name
// again. The list must not be empty, because its size is the divisor.
std::vector<std::string> Repeat(const std::vector<std::string>& names, size_t n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i) out.push_back(names[i % names.size()]);
    return out;
}

}  // namespace

// The routine pauses after each index that divides by 20, and 0 is one of them. So index 0 goes
// out at once, 1 to 20 go in frame 1, and frame 2 finds nothing left and ends.
TEST_F(TableLoader, RequestsOneThenTwentyAFrame) {
    List(Excel::TableClassNames());
    int done = 0;
    std::vector<std::pair<int, int>> progress;
    loader->init(Callback<>::Make(
                     nullptr, [&] { ++done; }, 1),
                 Callback<int, int>::Make(
                     nullptr, [&](int n, int total) { progress.emplace_back(n, total); }, 2));
    RunRoutine();
    ASSERT_EQ(requests.size(), 21u);
    EXPECT_EQ(requests[0].frame, 0);
    EXPECT_EQ(requests[0].resource, "StaticData/AcctUISettingTable");
    EXPECT_EQ(requests[1].frame, 1);
    EXPECT_EQ(requests[20].frame, 1);
    EXPECT_EQ(frame, 2);  // the routine ends in its third frame

    // Completion order does not matter.
    for (size_t i = requests.size(); i-- > 0;) Complete(requests[i].entry);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(loader->isAllDone);
    // Progress comes for counts 1 to 20. The 21st table is told through the done callback alone,
    // so a progress bar does not see 21 of 21.
    ASSERT_EQ(progress.size(), 20u);
    EXPECT_EQ(progress.front(), std::make_pair(1, 21));
    EXPECT_EQ(progress.back(), std::make_pair(20, 21));
}

TEST_F(TableLoader, PausesAfterEveryTwentiethIndex) {
    // 41 entries (some listed twice): pauses after indexes 0, 20 and 40.
    List(Repeat(Excel::TableClassNames(), 41));
    loader->init({});
    RunRoutine();
    ASSERT_EQ(requests.size(), 41u);
    EXPECT_EQ(requests[0].frame, 0);
    EXPECT_EQ(requests[20].frame, 1);
    EXPECT_EQ(requests[21].frame, 2);
    EXPECT_EQ(requests[40].frame, 2);
    EXPECT_EQ(frame, 3);
}

TEST_F(TableLoader, EntryNamingNoClassIsSkippedWithoutPause) {
    auto list = Repeat(Excel::TableClassNames(), 22);
    // Index 20 is where a pause would fall. An entry that names no class is passed over before
    // that pause, so index 21 still goes out in frame 1.
    list[20] = "NoSuchTable";
    List(list);
    loader->init({});
    RunRoutine();
    ASSERT_EQ(requests.size(), 21u);
    EXPECT_EQ(requests[19].frame, 1);      // index 19
    EXPECT_EQ(requests[20].frame, 1);      // index 21, same frame
    EXPECT_EQ(loader->totalReadCont, 22);  // still counted, so completion never comes
}

// The second answer is refused by the registry with an error but still counted. The count
// therefore reaches 2 of 2 and the loader finishes with one table held.
TEST_F(TableLoader, TwiceListedTableStillCompletes) {
    List({"HolidayTable", "HolidayTable"});
    int done = 0;
    loader->init(Callback<>::Make(
        nullptr, [&] { ++done; }, 1));
    RunRoutine();
    CompleteAll();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load excel file twice : HolidayTable"));
    EXPECT_EQ(loader->excelDic.size(), 1u);
}

TEST_F(TableLoader, FailedLoadIsNeitherRegisteredNorCounted) {
    List({"HolidayTable"});
    int done = 0;
    loader->init(Callback<>::Make(
        nullptr, [&] { ++done; }, 1));
    // A null object stands for a load that failed. No frame has to run first, since a single entry
    // is requested inside init. The count stays at 0 of 1, so done is not called.
    Done(nullptr, "HolidayTable");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load excel file failed : StaticData/HolidayTable"));
    EXPECT_EQ(loader->count, 0);
    EXPECT_EQ(done, 0);
}

TEST_F(TableLoader, InitAfterCompletionAnswersAtOnce) {
    List({"HolidayTable"});
    loader->init({});
    CompleteAll();
    ASSERT_TRUE(loader->isAllDone);
    // Emptied so that the check below proves that the second init asks for nothing. It calls done
    // before it returns, with no frame run in between.
    requests.clear();
    int done = 0;
    log.Clear();
    loader->init(Callback<>::Make(
        nullptr, [&] { ++done; }, 1));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TableLoader, AccessorBindsOnceTheTableIsRegistered) {
    List({"HolidayTable"});
    EXPECT_EQ(Excel::HolidayTable::instance(), nullptr);
    // Asked twice on purpose: a miss is not remembered, so both calls search the registry and log.
    // That is what lets a later call bind.
    EXPECT_EQ(Excel::HolidayTable::instance(), nullptr);
    EXPECT_EQ(log.Count("HolidayTable can not find in GameExcelSystem"), 2u);

    loader->init({});
    CompleteAll();
    auto* bound = Excel::HolidayTable::instance();
    ASSERT_NE(bound, nullptr);
    log.Clear();
    loader->DeleteData();
    EXPECT_EQ(Excel::HolidayTable::instance(), bound);  // the binding outlives the registry
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // Dropping the binding sends the next call back to the registry, which DeleteData has emptied,
    // so the miss is logged again.
    Excel::HolidayTable::Destroy();
    EXPECT_EQ(Excel::HolidayTable::instance(), nullptr);
    EXPECT_TRUE(log.Contains("HolidayTable can not find in GameExcelSystem"));
}

TEST_F(TableLoader, RegistryEntryOfAnotherClassDoesNotBind) {
    List({"HolidayTable"});
    loader->init({});
    auto wrong = std::make_unique<Excel::AvatarTable>();
    // The name matches but the object is an AvatarTable. The accessor checks the class as well and
    // gives null rather than a table of the wrong type.
    Done(wrong.get(), "HolidayTable");
    EXPECT_EQ(Excel::HolidayTable::instance(), nullptr);
}

// Here the answer is a raw data asset, and the loader has to read the table out of it. Such a
// table lives as long as its asset, unlike the ones the fixture owns.
TEST_F(TableLoader, TablesAreReadFromLoadedDataAssetsAndGoWithThem) {
    List({"HolidayTable"});
    loader->init({});
    engine::AssetStore& store = engine::AssetStore::Shared();
    engine::Asset* asset = store.Load("ResourcesAB/StaticData/HolidayTable", engine::AssetKind::Data);
    ASSERT_NE(asset, nullptr);
    Done(asset, "HolidayTable");
    ASSERT_TRUE(loader->isAllDone);
    Excel::HolidayTable* table = Excel::HolidayTable::instance();
    ASSERT_NE(table, nullptr);
    Excel::HolidayDef row;
    EXPECT_TRUE(table->TryGetValue("20250128", row));

    // No DeleteData is called: unloading the asset alone makes the binding and the registry entry
    // give null.
    store.Unload(asset);
    EXPECT_EQ(Excel::HolidayTable::instance(), nullptr);  // its asset is gone
    EXPECT_EQ(loader->GetDic("HolidayTable"), nullptr);
    EXPECT_EQ(Korvane::TypedDataAssetCount(), 0u);
}

TEST_F(TableLoader, MalformedTableAssetCountsAsAFailedLoad) {
    List({"HolidayTable"});
    loader->init({});
    engine::AssetStore& store = engine::AssetStore::Shared();
    // A text table loads well as a data asset but holds no design table. It must end like a null
    // object, with the same error and without being counted.
    engine::Asset* text = store.Load("TextTable/Localization_Global", engine::AssetKind::Data);
    ASSERT_NE(text, nullptr);
    Done(text, "HolidayTable");
    EXPECT_EQ(loader->count, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load excel file failed : StaticData/HolidayTable"));
    store.Unload(text);
}

TEST_F(TableLoader, LoadsEveryShippedTableThroughTheResourceCentre) {
    SetBuiltInJsonLoader(nullptr);  // the shipped path configuration
    // Null puts the loader back on its own requests, which go through the resource centre started
    // on the next line.
    loader->SetRequestFn(nullptr);
    ResourceCenter::Instance()->Init();
    bool done = false;
    loader->init(Callback<>::Make(
        nullptr, [&] { done = true; }, 1));
    // Background loads finish on a worker thread: give them real time, within a bound.
    for (int i = 0; i < 5000 && !done; ++i) {
        // Finished loads are taken up while frames run, so the loop must run frames and not just
        // sleep. With its 1 ms sleeps it gives up after some five seconds at the earliest.
        engine::Engine::RunFrames(1);
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done) << loader->count << " " << log.Dump();
    EXPECT_EQ(loader->resourceItemList.size(), 21u);
    EXPECT_NE(Excel::HolidayTable::instance(), nullptr);
    EXPECT_NE(Excel::GameSettingTable::instance(), nullptr);
    // Read from the shipped data, so this number has to change together with that table.
    EXPECT_EQ(Excel::GameSettingTable::instance()->dealFee, 1425);
    EXPECT_NE(Excel::WeekRewardsTable::instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();

    // Letting go of the resource items unloads the assets, and the tables go with them. That is
    // why the accessors miss below, although a binding outlives the registry when its table stays
    // alive.
    loader->DeleteData();
    EXPECT_TRUE(loader->resourceItemList.empty());
    EXPECT_FALSE(loader->isAllDone);
    // Every table went with its asset: bound accessors and the registry miss at once.
    for (const std::string& name : Excel::TableClassNames()) EXPECT_EQ(loader->GetDic(name), nullptr) << name;
    EXPECT_EQ(Excel::HolidayTable::instance(), nullptr);
    EXPECT_EQ(Excel::GameSettingTable::instance(), nullptr);
    EXPECT_EQ(Excel::WeekRewardsTable::instance(), nullptr);
}
