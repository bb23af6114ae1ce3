#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include "engine/core/application.h"
#include "engine/core/frame_pump.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "support/temp_dir.h"

namespace {

using engine::Preferences;
namespace fs = std::filesystem;

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Preferences, ValuesSurviveARestartWithTheirTypes) {
    testsupport::TempDir dir;
    const fs::path file = dir / "data" / "prefs.json";
    {
        Preferences p(file);
        p.SetInt("ImageQuality", 2);
        p.SetFloat("Volume", 0.3f);
        p.SetString("LoginToken", "secret-token");
        p.SetString("Empty", "");
        p.SetInt("Gone", 1);
        p.DeleteKey("Gone");
    }
    Preferences p(file);
    EXPECT_EQ(p.GetInt("ImageQuality"), 2);
    EXPECT_EQ(p.GetFloat("Volume"), 0.3f);
    EXPECT_EQ(p.GetString("LoginToken"), "secret-token");
    EXPECT_TRUE(p.HasKey("Empty"));
    EXPECT_FALSE(p.HasKey("Gone"));
    // Another type than stored, or absent: the default.
    EXPECT_EQ(p.GetInt("LoginToken", -1), -1);
    EXPECT_EQ(p.GetString("ImageQuality", "x"), "x");
    EXPECT_EQ(p.GetFloat("ImageQuality", 9.0f), 9.0f);
    EXPECT_EQ(p.GetInt("Absent"), 0);
    EXPECT_EQ(p.GetInt("AssetBundleServerIndex", -1), -1);
    EXPECT_EQ(p.GetString("Absent"), "");

    p.DeleteAll();
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(Preferences(file).HasKey("ImageQuality"));
}

TEST(Preferences, ChangesAreWrittenOnceAtTheEndOfTheFrame) {
    testsupport::TempDir dir;
    const fs::path file = dir / "prefs.json";
    Preferences p(file);
    p.SetInt("a", 1);
    p.SetString("b", "x");
    p.DeleteKey("a");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(p.dirty());
    engine::RunFramePumps();
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(ReadFile(file), R"({"b":"x"})");
}

TEST(Preferences, FileAndFolderArePrivate) {
    testsupport::TempDir dir;
    const fs::path file = dir / "app" / "prefs.json";
    Preferences p(file);
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Save());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST(Preferences, CorruptFileReadsEmptyAndIsKeptUntilTheNextSave) {
    const char* corrupt[] = {"{\"a\":1", "", "[1,2]", "\x01garbage", "null"};
    for (const char* text : corrupt) {
        testsupport::TempDir dir;
        const fs::path file = dir / "prefs.json";
        WriteFile(file, text);
        engine::CaptureLog log;
        Preferences p(file);
        EXPECT_FALSE(p.HasKey("a")) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "corrupt")) << text;
        EXPECT_EQ(ReadFile(file), text) << "loading must not overwrite it";
        p.SetInt("b", 2);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(Preferences(file).GetInt("b"), 2);
    }
}

TEST(Preferences, ACrashBeforeTheRenameLosesNothingSaved) {
    testsupport::TempDir dir;
    const fs::path file = dir / "prefs.json";
    {
        Preferences p(file);
        p.SetString("LoginToken", "kept");
    }
    // What a crash between writing the temporary file and renaming it leaves behind.
    WriteFile(file.string() + ".tmp", "{\"LoginToken\":\"half-writ");
    {
        Preferences p(file);
        EXPECT_EQ(p.GetString("LoginToken"), "kept");
        p.SetInt("Next", 1);  // the next save replaces the leftover
    }
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    Preferences p(file);
    EXPECT_EQ(p.GetString("LoginToken"), "kept");
    EXPECT_EQ(p.GetInt("Next"), 1);
}

TEST(Preferences, FailedWriteIsLoggedWithoutValuesAndRetried) {
    testsupport::TempDir dir;
    const fs::path blocker = dir / "not-a-folder";
    WriteFile(blocker, "x");
    engine::CaptureLog log;
    Preferences p(blocker / "prefs.json");
    p.SetString("LoginToken", "do-not-log-me");
    for (int frame = 0; frame < 3; ++frame) engine::RunFramePumps();
    EXPECT_EQ(p.GetString("LoginToken"), "do-not-log-me");  // still in memory
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "logged once, not every frame";
    EXPECT_FALSE(log.Contains("do-not-log-me"));

    fs::remove(blocker);  // the cause goes away: the next frame's write succeeds
    engine::RunFramePumps();
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(Preferences(blocker / "prefs.json").GetString("LoginToken"), "do-not-log-me");
}

TEST(Preferences, SharedStoreLivesInTheAppDataFolder) {
    testsupport::TempDir dir;
    engine::Engine::Reset();
    engine::SetAppDataDir(dir.path());
    Preferences::Shared().SetInt("k", 3);
    EXPECT_EQ(Preferences::Shared().file(), dir / "prefs.json");
    engine::Engine::Reset();  // saves and closes; the next use reads the file again
    EXPECT_EQ(Preferences::Shared().GetInt("k"), 3);
    engine::Engine::Reset();
    engine::SetAppDataDir(std::nullopt);
}

}  // namespace
