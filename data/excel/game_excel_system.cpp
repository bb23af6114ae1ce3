#include "data/excel/game_excel_system.h"

#include <memory>

#include "data/excel/excel_asset.h"
#include "data/excel/excel_tables.h"
#include "data/settings/path_config.h"
#include "data/typed_data_assets.h"
#include "engine/core/log.h"
#include "engine/routine/scheduler.h"

namespace Korvane {
namespace {
std::unique_ptr<GameExcelSystem>& Held() {
    static std::unique_ptr<GameExcelSystem> held;
    return held;
}

engine::Routine LoadExcels(engine::Ref<GameExcelSystem> self) {
    while (self && self->LoadExcelsStep()) co_yield engine::WaitOneFrame;
}
}  // namespace

GameExcelSystem* GameExcelSystem::Instance() {
    if (!Held()) Held() = std::make_unique<GameExcelSystem>();
    return Held().get();
}

void GameExcelSystem::DestroyInstance() { Held().reset(); }

void GameExcelSystem::init(DoneCallback callback, ProgressCallback oneFileCallback) {
    if (isAllDone) {
        if (callback) callback();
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
    // Wired to the resource centre once it is available.
    engine::Log::Error("Load excel file failed : " + resourceName);
}

void GameExcelSystem::LoadOneFileDone(engine::Object* loaded, const std::string& name, const std::string& key) {
    engine::Object* obj = TableFromLoadedAsset(loaded);
    if (!obj) {
        engine::Log::Error("Load excel file failed : " + name);
        return;
    }
    ++count;
    if (excelDic.count(key)) engine::Log::Error("Load excel file twice : " + key);
    else excelDic.emplace(key, engine::ObjectRef(obj));
    if (count == totalReadCont) {
        isAllDone = true;
        if (doneCallBack) doneCallBack();
    } else if (loadOneFileCallback) {
        loadOneFileCallback(count, totalReadCont);
    }
}

engine::Object* GameExcelSystem::GetDic(const std::string& key) {
    auto it = excelDic.find(key);
    if (it == excelDic.end()) {
        engine::Log::Error(key + " can not find in GameExcelSystem");
        return nullptr;
    }
    return it->second.get();
}

void GameExcelSystem::DeleteData() {
    excelDic.clear();
    isAllDone = false;
}

namespace Excel {
engine::Object* FindRegisteredTable(const char* tableName) { return GameExcelSystem::Instance()->GetDic(tableName); }
}  // namespace Excel

}  // namespace Korvane
