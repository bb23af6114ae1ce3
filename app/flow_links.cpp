// The UI and the runtime model behind the interfaces the game flow declares: the screens the stages and the
// quote platform's menu open, the stores the stages make, and the market lists of the quote platform.
#include <memory>

#include "app/runtime_store.h"
#include "data/excel/excel_tables.h"
#include "engine/core/scene_object.h"
#include "flow/stage_model.h"
#include "flow/stage_ui.h"
#include "model/event/event_runtime_data.h"
#include "model/market/simulate_data_system.h"
#include "model/market/stock_group_runtime_data.h"
#include "model/notify/notify_red_point_system.h"
#include "model/rank/rank_data_system.h"
#include "model/shop/shop_runtime_data.h"
#include "model/tutorial/tutorial_runtime_data.h"
#include "model/tutorial/tutorial_system.h"
#include "screens/login/eula_show_ui_param.h"
#include "screens/trading/simulate_ui_params.h"
#include "ui/ui_manager.h"

namespace Korvane {

namespace StageUI {
namespace {

// A request made while there is no UIManager is dropped without a sign to the caller; the
// functions below keep the same rule.
void Show(UIType type) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(type);
}

}  // namespace

void ShowLoading() { Show(UIType::UI_LOADING); }
void HideLoading() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIType::UI_LOADING);
}
void ShowHub() { Show(UIType::UI_HUB); }
void ShowAnnouncement() { Show(UIType::UI_ANNOUNCEMENT); }
void ShowCreateRole() { Show(UIType::UI_CREATE_ROLE); }
void ShowRank() { Show(UIType::UI_RANK); }
void ShowForum() { Show(UIType::UI_FORUM); }

// The callback travels inside the parameter object, so it is set before the object is moved into
// the show call.
void ShowEULA(const Callback<>& confirmCB) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<EULAShowUIParam>();
    param->confirmCB = confirmCB;
    // The loading screen lies above every screen: the terms are read without it.
    ui->HideUI(UIType::UI_LOADING);
    ui->ShowUIWithUIParams(UIType::UI_EULA, std::move(param), 0);
}

void ShowSimulate(const engine::Json* param) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // A null param opens the screen without parameters. Otherwise a SimulateUIParams is built from
    // the JSON before the call returns.
    if (param)
        ui->ShowUIWithUIParams(UIType::UI_SIMULATE, std::make_shared<SimulateUIParams>(*param), 0);
    else
        ui->ShowUI(UIType::UI_SIMULATE);
}

void SaveLastMenuPageIndex(int32_t index) {
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(index);
}

void CleanAllUI() {
    if (UIManager* ui = UIManager::Instance()) ui->CleanAllUI({});
}

// Takes the newest page off the history and goes back to the hub from it. With the hub then the
// forum in the history, the forum is popped, passed to ReturnToHub and, if asked, released. With
// the hub on top, the entry is still popped but nothing else happens.
void ReturnTopPageToHub(bool releaseForum) {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->PageHistory().empty()) return;
    // Copied by value, because pop_back ends the life of the element that back() refers to.
    const UIType top = ui->PageHistory().back();
    ui->PageHistory().pop_back();
    if (top == UIType::UI_HUB) return;
    ui->ReturnToHub(top);
    // The release follows the return to the hub, and releaseForum has no effect on another page.
    if (releaseForum && top == UIType::UI_FORUM) ui->ReleaseUI(UIType::UI_FORUM);
}

}  // namespace StageUI

namespace StageModel {

using RuntimeDataSystem::RuntimeDataManager;
using stockgame::ExistingStore;

// Clear comes first, since afterwards it would take the two new stores with it. The stock stores
// that the list queries below read are made in PrepareHubData, not here.
void ResetRuntimeData() {
    RuntimeDataManager* manager = RuntimeDataManager::Instance();
    if (!manager) return;
    manager->Clear();
    manager->Create<TutorialRuntimeData>(true);
    manager->Create<EventRuntimeData>(true);
}

// The stores are created before the systems are initialised. Each part has its own check, so a
// missing manager or system skips that part and the rest still runs.
void PrepareHubData() {
    if (RuntimeDataManager* manager = RuntimeDataManager::Instance()) {
        manager->Create<StockCategoryRuntimeData>(true);
        manager->Create<StockGroupRuntimeData>(true);
        manager->Create<ShopRuntimeData>(true);
    }
    if (auto* ranks = RankDataSystem::Instance()) ranks->Init();
    if (auto* simulate = SimulateDataSystem::Instance()) simulate->Init();
    if (auto* redPoints = NotifyRedPointSystem::Instance()) redPoints->Init();
}

// An empty optional means that there is no store to ask. Any string, even an empty one, is the
// store's own answer, so callers should test the optional and not the text.
std::optional<std::string> StockGroups() {
    auto groups = ExistingStore<StockGroupRuntimeData>();
    if (!groups) return std::nullopt;
    return groups->GetStockGroups();
}

std::optional<std::string> StockCategories(int32_t group) {
    auto groups = ExistingStore<StockGroupRuntimeData>();
    if (!groups) return std::nullopt;
    return groups->GetCategorys(group);
}

// Unlike the queries around it, this one reads the category store, so it can have an answer when
// they have none, and the reverse.
std::optional<std::string> Stocks(const std::string& category) {
    auto categories = ExistingStore<StockCategoryRuntimeData>();
    if (!categories) return std::nullopt;
    return categories->GetStocks(category);
}

// The JSON text goes to the group store as it came; it is not parsed or checked here.
std::optional<std::string> NextCategory(const std::string& json) {
    auto groups = ExistingStore<StockGroupRuntimeData>();
    if (!groups) return std::nullopt;
    return groups->GetNextCategoryStocks(json);
}

// When the settings table or the tutorial system is missing, the result is false and
// completeCallback has been neither called nor handed on. A caller that waits for the callback
// must therefore look at the result first.
bool StartForumTutorial(const Callback<>& completeCallback) {
    const auto* sets = Excel::TutorialSettingTable::instance();
    TutorialSystem* tutorials = TutorialSystem::Instance();
    if (!sets || !tutorials) return false;
    return tutorials->StartTutorial(sets->forum, completeCallback);
}

}  // namespace StageModel

}  // namespace Korvane
