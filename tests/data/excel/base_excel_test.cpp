/*
 * Checks the keyed design tables from three sides: filled from stored lists, filled row by row as
 * an export does, and read from JSON. Stored lists become contents in OnAfterDeserialize, and the
 * lookups, Keys, Values and iteration then work on those contents in row order. The JSON part goes
 * through LoadTableAsset, which picks the class from "$type" and puts its complaints in a report.
 * Bad stored rows are logged and left out while the rest of the table stays usable, whereas a JSON
 * field of the wrong type refuses the whole table.
 */
#include <gtest/gtest.h>

#include "data/excel/excel_asset.h"
#include "data/excel/excel_tables.h"
#include "engine/core/log.h"

using namespace Korvane::Excel;

namespace {

// Walks the table with its iterator, so the order found here can be compared with the one Keys
// gives.
std::vector<int32_t> KeysInOrder(const LevelUpTable& t) {
    std::vector<int32_t> keys;
    for (auto entry : t) keys.push_back(entry.key);
    return keys;
}

// Makes one row for each exp and copies the key into its level, or 0 where the keys run out. The
// rows must be built before the keys are moved away, and OnAfterDeserialize must come after the
// lists are set, as it builds the contents from them.
void Store(LevelUpTable& t, std::vector<int32_t> keys, std::vector<int32_t> exps) {
    std::vector<LevelUpData> rows;
    for (size_t i = 0; i < exps.size(); ++i) rows.push_back({i < keys.size() ? keys[i] : 0, exps[i]});
    t.SetStoredLists(std::move(keys), std::move(rows));
    t.OnAfterDeserialize();
}

}  // namespace

TEST(DesignTable, EmptyTableAnswersNothing) {
    HolidayTable t;
    // The row starts filled, so the checks below show that a miss clears it rather than leaving it
    // alone.
    HolidayDef row{"x", true};
    EXPECT_FALSE(t.TryGetValue("20250101", row));
    EXPECT_TRUE(row.holiday.empty());
    EXPECT_FALSE(row.isNoTrade);
    EXPECT_FALSE(t.ContainsKey("20250101"));
    EXPECT_TRUE(t.Keys().empty());
    EXPECT_TRUE(t.Values().empty());
    EXPECT_EQ(t.begin(), t.end());
    EXPECT_EQ(t.excelFilePath, "Assets/StaticData/Excel/HolidayManager.xls");
}

TEST(DesignTable, RebuildKeepsRowOrderNotKeyOrder) {
    LevelUpTable t;
    // Keys 3, 1, 2 are out of order on purpose: a container sorted by key would give 1, 2, 3 and
    // fail.
    Store(t, {3, 1, 2}, {30, 10, 20});
    EXPECT_EQ(KeysInOrder(t), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(t.Keys(), (std::vector<int32_t>{3, 1, 2}));
    ASSERT_EQ(t.Values().size(), 3u);
    EXPECT_EQ(t.Values()[0].exp, 30);
}

TEST(DesignTable, MissLookupAfterHitGivesEmptyRow) {
    LevelUpTable t;
    Store(t, {1, 2}, {0, 100});
    LevelUpData row;
    EXPECT_TRUE(t.TryGetValue(2, row));
    EXPECT_EQ(row.exp, 100);
    // The row still holds exp 100 from the hit before. A miss resets it to zeros, so a caller who
    // wants to keep the old row must not pass it in again.
    EXPECT_FALSE(t.TryGetValue(7, row));
    EXPECT_EQ(row.level, 0);
    EXPECT_EQ(row.exp, 0);
}

TEST(DesignTable, DuplicateKeySkipsOnlyTheLaterRow) {
    engine::CaptureLog log;
    LevelUpTable t;
    // Key 1 comes with exp 10 and again with exp 99. The first one wins, the second is logged, and
    // reading goes on to key 3.
    Store(t, {1, 2, 1, 3}, {10, 20, 99, 30});
    EXPECT_EQ(KeysInOrder(t), (std::vector<int32_t>{1, 2, 3}));
    LevelUpData row;
    ASSERT_TRUE(t.TryGetValue(1, row));
    EXPECT_EQ(row.exp, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelUpTable: key 1 is held twice"));
}

TEST(DesignTable, StoredListsOfDifferentLengths) {
    {
        engine::CaptureLog log;
        LevelUpTable t;
        t.SetStoredLists({1, 2}, {{1, 0}, {2, 100}, {3, 300}});
        t.OnAfterDeserialize();
        EXPECT_EQ(t.contents.size(), 2u);  // surplus rows are ignored silently
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    {
        engine::CaptureLog log;
        LevelUpTable t;
        // The number of keys sets how many rows are wanted. Key 1 has its row, while keys 2 and 3
        // have none and are left out with an error.
        t.SetStoredLists({1, 2, 3}, {{1, 0}});
        t.OnAfterDeserialize();
        EXPECT_EQ(KeysInOrder(t), (std::vector<int32_t>{1}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no row"));
    }
}

TEST(DesignTable, ExportAddRefusesAKeyTwice) {
    engine::CaptureLog log;
    HolidayTable t;
    EXPECT_TRUE(t.Add(std::string("20250128"), false));
    // The refused row differs from the first in isNoTrade, so the lookup below can tell that the
    // first value was not overwritten.
    EXPECT_FALSE(t.Add(std::string("20250128"), true));
    HolidayDef row;
    ASSERT_TRUE(t.TryGetValue("20250128", row));
    EXPECT_FALSE(row.isNoTrade);
    EXPECT_TRUE(log.Contains("already present"));
    t.Clear();
    EXPECT_FALSE(t.ContainsKey("20250128"));
}

TEST(DesignTable, WriteThenReadGivesTheSameRows) {
    StockCatTable t;
    // B goes in before A to show that the row order survives the file, and the second row carries
    // an empty list to send that through as well.
    t.Add(std::string("B"), std::string("二"), TextList{"2330", "0050"});
    t.Add(std::string("A"), std::string("一"), TextList{});
    Json json = WriteTableAsset(t);
    EXPECT_EQ(json["$type"], "Korvane.Excel.StockCatTable");

    TableReadReport report;
    auto back = LoadTableAsset(json, report);
    ASSERT_TRUE(back) << (report.errors.empty() ? "" : report.errors.front());
    // The loader returns the base type, since the class is known only from the "$type" in the
    // JSON. The cast proves that the right class was made.
    auto* cats = dynamic_cast<StockCatTable*>(back.get());
    ASSERT_NE(cats, nullptr);
    EXPECT_EQ(cats->Keys(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(cats->Values()[0].stockIDs, (TextList{"2330", "0050"}));
    EXPECT_EQ(cats->excelFilePath, t.excelFilePath);
}

// Nothing is converted to fit: 1.0 and "1" are no integers, 1 is no boolean, and 2147483648 is one
// more than a 32-bit integer holds. The loader then returns no table, and its first error must
// contain the fragment given.
TEST(DesignTable, ReaderIsStrictAboutTypes) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"$type":"Korvane.Excel.LevelUpTable","rows":[{"level":1,"exp":1.0}]})", "\"exp\" must be an integer"},
        {R"({"$type":"Korvane.Excel.LevelUpTable","rows":[{"level":"1","exp":0}]})", "\"level\" must be an integer"},
        {R"({"$type":"Korvane.Excel.LevelUpTable","rows":[{"level":2147483648,"exp":0}]})", "32-bit"},
        {R"({"$type":"Korvane.Excel.HolidayTable","rows":[{"holiday":"20250101","isNoTrade":1}]})", "true or false"},
        {R"({"$type":"Korvane.Excel.StockCatTable","rows":[{"stockCatID":"A","stockIDs":[2330]}]})",
         "array of strings"},
        {R"({"$type":"Korvane.Excel.HolidayTable","rows":{}})", "\"rows\" must be an array"},
        {R"({"$type":"Korvane.Excel.NoSuchTable","rows":[]})", "no table class"},
        {R"({"rows":[]})", "\"$type\""},
    };
    for (const auto& c : cases) {
        TableReadReport report;
        // The text itself parses in each case, so the refusal comes from the table reader and not
        // from the JSON parser.
        auto table = LoadTableAsset(engine::json::Parse(c.json).value(), report);
        EXPECT_FALSE(table) << c.json;
        ASSERT_FALSE(report.errors.empty()) << c.json;
        EXPECT_NE(report.errors.front().find(c.error), std::string::npos) << c.json << " -> " << report.errors.front();
    }
}

// A missing field and an unknown one are both tolerated, unlike a wrong type. The unknown one is
// reported with its row, counted from 0. Key 0 is an ordinary key, not a sign of an empty row.
TEST(DesignTable, AbsentFieldsReadAsEmptyAndUnknownOnesAreReported) {
    TableReadReport report;
    auto table = LoadTableAsset(
        engine::json::Parse(R"({"$type":"Korvane.Excel.AvatarTable","rows":[{"avatarID":0,"colour":"red"}]})").value(),
        report);
    ASSERT_TRUE(table);
    auto* avatars = dynamic_cast<AvatarTable*>(table.get());
    AvatarDef row;
    ASSERT_TRUE(avatars->TryGetValue(0, row));
    EXPECT_TRUE(row.hubDescription.empty());
    EXPECT_EQ(report.unknown, (std::vector<std::string>{"row 0: colour"}));
}

// This class has no "rows": its fields stand at the top level, beside the path. None of them, nor
// "$type", may end up in the list of unknown fields.
TEST(DesignTable, SingleRowTableReadsItsFields) {
    TableReadReport report;
    auto table = LoadTableAsset(engine::json::Parse(R"({"$type":"Korvane.Excel.VoteEventSettingTable",
        "excelFilePath":"x.xls","peekCost":10,"start_h":9,"start_m":0,"end_h":13,"end_m":30})")
                                    .value(),
                                report);
    ASSERT_TRUE(table);
    auto* vote = dynamic_cast<VoteEventSettingTable*>(table.get());
    EXPECT_EQ(vote->peekCost, 10);
    EXPECT_EQ(vote->end_m, 30);
    EXPECT_EQ(vote->excelFilePath, "x.xls");
    EXPECT_TRUE(report.unknown.empty());
}

TEST(DesignTable, CatalogueHasTwentyOneClassesInOrder) {
    const auto& names = TableClassNames();
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names.front(), "AcctUISettingTable");
    EXPECT_EQ(names[4], "GameSettingTable");
    EXPECT_EQ(names.back(), "WeekRewardsTable");
    // The list of names and CreateTable must agree, so a class that is listed but cannot be
    // created fails here under its name.
    for (const auto& n : names) EXPECT_TRUE(CreateTable(std::string(kTableNamespace) + n)) << n;
    EXPECT_FALSE(CreateTable("HolidayTable"));  // the full name is required
}
