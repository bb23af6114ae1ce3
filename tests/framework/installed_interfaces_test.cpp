// The framework reaches the game's implementations only through what the program installed at start-up.
#include <gtest/gtest.h>

#include "app/game_scenes.h"
#include "engine/core/component.h"
#include "framework/resource_loader.h"
#include "framework_state_fixture.h"
#include "resources/center/resource_center.h"
#ifdef STOCKGAME_DEBUG_MENU
#include "framework/debug_menu/debug_menu_platform.h"
#endif

namespace {

using Korvane::ResourceLoader;

class InstalledInterfaces : public framework_tests::FrameworkTest {
protected:
    // Whatever a test takes away, the next one starts with the program's own.
    void TearDown() override {
        stockgame::InstallLowerLayerInterfaces();
        FrameworkTest::TearDown();
    }
};

TEST_F(InstalledInterfaces, TheLoaderIsTheResourceCentreOnlyWhileItsAccessIsInstalled) {
    EXPECT_EQ(ResourceLoader::Existing(), nullptr);  // asking does not make a centre
    ResourceLoader* loader = ResourceLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader, static_cast<ResourceLoader*>(Korvane::ResourceCenter::Instance()));
    EXPECT_EQ(ResourceLoader::Existing(), loader);

    ResourceLoader::Install({});
    EXPECT_EQ(ResourceLoader::Instance(), nullptr);
    EXPECT_EQ(ResourceLoader::Existing(), nullptr);

    stockgame::InstallLowerLayerInterfaces();
    engine::Engine::Reset();  // an installed access survives a reset
    EXPECT_EQ(ResourceLoader::Existing(), nullptr);
    EXPECT_NE(ResourceLoader::Instance(), nullptr);
}

#ifdef STOCKGAME_DEBUG_MENU
TEST_F(InstalledInterfaces, TheDebugMenuHasTheGamesSideOnlyWhenItIsInstalled) {
    const Korvane::DebugMenuPlatform game = Korvane::DebugMenuPlatform::Installed();
    EXPECT_TRUE(game.sampleMemory);
    EXPECT_TRUE(game.readDevice);
    EXPECT_TRUE(game.resourceCentreReady);

    Korvane::DebugMenuPlatform::Install(nullptr);
    const Korvane::DebugMenuPlatform bare = Korvane::DebugMenuPlatform::Installed();
    EXPECT_TRUE(bare.sampleMemory);
    EXPECT_FALSE(bare.readDevice);
    EXPECT_FALSE(bare.resourceCentreReady);
}
#endif

}  // namespace
