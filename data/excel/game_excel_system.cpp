/*
 * Loads the configured tables over several frames and registers them by list entry. init() copies
 * the list and starts a routine that calls LoadExcelsStep() once a frame; each request carries its
 * entry along, and LoadOneFileDone() gets it back as the registry key. The counters shared by
 * these steps decide when loading is complete. GetDic() then serves the lookups until DeleteData()
 * releases everything.
 */
#include "data/excel/game_excel_system.h"

#include <any>

#include "data/excel/excel_asset.h"
#include "data/excel/excel_tables.h"
#include "data/settings/path_config.h"
#include "data/typed_data_assets.h"
#include "engine/routine/scheduler.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "resources/center/resource_center.h"

namespace Korvane {
namespace {

// The reference is tested before each step, so the routine ends by itself if the loader is
// destroyed between frames.
engine::Routine LoadExcels(engine::Ref<GameExcelSystem> self) {
    while (self && self->LoadExcelsStep()) co_yield engine::WaitOneFrame;
}

}  // namespace

// Once loading has completed, the progress callback is ignored and nothing is requested again
// until DeleteData() clears isAllDone.
void GameExcelSystem::init(Callback<> callback, Callback<int, int> oneFileCallback) {
    if (isAllDone) {
        if (callback) callback.Invoke();
        return;
    }
    doneCallBack = std::move(callback);
    loadOneFileCallback = std::move(oneFileCallback);
    reset();
    list_.clear();
    if (const PathConfig* config = PathConfig::instance()) list_ = config->excelList;
    next_ = 0;
    loading_ = true;
    engine::Scheduler::Global().Start(LoadExcels(this), engine::RoutinePhase::Update, {}, this);
}

void GameExcelSystem::reset() {
    count = 0;
    const PathConfig* config = PathConfig::instance();
    totalExcel = totalReadCont = config ? static_cast<int>(config->excelList.size()) : 0;
}

bool GameExcelSystem::LoadExcelsStep() {
    if (!loading_) return false;
    // With 45 entries that all have a class, successive frames request indexes 0, 1 to 20, 21 to
    // 40 and 41 to 44. next_ moves on before the request, so a resumed step starts after the entry
    // that paused it.
    while (next_ < list_.size() && next_ < static_cast<size_t>(totalExcel)) {
        const size_t i = next_++;
        const std::string& entry = list_[i];
        if (!Excel::CreateTable(std::string(Excel::kTableNamespace) + entry)) continue;  // no such class
        Request("StaticData/" + entry, entry);
        if (i % 20 == 0) return true;  // wait one frame
    }
    loading_ = false;
    return false;
}

void GameExcelSystem::Request(const std::string& resourceName, const std::string& entry) {
    if (request_) {
        request_(resourceName, entry);
        return;
    }
    auto item = ResourceItem::Make(resourceName, DataType{std::string(Excel::kTableNamespace) + entry},
                                   EStorageType::STORAGE_PURE_DATA, true, true);
    ResourceCenter::Instance()->LoadSingleResource(
        item, LoadingFinishedDelegate::Bind(engine::Ref<GameExcelSystem>(this), &GameExcelSystem::LoadOneFileDone), {},
        {std::any(entry)});
}

void GameExcelSystem::LoadOneFileDone(engine::Object* loaded, const std::string& name, const ResourceItemPtr& item,
                                      const ResourceArgs& args) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so Request()
    // has to pack the entry as a std::string.
    const std::string* keyText = args.empty() ? nullptr : std::any_cast<std::string>(&args[0]);
    const std::string key = keyText ? *keyText : std::string();
    Excel::BaseExcel<>* obj = TableFromLoadedAsset(loaded);
    if (obj && obj != loaded) obj->sourceAsset = loaded;
    // A failed asset returns before count moves, so it does not count towards completion.
    if (!obj) {
        Debug::LogError("Load excel file failed : " + name);
        return;
    }
    if (item) resourceItemList.push_back(item);
    ++count;
    // The first table under a key stays. The repeat has already been counted, so a duplicate list
    // entry does not hold up completion.
    if (excelDic.count(key))
        Debug::LogError("Load excel file twice : " + key);
    else
        excelDic.emplace(key, engine::ObjectRef(obj));
    if (count == totalReadCont) {
        // Set before the callback runs, so a call to init() from inside it takes the finished
        // path.
        isAllDone = true;
        if (doneCallBack) doneCallBack.Invoke();
    } else if (loadOneFileCallback && DelegateExtended::CheckAllValidity(loadOneFileCallback)) {
        loadOneFileCallback.Invoke(count, totalReadCont);
    }
}

engine::Object* GameExcelSystem::GetDic(const std::string& key) {
    auto it = excelDic.find(key);
    if (it != excelDic.end()) {
        engine::Object* found = it->second.get();
        // An object that is not a table is returned as it stands; the loaded test applies to
        // tables alone.
        const auto* table = dynamic_cast<const Excel::BaseExcel<>*>(found);
        if (!table || table->IsLoaded()) return found;
        excelDic.erase(it);  // its asset has been freed
    }
    Debug::LogError(key + " can not find in GameExcelSystem");
    return nullptr;
}

void GameExcelSystem::DeleteData() {
    // The items are needed for unloading, so the list is cleared afterwards.
    if (ResourceCenter* centre = ResourceCenter::Instance())
        for (const auto& item : resourceItemList) centre->UnloadResource(*item, true);
    resourceItemList.clear();
    excelDic.clear();
    isAllDone = false;
}

namespace Excel {
engine::Object* FindRegisteredTable(const char* tableName) {
    GameExcelSystem* loader = GameExcelSystem::Instance();
    return loader ? loader->GetDic(tableName) : nullptr;
}
}  // namespace Excel

}  // namespace Korvane
