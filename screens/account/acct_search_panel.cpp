/*
 * Lets the user pick a preset date range or type one, checks it, and passes an accepted range to
 * the callback given to Init. OnSelectOption puts a preset's dates into begin_ and end_, while a
 * custom range reaches them only through CheckAll, once the typed text passes. OnClickSearch runs
 * CheckAll again before it hands anything on. Init has to run first, since it wires the options
 * and both buttons.
 */
#include "screens/account/acct_search_panel.h"

#include "data/text/text_table.h"
#include "framework/delegate_extended.h"
#include "screens/account/account_ui.h"
#include "ui/event_trigger_listener.h"

namespace Korvane {
namespace {

using engine::SceneObject;
enum class Act : int { Search, Close };

// Indexed by option number, so the order must match dateOptions and the AcctSearchRange values,
// with one id for each option up to CUSTOM.
constexpr const char* kOptionIDs[] = {"UI_AcctUI_FSearchToday", "UI_AcctUI_FSearch3Day", "UI_AcctUI_FSearchWeek",
                                      "UI_AcctUI_FSearchMouth", "UI_AcctUI_FSearchCustom"};

}  // namespace

void AcctSearchPanel::Init(const Callback<std::string, std::string>& onSearch) {
    onSearch_ = onSearch;
    for (size_t i = 0; i < dateOptions.size(); ++i)
        if (auto* l = dateOptions[i].get()) {
            l->index = static_cast<int>(i);
            l->SetClickCB(SimulateLabelItem::ClickCallback::Bind(this, &AcctSearchPanel::OnSelectOption));
        }
    if (SceneObject* b = searchBtn.get())
        EventTriggerListener::Bind(&EventTriggerListener::onClick, b,
                                   ui_delegates::VoidDelegate::Make(
                                       this, [this](SceneObject*) { OnClickSearch(); }, Act::Search),
                                   false);
    if (SceneObject* b = closeBtn.get())
        EventTriggerListener::Bind(&EventTriggerListener::onClick, b,
                                   ui_delegates::VoidDelegate::Make(
                                       this, [this](SceneObject*) { HidePanel(); }, Act::Close),
                                   false);
}

void AcctSearchPanel::ShowPanel() {
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    OnSelectOption(0);
}

void AcctSearchPanel::HidePanel() { gameObject()->SetActive(false); }

bool AcctSearchPanel::IsShown() const { return gameObject()->activeSelf(); }

// Switching to custom leaves the two input fields as they were, so typing starts from the last
// preset's dates. A custom range is not checked until the search is clicked.
void AcctSearchPanel::OnSelectOption(int option) {
    if (option < 0 || option > AcctSearchRange::CUSTOM) return;
    option_ = option;
    for (size_t i = 0; i < dateOptions.size(); ++i)
        if (auto* l = dateOptions[i].get()) l->SetSelect(static_cast<int>(i) == option_);
    if (SceneObject* c = customDateGo.get()) c->SetActive(option_ == AcctSearchRange::CUSTOM);
    ShowError("");
    const engine::DateTime now = engine::DateTime::Now();
    if (option_ != AcctSearchRange::CUSTOM) {
        std::tie(begin_, end_) = AcctSearchRange::Of(option_, now);
        // Written without notify, so filling the fields from code does not raise their change
        // events.
        if (auto* f = inputBeginDate.get()) f->SetTextWithoutNotify(begin_.Format("yyyy/MM/dd"));
        if (auto* f = inputEndDate.get()) f->SetTextWithoutNotify(end_.Format("yyyy/MM/dd"));
        CheckAll();
    }
    // The option and, for a fixed one, its dates.
    std::string state = TextTable::GetText(kOptionIDs[option_]);
    if (option_ != AcctSearchRange::CUSTOM)
        state += "　" + begin_.Format("yyyy/MM/dd") + " – " + end_.Format("yyyy/MM/dd");
    if (auto* t = txCurDateState.get()) t->SetText(state);
}

bool AcctSearchPanel::CheckAll() {
    const engine::DateTime now = engine::DateTime::Now();
    std::string error;
    if (option_ == AcctSearchRange::CUSTOM) {
        const std::string b = inputBeginDate ? inputBeginDate->text() : std::string();
        const std::string e = inputEndDate ? inputEndDate->text() : std::string();
        error = AcctSearchRange::Check(b, e, now);
        // The dereferences below rely on Check having refused any text that does not parse. A
        // refused range leaves begin_ and end_ at their former values.
        if (error.empty()) {
            begin_ = *engine::DateTime::ParseExact(b, "yyyy/MM/dd", now.offsetMinutes());
            end_ = *engine::DateTime::ParseExact(e, "yyyy/MM/dd", now.offsetMinutes());
        }
    } else {
        error = AcctSearchRange::Check(begin_, end_, now);
    }
    ShowError(error);
    return error.empty();
}

// Takes a text id, not a text; an empty id clears error_ and hides the line.
void AcctSearchPanel::ShowError(const std::string& id) {
    error_ = id;
    if (SceneObject* g = errMsgGo.get()) g->SetActive(!id.empty());
    if (auto* t = txErrorMsg.get()) t->SetText(id.empty() ? std::string() : TextTable::GetText(id));
}

// A range shown as 2024/03/05 goes out as 20240305.
void AcctSearchPanel::OnClickSearch() {
    if (!CheckAll()) return;
    DelegateExtended::SmartInvoke(onSearch_, begin_.Format("yyyyMMdd"), end_.Format("yyyyMMdd"));
}

}  // namespace Korvane
