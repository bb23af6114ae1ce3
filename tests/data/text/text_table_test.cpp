/*
 * Tests the text table from stored form to finished string: reading and writing tables, the order
 * in which sources are searched, the expansion of $id$ references and {n} arguments, and the
 * loading of files. TextTable is reached through static calls, so the fixture resets the engine
 * around each test. Most tests hand over tables by hand as if a load had completed; the later ones
 * go through the resource centre and the asset store. Loading tests set their loader or settings
 * before Init, which starts the requests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/memory_preference_store.h"
#include "data/player_preference.h"
#include "data/settings/builtin_json.h"
#include "data/settings/game_settings.h"
#include "data/text/text_id_converter.h"
#include "data/text/text_table.h"
#include "data/text/text_table_data.h"
#include "data/text/text_table_json.h"
#include "data/typed_data_assets.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "resources/center/resource_center.h"

using namespace Korvane;

namespace {

// Builds the two parallel lists, where key i belongs to text i. OnAfterDeserialize must come after
// both are filled, since it works on the complete lists and also renames duplicate keys.
std::unique_ptr<TextTableData> MakeTable(std::vector<std::pair<std::string, std::string>> entries) {
    auto t = std::make_unique<TextTableData>();
    for (auto& [k, v] : entries) {
        t->key.push_back(k);
        t->text.push_back(v);
    }
    t->OnAfterDeserialize();
    return t;
}

class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override {
        // The loaders capture test locals by reference, and those are gone by now, so both are
        // removed before the engine is reset. The tables are members and outlive this function.
        TextTable::SetFileLoader(nullptr);
        SetBuiltInJsonLoader(nullptr);
        engine::Engine::Reset();
    }
    // Plays the part of a finished file load; no request is needed before it. TextTable gets a raw
    // pointer, so the fixture keeps ownership and the table stays alive until the test object is
    // destroyed.
    TextTableData* Load(const std::string& name, std::vector<std::pair<std::string, std::string>> entries) {
        tables.push_back(MakeTable(std::move(entries)));
        TextTable::LoadTextTableDone(tables.back().get(), name);
        return tables.back().get();
    }
    // Game settings with these text-table prefixes (before anything has read the settings).
    static void Prefixes(std::vector<std::string> prefixes) {
        engine::Json settings{{"$type", "Korvane.GameSettings"}, {"textTableSettings", {{"initLoading", prefixes}}}};
        // The settings are captured by value and the returned pointer refers to that copy, so it
        // is valid only as long as the loader itself is kept.
        SetBuiltInJsonLoader([settings](const std::string& name) -> const engine::Json* {
            return name == "GameSettings" ? &settings : nullptr;
        });
    }
    std::vector<std::unique_ptr<TextTableData>> tables;
    testing_support::ScopedMemoryPreferences prefs;
};

}  // namespace

using TextTableLookup = TextTableTest;
using TextTableLoading = TextTableTest;

// A name between two dollars is replaced by its text. If it can't be resolved, the opening dollar
// and the name stay and the closing dollar is dropped: "a $5 or $6" takes "5 or " as a name and
// gives "a $5 or 6". In the same way "$$10" holds an empty name and gives "$10". A lone dollar has
// no partner and is left as it is. For P, the text "p$Q$" brings in "q$P$", where P is already
// being expanded, so the result is "pq$P".
TEST_F(TextTableLookup, MarkupAndArguments) {
    Load("TextTable/Localization_Japanese", {{"A", "x"},
                                             {"B", "y"},
                                             {"Price", "Price $$10"},
                                             {"Both", "$A$ and $B$"},
                                             {"Missing", "$Missing$"},
                                             {"End", "end$"},
                                             {"Dollar", "x $5"},
                                             {"TwoDollars", "a $5 or $6"},
                                             {"Nested", "[$Both$]"},
                                             {"Lines", "one\\ntwo"},
                                             {"Pair", "{0}/{1}"},
                                             {"Chain", "{0}{1}"},
                                             {"Self", "loop $Self$"},
                                             {"P", "p$Q$"},
                                             {"Q", "q$P$"}});
    struct Case {
        std::string id;
        std::vector<std::string> args;
        std::string expected;
    };
    // Arguments are put in one index at a time over the whole string. For Chain, "{0}{1}" first
    // becomes "{1}{1}" and then "zz", so an argument that looks like a placeholder is itself
    // replaced. A placeholder without an argument stays.
    const Case cases[] = {
        {"Price", {}, "Price $10"},
        {"Both", {}, "x and y"},
        {"Missing", {}, "$Missing"},
        {"End", {}, "end$"},
        {"Dollar", {}, "x $5"},
        {"TwoDollars", {}, "a $5 or 6"},
        {"Nested", {}, "[x and y]"},
        {"Lines", {}, "one\ntwo"},
        {"one\\ntwo", {}, "one\\ntwo"},  // an id that is not found keeps its backslash
        {"Hello", {"a"}, "Hello"},
        {"Pair", {"x", "y"}, "x/y"},
        {"Pair", {"x"}, "x/{1}"},
        {"Chain", {"{1}", "z"}, "zz"},  // one placeholder after the other
        {"{0}!", {"hi"}, "hi!"},        // arguments also apply to an id that is not found
        {"Self", {}, "loop $Self"},     // a text referring to itself stays unresolved there
        {"P", {}, "pq$P"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        std::string got = c.args.empty() ? TextTable::GetText(c.id) : TextTable::GetText(c.id, c.args);
        EXPECT_EQ(got, c.expected) << "id " << c.id;
    }
}

TEST_F(TextTableLookup, SourcesInOrder) {
    // The global file is completed before the language file, so its "Id" wins. Completion order
    // decides here, not the kind of file.
    Load("TextTable/Localization_Global", {{"Id", "global"}, {"OnlyGlobal", "g"}});
    Load("TextTable/Localization_Japanese", {{"Id", "language"}});
    auto inBuild = MakeTable({{"Id", "built in"}, {"OnlyInBuild", "b"}});
    TextTable::AddInBuildTable("TextTable/Localization_Japanese", inBuild.get());

    EXPECT_EQ(TextTable::GetText("Id"), "global");  // the first completed load wins
    // Built-in tables are searched after the loaded ones, so they only fill gaps.
    EXPECT_EQ(TextTable::GetText("OnlyInBuild"), "b");
    TextTable::AddOverrideString("Id", "override");
    EXPECT_EQ(TextTable::GetText("Id"), "override");
    TextTable::RemoveOverrideString("Id");
    EXPECT_EQ(TextTable::GetText("Id"), "global");

    // The old content shows that a failed lookup clears the output instead of leaving it alone.
    std::string out = "stale";
    EXPECT_FALSE(TextTable::TryGetText("Nope", out));
    EXPECT_TRUE(out.empty());
    TextTable::ReleaseData();
    EXPECT_EQ(TextTable::GetText("OnlyGlobal"), "OnlyGlobal");
    EXPECT_EQ(TextTable::GetText("Id"), "built in");  // built-in files stay
}

TEST_F(TextTableLookup, TryGetTextSkipsTheLineBreakStep) {
    // The C++ literal holds a backslash followed by an n, not a line break. GetText turns that
    // pair into a real one, as the Lines case shows, but TryGetText hands it back unchanged.
    Load("f", {{"L", "a\\nb"}});
    std::string out;
    ASSERT_TRUE(TextTable::TryGetText("L", out));
    EXPECT_EQ(out, "a\\nb");
}

TEST_F(TextTableLookup, DuplicateKeysAndShortTextLists) {
    // A repeated key gets underscores until it is free: the second A becomes "A_", and the third
    // finds that taken and becomes "A__". The texts keep their positions, so none is lost.
    auto dup = MakeTable({{"A", "1"}, {"A", "2"}, {"A", "3"}});
    EXPECT_EQ(dup->key, (std::vector<std::string>{"A", "A_", "A__"}));
    TextTable::LoadTextTableDone(dup.get(), "f");
    EXPECT_EQ(TextTable::GetText("A"), "1");
    EXPECT_EQ(TextTable::GetText("A_"), "2");
    EXPECT_EQ(TextTable::GetText("A__"), "3");

    TextTableData shortTexts;
    shortTexts.key = {"a", "b", "c"};
    // One text fewer than keys: "c" must still be found, with an empty text rather than a null
    // result.
    shortTexts.text = {"1", "2"};
    shortTexts.OnAfterDeserialize();
    ASSERT_NE(shortTexts.GetText("c"), nullptr);
    EXPECT_EQ(*shortTexts.GetText("c"), "");
}

TEST_F(TextTableLookup, StoredFormRoundTrip) {
    TextTableData t;
    std::string error;
    ASSERT_TRUE(ReadTextTable(
        engine::json::Parse(
            R"({"$type":"Korvane.TextTableData","language":"Japanese","entries":[["A","甲"],["B","乙"]]})")
            .value(),
        t, error))
        << error;
    // The lookup works straight after reading, with no OnAfterDeserialize call here, so
    // ReadTextTable leaves the table ready for use.
    EXPECT_EQ(*t.GetText("B"), "乙");
    TextTableData back;
    ASSERT_TRUE(ReadTextTable(WriteTextTable(t), back, error));
    EXPECT_EQ(back.key, t.key);
    EXPECT_EQ(back.text, t.text);

    // The four rejected forms are an entry without a text, a text that is a number, a different
    // type tag, and a top level that is an array instead of an object.
    for (const char* bad :
         {R"({"$type":"Korvane.TextTableData","entries":[["A"]]})",
          R"({"$type":"Korvane.TextTableData","entries":[["A",1]]})", R"({"$type":"Other","entries":[]})", R"([])"}) {
        TextTableData x;
        EXPECT_FALSE(ReadTextTable(engine::json::Parse(bad).value(), x, error)) << bad;
    }
}

TEST_F(TextTableLoading, DefaultRequestsLanguageThenGlobalAndReportsOnce) {
    std::vector<std::string> requested;
    // This loader only records the names. Nothing completes by itself, so the test decides when
    // each load is done and can look at the callback in between.
    TextTable::SetFileLoader([&](const std::string& name, bool) { requested.push_back(name); });
    Prefixes({"Localization"});
    int ready = 0;
    TextTable::Init(Callback<>::Make(
        nullptr, [&] { ++ready; }, 1));
    // A prefix is joined with the language name and then with Global, so "Localization" yields
    // these two requests in this order.
    EXPECT_EQ(requested,
              (std::vector<std::string>{"TextTable/Localization_Japanese", "TextTable/Localization_Global"}));
    Load(requested[0], {{"A", "a"}});
    EXPECT_EQ(ready, 0);
    Load(requested[1], {{"B", "b"}});
    EXPECT_EQ(ready, 1);
}

TEST_F(TextTableLoading, ReadyAfterTheSecondFileWhateverThePrefixes) {
    std::vector<std::string> requested;
    TextTable::SetFileLoader([&](const std::string& name, bool) { requested.push_back(name); });
    Prefixes({"Localization", "Extra"});
    int ready = 0;
    TextTable::Init(Callback<>::Make(
        nullptr, [&] { ++ready; }, 1));
    ASSERT_EQ(requested.size(), 4u);
    EXPECT_EQ(requested[2], "TextTable/Extra_Japanese");
    // Two prefixes make four requests. All four completed files are counted, yet the ready
    // callback runs once in total.
    for (const auto& name : requested) Load(name, {});
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(TextTable::LoadedCount(), 4);
}

TEST_F(TextTableLoading, FailedFileIsNotCounted) {
    TextTable::SetFileLoader([](const std::string&, bool) {});
    int ready = 0;
    TextTable::Init(Callback<>::Make(
        nullptr, [&] { ++ready; }, 1));
    TextTable::LoadTextTableDone(nullptr, "TextTable/Localization_Japanese");
    // Completed loads arrive as a plain engine object, so LoadTextTableDone has to check the type
    // itself. Neither the null before nor this object may count, which leaves the global file as
    // the only one loaded and the callback unrun.
    engine::Object notText;
    TextTable::LoadTextTableDone(&notText, "TextTable/Localization_Japanese");
    Load("TextTable/Localization_Global", {});
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(TextTable::LoadedCount(), 1);
}

TEST_F(TextTableLoading, NoPrefixesLoadsNothing) {
    std::vector<std::string> requested;
    TextTable::SetFileLoader([&](const std::string& name, bool) { requested.push_back(name); });
    // An empty list asks for nothing; it does not fall back to a default prefix.
    Prefixes({});
    TextTable::Init({});
    EXPECT_TRUE(requested.empty());
}

TEST_F(TextTableLookup, ConverterCachesNonEmptyTexts) {
    TextTableData* file = Load("f", {{"A", "first"}, {"E", ""}});
    TextIDConverter a("A");
    EXPECT_EQ(a.Text(), "first");
    TextTable::AddOverrideString("A", "changed");
    EXPECT_EQ(a.Text(), "first");  // cached
    // Setting the ID drops the cached text even though the ID is the same as before, so the next
    // call sees the override.
    a.SetTextID("A");
    EXPECT_EQ(a.Text(), "changed");

    TextIDConverter e("E");
    EXPECT_EQ(e.Text(), "");
    TextTable::AddOverrideString("E", "now");
    // Emptiness marks "not cached yet", so a text that is really empty costs a lookup on each call
    // but picks up later changes.
    EXPECT_EQ(e.Text(), "now");  // an empty text is looked up again
    (void)file;
}

TEST_F(TextTableLoading, ShippedFilesLoadThroughTheResourceCentre) {
    // No file loader is set in this test, so the requests go to the resource centre, which is
    // initialised before TextTable::Init asks it for files.
    ResourceCenter::Instance()->Init();
    int ready = 0;
    TextTable::Init(Callback<>::Make(
        nullptr, [&] { ++ready; }, 1));
    EXPECT_EQ(ready, 1);  // synchronous loads report inside Init
    EXPECT_EQ(TextTable::LoadedFileNames(),
              (std::vector<std::string>{"TextTable/Localization_Japanese", "TextTable/Localization_Global"}));
    EXPECT_EQ(TextTable::GetText("C_OK"), "確定");
    EXPECT_EQ(TextTable::GetText("C_Amount_Cash", {"100"}), "現金 100");
    // One item is kept for each of the two files. ReleaseData must let go of both the texts and
    // these items, as the checks below show.
    EXPECT_EQ(TextTable::ResourceItems().size(), 2u);

    TextTable::ReleaseData();
    EXPECT_EQ(TextTable::GetText("C_OK"), "C_OK");
    EXPECT_TRUE(TextTable::ResourceItems().empty());

    // The built-in files supply the same text by a separate route, without the resource centre
    // items released above.
    TextTable::InitTextTableInBuild();
    EXPECT_EQ(TextTable::GetText("C_OK"), "確定");
}

TEST_F(TextTableLoading, BuiltInFilesStayThroughUnusedAssetSweepsUntilLoadedAgain) {
    engine::AssetStore& store = engine::AssetStore::Shared();
    // Unloading runs over engine frames, so the sweep drives the engine until the operation is
    // done, within a limit of 10. The assertion sits in a lambda, so a failure leaves the lambda
    // but not the test.
    auto sweep = [&] {
        auto op = store.UnloadUnused();
        ASSERT_TRUE(engine::Engine::RunUntil([&] { return op->isDone(); }, 10));
    };
    TextTable::InitTextTableInBuild();
    ASSERT_EQ(TextTable::GetText("C_OK"), "確定");
    // Taken before the sweep, so that a table freed together with its asset would show as a lower
    // count even if the text could still be found.
    const size_t tables = Korvane::TypedDataAssetCount();
    sweep();                                            // a stage change
    EXPECT_EQ(Korvane::TypedDataAssetCount(), tables);  // no table went with a freed asset
    EXPECT_EQ(TextTable::GetText("C_OK"), "確定");

    // Loading them again holds the files once, not twice.
    TextTable::InitTextTableInBuild();
    sweep();
    EXPECT_EQ(TextTable::GetText("C_OK"), "確定");
    // Counted while the two built-in files are still held. After the reset a sweep must free
    // exactly those two; had the second InitTextTableInBuild added another hold, they would remain
    // and the count would not drop by 2.
    const size_t held = store.LoadedCount();
    EXPECT_GE(held, 2u);
    engine::Engine::Reset();  // lets the built-in files go
    sweep();
    EXPECT_EQ(store.LoadedCount(), held - 2);
}

TEST_F(TextTableLoading, MissingFileNeverReportsReadyButIsKeptForRelease) {
    ResourceCenter::Instance()->Init();
    // No files exist for this prefix, so both the Japanese and the Global request fail.
    Prefixes({"NoSuchPrefix"});
    int ready = 0;
    TextTable::Init(Callback<>::Make(
        nullptr, [&] { ++ready; }, 1));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(TextTable::LoadedCount(), 0);
    // Both failed requests still leave a resource item behind. They are not counted as loaded, but
    // they must be kept so that ReleaseData can give them back.
    EXPECT_EQ(TextTable::ResourceItems().size(), 2u);
    TextTable::ReleaseData();
}
