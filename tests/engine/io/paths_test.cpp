#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "engine/io/paths.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(Paths, AppDataFolderFollowsXdgAndCanBeOverridden) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(engine::AppDataDir(), fs::path("/tmp/xdg-test/stockgame"));
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
    EXPECT_NE(engine::AppDataDir(), fs::path("relative/dir/stockgame"));
    engine::SetAppDataDir(fs::path("/somewhere"));
    EXPECT_EQ(engine::AppDataDir(), fs::path("/somewhere"));
    engine::SetAppDataDir(std::nullopt);
    if (saved)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(Paths, ResourcesFolderIsFoundAndCanBeOverridden) {
    EXPECT_EQ(engine::ResourcesDir().filename(), "Resources");
    engine::SetResourcesDir(fs::path("/res"));
    EXPECT_EQ(engine::ResourcesDir(), fs::path("/res"));
    engine::SetResourcesDir(std::nullopt);
}

TEST(Paths, PrivateFoldersAreMadeWithMode0700) {
    testsupport::TempDir dir;
    const fs::path nested = dir / "a" / "b";
    ASSERT_TRUE(engine::EnsurePrivateDir(nested));
    struct stat st {};
    ASSERT_EQ(::stat(nested.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(engine::EnsurePrivateDir(nested));

    std::ofstream(dir / "file") << "x";
    std::string error;
    EXPECT_FALSE(engine::EnsurePrivateDir(dir / "file" / "sub", &error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

TEST(Paths, ResolveUnderKeepsPathsInTheirFolder) {
    testsupport::TempDir dir;
    EXPECT_EQ(engine::ResolveUnder(dir.path(), "a/b.txt"), dir / "a/b.txt");
    for (const char* bad : {"", "/a", "../a", "a/../../b", "a/./b", "a//b", "a\\b", ".", "a/"})
        EXPECT_FALSE(engine::ResolveUnder(dir.path(), bad)) << bad;
}

}  // namespace
