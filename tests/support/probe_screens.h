#pragma once
// Screens for tests above the UI framework: ProbeScreen, a screen of any type and mode (with or without
// eject tweens and the shared top bar) that records what happened to it, and a copy of the shipped
// resources with ProbeScreen templates beside them for the screens the game's own assets do not hold yet.
// UsingProbeResources makes that copy the resource centre's and the templates' source while it lives.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/assets.h"
#include "ui/ui_base.h"

namespace testing_support {

class ProbeScreen : public Korvane::UIBase {
public:
    Korvane::UIType screenType = Korvane::UIType::UI_NONE;
    int modeFlags = 0;
    int inits = 0;
    int shows = 0;
    int escapes = 0;
    std::vector<std::string> paramsSeen;  // the titles of web-view parameters
    Korvane::ShowUIParamsPtr lastParams;  // the latest parameterised show's

    void Init() override;
    void ShowUI() override;
    void ShowUI(const Korvane::ShowUIParamsPtr& params) override;
    void OnEscClick() override;
    void CollectTextures() { DisposableAssetsCollect(); }
};

// The shipped resources and the probe screens, copied once per run.
const std::filesystem::path& ProbeResources();

class UsingProbeResources {
public:
    UsingProbeResources();
    ~UsingProbeResources();
    UsingProbeResources(const UsingProbeResources&) = delete;
    UsingProbeResources& operator=(const UsingProbeResources&) = delete;

private:
    std::unique_ptr<engine::AssetStore> store_;
};

}  // namespace testing_support
