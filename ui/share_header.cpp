/*
 * Drives two reusable header parts: a panel title with an optional question button, and a value
 * area with extra information and a recharge button. Both write to widgets through references
 * checked for null, so a layout may omit any of them. For the title, SetQuestionInfo fills a
 * parameter object that OnClickQuestion later passes to the tip screen.
 */
#include "ui/share_header.h"

#include "engine/core/method_table.h"
#include "engine/text/format.h"
#include "framework/delegate_extended.h"
#include "ui/event_trigger_listener.h"
#include "ui/table_text.h"
#include "ui/tips_ui.h"
#include "ui/ui_manager.h"

namespace Korvane {

// ---- SharePanelTitle ---------------------------------------------------------------------------------------

void SharePanelTitle::MiddleLayerAwake() {
    AutoUnloadBehaviour::MiddleLayerAwake();
    if (!questionParam_) questionParam_ = std::make_shared<TipTextUIParams>();
}

void SharePanelTitle::SetTextTitleString(const std::string& text) {
    if (TableText* t = titleText.get()) t->SetText(text);
}

// Only the title string is used; the type and the flags are ignored.
void SharePanelTitle::Init(UIType, const std::string& titleStr, bool, bool, bool, bool, bool, bool, bool, bool) {
    SetTextTitleString(titleStr);
}

void SharePanelTitle::SetQuestionInfo(UIType uiType, const std::string& titleID, const std::string& contentID,
                                      int overrideLayer) {
    if (engine::SceneObject* q = questionBtn.get()) {
        q->SetActive(true);
        EventTriggerListener* listener = EventTriggerListener::Get(q);
        // Removing before adding keeps repeated calls from stacking handlers, so one click opens
        // the tip once.
        listener->onClick = RemoveThenAdd(
            listener->onClick, EventTriggerListener::VoidDelegate::Bind(this, &SharePanelTitle::OnClickQuestion));
    }
    // Also created here, since this may be called before MiddleLayerAwake. The same object is
    // refilled on each call, so anything still holding the pointer sees the new values.
    if (!questionParam_) questionParam_ = std::make_shared<TipTextUIParams>();
    questionParam_->uiType = uiType;
    questionParam_->titleID = titleID;
    questionParam_->contentID = contentID;
    questionParam_->resortingOrder = overrideLayer;
}

// Only hides the button; the click handler and the parameters stay in place.
void SharePanelTitle::HideQuestionInfo() {
    if (engine::SceneObject* q = questionBtn.get()) q->SetActive(false);
}

void SharePanelTitle::OnClickQuestion(engine::SceneObject*) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithUIParams(UIType::UI_TIP_TEXT, questionParam_, 0);
}

// ---- ShareValueArea -----------------------------------------------------------------------------------------

const engine::MethodTable* ShareValueArea::GetMethodTable() const {
    using M = engine::MethodTable;
    // The handler is registered under this string, so renaming the method must not change the
    // string that lookups use.
    static const M table(nullptr, {M::Member("OnClickRecharge", &ShareValueArea::OnClickRecharge)});
    return &table;
}

// Hides the extra information as a side effect, so SetExtraInfo has to be called after SetMoney,
// not before. SetBarValue leaves it as it is.
void ShareValueArea::SetMoney(int64_t amount) {
    SetShowExtraInfoGO(false);
    if (TableText* t = valueText.get()) t->SetText(engine::Format(MONEY_FORMAT, amount));
}

void ShareValueArea::SetBarValue(int min, int max) {
    if (TableText* t = valueText.get()) t->SetText(engine::Format(BAR_VALUE_STR, min, max));
}

// Empty text hides the block and also clears the old text.
void ShareValueArea::SetExtraInfo(const std::string& text) {
    SetShowExtraInfoGO(!text.empty());
    if (TableText* t = extraInfoText.get()) t->SetText(text);
}

void ShareValueArea::SetShowExtraInfoGO(bool show) {
    engine::SceneObject* go = timeGO.get();
    // SetActive is skipped when the state already matches, so repeated updates cause no needless
    // activation change.
    if (go && go->activeSelf() != show) go->SetActive(show);
}

void ShareValueArea::SetShowRechargeBtn(bool show) {
    engine::SceneObject* go = rechargeBtn.get();
    if (go && go->activeSelf() != show) go->SetActive(show);
}

void ShareValueArea::CanRecharge(bool flag) {
    if (engine::SceneObject* go = rechargeBtn.get()) go->SetActive(flag);
}

void ShareValueArea::OnClickRecharge() { DelegateExtended::SmartInvoke(rechargeBtnCB_); }

}  // namespace Korvane
