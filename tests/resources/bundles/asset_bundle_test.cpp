// A loaded bundle: its assets made by the asset store as files' assets are, and its scenes for as long as it
// lives.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "resources/bundles/asset_bundle.h"
#include "resources/center/resource_source.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"
#include "tools/bundle_builder.h"

using namespace Korvane;
using bundletools::TarMember;

namespace {

class AssetBundleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = std::make_unique<engine::AssetStore>(dir.path());
        SetResourceSource(MakeAssetStoreSource(*store));
    }
    void TearDown() override {
        EngineTest::TearDown();
        SetResourceSource(nullptr);
        store.reset();
    }

    static std::unique_ptr<AssetBundle> Open(const std::string& name, std::vector<TarMember> members) {
        std::string error;
        auto contents = ReadBundleArchive(bundletools::WriteTar(members, true), {}, error);
        EXPECT_TRUE(contents) << error;
        return contents ? std::make_unique<AssetBundle>(name, 1, std::move(*contents)) : nullptr;
    }
    static std::unique_ptr<AssetBundle> Sample(const std::string& name = "ui.assetBundle") {
        return Open(name, {TarMember::File("__bundle.json",
                                           R"({"assets": [["Panel", "UI/Panel.json", "template", "text"],
                                                    ["Table", "Data/Table.json", "data"],
                                                    ["Broken", "Data/Broken.json", "data"],
                                                    ["Mislabelled", "Text/Mislabelled.txt", "data"],
                                                    ["Icon", "Sprites/Icon.png", "sprite"]],
                                         "scenes": [["LobbyStage", "Lobby.scene.json"], ["Bad", "Bad.scene.json"],
                                                    ["QuietStage", "Lobby.scene.json"]]})"),
                           TarMember::File("UI/Panel.json", R"({"name": "Panel"})"),
                           TarMember::File("Data/Table.json", R"({"$type": "SampleTable"})"),
                           TarMember::File("Data/Broken.json", "{"), TarMember::File("Text/Mislabelled.txt", "{}"),
                           TarMember::File("Sprites/Icon.png",
                                           std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x03", 24)),
                           TarMember::File("Sprites/Icon.png.json", R"({"border": [1, 2, 1, 0]})"),
                           TarMember::File("Lobby.scene.json", R"({"roots": [{"name": "LobbyRoot"}]})"),
                           TarMember::File("Bad.scene.json", R"({"roots": [{"children": []}]})")});
    }

    testsupport::TempDir dir;
    std::unique_ptr<engine::AssetStore> store;
};

TEST_F(AssetBundleTest, AssetsAreMadeOnceByNameAndKind) {
    auto bundle = Sample();
    ASSERT_TRUE(bundle);
    const AssetKind templ{EResourceType::RES_GAMEOBJ, std::nullopt};
    const AssetKind text{EResourceType::RES_TEXT_ASSET, std::nullopt};
    const AssetKind table{EResourceType::RES_SELF_DEFINE, DataType{"SampleTable"}};
    engine::Object* panel = bundle->LoadAsset("panel", templ);  // names compare ignoring ASCII case
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(bundle->LoadAsset("PANEL", templ), panel);
    auto* panelText = dynamic_cast<engine::Asset*>(bundle->LoadAsset("Panel", text));
    ASSERT_NE(panelText, nullptr);
    EXPECT_NE(panelText, panel);  // another kind, another asset of the same file
    EXPECT_EQ(panelText->bytes(), R"({"name": "Panel"})");
    auto* data = dynamic_cast<engine::JsonAsset*>(bundle->LoadAsset("Table", table));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->dataType(), "SampleTable");

    // A sprite comes with its settings, as beside a file.
    auto* icon =
        dynamic_cast<engine::SpriteAsset*>(bundle->LoadAsset("Icon", {EResourceType::RES_SPRITE, std::nullopt}));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 4);
    EXPECT_EQ(icon->border(), (engine::SpriteBorder{1, 2, 1, 0}));

    // What the store refuses of a file it refuses of a bundle's member too.
    struct Case {
        const char* name;
        AssetKind kind;
        const char* logged;
    } refused[] = {
        {"Table", {EResourceType::RES_SELF_DEFINE, DataType{"OtherTable"}}, "not \"OtherTable\""},
        {"Broken", {EResourceType::RES_SELF_DEFINE, std::nullopt}, "holds malformed JSON"},
        {"Mislabelled", {EResourceType::RES_SELF_DEFINE, std::nullopt}, "cannot be a data"},
        {"Panel", {EResourceType::RES_SPRITE, std::nullopt}, ""},  // no such kind in the bundle
        {"Missing", templ, ""},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(bundle->LoadAsset(c.name, c.kind), nullptr) << c.name;
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
    }

    // The same member of another bundle is another asset; a key that could be a file path is refused.
    auto other = Sample("other.assetBundle");
    EXPECT_NE(other->LoadAsset("Panel", templ), panel);
    EXPECT_EQ(store->LoadFromBytes("UI/Panel", engine::AssetKind::Template, ".json", "{}"), nullptr);
    EXPECT_TRUE(log.Contains("could stand for a file of the resources"));
}

TEST_F(AssetBundleTest, AssetsOutliveTheirBundleUnlessUnloadedWithIt) {
    auto bundle = Sample();
    const engine::ObjectRef table(
        bundle->LoadAsset("Table", {EResourceType::RES_SELF_DEFINE, DataType{"SampleTable"}}));
    const engine::ObjectRef panel(bundle->LoadAsset("Panel", {EResourceType::RES_GAMEOBJ, std::nullopt}));
    bundle->UnloadLoadedAssets();
    EXPECT_FALSE(table.alive());
    EXPECT_TRUE(panel.alive());  // a template waits for the sweep of unused assets

    bundle = Sample();
    const engine::ObjectRef kept(bundle->LoadAsset("Table", {EResourceType::RES_SELF_DEFINE, std::nullopt}));
    bundle.reset();
    EXPECT_TRUE(kept.alive());
}

TEST_F(AssetBundleTest, ScenesAreLoadableWhileTheBundleLives) {
    auto bundle = Sample();
    EXPECT_TRUE(bundle->isStreamedSceneAssetBundle());
    EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"LobbyStage", "Bad", "QuietStage"}));
    EXPECT_TRUE(engine::SceneManager::IsContentScene("LobbyStage"));
    EXPECT_FALSE(engine::SceneManager::IsContentScene("Bad"));  // not a tree of named objects
    EXPECT_TRUE(log.Contains("Scene Bad of bundle ui.assetBundle is not a tree of named objects"));

    // A content scene stands in front of a build-list scene of its name.
    engine::SceneManager::Register("LobbyStage", [](engine::Scene&) { engine::SceneObject::Create("BuiltIn"); });
    ASSERT_TRUE(engine::SceneManager::LoadScene("LobbyStage"));
    EXPECT_NE(engine::FindSceneObject("LobbyRoot"), nullptr);
    EXPECT_EQ(engine::FindSceneObject("BuiltIn"), nullptr);

    // Asked for while the bundle lives and loaded once it is gone: the build list's scene is built, and a
    // scene only the bundle had is reported missing.
    auto lobby = engine::SceneManager::LoadSceneAsync("LobbyStage");
    auto quiet = engine::SceneManager::LoadSceneAsync("QuietStage");
    ASSERT_NE(quiet, nullptr);
    bundle.reset();
    EXPECT_FALSE(engine::SceneManager::IsContentScene("LobbyStage"));
    Frame(2);
    EXPECT_TRUE(lobby->isDone());
    EXPECT_TRUE(quiet->isDone());
    EXPECT_NE(engine::FindSceneObject("BuiltIn"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'QuietStage' couldn't be loaded because it is no longer available"));
}

}  // namespace
