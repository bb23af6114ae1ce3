#pragma once
// An engine test whose app data folder (and so the shared preference store, which the engine reset has
// closed) is a fresh temporary folder.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "support/engine_fixture.h"

namespace framework_tests {

class PrefsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "fwtest-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::SetAppDataDir(dir_);
    }
    void TearDown() override {
        EngineTest::TearDown();  // saves and closes the store while its folder is still there
        engine::SetAppDataDir(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static engine::Preferences& Prefs() { return engine::Preferences::Shared(); }
    const std::filesystem::path& dataDir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace framework_tests
