/*
 * Shows and hides an overlay of totals and writes ready-made texts into its labels; it computes
 * and formats nothing itself. Init has to run once for the OK button to close it.
 */
#include "screens/account/acct_total_info_panel.h"

#include "ui/event_trigger_listener.h"

namespace Korvane {
namespace {

// A label the template leaves unset is skipped.
void Write(const engine::Ref<TableText>& label, const std::string& text) {
    if (TableText* t = label.get()) t->SetText(text);
}

}  // namespace

void AcctTotalInfoPanel::Init() {
    if (engine::SceneObject* ok = btnConfirm.get())
        EventTriggerListener::Bind(&EventTriggerListener::onClick, ok,
                                   ui_delegates::VoidDelegate::Make(
                                       this, [this](engine::SceneObject*) { HidePanel(); }, 0),
                                   false);
}

void AcctTotalInfoPanel::ShowPanel() {
    gameObject()->SetActive(true);
    // Moved last among its siblings, so it lies over them.
    gameObject()->SetAsLastSibling();
}

void AcctTotalInfoPanel::HidePanel() { gameObject()->SetActive(false); }

bool AcctTotalInfoPanel::IsShown() const { return gameObject()->activeSelf(); }

void AcctTotalInfoPanel::SetLineOneTitle(const std::string& text) { Write(txLineOneTitle, text); }
void AcctTotalInfoPanel::LineOnePrice(const std::string& text) { Write(txLineOne, text); }
void AcctTotalInfoPanel::Cost(const std::string& text) { Write(txCost, text); }
void AcctTotalInfoPanel::Profit(const std::string& text) { Write(txProfit, text); }
void AcctTotalInfoPanel::Fee(const std::string& text) { Write(txFee, text); }

// Hiding the line leaves its old text in place, since the text is written only when shown.
void AcctTotalInfoPanel::SetEstimateFee(bool show, const std::string& text) {
    if (engine::SceneObject* go = estimateFeeGo.get()) go->SetActive(show);
    if (show) Write(txEstimateFee, text);
}

// The first line's title and the visibility of the estimated-fee line stay as they are.
void AcctTotalInfoPanel::ResetPanel() {
    for (const auto* label : {&txLineOne, &txCost, &txProfit, &txFee, &txEstimateFee}) Write(*label, "0");
}

}  // namespace Korvane
