// The screen base class: show with its fade, hide with its eject animation, the release rule per memory
// class and mode, the hide group, the notch insets and the UI root's layout.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/native/device.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "flow/stage_manager.h"
#include "resources/pools/game_pool_manager.h"
#include "resources/center/resource_center.h"
#include "ui/ui_root.h"
#include "ui_test_fixture.h"

namespace ui_tests {
namespace {

using Korvane::SystemRamSize;
using Korvane::UIType;

class ScreenLifeCycle : public UIFrameworkTest {
protected:
    float Alpha(UIType type) { return UI()->FindUI(type)->GetComponent<engine::ui::CanvasGroup>()->alpha(); }
    Korvane::Callback<UIType> Record(std::vector<UIType>& into) {
        return Korvane::Callback<UIType>::Make(
            nullptr, [&into](UIType t) { into.push_back(t); }, &into);
    }
};

TEST_F(ScreenLifeCycle, ANewScreenLoadsInTheShowCallFadesInAndGoesOnTheHistory) {
    UI()->ShowUI(UIType::UI_RANK);
    ProbeScreen* rank = Probe(UIType::UI_RANK);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->inits, 1);
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_RANK));
    EXPECT_EQ(rank->gameObject()->name(), "RankUI");
    EXPECT_EQ(rank->gameObject()->parent(), UI()->UIRoot());
    EXPECT_EQ(UI()->PageHistory(), std::vector<UIType>{UIType::UI_RANK});
    EXPECT_EQ(UI()->FromUIType(), UIType::UI_RANK);
    EXPECT_LT(Alpha(UIType::UI_RANK), 0.05f);  // the fade-in starts from transparent
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(UIType::UI_RANK), 1.0f);

    // Shown again while on top: drawn last, not pushed twice.
    UI()->ShowUI(UIType::UI_HUB);
    UI()->ShowUI(UIType::UI_RANK);
    UI()->ShowUI(UIType::UI_RANK);
    EXPECT_EQ(UI()->PageHistory(), (std::vector<UIType>{UIType::UI_RANK, UIType::UI_HUB, UIType::UI_RANK}));
    EXPECT_EQ(rank->gameObject()->GetSiblingIndex(), static_cast<int>(UI()->UIRoot()->childCount()) - 1);
    EXPECT_EQ(rank->inits, 1);

    // A screen whose mode keeps it off the history is never pushed and binds no top bar.
    UI()->ShowUI(UIType::UI_ANNOUNCEMENT);
    EXPECT_EQ(UI()->PageHistory().back(), UIType::UI_RANK);
}

TEST_F(ScreenLifeCycle, HidingPlaysTheEjectAndCompletesATenthOfASecondLater) {
    UI()->ShowUI(UIType::UI_RANK);
    Seconds(0.3f);
    std::vector<UIType> done;
    Korvane::UIBase* rank = UI()->FindUI(UIType::UI_RANK);
    rank->HideUI(Record(done), UIType::UI_HUB);
    EXPECT_TRUE(rank->GetIsActived());  // still ejecting
    EXPECT_TRUE(done.empty());
    Seconds(0.05f);
    // A second hide within the 0.1 s replaces the first: one completion, after the latest hide.
    std::vector<UIType> second;
    rank->HideUI(Record(second), UIType::UI_FORUM);
    Seconds(0.07f);
    EXPECT_TRUE(rank->GetIsActived());
    Seconds(0.05f);
    EXPECT_FALSE(rank->GetIsActived());
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(second, std::vector<UIType>{UIType::UI_FORUM});
    EXPECT_FLOAT_EQ(Alpha(UIType::UI_RANK), 1.0f);  // the eject is rewound for the next show

    // A screen without eject tweens is hidden, and its callback run, within the call.
    UI()->ShowUI(UIType::UI_HUB);
    std::vector<UIType> hub;
    UI()->FindUI(UIType::UI_HUB)->HideUI(Record(hub), UIType::UI_TEST);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_HUB));
    EXPECT_EQ(hub, std::vector<UIType>{UIType::UI_TEST});

    // Hiding a hidden screen does nothing, and its callback is lost.
    std::vector<UIType> lost;
    UI()->FindUI(UIType::UI_HUB)->HideUI(Record(lost), UIType::UI_TEST);
    EXPECT_TRUE(lost.empty());
}

TEST_F(ScreenLifeCycle, AHiddenScreenIsReleasedOnlyOnALowMemoryDeviceWithoutKeepResources) {
    struct Case {
        SystemRamSize ram;
        UIType type;
        bool released;
    };
    const Case cases[] = {
        {SystemRamSize::High, UIType::UI_HUB, false},  // kept until the stage changes
        {SystemRamSize::Low, UIType::UI_HUB, true},
        {SystemRamSize::Low, UIType::UI_SETTING, false},  // its mode keeps its resources
        {SystemRamSize::Low, UIType::UI_LOADING, false},  // system-UI-permanent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.type) + (c.ram == SystemRamSize::Low ? " low" : " high"));
        SetRam(c.ram);
        UI()->ShowUI(c.type);
        ASSERT_TRUE(UI()->CheckUI(c.type));
        UI()->HideUI(c.type);
        Seconds(0.2f);
        EXPECT_EQ(UI()->CheckUI(c.type), !c.released);
        EXPECT_FALSE(UI()->IsVisible(c.type));
    }
    // A released screen's template request was released; it is created anew on its next show.
    SetRam(SystemRamSize::Low);
    auto* centre = Korvane::ResourceCenter::Instance();
    EXPECT_FALSE(centre->IsInResourceTable("Prefabs/UI/HubUI", Korvane::EStorageType::STORAGE_SCENE));
    EXPECT_FALSE(centre->IsInResourceTable("Prefabs/UI/HubUI", Korvane::EStorageType::STORAGE_UI_PERMANENT));
    UI()->ShowUI(UIType::UI_HUB);
    EXPECT_EQ(Probe(UIType::UI_HUB)->inits, 1);
    EXPECT_TRUE(centre->IsInResourceTable("Prefabs/UI/HubUI", Korvane::EStorageType::STORAGE_SCENE));
}

TEST_F(ScreenLifeCycle, AScreenThatItsOwnHideCallbackShowsAgainStaysLoaded) {
    SetRam(SystemRamSize::Low);
    UI()->ShowUI(UIType::UI_HUB);
    Korvane::UIBase* hub = UI()->FindUI(UIType::UI_HUB);
    hub->HideUI(Korvane::Callback<UIType>::Make(
                    nullptr, [](UIType) { Korvane::UIManager::Instance()->ShowUI(UIType::UI_HUB); }, 1),
                UIType::UI_HUB);
    Frame(2);
    ASSERT_TRUE(UI()->CheckUI(UIType::UI_HUB));
    EXPECT_EQ(UI()->FindUI(UIType::UI_HUB), hub);
    EXPECT_TRUE(UI()->IsVisible(UIType::UI_HUB));
}

TEST_F(ScreenLifeCycle, TheHideGroupHidesWhatWasShownAndRestoresOnlyThat) {
    UI()->ShowUI(UIType::UI_HUB);
    Korvane::UIBase* hub = UI()->FindUI(UIType::UI_HUB);
    engine::SceneObject* a = hub->gameObject()->Find("Panel/A");
    engine::SceneObject* b = hub->gameObject()->Find("Panel/B");
    hub->SetHideGroupVisible(false);
    EXPECT_FALSE(a->activeSelf());
    hub->SetHideGroupVisible(true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());  // it was hidden before
}

TEST_F(ScreenLifeCycle, AScreensTexturesAreListedForTheStageChangeAndItsMaterials) {
    UI()->ShowUI(UIType::UI_HUB);
    ProbeScreen* hub = Probe(UIType::UI_HUB);
    hub->CollectTextures();  // no unload settings: nothing
    EXPECT_EQ(Korvane::StageManager::Instance()->releaseAssetsCollector(), nullptr);
    hub->unloadAssetsSettings = std::make_shared<Korvane::UnloadAssetsSettings>();
    hub->CollectTextures();
    ASSERT_NE(Korvane::StageManager::Instance()->releaseAssetsCollector(), nullptr);
    // The background's and the top bar's images; the same texture counts once.
    const size_t registered = Korvane::StageManager::Instance()->releaseAssetsCollector()->size();
    EXPECT_GE(registered, 2u);

    std::vector<engine::ui::Material> materials;
    engine::SceneObject::Create("blank", hub->gameObject())->AddComponent<engine::ui::Image>();
    UI()->GetAllMaterials(UIType::UI_HUB, materials, {});
    EXPECT_EQ(materials.size(), registered);
    EXPECT_EQ(materials.front().shader, "UI/Default");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "blank mainTexture is null. (Parent = HubUI)"));
    UI()->GetAllMaterials(UIType::UI_MALL, materials, {});  // not loaded: nothing added
    EXPECT_EQ(materials.size(), registered);
}

TEST_F(ScreenLifeCycle, TheRootInsetsTheNotchAndMarkedPartsStretchBack) {
    struct Case {
        bool notch;
        engine::ScreenRect safe;
        engine::Vector2 offsetMin, offsetMax;
        Korvane::UIRootType type;
    };
    const Case cases[] = {
        {false, {0, 0, 1080, 1920}, {0, 0}, {0, 0}, Korvane::UIRootType::NORMAL},
        {true, {0, 0, 1080, 1920}, {0, 0}, {0, 0}, Korvane::UIRootType::IPHONE_X},
        // The top inset is half the height difference; the right one the whole width difference.
        {true, {20, 60, 1040, 1760}, {20, 60}, {-40, -80}, Korvane::UIRootType::IPHONE_X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.safe.y);
        engine::Engine::Reset();
        engine::DeviceInfo d = engine::Device();
        d.safeArea = c.safe;
        engine::SetDevice(d);
        objects = Korvane::UISceneSetup::CreatePersistentObjects();
        Korvane::GameSettingSystem::Instance()->isIPhoneX = c.notch;
        auto* rootRect = engine::ui::RectTransform::Of(UI()->UIRoot());
        auto* root = UI()->UIRoot()->GetComponent<Korvane::UIRoot>();
        EXPECT_EQ(root->currentUIRootType, c.type);
        EXPECT_EQ(rootRect->offsetMin(), c.offsetMin);
        EXPECT_EQ(rootRect->offsetMax(), c.offsetMax);
        Frame();
        EXPECT_EQ(root->uiIxBgGo.alive(), c.notch);  // the strip goes on a screen without a notch
        UI()->ShowUI(UIType::UI_HUB);
        auto* full = engine::ui::RectTransform::Of(UI()->FindUI(UIType::UI_HUB)->gameObject()->Find("Full"));
        EXPECT_EQ(full->offsetMin(), engine::Vector2{} - c.offsetMin);
        EXPECT_EQ(full->offsetMax(), engine::Vector2{} - c.offsetMax);
        // The size inside the insets.
        EXPECT_EQ(UI()->RealScreenSize(), (engine::Vector2{1080, 1920} + c.offsetMax - c.offsetMin));
        if (c.notch) {
            root->AttachUIiXBgToOverlay();
            EXPECT_EQ(root->uiIxBgGo->parent(), objects.overlayCanvas);
        }
    }
}

TEST_F(ScreenLifeCycle, ReleaseKeepsSystemScreensAndDestroysThePoolEveryTime) {
    UI()->ShowUI(UIType::UI_LOADING);
    auto* pools = Korvane::GamePoolManager::Instance();
    auto* prefab = engine::SceneObject::Create("Spark");
    pools->AddPreload(prefab, 1, "LoadingUI_UI");
    ASSERT_NE(Korvane::GamePoolManager::TryGetValue("LoadingUI_UI"), nullptr);
    UI()->ReleaseUI(UIType::UI_LOADING);
    EXPECT_TRUE(UI()->CheckUI(UIType::UI_LOADING));
    Frame();
    EXPECT_EQ(Korvane::GamePoolManager::TryGetValue("LoadingUI_UI"), nullptr);

    UI()->ReleaseUI(UIType::UI_MALL);  // never loaded: one error, the pool still destroyed
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " Unload a never loaded UI prefab : UI_MALL"));
}

TEST_F(ScreenLifeCycle, OnceTheApplicationQuitsScreensFinishWithoutTheServices) {
    SetRam(SystemRamSize::Low);
    UI()->ShowUI(UIType::UI_RANK);
    Seconds(0.3f);
    ProbeScreen* rank = Probe(UIType::UI_RANK);
    Korvane::UIManager* manager = UI();
    manager->HideUI(UIType::UI_RANK);
    // The services read as none from here on, as they do while the application shuts down.
    Korvane::UIManager::set_ApplicationIsQuitting(true);
    Korvane::GameSettingSystem::set_ApplicationIsQuitting(true);
    Korvane::StageManager::set_ApplicationIsQuitting(true);
    ASSERT_EQ(Korvane::UIManager::Instance(), nullptr);

    Seconds(0.2f);  // the eject completes and has no manager to release through
    EXPECT_FALSE(rank->GetIsActived());
    EXPECT_TRUE(manager->CheckUI(UIType::UI_RANK));
    rank->ShowUI();
    rank->OnEscClick();
    rank->CollectTextures();
    EXPECT_TRUE(rank->GetIsActived());
}

}  // namespace
}  // namespace ui_tests
