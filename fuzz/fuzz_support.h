#pragma once
// What every fuzz target shares: an engine made once with the console echo off, the design tables the
// decoders read (account pages with columns, a fee, a level curve), the event and tutorial runtime data,
// and a fresh engine every few thousand inputs so the services' own records (stage requests, shown
// messages) stay bounded.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_scenes.h"
#include "data/excel/excel_tables.h"
#include "data/excel/game_excel_system.h"
#include "data/level_up_data_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "model/event/event_runtime_data.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "model/tutorial/tutorial_runtime_data.h"

namespace fuzz_support {

class World {
public:
    static void Prepare() {
        static World world;
        if (++world.inputs_ % 4096 == 0) world.Rebuild();
    }

private:
    World() {
        engine::Log::SetConsoleEcho(false);
        stockgame::InstallLowerLayerInterfaces();
        engine::Engine::Init();
        for (const char* page : {"ORDER_CHECK", "DEAL_CHECK", "UNREALIZED_PROFITLOST", "UNREALIZED_PROFITLOST_INFO",
                                 "REALIZED_PROFITLOST", "REALIZED_PROFITLOST_INFO", "SETTLEMENT", "STORAGE"})
            pages_.Add(page, false, false, false, std::vector<std::string>(11, "t"));
        rules_.dealFee = 1425;
        rules_.tradeTex = 3;
        rules_.marketCloseTime = "13:30:00";
        curve_.SetStoredLists({1, 2, 3}, {{1, 0}, {2, 100}, {3, 300}});
        curve_.OnAfterDeserialize();
        Rebuild();
    }

    void Rebuild() {
        engine::Engine::Reset();
        auto& tables = Korvane::GameExcelSystem::Instance()->excelDic;
        tables["AcctUISettingTable"] = engine::ObjectRef(&pages_);
        tables["GameSettingTable"] = engine::ObjectRef(&rules_);
        tables["LevelUpTable"] = engine::ObjectRef(&curve_);
        auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance();
        manager->Create<EventRuntimeData>(true);
        manager->Create<TutorialRuntimeData>(true);
    }

    Korvane::Excel::AcctUISettingTable pages_;
    Korvane::Excel::GameSettingTable rules_;
    Korvane::Excel::LevelUpTable curve_;
    uint64_t inputs_ = 0;
};

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Decodes the body as R and touches what the decoder filled.
template <class R>
std::shared_ptr<R> Decode(std::string_view body) {
    auto response = std::make_shared<R>();
    response->Decode(body);
    (void)response->IsSuccess();
    return response;
}

}  // namespace fuzz_support
