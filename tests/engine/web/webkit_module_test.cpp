/*
 * Checks where pages come from when the WebKit module cannot be used. A lazy factory is installed
 * with a fallback and a folder, each broken state of that folder is staged on disk, and pages are
 * then requested to see who makes them and what is logged. The factory stays installed until it is
 * removed, so each case removes its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/web/scripted_web_backend.h"
#include "engine/web/web_view.h"
#include "engine/web/webkit_module.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::web;

namespace {

TEST(WebKitModule, ProgramFolderIsTheRunningProgramsFolder) {
    const auto folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(folder.is_absolute());
}

// Whatever is wrong with the module, the first page logs it once and every page is the fallback's.
TEST(WebKitModule, AModuleThatCannotLoadFallsBackToScriptedPages) {
    struct Case {
        const char* name;
        // Null leaves the folder empty. A plain function pointer is enough because the lambdas
        // below capture nothing.
        void (*make)(const std::filesystem::path& folder);
        bool emptyFolder;
        const char* logged;
    };
    const Case cases[] = {
        {"program folder unknown", nullptr, true, "the program's folder is unknown"},
        {"no module file", nullptr, false, "the WebKit module is missing"},
        {"a folder in its place",
         [](const std::filesystem::path& f) { std::filesystem::create_directory(f / "stockgame-webkit.so"); }, false,
         "the WebKit module is missing"},
        {"not a shared object",
         [](const std::filesystem::path& f) { std::ofstream(f / "stockgame-webkit.so") << "not ELF"; }, false,
         "the WebKit module did not load"},
        {"empty file", [](const std::filesystem::path& f) { std::ofstream(f / "stockgame-webkit.so"); }, false,
         "the WebKit module did not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a broken module left by one cannot decide the result of
        // the next.
        testsupport::TempDir dir;
        if (c.make) c.make(dir.path());
        CaptureLog log;
        int fallbacks = 0;
        InstallLazyWebKitBackend(
            {},
            [&fallbacks] {
                ++fallbacks;
                auto page = std::make_unique<ScriptedWebBackend>();
                // Marks the page as the fallback's own; the status is looked for again on each
                // page created below.
                page->autoFinishStatus = 200;
                return std::unique_ptr<WebBackend>(std::move(page));
            },
            c.emptyFolder ? std::filesystem::path() : dir.path());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing is loaded before the first page";
        // Two pages tell the two counts apart: the fallback runs for each page, giving 2, while
        // the failed load is logged just once.
        for (int i = 0; i < 2; ++i) {
            auto page = CreateWebBackend();
            auto* scripted = dynamic_cast<ScriptedWebBackend*>(page.get());
            ASSERT_NE(scripted, nullptr);
            EXPECT_EQ(scripted->autoFinishStatus, 200);
        }
        EXPECT_EQ(fallbacks, 2);
        EXPECT_FALSE(LazyWebKitBackendLoaded());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.Dump();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << log.Dump();
        // When the folder is known the error must also name it, so a reader of the log can see
        // where the module was looked for.
        if (!c.emptyFolder) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, dir.path().string())) << log.Dump();
        }
        // The installed fallback holds a reference to this pass's counter, so it has to be removed
        // before the counter goes out of scope.
        UninstallLazyWebKitBackend();
        // With the lazy factory gone the default scripted page comes back.
        EXPECT_NE(dynamic_cast<ScriptedWebBackend*>(CreateWebBackend().get()), nullptr);
        // Still 2: the page just created did not come from the removed fallback.
        EXPECT_EQ(fallbacks, 2);
    }
}

}  // namespace
