#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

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

std::string FloatKey(size_t i) {
    std::string key = "f";  // appended, not "f" + text: g++ 12 warns falsely (-Wrestrict) on that
    key += std::to_string(i);
    return key;
}

TEST(Preferences, EveryFloatReadsBackAsStored) {
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {
        std::numeric_limits<float>::quiet_NaN(),  inf,    -inf, -0.0f, 0.1f, std::numeric_limits<float>::max(),
        std::numeric_limits<float>::denorm_min(), -1e-30f};
    testsupport::TempDir dir;
    const fs::path file = dir / "prefs.json";
    {
        Preferences p(file);
        for (size_t i = 0; i < std::size(values); ++i) p.SetFloat(FloatKey(i), values[i]);
    }
    Preferences p(file);
    for (size_t i = 0; i < std::size(values); ++i) {
        const float got = p.GetFloat(FloatKey(i), 42.0f);
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(got)) << i;
        } else {
            EXPECT_EQ(got, values[i]) << i;
            EXPECT_EQ(std::signbit(got), std::signbit(values[i])) << i;
        }
    }
}

TEST(Preferences, FilesOfEveryFormReadTheSame) {
    struct Case {
        const char* text;
        int ints;
        int floats;
        int strings;
        bool warns;
    };
    const Case cases[] = {
        {R"({"i":3,"f":0.5,"s":"x"})", 1, 1, 1, false},  // finite values as plain JSON
        {R"({"f":{"float":"NaN"},"g":{"float":"-Infinity"}})", 0, 2, 0, false},
        // Not values: skipped with a warning, the rest kept.
        {R"({"i":3,"n":null,"o":{"float":"nan"},"p":{"float":"NaN","x":1},"a":[1]})", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const fs::path file = dir / "prefs.json";
        WriteFile(file, c.text);
        engine::CaptureLog log;
        Preferences p(file);
        int ints = 0, floats = 0, strings = 0;
        for (const char* key : {"i", "f", "g", "s", "n", "o", "p", "a"}) {
            if (!p.HasKey(key)) continue;
            if (p.GetInt(key, -7) != -7) ++ints;
            if (!(p.GetFloat(key, 7.0f) == 7.0f)) ++floats;
            if (p.GetString(key, "?") != "?") ++strings;
        }
        EXPECT_EQ(ints, c.ints) << c.text;
        EXPECT_EQ(floats, c.floats) << c.text;
        EXPECT_EQ(strings, c.strings) << c.text;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "unknown type"), c.warns) << c.text;
    }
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
