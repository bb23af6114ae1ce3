/*
 * Fills the small framework screens from the parameter objects they are shown with. The tips cast
 * the shared parameter to their own class and check each template part before using it, so a wrong
 * class or an absent part skips that step and leaves the rest working. Init sets each screen's
 * type, and the test screen also wires its buttons there.
 */
#include "ui/tips_ui.h"

#include "data/text/text_table.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/rect_transform_utility.h"
#include "flow/quenmar_platform.h"
#include "ui/table_text.h"
#include "ui/ui_manager.h"

namespace Korvane {

// ---- TipSimpleTextUI -------------------------------------------------------------------------------------

void TipSimpleTextUI::Init() {
    UITipBase::Init();
    uiType = UIType::UI_TIP_SIMPLE_TEXT;
}

// Switches the components and leaves the scene objects' active state alone. OnShowUI and OnHideUI
// call it as a pair, so a component left out here would stay visible after hiding.
void TipSimpleTextUI::TipsEnable(bool enabled) {
    if (auto* i = bgImg.get()) i->set_enabled(enabled);
    if (auto* t = tipsText.get()) t->set_enabled(enabled);
    if (auto* f = sizeFitter.get()) f->set_enabled(enabled);
}

void TipSimpleTextUI::OnShowUI(const ShowUIParamsPtr& params) {
    // Any other parameter class shows the tip with its previous text.
    if (auto* p = dynamic_cast<const TipSimpleTextUIParams*>(params.get())) {
        if (auto* area = tipsTextArea.get()) area->SetText(p->textStr);
        if (auto* t = tipsText.get()) t->SetText(p->textStr);
    }
    TipsEnable(true);
}

void TipSimpleTextUI::OnHideUI() {
    TipsEnable(false);
    PopSelfFromHistory();
}

// Acts only on entering the pause; resuming does not bring the tip back.
void TipSimpleTextUI::OnApplicationPause(bool paused) {
    if (paused && UIManager::CheckHasInstance()) UIManager::Instance()->HideUI(UIType::UI_TIP_SIMPLE_TEXT);
}

// Places the tip beside its anchor by taking the anchor's world position to the screen and from
// there into the UI root's local space, where uiPos is expressed. Without a camera or a root the
// tip keeps its last position.
void TipSimpleTextUI::OnUpdateUIPosition(engine::ui::RectTransform* anchor) {
    if (!anchor || !UIManager::CheckHasInstance()) return;
    UIManager* ui = UIManager::Instance();
    engine::ui::Canvas* c = ui->UICanvas();
    const engine::ui::Camera* camera = c ? c->worldCamera() : nullptr;
    if (!camera) return;
    auto* root = engine::ui::RectTransform::Of(ui->UIRoot());
    if (!root) return;
    const engine::Vector2 screen = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, anchor->position());
    engine::Vector2 local;
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, screen, camera, local);
    const engine::Vector2 size = anchor->sizeDelta();
    // One anchor size towards the centre.
    local.x += local.x >= 0 ? -size.x : size.x;
    // The sign picks the direction, and zero counts as positive. An anchor at (300, -120) sized 80
    // by 40 gives (220, -80). One nearer to the centre than its own size crosses over: x = 30 with
    // width 80 becomes -50.
    local.y += local.y >= 0 ? -size.y : size.y;
    uiPos = local;
    if (engine::ui::RectTransform* tip = tipRectTransform.get()) {
        // Sharing the anchor's pivot makes the offset run between matching points of the two
        // rectangles.
        tip->set_pivot(anchor->pivot());
        tip->set_anchoredPosition(uiPos);
    }
}

// ---- TipTextUI ---------------------------------------------------------------------------------------------

void TipTextUI::Init() {
    UITipBase::Init();
    uiType = UIType::UI_TIP_TEXT;
}

void TipTextUI::OnShowUI(const ShowUIParamsPtr& params) {
    auto* p = dynamic_cast<const TipTextUIParams*>(params.get());
    // Another class, or none, leaves the labels and the sorting order as they are; after a hide
    // the labels are empty.
    if (!p) return;
    if (auto* t = txTitle.get()) t->SetText(TextTable::GetText(p->titleID));
    if (auto* t = txContent.get()) t->SetText(TextTable::GetText(p->contentID));
    // Zero is a real order: -1 gives 101, while 0 gives 0. The order is set at each show with
    // parameters, so an override does not carry over to the next tip.
    if (auto* c = canvas.get()) c->set_sortingOrder(p->resortingOrder < 0 ? originalOrder : p->resortingOrder);
}

void TipTextUI::OnHideUI() {
    PopSelfFromHistory();
    if (auto* t = txTitle.get()) t->SetText("");
    if (auto* t = txContent.get()) t->SetText("");
}

// ---- SimpleCenterTipsUI -------------------------------------------------------------------------------------

void SimpleCenterTipsUI::Init() {
    uiType = UIType::UI_SIMPLE_CENTER_TIPS;
    uiMode = UIMode::ALAWAYS_KEEP | UIMode::EXCLUDE_FROM_PAGEHISTORY | UIMode::KEEP_RESOURCE_AFTER_HIDING;
}

void SimpleCenterTipsUI::ShowUI(const ShowUIParamsPtr& params) {
    auto* p = dynamic_cast<const SimpleCenterTipsUIParams*>(params.get());
    if (p)
        if (auto* t = messageTxt.get()) t->SetText(p->tipStr);
    // The text is in place before the screen appears, and the tweens restart after it. A second
    // message during the first one's animation therefore starts that animation from the beginning.
    UIBase::ShowUI();
    for (const auto& a : tweenAnimations)
        if (a) a->DORestartById(PLAY);
}

// ---- LoadingUI ---------------------------------------------------------------------------------------------

void LoadingUI::Init() {
    uiType = UIType::UI_LOADING;
    uiMode = UIMode::ALAWAYS_KEEP | UIMode::EXCLUDE_FROM_PAGEHISTORY;
}

// ---- TestUI ---------------------------------------------------------------------------------------------------

void TestUI::Init() {
    uiType = UIType::UI_TEST;
    if (auto* t = test.get()) t->SetText("test");
    for (size_t i = 0; i < testBtns.size(); ++i) {
        engine::ui::Button* b = testBtns[i].get();
        // An empty slot still counts, so with slot 0 empty the second button keeps index 1. The
        // lambda copies the index because it runs after the loop has ended.
        if (!b) continue;
        const int index = static_cast<int>(i);
        b->onClick.AddListener(this, [this, index] { OnTestButton(index); });
    }
}

void TestUI::OnTestButton(int index) {
    switch (index) {
        case 0: {
            auto param = std::make_shared<ShowWebViewParam>();
            param->title = "test";
            param->url = TEST_PAGE;
            if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithUIParams(UIType::UI_WEB_VIEW, std::move(param), 0);
            break;
        }
        case 1:
            QuenmarPlatform::ShowFinanceListUI(nullptr);
            break;
        case 2:
            QuenmarPlatform::ShowDiagramUIByStockCode("2330");
            break;
        // Buttons beyond the third may be listed; their taps do nothing.
        default:
            break;
    }
}

}  // namespace Korvane
