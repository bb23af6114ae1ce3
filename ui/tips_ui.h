#pragma once
// The small framework screens: the text bubble beside a control (TipSimpleTextUI), the titled explanation
// of a header's question button (TipTextUI), the centre tip (SimpleCenterTipsUI, a short message that
// animates in the middle of the screen; its template's "PLAY" tweens fade it out again), the loading
// screen (LoadingUI, shown by the game flow while stages load; it ignores Escape and is never released)
// and a developer test screen (TestUI).

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/tweens/tween_animation.h"
#include "ui/show_ui_params.h"
#include "ui/ui_tip_base.h"

namespace engine::ui {
class Canvas;
class ContentSizeFitter;
class RectTransform;
}  // namespace engine::ui

namespace Korvane {

class TableText;

class TipSimpleTextUIParams : public ShowUIParamsBase {
public:
    std::string textStr;
};

class TipTextUIParams : public ShowUIParamsBase {
public:
    UIType uiType = UIType::UI_NONE;
    std::string contentID;
    std::string titleID;
    // Negative: the tip's default sorting order.
    int resortingOrder = -1;
};

class SimpleCenterTipsUIParams : public ShowUIParamsBase {
public:
    std::string tipStr;
    int tipFxType = 0;
};

class TipSimpleTextUI : public UITipBase {
public:
    engine::Ref<TableText> tipsTextArea;
    engine::Ref<TableText> tipsText;
    engine::Ref<engine::ui::Image> bgImg;
    engine::Ref<engine::ui::ContentSizeFitter> sizeFitter;
    engine::Ref<engine::ui::RectTransform> tipRectTransform;
    engine::Vector2 uiPos;

    void Init() override;
    void TipsEnable(bool enabled);
    void OnApplicationPause(bool paused) override;

protected:
    void OnShowUI(const ShowUIParamsPtr& params) override;
    void OnHideUI() override;
    void OnUpdateUIPosition(engine::ui::RectTransform* anchor) override;
};

class TipTextUI : public UITipBase {
public:
    static constexpr int originalOrder = 101;
    engine::Ref<TableText> txTitle;
    engine::Ref<TableText> txContent;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::SceneObject> replayBtn;
    UIType lastUIType = UIType::UI_NONE;

    void Init() override;

protected:
    void OnShowUI(const ShowUIParamsPtr& params) override;
    void OnHideUI() override;
};

class SimpleCenterTipsUI : public UIBase {
public:
    enum class SimpleCenterTipsUIAudioType : int32_t { NORMAL = 0, POSITIVE = 1, NEGTIVE = 2 };
    static constexpr const char* PLAY = "PLAY";

    engine::Ref<TableText> messageTxt;
    std::vector<engine::Ref<engine::ui::TweenAnimation>> tweenAnimations;

    void Init() override;
    void OnEscClick() override {}
    void ShowUI(const ShowUIParamsPtr& params) override;
    using UIBase::ShowUI;
};

class LoadingUI : public UIBase {
public:
    void Init() override;
    void OnEscClick() override {}
};

class TestUI : public UIBase {
public:
    // A page of our own that the web-view screen can open.
    static constexpr const char* TEST_PAGE = "https://example.com/";

    engine::Ref<TableText> test;
    engine::Ref<engine::ui::Button> btn;
    std::vector<engine::Ref<engine::ui::Button>> testBtns;

    void Init() override;
    // What test button `index` does.
    void OnTestButton(int index);
};

}  // namespace Korvane
