/*
 * Runs the asset store against a real folder of small files, written anew for each test. Loads are
 * tried directly and in the background, where a worker's result is delivered by the frame pump, so
 * those tests pump until an operation reports that it is done. Loaded assets belong to the store,
 * and the tests watch them through handles that turn empty when an asset is freed. Much of the
 * later part is about when that may happen: on an instant unload, in a sweep, or when the store
 * itself goes away.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/frame_pump.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "support/pump.h"
#include "support/temp_dir.h"

namespace {

using engine::Asset;
using engine::AssetKind;
using engine::AssetStore;
using engine::JsonAsset;
namespace fs = std::filesystem;

// Binary mode writes the bytes as given, which matters for the image header and the byte-order
// marks.
void Put(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

class Assets : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = dir_ / "Resources";
        Put(root_ / "GameSettings.json", R"({"$type":"GameSettingTable","dealFee":1425})");
        Put(root_ / "TextTable/Localization_Global.json", "\xEF\xBB\xBF{\"$type\":\"TextTableData\",\"rows\":[]}");
        Put(root_ / "UI/HubUI.json", R"({"name":"HubUI","children":[]})");
        // The length is given because the data contains zero bytes; as a plain C string it would
        // end at the first one. The file stops after the image size, which is as much as the size
        // test needs.
        Put(root_ / "UI/Icon.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10", 24));
        Put(root_ / "Fonts/Noto.ttf", "font-bytes");
        Put(root_ / "Notes.txt", "\xEF\xBB\xBFhello");
        Put(root_ / "Broken.json", R"({"$type":"X",)");
        Put(root_ / "Untyped.json", R"({"a":1})");
        // A real file next to the root, so that a load reaching it would succeed and be noticed.
        Put(dir_ / "Outside.txt", "secret");
        // The link leads back out of the root. A path through it contains no "..", so checking the
        // text of the path alone would not catch it.
        fs::create_directory_symlink(dir_.path(), root_ / "Link");
    }

    testsupport::TempDir dir_;
    fs::path root_;
};

TEST_F(Assets, PathsThatCouldLeaveTheFolderAreRefused) {
    AssetStore store(root_);
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of the last entry, which has a zero byte in the middle;
    // from a const char* it would shrink to "No".
    const std::string_view refused[] = {"../Outside"sv,
                                        "/etc/passwd"sv,
                                        "TextTable/../../Outside"sv,
                                        ".."sv,
                                        "./Notes"sv,
                                        "TextTable//Localization_Global"sv,
                                        "UI\\Icon"sv,
                                        ""sv,
                                        "Link/Outside"sv,
                                        "Notes/"sv,
                                        "No\0tes"sv};
    for (std::string_view path : refused) {
        // A new capture for each path, so a refusal logged for an earlier path cannot satisfy the
        // check for this one.
        engine::CaptureLog log;
        EXPECT_EQ(store.Load(path, AssetKind::Text), nullptr) << path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused")) << path;
    }
    engine::CaptureLog log;
    // A refused path still yields an operation. The error is logged at once, while the operation
    // finishes in a later pump with a null asset, so callers have one way to wait.
    auto op = store.LoadAsync("../Outside", AssetKind::Text);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return op->isDone(); }));
    EXPECT_EQ(op->asset(), nullptr);
}

TEST_F(Assets, KindsFindTheirFiles) {
    AssetStore store(root_);
    auto* data = dynamic_cast<JsonAsset*>(store.Load("GameSettings", AssetKind::Data, "GameSettingTable"));
    ASSERT_NE(data, nullptr);
    // The name is the last part of the path without folder or extension, as the nested table below
    // shows.
    EXPECT_EQ(data->name(), "GameSettings");
    EXPECT_EQ(data->file(), (root_ / "GameSettings.json").string());
    EXPECT_EQ(data->json()["dealFee"], 1425);

    auto* table = dynamic_cast<JsonAsset*>(store.Load("TextTable/Localization_Global", AssetKind::Data));
    ASSERT_NE(table, nullptr);  // a byte-order mark does not spoil the JSON
    EXPECT_EQ(table->name(), "Localization_Global");
    EXPECT_EQ(table->dataType(), "TextTableData");

    auto* tmpl = dynamic_cast<JsonAsset*>(store.Load("UI/HubUI", AssetKind::Template));
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->json()["name"], "HubUI");

    auto* icon = dynamic_cast<engine::SpriteAsset*>(store.Load("UI/Icon", AssetKind::Sprite));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 32);
    EXPECT_EQ(icon->height(), 16);

    ASSERT_NE(store.Load("Fonts/Noto", AssetKind::Font), nullptr);
    EXPECT_EQ(store.Load("Notes", AssetKind::Text)->bytes(), "hello");
    // The same path can be loaded as text, which gives the raw JSON instead of the parsed object.
    EXPECT_EQ(store.Load("GameSettings", AssetKind::Text)->bytes().front(), '{');

    // The path exists, but as JSON: the kind decides which extensions are looked for.
    EXPECT_EQ(store.Load("UI/HubUI", AssetKind::Sprite), nullptr);  // no such sprite
    EXPECT_TRUE(store.Exists("UI/Icon", AssetKind::Sprite));
    EXPECT_FALSE(store.Exists("UI/Icon", AssetKind::Font));
}

TEST_F(Assets, BadFilesAreFailedLoadsWithAReason) {
    struct Case {
        const char* path;
        AssetKind kind;
        const char* type;
        // A missing file is an ordinary answer and stays quiet, while a file that is there but
        // unusable has to say why.
        const char* logged;  // nullptr: nothing logged
    };
    const Case cases[] = {
        {"Missing", AssetKind::Data, "", nullptr},
        {"Broken", AssetKind::Data, "", "Broken.json holds malformed JSON"},
        {"Broken", AssetKind::Template, "", "Broken.json holds malformed JSON"},
        {"Untyped", AssetKind::Data, "", "Untyped.json has no \"$type\""},
        {"GameSettings", AssetKind::Data, "TextTableData", "not \"TextTableData\""},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that nothing loaded earlier can answer instead of the
        // file.
        AssetStore store(root_);
        engine::CaptureLog log;
        EXPECT_EQ(store.Load(c.path, c.kind, c.type), nullptr) << c.path;
        if (c.logged)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.path << "\n" << log.Dump();
        else
            EXPECT_EQ(log.entries().size(), 0u) << c.path;
    }
    // A type check also guards an asset that is already loaded.
    AssetStore store(root_);
    ASSERT_NE(store.Load("GameSettings", AssetKind::Data), nullptr);
    // The asset is already held, yet asking for it under another type gives null rather than an
    // object of the wrong type.
    EXPECT_EQ(store.Load("GameSettings", AssetKind::Data, "Other"), nullptr);
}

TEST_F(Assets, ASecondLoadGivesTheSameObject) {
    AssetStore store(root_);
    Asset* a = store.Load("Notes", AssetKind::Text);
    EXPECT_EQ(store.Load("Notes", AssetKind::Text), a);
    // Assets are told apart by path and kind together, and the repeated load added nothing, hence
    // a count of 2.
    EXPECT_NE(store.Load("GameSettings", AssetKind::Text), a);
    EXPECT_EQ(store.LoadedCount(), 2u);
}

TEST_F(Assets, BackgroundLoadCompletesOnALaterFrame) {
    AssetStore store(root_);
    auto op = store.LoadAsync("GameSettings", AssetKind::Data, "GameSettingTable");
    auto missing = store.LoadAsync("Missing", AssetKind::Data);
    int completedInFrame = -1;
    int frame = 0;
    // Adding the callback after the load has begun misses nothing, because an operation does not
    // finish before a pump runs.
    op->OnCompleted([&](engine::AsyncOperation&) { completedInFrame = frame; });
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        ++frame;
        return op->isDone() && missing->isDone();
    }));
    // A callback run at the moment of adding it would have recorded 0, and one that never ran
    // would have left -1.
    EXPECT_GE(completedInFrame, 1);
    ASSERT_NE(op->asset(), nullptr);
    EXPECT_EQ(op->asset(), store.Load("GameSettings", AssetKind::Data));
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(missing->asset(), nullptr);

    // Already loaded: still a later frame, and the same object.
    auto again = store.LoadAsync("GameSettings", AssetKind::Data);
    EXPECT_FALSE(again->isDone());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return again->isDone(); }));
    EXPECT_EQ(again->asset(), op->asset());

    // Loaded when asked for, unloaded before the answer: read afresh rather than never answered.
    auto reread = store.LoadAsync("GameSettings", AssetKind::Data);
    // Reading op's asset here takes it, so op no longer stands in the way of the unload; reread
    // has not been answered yet.
    ASSERT_TRUE(store.Unload(op->asset()));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return reread->isDone(); }));
    ASSERT_NE(reread->asset(), nullptr);
    // A direct load returns the object that was just read, so the store holds one copy and not
    // two.
    EXPECT_EQ(reread->asset(), store.Load("GameSettings", AssetKind::Data));
}

TEST_F(Assets, UnloadingEmptiesHandles) {
    AssetStore store(root_);
    engine::Ref<Asset> notes = store.Load("Notes", AssetKind::Text);
    engine::Ref<Asset> kept = store.Load("Fonts/Noto", AssetKind::Font);
    engine::Ref<Asset> tmpl = store.Load("UI/HubUI", AssetKind::Template);
    // Marks the font as in use, which is what keeps it through the first sweep below.
    store.Retain(kept.get());

    EXPECT_TRUE(store.Unload(notes.get()));
    EXPECT_FALSE(notes);
    EXPECT_FALSE(store.Unload(tmpl.get()));  // templates wait for the sweep
    EXPECT_TRUE(tmpl);

    // A sweep is a request: it frees nothing on the spot and does its work in a later pump.
    auto sweep = store.UnloadUnused();
    EXPECT_FALSE(sweep->isDone());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return sweep->isDone(); }));
    EXPECT_FALSE(tmpl);
    EXPECT_TRUE(kept);

    store.Release(kept.get());
    // With the retain given back, the same kind of sweep now frees the font.
    sweep = store.UnloadUnused();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return sweep->isDone(); }));
    EXPECT_FALSE(kept);
    EXPECT_EQ(store.LoadedCount(), 0u);
    // A fresh load after an unload reads the file again.
    EXPECT_NE(store.Load("Notes", AssetKind::Text), nullptr);
}

// A background load holds its asset from the pump that finishes it until its requester has taken it (or
// let the operation go): neither a sweep in that pump nor an instant unload by another holder frees it.
TEST_F(Assets, FinishedBackgroundLoadHoldsItsAssetUntilTaken) {
    AssetStore store(root_);
    // A sweep asked for before every pump, so one runs in the pump that finishes the load.
    auto op = store.LoadAsync("GameSettings", AssetKind::Data, "GameSettingTable");
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        store.UnloadUnused();
        return op->isDone();
    }));
    // Reading the asset ends the operation's hold. The handle does not keep the asset alive; it
    // just notices when it goes.
    engine::Ref<Asset> taken = op->asset();
    ASSERT_TRUE(taken) << "freed by the sweep of the pump that finished it";
    // Taken and not retained: the next sweep may have it.
    auto sweep = store.UnloadUnused();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return sweep->isDone(); }));
    EXPECT_FALSE(taken);

    // Another holder's instant unload between the finish and the take leaves it to the requester.
    Asset* notes = store.Load("Notes", AssetKind::Text);
    auto again = store.LoadAsync("Notes", AssetKind::Text);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return again->isDone(); }));
    // The finished operation has not been read, so the unload is refused and returns false. After
    // the read on the next line the same call succeeds.
    EXPECT_FALSE(store.Unload(notes));
    EXPECT_EQ(again->asset(), notes);
    EXPECT_TRUE(store.Unload(notes));

    // An operation let go without being read releases its hold too.
    auto dropped = store.LoadAsync("UI/HubUI", AssetKind::Template);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return dropped->isDone(); }));
    // Drops the test's pointer to an operation whose asset was never read. If its hold outlived
    // it, the template could not be swept and the count below would stay at 1.
    dropped.reset();
    sweep = store.UnloadUnused();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return sweep->isDone(); }));
    EXPECT_EQ(store.LoadedCount(), 0u);
}

// The operation and the handle are declared outside the block, so both outlive the store.
TEST_F(Assets, StoreGoingAwayWithLoadsInFlightIsSafe) {
    engine::Ref<Asset> ref;
    engine::AssetLoadOperationPtr op;
    {
        AssetStore store(root_);
        ref = store.Load("Notes", AssetKind::Text);
        op = store.LoadAsync("GameSettings", AssetKind::Data);
    }
    // Destroying the store frees its assets, and handles to them read as empty.
    EXPECT_FALSE(ref);
    // The pump runs with a load still pending for a store that is gone; the result has nowhere to
    // go and must not touch the store.
    engine::RunFramePumps();
    // Such an operation stays unfinished, so code that waits for it must not outlast the store.
    EXPECT_FALSE(op->isDone());
}

}  // namespace
